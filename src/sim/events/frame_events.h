/*
 * Defines a class for each battle event and the one object that raises them. A concrete class
 * supplies constants and a described field list; BattleEvent answers the virtual calls from the
 * constants and hashes the listed fields, and FrameEvents::Raise fills the same list by position.
 * That list is the contract between the two sides: its order has to match the parameters of the
 * raiser. Events about a player, a processed command, a unit, a turret or a skill take their
 * leading fields from a shared base, which comes first in both the hash and the raiser.
 */
#pragma once
// Every event the battle reports, with its id, its delivery rule and its payload.
//
// Events are how the simulation speaks to everything outside it: it never calls client code. A
// system raises an event through one raiser of Frame::Events(); the raiser takes a pooled object of
// the event's class, fills every payload field and links it at the head of the frame's list, so a
// tick's events come out newest first. After each simulated tick the runner delivers them: events
// of a synced class only from verified ticks, the others the first time any simulation of the tick
// produces the same (tick, id, hash), never again and never withdrawn. Callbacks must copy what
// they need; the objects return to their pools when the frame is reset.

#include <cstdint>
#include <tuple>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include "lockstep/event.h"
#include "lockstep/fixed_point.h"
#include "lockstep/player_ref.h"
#include "sim/asset_ref.h"
#include "sim/battle_enums.h"
#include "sim/entity_ref.h"
#include "sim/record.h"

namespace ombrel::sim {

using lockstep::FP;
using lockstep::FPVector2;
using lockstep::PlayerRef;

// What every event class of the battle has alike: its id and delivery rule from its constants,
// and its hash from its field list, starting at its seed.
template <class Self, class Base = lockstep::Event>
class BattleEvent : public lockstep::EventOf<Self, Base> {
public:
    // Self:: picks the concrete class's constant. The shared bases have a kId of their own, so a
    // class under one of them that left its kId out would still compile and would report the
    // base's id.
    std::int32_t Id() const override { return Self::kId; }
    // Not the whole delivery rule: EventMatchEnd, EventOvertime and EventTurretDisabled answer
    // false here and wait for a verified tick through their own Delivery().
    bool Synced() const override { return Self::kSynced; }
    // The cast down to Self lets the hash see the concrete class's field list. It is valid only
    // while each class passes itself as Self.
    std::int32_t Hash() const override { return record::HashDescribed(static_cast<const Self&>(*this)); }
};

// Base of the events that share its first fields; never raised by itself.
class EventPlayerEvent : public lockstep::EventOf<EventPlayerEvent> {
public:
    // Id 6 belongs to the base itself; the concrete player events run from 7 to 14, and all of
    // those are synced.
    static constexpr std::int32_t kId = 6;
    PlayerRef PlayerID() const { return _PlayerID; }

protected:
    PlayerRef _PlayerID;

    friend class FrameEvents;

public:
    // The groups are bases, public, protected and private, so the protected _PlayerID goes in the
    // third. Derived classes name this class as their described base, and a walk that includes
    // inherited members then yields _PlayerID ahead of their own fields.
    BOOST_DESCRIBE_CLASS(EventPlayerEvent, (), (), (_PlayerID), ())
};

// Base of the events that share its first fields; never raised by itself.
class EventCommandProcessed : public lockstep::EventOf<EventCommandProcessed> {
public:
    // The concrete command events take ids 16 to 20, all synced. This base is unrelated to
    // EventPlayerEvent although both hold one player, so a command event can't be cast to a player
    // event, and the accessor is spelled playerID here.
    static constexpr std::int32_t kId = 15;
    PlayerRef playerID() const { return _playerID; }

protected:
    PlayerRef _playerID;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventCommandProcessed, (), (), (_playerID), ())
};

// Base of the events that share its first fields; never raised by itself.
class EventUnitEvent : public lockstep::EventOf<EventUnitEvent> {
public:
    // Ids 22 to 33 derive from this and none is synced, so a callback can see them from a tick
    // that is not verified yet.
    static constexpr std::int32_t kId = 21;
    EntityRefUnit UnitRef() const { return _UnitRef; }

protected:
    // A handle, not a copy of the unit: once the unit is destroyed it no longer resolves, so
    // anything a late reader needs has to be in the payload.
    EntityRefUnit _UnitRef;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitEvent, (), (), (_UnitRef), ())
};

// Base of the events that share its first fields; never raised by itself.
class EventTurretEvent : public lockstep::EventOf<EventTurretEvent> {
public:
    // Ids 35 to 39 derive from this, none of them synced.
    static constexpr std::int32_t kId = 34;
    EntityRefTurret TurretRef() const { return _TurretRef; }

protected:
    EntityRefTurret _TurretRef;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventTurretEvent, (), (), (_TurretRef), ())
};

// Base of the events that share its first fields; never raised by itself.
class EventSkillEvent : public lockstep::EventOf<EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 41;
    EntityRefUnitSkill SkillRef() const { return _SkillRef; }
    EntityRef Owner() const { return _Owner; }

protected:
    EntityRefUnitSkill _SkillRef;
    // Untyped so that the owner can be of any kind. A typed handle widens into it implicitly: unit
    // {5, 3} becomes {5, 3, Unit}. Readers should look at Type() before narrowing it, because
    // From() throws when the kind differs.
    EntityRef _Owner;

    friend class FrameEvents;

public:
    // Puts _SkillRef and _Owner first for ids 42 to 47, so each skill raiser passes these two
    // ahead of its own values.
    BOOST_DESCRIBE_CLASS(EventSkillEvent, (), (), (_SkillRef, _Owner), ())
};

// Names a player without deriving from EventPlayerEvent, so code that handles player events
// through that base does not cover it. Unlike those events it is not synced.
class EventSetCollectableCounter final : public BattleEvent<EventSetCollectableCounter> {
public:
    static constexpr std::int32_t kId = 0;
    static constexpr bool kSynced = false;
    // The seeds are the consecutive primes from 37, indexed by id: 37 for id 0, 41 for id 1, up to
    // 281 for id 48. Ids without a concrete class leave a gap, so 59 at id 5 is followed by 67 at
    // id 7, passing over 61. A new class needs a seed of its own.
    static constexpr std::uint32_t kHashSeed = 37u;
    PlayerRef player() const { return _player; }
    std::int32_t points() const { return _points; }

private:
    PlayerRef _player;
    // Has no default, so the value means something only once Raise has written it. The same goes
    // for the other plain integers, bools and enums in these payloads.
    std::int32_t _points;

    friend class FrameEvents;

public:
    // Raise and the hash see only what is listed here. A field declared above but left out of the
    // list would be neither written nor hashed, and the count check in Raise compares against the
    // list, not against the declarations.
    BOOST_DESCRIBE_CLASS(EventSetCollectableCounter, (), (), (), (_player, _points))
};

// With no payload its hash is the same every time, so two raised in one tick can't be told apart
// by tick, id and hash. The other events without fields share this.
class EventMegabotSpawned final : public BattleEvent<EventMegabotSpawned> {
public:
    static constexpr std::int32_t kId = 1;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 41u;

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventMegabotSpawned, (), (), (), ())
};

// Both totals are FP, so the compiler would accept them in either order; only the position in the
// call says which player each belongs to.
class EventMatchEnd final : public BattleEvent<EventMatchEnd> {
public:
    static constexpr std::int32_t kId = 2;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 43u;
    // kSynced is false here, so this override is what holds the event back. Without it a match end
    // seen in a predicted tick could reach the client, and a delivered event is not withdrawn if a
    // rollback undoes it.
    lockstep::EventDelivery Delivery() const override { return lockstep::EventDelivery::VerifiedOnly; }
    FP player0points() const { return _player0points; }
    FP player1points() const { return _player1points; }

private:
    FP _player0points;
    FP _player1points;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventMatchEnd, (), (), (), (_player0points, _player1points))
};

class EventOvertime final : public BattleEvent<EventOvertime> {
public:
    static constexpr std::int32_t kId = 3;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 47u;
    // Held back in the same way as EventMatchEnd. EventMatchStart and EventDoubleElixir have no
    // such override, so they can arrive earlier, from a predicted tick.
    lockstep::EventDelivery Delivery() const override { return lockstep::EventDelivery::VerifiedOnly; }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventOvertime, (), (), (), ())
};

// Has the same empty shape as EventDoubleElixir; its id and seed are what set it apart in the
// delivery key.
class EventMatchStart final : public BattleEvent<EventMatchStart> {
public:
    static constexpr std::int32_t kId = 4;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 53u;

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventMatchStart, (), (), (), ())
};

// A later simulation of the same tick may no longer raise this, yet a client that already received
// it is not told, so its handler should tolerate that.
class EventDoubleElixir final : public BattleEvent<EventDoubleElixir> {
public:
    static constexpr std::int32_t kId = 5;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 59u;

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventDoubleElixir, (), (), (), ())
};

// The second argument puts EventPlayerEvent beneath BattleEvent in the inheritance chain. The
// class thereby inherits _PlayerID and its accessor, while the id, the synced flag and the hash
// still come from the constants and fields given here.
class EventPlayerEnergyChanged final : public BattleEvent<EventPlayerEnergyChanged, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 7;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 67u;
    std::int32_t EnergyAmmount() const { return _EnergyAmmount; }
    bool KeepProgress() const { return _KeepProgress; }

private:
    std::int32_t _EnergyAmmount;
    bool _KeepProgress;

    friend class FrameEvents;

public:
    // Names EventPlayerEvent rather than the direct base BattleEvent, which has no fields and no
    // description. The walk over this class then yields _PlayerID, _EnergyAmmount and
    // _KeepProgress, three entries for the three values of the raiser.
    BOOST_DESCRIBE_CLASS(EventPlayerEnergyChanged, (EventPlayerEvent), (), (),
                         (_EnergyAmmount, _KeepProgress))
};

class EventPlayerNodeChanged final : public BattleEvent<EventPlayerNodeChanged, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 8;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 71u;
    FP DirectableNodeId() const { return _DirectableNodeId; }

private:
    // An id held as FP, unlike the integer codes in the command events; a reader that wants an
    // integer has to convert it.
    FP _DirectableNodeId;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerNodeChanged, (EventPlayerEvent), (), (), (_DirectableNodeId))
};

// Gives a player and a _TurretLoc but no handle. A receiver that needs the turret itself gets its
// handle from EventTurretInit, which in turn carries no location.
class EventPlayerTurretBuilt final : public BattleEvent<EventPlayerTurretBuilt, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 9;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 73u;
    E_TurretLoc TurretLoc() const { return _TurretLoc; }

private:
    E_TurretLoc _TurretLoc;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerTurretBuilt, (EventPlayerEvent), (), (), (_TurretLoc))
};

class EventPlayerTakeDamage final : public BattleEvent<EventPlayerTakeDamage, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 10;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 79u;
    std::int32_t Damage() const { return _Damage; }

private:
    // Whole numbers only, while EventUnitDamaged carries its damage as FP and can hold a fraction.
    std::int32_t _Damage;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerTakeDamage, (EventPlayerEvent), (), (), (_Damage))
};

// The position is split into two FP fields instead of the FPVector2 that attack and skill events
// use. Both have one type, so X before Y is a matter of call order alone.
class EventPlayerLaunchDropPod final : public BattleEvent<EventPlayerLaunchDropPod, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 11;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 83u;
    FP LaunchPositionX() const { return _LaunchPositionX; }
    FP LaunchPositionY() const { return _LaunchPositionY; }

private:
    FP _LaunchPositionX;
    FP _LaunchPositionY;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerLaunchDropPod, (EventPlayerEvent), (), (),
                         (_LaunchPositionX, _LaunchPositionY))
};

// The asset reference comes between the player and the position, so the raiser takes four values
// in the order player, asset, X, Y. This is where it differs from EventPlayerLaunchDropPod.
class EventPlayerLaunchSpell final : public BattleEvent<EventPlayerLaunchSpell, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 12;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 89u;
    AssetRefUnitDataAsset UnitData() const { return _UnitData; }
    FP LaunchPositionX() const { return _LaunchPositionX; }
    FP LaunchPositionY() const { return _LaunchPositionY; }

private:
    AssetRefUnitDataAsset _UnitData;
    FP _LaunchPositionX;
    FP _LaunchPositionY;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerLaunchSpell, (EventPlayerEvent), (), (),
                         (_UnitData, _LaunchPositionX, _LaunchPositionY))
};

// Tells only which player. Two spawns for one player in the same tick give equal ids and hashes,
// so this event can't serve to count units; EventUnitInit has a handle per unit.
class EventPlayerUnitSpawned final : public BattleEvent<EventPlayerUnitSpawned, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 13;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 97u;

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerUnitSpawned, (EventPlayerEvent), (), (), ())
};

// Separate from EventChatCommandProcessed, which has only the player: the messageID travels here.
class EventPlayerChatMessage final : public BattleEvent<EventPlayerChatMessage, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 14;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 101u;
    std::int32_t messageID() const { return _messageID; }

private:
    std::int32_t _messageID;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerChatMessage, (EventPlayerEvent), (), (), (_messageID))
};

// _unitCode is an integer, not a handle, so a receiver can't resolve it to a live unit.
class EventSpawnCommandProcessed final
    : public BattleEvent<EventSpawnCommandProcessed, EventCommandProcessed> {
public:
    static constexpr std::int32_t kId = 16;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 107u;
    std::int32_t unitCode() const { return _unitCode; }

private:
    std::int32_t _unitCode;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSpawnCommandProcessed, (EventCommandProcessed), (), (), (_unitCode))
};

// Carries nothing beyond the inherited player, so a receiver that needs the outcome of the command
// has to get it from elsewhere.
class EventSwitchCommandProcessed final
    : public BattleEvent<EventSwitchCommandProcessed, EventCommandProcessed> {
public:
    static constexpr std::int32_t kId = 17;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 109u;

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSwitchCommandProcessed, (EventCommandProcessed), (), (), ())
};

// Has the same fields as EventSpawnCommandProcessed and EventLaunchSpellCommandProcessed. For
// equal values the hashes still start from different seeds, 113 here against 107 and 127.
class EventDropUnitCommandProcessed final
    : public BattleEvent<EventDropUnitCommandProcessed, EventCommandProcessed> {
public:
    static constexpr std::int32_t kId = 18;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 113u;
    std::int32_t unitCode() const { return _unitCode; }

private:
    std::int32_t _unitCode;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventDropUnitCommandProcessed, (EventCommandProcessed), (), (), (_unitCode))
};

// Reports the command, not the launch: the asset and the position travel in
// EventPlayerLaunchSpell.
class EventLaunchSpellCommandProcessed final
    : public BattleEvent<EventLaunchSpellCommandProcessed, EventCommandProcessed> {
public:
    static constexpr std::int32_t kId = 19;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 127u;
    std::int32_t unitCode() const { return _unitCode; }

private:
    std::int32_t _unitCode;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventLaunchSpellCommandProcessed, (EventCommandProcessed), (), (), (_unitCode))
};

class EventChatCommandProcessed final : public BattleEvent<EventChatCommandProcessed, EventCommandProcessed> {
public:
    static constexpr std::int32_t kId = 20;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 131u;

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventChatCommandProcessed, (EventCommandProcessed), (), (), ())
};

// Gives the new state only. A receiver that also needs the state the unit left has to remember it
// from an earlier event.
class EventUnitChangeState final : public BattleEvent<EventUnitChangeState, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 22;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 139u;
    E_UnitState newState() const { return _newState; }

private:
    E_UnitState _newState;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitChangeState, (EventUnitEvent), (), (), (_newState))
};

// The player in the payload is the one whose base is affected. The unit's owner is not included
// and should not be read into it.
class EventUnitReachedBase final : public BattleEvent<EventUnitReachedBase, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 23;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 149u;
    PlayerRef PlayerBaseAffected() const { return _PlayerBaseAffected; }

private:
    PlayerRef _PlayerBaseAffected;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitReachedBase, (EventUnitEvent), (), (), (_PlayerBaseAffected))
};

// Both fields are unit handles of the same type, so a swapped call would compile. The inherited
// _UnitRef comes first and the target second.
class EventUnitTargeted final : public BattleEvent<EventUnitTargeted, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 24;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 151u;
    EntityRefUnit TargetUnitRef() const { return _TargetUnitRef; }

private:
    EntityRefUnit _TargetUnitRef;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitTargeted, (EventUnitEvent), (), (), (_TargetUnitRef))
};

// Sends the target's position along with its handle. The position is a value that stays usable
// after the target is destroyed, when the handle would no longer resolve.
class EventUnitAttack final : public BattleEvent<EventUnitAttack, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 25;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 157u;
    FPVector2 targetPosition() const { return _targetPosition; }
    EntityRefUnit TargetUnitRef() const { return _TargetUnitRef; }

private:
    FPVector2 _targetPosition;
    EntityRefUnit _TargetUnitRef;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitAttack, (EventUnitEvent), (), (), (_targetPosition, _TargetUnitRef))
};

// The instigator is an integer code rather than a handle, so it can't be used to look up an
// entity.
class EventUnitDamaged final : public BattleEvent<EventUnitDamaged, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 26;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 163u;
    FP Damage() const { return _Damage; }
    std::int32_t InstigatorCode() const { return _InstigatorCode; }

private:
    FP _Damage;
    std::int32_t _InstigatorCode;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitDamaged, (EventUnitEvent), (), (), (_Damage, _InstigatorCode))
};

// _Timer and _Multiplier are neighbours of one type: a call that swaps them builds and sends wrong
// values without any error.
class EventUnitBuffed final : public BattleEvent<EventUnitBuffed, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 27;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 167u;
    E_AlteredState alteredState() const { return _alteredState; }
    FP Timer() const { return _Timer; }
    FP Multiplier() const { return _Multiplier; }

private:
    E_AlteredState _alteredState;
    FP _Timer;
    FP _Multiplier;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitBuffed, (EventUnitEvent), (), (), (_alteredState, _Timer, _Multiplier))
};

// The maximum comes before the damage, both as FP. UnitShieldDamaged(u, 100, 30, 7) sets
// _MaxDamage to 100, _Damage to 30 and _InstigatorCode to 7.
class EventUnitShieldDamaged final : public BattleEvent<EventUnitShieldDamaged, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 28;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 173u;
    FP MaxDamage() const { return _MaxDamage; }
    FP Damage() const { return _Damage; }
    std::int32_t InstigatorCode() const { return _InstigatorCode; }

private:
    FP _MaxDamage;
    FP _Damage;
    std::int32_t _InstigatorCode;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitShieldDamaged, (EventUnitEvent), (), (),
                         (_MaxDamage, _Damage, _InstigatorCode))
};

// Says which unit but no amount. Several for one unit within a tick have equal hashes.
class EventUnitShieldReflexDamage final : public BattleEvent<EventUnitShieldReflexDamage, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 29;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 179u;

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitShieldReflexDamage, (EventUnitEvent), (), (), ())
};

// Does not say which stats changed or by how much; the unit handle is the whole payload.
class EventUnitStatsBoosted final : public BattleEvent<EventUnitStatsBoosted, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 30;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 181u;

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitStatsBoosted, (EventUnitEvent), (), (), ())
};

// The longest payload here, seven values with the inherited handle. It hands over the owner,
// health and level as values, so a receiver can set up its view of the unit without reading them
// from the frame.
class EventUnitInit final : public BattleEvent<EventUnitInit, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 31;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 191u;
    PlayerRef PlayerOwner() const { return _PlayerOwner; }
    std::int32_t MaxHealth() const { return _MaxHealth; }
    std::int32_t Level() const { return _Level; }
    bool SpawnSound() const { return _SpawnSound; }
    bool FromSkill() const { return _FromSkill; }
    bool Droping() const { return _Droping; }

private:
    PlayerRef _PlayerOwner;
    std::int32_t _MaxHealth;
    std::int32_t _Level;
    // Three bools in a row that the compiler can't tell apart, so the raiser has to keep the order
    // SpawnSound, FromSkill, Droping.
    bool _SpawnSound;
    bool _FromSkill;
    bool _Droping;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitInit, (EventUnitEvent), (), (),
                         (_PlayerOwner, _MaxHealth, _Level, _SpawnSound, _FromSkill, _Droping))
};

// _CollectableType is a plain integer next to _Qty rather than an enum, so the two could be
// exchanged in a call unnoticed.
class EventUnitCollectedEnergy final : public BattleEvent<EventUnitCollectedEnergy, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 32;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 193u;
    std::int32_t Qty() const { return _Qty; }
    std::int32_t CollectableType() const { return _CollectableType; }

private:
    std::int32_t _Qty;
    std::int32_t _CollectableType;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitCollectedEnergy, (EventUnitEvent), (), (), (_Qty, _CollectableType))
};

// No target is named; a receiver that tracks what the unit was firing at has to keep that from
// EventUnitTargeted or EventUnitAttack.
class EventLaserUnitStopFire final : public BattleEvent<EventLaserUnitStopFire, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 33;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 197u;

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventLaserUnitStopFire, (EventUnitEvent), (), (), ())
};

// Gives the owner but, unlike EventUnitInit, no health or level.
class EventTurretInit final : public BattleEvent<EventTurretInit, EventTurretEvent> {
public:
    static constexpr std::int32_t kId = 35;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 211u;
    PlayerRef PlayerOwner() const { return _PlayerOwner; }

private:
    PlayerRef _PlayerOwner;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventTurretInit, (EventTurretEvent), (), (), (_PlayerOwner))
};

// Uses E_UnitState just as EventUnitChangeState does, so an added state value concerns the
// handlers of both events.
class EventTurretChangeState final : public BattleEvent<EventTurretChangeState, EventTurretEvent> {
public:
    static constexpr std::int32_t kId = 36;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 223u;
    E_UnitState newState() const { return _newState; }

private:
    E_UnitState _newState;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventTurretChangeState, (EventTurretEvent), (), (), (_newState))
};

// The target is typed as a unit handle. An untyped handle has to go through EntityRefUnit::From
// first, which throws if it names another kind.
class EventTurretTargeted final : public BattleEvent<EventTurretTargeted, EventTurretEvent> {
public:
    static constexpr std::int32_t kId = 37;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 227u;
    EntityRefUnit TargetUnitRef() const { return _TargetUnitRef; }

private:
    EntityRefUnit _TargetUnitRef;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventTurretTargeted, (EventTurretEvent), (), (), (_TargetUnitRef))
};

// Mirrors EventUnitAttack field for field, with a turret handle in front; a field added to one
// probably belongs in the other and its raiser too.
class EventTurretAttack final : public BattleEvent<EventTurretAttack, EventTurretEvent> {
public:
    static constexpr std::int32_t kId = 38;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 229u;
    FPVector2 targetPosition() const { return _targetPosition; }
    EntityRefUnit TargetUnitRef() const { return _TargetUnitRef; }

private:
    FPVector2 _targetPosition;
    EntityRefUnit _TargetUnitRef;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventTurretAttack, (EventTurretEvent), (), (), (_targetPosition, _TargetUnitRef))
};

class EventTurretDisabled final : public BattleEvent<EventTurretDisabled, EventTurretEvent> {
public:
    static constexpr std::int32_t kId = 39;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 233u;
    // The only turret event with this override. The other four can be delivered from a predicted
    // tick, so a client may learn of them sooner than of the turret being disabled.
    lockstep::EventDelivery Delivery() const override { return lockstep::EventDelivery::VerifiedOnly; }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventTurretDisabled, (EventTurretEvent), (), (), ())
};

// One class covers both directions. Because the flag is hashed, turning a skill on and off within
// one tick gives two different hashes, and the list holds the later change ahead of the earlier
// one.
class EventSkillEnabled final : public BattleEvent<EventSkillEnabled, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 42;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 251u;
    bool enabled() const { return _enabled; }

private:
    bool _enabled;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSkillEnabled, (EventSkillEvent), (), (), (_enabled))
};

// Carries two owners: the inherited _Owner is an entity handle, _PlayerOwner a player. Their types
// differ, so mixing them up does not go unnoticed.
class EventSkillInitBuff final : public BattleEvent<EventSkillInitBuff, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 43;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 257u;
    PlayerRef PlayerOwner() const { return _PlayerOwner; }
    FP Range() const { return _Range; }
    E_AlteredState buffType() const { return _buffType; }
    FP multiplier() const { return _multiplier; }

private:
    PlayerRef _PlayerOwner;
    FP _Range;
    E_AlteredState _buffType;
    FP _multiplier;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSkillInitBuff, (EventSkillEvent), (), (),
                         (_PlayerOwner, _Range, _buffType, _multiplier))
};

// The order is not that of EventSkillInitBuff: here the altered state precedes the range, there it
// follows it. Take care when copying a raiser call from one to the other.
class EventSkillInitDamage final : public BattleEvent<EventSkillInitDamage, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 44;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 263u;
    PlayerRef PlayerOwner() const { return _PlayerOwner; }
    E_AlteredState alteredState() const { return _alteredState; }
    FP Range() const { return _Range; }
    bool isDamage() const { return _isDamage; }

private:
    PlayerRef _PlayerOwner;
    E_AlteredState _alteredState;
    FP _Range;
    bool _isDamage;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSkillInitDamage, (EventSkillEvent), (), (),
                         (_PlayerOwner, _alteredState, _Range, _isDamage))
};

// Has no _PlayerOwner, unlike the two init events; a receiver that needs the player has to go
// through _Owner. The position is a value of its own, so drawing the effect needs no live entity.
class EventSkillOneShotBuff final : public BattleEvent<EventSkillOneShotBuff, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 45;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 269u;
    E_AlteredState buffType() const { return _buffType; }
    FPVector2 position() const { return _position; }
    FP range() const { return _range; }

private:
    E_AlteredState _buffType;
    FPVector2 _position;
    FP _range;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSkillOneShotBuff, (EventSkillEvent), (), (), (_buffType, _position, _range))
};

// Its payload has the same types in the same order as EventSkillOneShotBuff, so a call to the
// wrong raiser would compile. In the delivery key the ids, 46 and 45, keep the two apart.
class EventSkillOneShotDamage final : public BattleEvent<EventSkillOneShotDamage, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 46;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 271u;
    E_AlteredState alteredState() const { return _alteredState; }
    FPVector2 position() const { return _position; }
    FP range() const { return _range; }

private:
    E_AlteredState _alteredState;
    FPVector2 _position;
    FP _range;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSkillOneShotDamage, (EventSkillEvent), (), (),
                         (_alteredState, _position, _range))
};

// Gives a place but no handle to a spawned unit. EventUnitInit is the one with a unit handle, and
// its FromSkill flag can mark units that came from a skill.
class EventSkillUnitSpawn final : public BattleEvent<EventSkillUnitSpawn, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 47;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 277u;
    FPVector2 position() const { return _position; }

private:
    FPVector2 _position;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSkillUnitSpawn, (EventSkillEvent), (), (), (_position))
};

// Despite its name it does not derive from EventUnitEvent and holds no unit handle, so code that
// handles unit events through that base does not cover it.
class EventUnitAreaDamage final : public BattleEvent<EventUnitAreaDamage> {
public:
    static constexpr std::int32_t kId = 48;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 281u;
    FPVector2 position() const { return _position; }
    FP range() const { return _range; }

private:
    FPVector2 _position;
    FP _range;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitAreaDamage, (), (), (), (_position, _range))
};

// A forward declaration is enough because the class below stores just a pointer, which keeps
// sim/frame.h out of everything that includes this header.
class Frame;

// The raisers: one per event class, named after it without "Event", taking every payload field
// (inherited ones first). Raising never fails and never allocates once the pools are warm.
class FrameEvents {
public:
    // One more than the highest id, 48, so it can size a table indexed by id. It is not the number
    // of raisers: five ids belong to the shared bases and 40 is used by no class here, which
    // leaves 43. Raise it when adding an id above 48.
    static constexpr int EVENT_TYPE_COUNT = 49;

    // Keeps the frame's address, so the frame has to outlive this object. There is no other state,
    // and a copy raises into the same frame.
    explicit FrameEvents(Frame& frame) : frame_(&frame) {}

    // Raise deduces its types, so the signatures of the raisers are what fixes the payload types.
    // Any conversion, such as widening a typed handle, happens at the call to the raiser.
    void SetCollectableCounter(PlayerRef player, std::int32_t points) {
        Raise<EventSetCollectableCounter>(player, points);
    }
    void MegabotSpawned() { Raise<EventMegabotSpawned>(); }
    void MatchEnd(FP player0points, FP player1points) { Raise<EventMatchEnd>(player0points, player1points); }
    void Overtime() { Raise<EventOvertime>(); }
    void MatchStart() { Raise<EventMatchStart>(); }
    void DoubleElixir() { Raise<EventDoubleElixir>(); }
    void PlayerEnergyChanged(PlayerRef PlayerID, std::int32_t EnergyAmmount, bool KeepProgress) {
        Raise<EventPlayerEnergyChanged>(PlayerID, EnergyAmmount, KeepProgress);
    }
    void PlayerNodeChanged(PlayerRef PlayerID, FP DirectableNodeId) {
        Raise<EventPlayerNodeChanged>(PlayerID, DirectableNodeId);
    }
    void PlayerTurretBuilt(PlayerRef PlayerID, E_TurretLoc TurretLoc) {
        Raise<EventPlayerTurretBuilt>(PlayerID, TurretLoc);
    }
    void PlayerTakeDamage(PlayerRef PlayerID, std::int32_t Damage) {
        Raise<EventPlayerTakeDamage>(PlayerID, Damage);
    }
    void PlayerLaunchDropPod(PlayerRef PlayerID, FP LaunchPositionX, FP LaunchPositionY) {
        Raise<EventPlayerLaunchDropPod>(PlayerID, LaunchPositionX, LaunchPositionY);
    }
    void PlayerLaunchSpell(PlayerRef PlayerID, AssetRefUnitDataAsset UnitData, FP LaunchPositionX,
                           FP LaunchPositionY) {
        Raise<EventPlayerLaunchSpell>(PlayerID, UnitData, LaunchPositionX, LaunchPositionY);
    }
    void PlayerUnitSpawned(PlayerRef PlayerID) { Raise<EventPlayerUnitSpawned>(PlayerID); }
    void PlayerChatMessage(PlayerRef PlayerID, std::int32_t messageID) {
        Raise<EventPlayerChatMessage>(PlayerID, messageID);
    }
    void SpawnCommandProcessed(PlayerRef playerID, std::int32_t unitCode) {
        Raise<EventSpawnCommandProcessed>(playerID, unitCode);
    }
    void SwitchCommandProcessed(PlayerRef playerID) { Raise<EventSwitchCommandProcessed>(playerID); }
    void DropUnitCommandProcessed(PlayerRef playerID, std::int32_t unitCode) {
        Raise<EventDropUnitCommandProcessed>(playerID, unitCode);
    }
    void LaunchSpellCommandProcessed(PlayerRef playerID, std::int32_t unitCode) {
        Raise<EventLaunchSpellCommandProcessed>(playerID, unitCode);
    }
    void ChatCommandProcessed(PlayerRef playerID) { Raise<EventChatCommandProcessed>(playerID); }
    void UnitChangeState(EntityRefUnit UnitRef, E_UnitState newState) {
        Raise<EventUnitChangeState>(UnitRef, newState);
    }
    void UnitReachedBase(EntityRefUnit UnitRef, PlayerRef PlayerBaseAffected) {
        Raise<EventUnitReachedBase>(UnitRef, PlayerBaseAffected);
    }
    void UnitTargeted(EntityRefUnit UnitRef, EntityRefUnit TargetUnitRef) {
        Raise<EventUnitTargeted>(UnitRef, TargetUnitRef);
    }
    // The position goes between the two handles, matching the described list of EventUnitAttack;
    // the parameters can't be regrouped without changing that list.
    void UnitAttack(EntityRefUnit UnitRef, FPVector2 targetPosition, EntityRefUnit TargetUnitRef) {
        Raise<EventUnitAttack>(UnitRef, targetPosition, TargetUnitRef);
    }
    void UnitDamaged(EntityRefUnit UnitRef, FP Damage, std::int32_t InstigatorCode) {
        Raise<EventUnitDamaged>(UnitRef, Damage, InstigatorCode);
    }
    void UnitBuffed(EntityRefUnit UnitRef, E_AlteredState alteredState, FP Timer, FP Multiplier) {
        Raise<EventUnitBuffed>(UnitRef, alteredState, Timer, Multiplier);
    }
    void UnitShieldDamaged(EntityRefUnit UnitRef, FP MaxDamage, FP Damage, std::int32_t InstigatorCode) {
        Raise<EventUnitShieldDamaged>(UnitRef, MaxDamage, Damage, InstigatorCode);
    }
    void UnitShieldReflexDamage(EntityRefUnit UnitRef) { Raise<EventUnitShieldReflexDamage>(UnitRef); }
    void UnitStatsBoosted(EntityRefUnit UnitRef) { Raise<EventUnitStatsBoosted>(UnitRef); }
    void UnitInit(EntityRefUnit UnitRef, PlayerRef PlayerOwner, std::int32_t MaxHealth, std::int32_t Level,
                  bool SpawnSound, bool FromSkill, bool Droping) {
        Raise<EventUnitInit>(UnitRef, PlayerOwner, MaxHealth, Level, SpawnSound, FromSkill, Droping);
    }
    void UnitCollectedEnergy(EntityRefUnit UnitRef, std::int32_t Qty, std::int32_t CollectableType) {
        Raise<EventUnitCollectedEnergy>(UnitRef, Qty, CollectableType);
    }
    void LaserUnitStopFire(EntityRefUnit UnitRef) { Raise<EventLaserUnitStopFire>(UnitRef); }
    void TurretInit(EntityRefTurret TurretRef, PlayerRef PlayerOwner) {
        Raise<EventTurretInit>(TurretRef, PlayerOwner);
    }
    void TurretChangeState(EntityRefTurret TurretRef, E_UnitState newState) {
        Raise<EventTurretChangeState>(TurretRef, newState);
    }
    void TurretTargeted(EntityRefTurret TurretRef, EntityRefUnit TargetUnitRef) {
        Raise<EventTurretTargeted>(TurretRef, TargetUnitRef);
    }
    void TurretAttack(EntityRefTurret TurretRef, FPVector2 targetPosition, EntityRefUnit TargetUnitRef) {
        Raise<EventTurretAttack>(TurretRef, targetPosition, TargetUnitRef);
    }
    void TurretDisabled(EntityRefTurret TurretRef) { Raise<EventTurretDisabled>(TurretRef); }
    // A unit or turret handle can be passed as Owner directly, since it widens implicitly.
    // SkillRef accepts no untyped handle, so a wide one needs From() first.
    void SkillEnabled(EntityRefUnitSkill SkillRef, EntityRef Owner, bool enabled) {
        Raise<EventSkillEnabled>(SkillRef, Owner, enabled);
    }
    void SkillInitBuff(EntityRefUnitSkill SkillRef, EntityRef Owner, PlayerRef PlayerOwner, FP Range,
                       E_AlteredState buffType, FP multiplier) {
        Raise<EventSkillInitBuff>(SkillRef, Owner, PlayerOwner, Range, buffType, multiplier);
    }
    // Range comes after alteredState here and before buffType in SkillInitBuff, following the
    // field order of each class.
    void SkillInitDamage(EntityRefUnitSkill SkillRef, EntityRef Owner, PlayerRef PlayerOwner,
                         E_AlteredState alteredState, FP Range, bool isDamage) {
        Raise<EventSkillInitDamage>(SkillRef, Owner, PlayerOwner, alteredState, Range, isDamage);
    }
    void SkillOneShotBuff(EntityRefUnitSkill SkillRef, EntityRef Owner, E_AlteredState buffType,
                          FPVector2 position, FP range) {
        Raise<EventSkillOneShotBuff>(SkillRef, Owner, buffType, position, range);
    }
    void SkillOneShotDamage(EntityRefUnitSkill SkillRef, EntityRef Owner, E_AlteredState alteredState,
                            FPVector2 position, FP range) {
        Raise<EventSkillOneShotDamage>(SkillRef, Owner, alteredState, position, range);
    }
    void SkillUnitSpawn(EntityRefUnitSkill SkillRef, EntityRef Owner, FPVector2 position) {
        Raise<EventSkillUnitSpawn>(SkillRef, Owner, position);
    }
    void UnitAreaDamage(FPVector2 position, FP range) { Raise<EventUnitAreaDamage>(position, range); }

private:
    // Takes a pooled event of class E, writes the values into its payload in declared order
    // (inherited fields first, the order its hash reads them in) and links it at the head of the
    // tick's list.
    template <class E, class... Values>
    void Raise(const Values&... values) {
        using Fields = boost::describe::describe_members<E, boost::describe::mod_any_access |
                                                                boost::describe::mod_inherited>;
        // Compares counts only. Adding a field to a class without extending its raiser fails to
        // build here, but two values of one type in the wrong order get through.
        static_assert(boost::mp11::mp_size<Fields>::value == sizeof...(Values), "one value for every field");
        // The object belongs to its pool and goes back when the frame is reset, so nothing here or
        // in a callback may delete it.
        E* e = E::Take();
        // Holds references rather than copies, which is fine because the loop finishes before the
        // arguments go away. For an event without payload the tuple is empty and the loop body
        // never runs.
        const auto given = std::forward_as_tuple(values...);
        // Walks the indexes at compile time. In UnitDamaged(u, d, 7), i is 0, 1 and 2 in turn and
        // writes _UnitRef, _Damage and _InstigatorCode. Each i is an integral constant with its
        // own type, which is why it can serve as a template argument to mp_at_c and std::get; a
        // plain int could not.
        boost::mp11::mp_for_each<boost::mp11::mp_iota_c<sizeof...(Values)>>(
            [&](auto i) { e->*boost::mp11::mp_at_c<Fields, i>::pointer = std::get<i>(given); });
        // Linked last, so whatever reaches the event through the frame's list finds its payload
        // complete, and a hash taken from there covers the final values.
        Link(e);
    }

    // Takes the base pointer, so every event class goes through this one ordinary function, and
    // only its definition needs the complete Frame.
    void Link(lockstep::Event* event);
    // Never null, as the constructor takes it from a reference; the raisers rely on this and do
    // not test it.
    Frame* frame_;
};

}  // namespace ombrel::sim
