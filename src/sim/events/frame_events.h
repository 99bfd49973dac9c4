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

#include <boost/describe.hpp>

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

// Base of the events that share its first fields; never raised by itself.
class EventPlayerEvent : public lockstep::EventOf<EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 6;
    PlayerRef PlayerID() const { return _PlayerID; }

protected:
    PlayerRef _PlayerID;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerEvent, (), (), (_PlayerID), ())
};

// Base of the events that share its first fields; never raised by itself.
class EventCommandProcessed : public lockstep::EventOf<EventCommandProcessed> {
public:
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
    static constexpr std::int32_t kId = 21;
    EntityRefUnit UnitRef() const { return _UnitRef; }

protected:
    EntityRefUnit _UnitRef;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitEvent, (), (), (_UnitRef), ())
};

// Base of the events that share its first fields; never raised by itself.
class EventTurretEvent : public lockstep::EventOf<EventTurretEvent> {
public:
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
    EntityRef _Owner;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSkillEvent, (), (), (_SkillRef, _Owner), ())
};

class EventSetCollectableCounter final : public lockstep::EventOf<EventSetCollectableCounter> {
public:
    static constexpr std::int32_t kId = 0;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 37u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    PlayerRef player() const { return _player; }
    std::int32_t points() const { return _points; }

private:
    PlayerRef _player;
    std::int32_t _points;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSetCollectableCounter, (), (), (), (_player, _points))
};

class EventMegabotSpawned final : public lockstep::EventOf<EventMegabotSpawned> {
public:
    static constexpr std::int32_t kId = 1;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 41u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventMegabotSpawned, (), (), (), ())
};

class EventMatchEnd final : public lockstep::EventOf<EventMatchEnd> {
public:
    static constexpr std::int32_t kId = 2;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 43u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    lockstep::EventDelivery Delivery() const override { return lockstep::EventDelivery::VerifiedOnly; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    FP player0points() const { return _player0points; }
    FP player1points() const { return _player1points; }

private:
    FP _player0points;
    FP _player1points;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventMatchEnd, (), (), (), (_player0points, _player1points))
};

class EventOvertime final : public lockstep::EventOf<EventOvertime> {
public:
    static constexpr std::int32_t kId = 3;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 47u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    lockstep::EventDelivery Delivery() const override { return lockstep::EventDelivery::VerifiedOnly; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventOvertime, (), (), (), ())
};

class EventMatchStart final : public lockstep::EventOf<EventMatchStart> {
public:
    static constexpr std::int32_t kId = 4;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 53u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventMatchStart, (), (), (), ())
};

class EventDoubleElixir final : public lockstep::EventOf<EventDoubleElixir> {
public:
    static constexpr std::int32_t kId = 5;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 59u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventDoubleElixir, (), (), (), ())
};

class EventPlayerEnergyChanged final : public lockstep::EventOf<EventPlayerEnergyChanged, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 7;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 67u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    std::int32_t EnergyAmmount() const { return _EnergyAmmount; }
    bool KeepProgress() const { return _KeepProgress; }

private:
    std::int32_t _EnergyAmmount;
    bool _KeepProgress;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerEnergyChanged, (EventPlayerEvent), (), (), (_EnergyAmmount, _KeepProgress))
};

class EventPlayerNodeChanged final : public lockstep::EventOf<EventPlayerNodeChanged, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 8;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 71u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    FP DirectableNodeId() const { return _DirectableNodeId; }

private:
    FP _DirectableNodeId;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerNodeChanged, (EventPlayerEvent), (), (), (_DirectableNodeId))
};

class EventPlayerTurretBuilt final : public lockstep::EventOf<EventPlayerTurretBuilt, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 9;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 73u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    E_TurretLoc TurretLoc() const { return _TurretLoc; }

private:
    E_TurretLoc _TurretLoc;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerTurretBuilt, (EventPlayerEvent), (), (), (_TurretLoc))
};

class EventPlayerTakeDamage final : public lockstep::EventOf<EventPlayerTakeDamage, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 10;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 79u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    std::int32_t Damage() const { return _Damage; }

private:
    std::int32_t _Damage;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerTakeDamage, (EventPlayerEvent), (), (), (_Damage))
};

class EventPlayerLaunchDropPod final : public lockstep::EventOf<EventPlayerLaunchDropPod, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 11;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 83u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    FP LaunchPositionX() const { return _LaunchPositionX; }
    FP LaunchPositionY() const { return _LaunchPositionY; }

private:
    FP _LaunchPositionX;
    FP _LaunchPositionY;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerLaunchDropPod, (EventPlayerEvent), (), (), (_LaunchPositionX, _LaunchPositionY))
};

class EventPlayerLaunchSpell final : public lockstep::EventOf<EventPlayerLaunchSpell, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 12;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 89u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    AssetRefUnitDataAsset UnitData() const { return _UnitData; }
    FP LaunchPositionX() const { return _LaunchPositionX; }
    FP LaunchPositionY() const { return _LaunchPositionY; }

private:
    AssetRefUnitDataAsset _UnitData;
    FP _LaunchPositionX;
    FP _LaunchPositionY;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerLaunchSpell, (EventPlayerEvent), (), (), (_UnitData, _LaunchPositionX, _LaunchPositionY))
};

class EventPlayerUnitSpawned final : public lockstep::EventOf<EventPlayerUnitSpawned, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 13;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 97u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerUnitSpawned, (EventPlayerEvent), (), (), ())
};

class EventPlayerChatMessage final : public lockstep::EventOf<EventPlayerChatMessage, EventPlayerEvent> {
public:
    static constexpr std::int32_t kId = 14;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 101u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    std::int32_t messageID() const { return _messageID; }

private:
    std::int32_t _messageID;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventPlayerChatMessage, (EventPlayerEvent), (), (), (_messageID))
};

class EventSpawnCommandProcessed final : public lockstep::EventOf<EventSpawnCommandProcessed, EventCommandProcessed> {
public:
    static constexpr std::int32_t kId = 16;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 107u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    std::int32_t unitCode() const { return _unitCode; }

private:
    std::int32_t _unitCode;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSpawnCommandProcessed, (EventCommandProcessed), (), (), (_unitCode))
};

class EventSwitchCommandProcessed final : public lockstep::EventOf<EventSwitchCommandProcessed, EventCommandProcessed> {
public:
    static constexpr std::int32_t kId = 17;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 109u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSwitchCommandProcessed, (EventCommandProcessed), (), (), ())
};

class EventDropUnitCommandProcessed final : public lockstep::EventOf<EventDropUnitCommandProcessed, EventCommandProcessed> {
public:
    static constexpr std::int32_t kId = 18;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 113u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    std::int32_t unitCode() const { return _unitCode; }

private:
    std::int32_t _unitCode;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventDropUnitCommandProcessed, (EventCommandProcessed), (), (), (_unitCode))
};

class EventLaunchSpellCommandProcessed final : public lockstep::EventOf<EventLaunchSpellCommandProcessed, EventCommandProcessed> {
public:
    static constexpr std::int32_t kId = 19;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 127u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    std::int32_t unitCode() const { return _unitCode; }

private:
    std::int32_t _unitCode;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventLaunchSpellCommandProcessed, (EventCommandProcessed), (), (), (_unitCode))
};

class EventChatCommandProcessed final : public lockstep::EventOf<EventChatCommandProcessed, EventCommandProcessed> {
public:
    static constexpr std::int32_t kId = 20;
    static constexpr bool kSynced = true;
    static constexpr std::uint32_t kHashSeed = 131u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventChatCommandProcessed, (EventCommandProcessed), (), (), ())
};

class EventUnitChangeState final : public lockstep::EventOf<EventUnitChangeState, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 22;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 139u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    E_UnitState newState() const { return _newState; }

private:
    E_UnitState _newState;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitChangeState, (EventUnitEvent), (), (), (_newState))
};

class EventUnitReachedBase final : public lockstep::EventOf<EventUnitReachedBase, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 23;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 149u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    PlayerRef PlayerBaseAffected() const { return _PlayerBaseAffected; }

private:
    PlayerRef _PlayerBaseAffected;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitReachedBase, (EventUnitEvent), (), (), (_PlayerBaseAffected))
};

class EventUnitTargeted final : public lockstep::EventOf<EventUnitTargeted, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 24;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 151u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    EntityRefUnit TargetUnitRef() const { return _TargetUnitRef; }

private:
    EntityRefUnit _TargetUnitRef;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitTargeted, (EventUnitEvent), (), (), (_TargetUnitRef))
};

class EventUnitAttack final : public lockstep::EventOf<EventUnitAttack, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 25;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 157u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    FPVector2 targetPosition() const { return _targetPosition; }
    EntityRefUnit TargetUnitRef() const { return _TargetUnitRef; }

private:
    FPVector2 _targetPosition;
    EntityRefUnit _TargetUnitRef;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitAttack, (EventUnitEvent), (), (), (_targetPosition, _TargetUnitRef))
};

class EventUnitDamaged final : public lockstep::EventOf<EventUnitDamaged, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 26;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 163u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    FP Damage() const { return _Damage; }
    std::int32_t InstigatorCode() const { return _InstigatorCode; }

private:
    FP _Damage;
    std::int32_t _InstigatorCode;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitDamaged, (EventUnitEvent), (), (), (_Damage, _InstigatorCode))
};

class EventUnitBuffed final : public lockstep::EventOf<EventUnitBuffed, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 27;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 167u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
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

class EventUnitShieldDamaged final : public lockstep::EventOf<EventUnitShieldDamaged, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 28;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 173u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    FP MaxDamage() const { return _MaxDamage; }
    FP Damage() const { return _Damage; }
    std::int32_t InstigatorCode() const { return _InstigatorCode; }

private:
    FP _MaxDamage;
    FP _Damage;
    std::int32_t _InstigatorCode;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitShieldDamaged, (EventUnitEvent), (), (), (_MaxDamage, _Damage, _InstigatorCode))
};

class EventUnitShieldReflexDamage final : public lockstep::EventOf<EventUnitShieldReflexDamage, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 29;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 179u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitShieldReflexDamage, (EventUnitEvent), (), (), ())
};

class EventUnitStatsBoosted final : public lockstep::EventOf<EventUnitStatsBoosted, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 30;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 181u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitStatsBoosted, (EventUnitEvent), (), (), ())
};

class EventUnitInit final : public lockstep::EventOf<EventUnitInit, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 31;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 191u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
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
    bool _SpawnSound;
    bool _FromSkill;
    bool _Droping;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitInit, (EventUnitEvent), (), (), (_PlayerOwner, _MaxHealth, _Level, _SpawnSound, _FromSkill, _Droping))
};

class EventUnitCollectedEnergy final : public lockstep::EventOf<EventUnitCollectedEnergy, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 32;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 193u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    std::int32_t Qty() const { return _Qty; }
    std::int32_t CollectableType() const { return _CollectableType; }

private:
    std::int32_t _Qty;
    std::int32_t _CollectableType;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitCollectedEnergy, (EventUnitEvent), (), (), (_Qty, _CollectableType))
};

class EventLaserUnitStopFire final : public lockstep::EventOf<EventLaserUnitStopFire, EventUnitEvent> {
public:
    static constexpr std::int32_t kId = 33;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 197u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventLaserUnitStopFire, (EventUnitEvent), (), (), ())
};

class EventTurretInit final : public lockstep::EventOf<EventTurretInit, EventTurretEvent> {
public:
    static constexpr std::int32_t kId = 35;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 211u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    PlayerRef PlayerOwner() const { return _PlayerOwner; }

private:
    PlayerRef _PlayerOwner;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventTurretInit, (EventTurretEvent), (), (), (_PlayerOwner))
};

class EventTurretChangeState final : public lockstep::EventOf<EventTurretChangeState, EventTurretEvent> {
public:
    static constexpr std::int32_t kId = 36;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 223u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    E_UnitState newState() const { return _newState; }

private:
    E_UnitState _newState;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventTurretChangeState, (EventTurretEvent), (), (), (_newState))
};

class EventTurretTargeted final : public lockstep::EventOf<EventTurretTargeted, EventTurretEvent> {
public:
    static constexpr std::int32_t kId = 37;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 227u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    EntityRefUnit TargetUnitRef() const { return _TargetUnitRef; }

private:
    EntityRefUnit _TargetUnitRef;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventTurretTargeted, (EventTurretEvent), (), (), (_TargetUnitRef))
};

class EventTurretAttack final : public lockstep::EventOf<EventTurretAttack, EventTurretEvent> {
public:
    static constexpr std::int32_t kId = 38;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 229u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    FPVector2 targetPosition() const { return _targetPosition; }
    EntityRefUnit TargetUnitRef() const { return _TargetUnitRef; }

private:
    FPVector2 _targetPosition;
    EntityRefUnit _TargetUnitRef;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventTurretAttack, (EventTurretEvent), (), (), (_targetPosition, _TargetUnitRef))
};

class EventTurretDisabled final : public lockstep::EventOf<EventTurretDisabled, EventTurretEvent> {
public:
    static constexpr std::int32_t kId = 39;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 233u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    lockstep::EventDelivery Delivery() const override { return lockstep::EventDelivery::VerifiedOnly; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }

private:
    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventTurretDisabled, (EventTurretEvent), (), (), ())
};

class EventSkillEnabled final : public lockstep::EventOf<EventSkillEnabled, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 42;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 251u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    bool enabled() const { return _enabled; }

private:
    bool _enabled;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSkillEnabled, (EventSkillEvent), (), (), (_enabled))
};

class EventSkillInitBuff final : public lockstep::EventOf<EventSkillInitBuff, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 43;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 257u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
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
    BOOST_DESCRIBE_CLASS(EventSkillInitBuff, (EventSkillEvent), (), (), (_PlayerOwner, _Range, _buffType, _multiplier))
};

class EventSkillInitDamage final : public lockstep::EventOf<EventSkillInitDamage, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 44;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 263u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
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
    BOOST_DESCRIBE_CLASS(EventSkillInitDamage, (EventSkillEvent), (), (), (_PlayerOwner, _alteredState, _Range, _isDamage))
};

class EventSkillOneShotBuff final : public lockstep::EventOf<EventSkillOneShotBuff, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 45;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 269u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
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

class EventSkillOneShotDamage final : public lockstep::EventOf<EventSkillOneShotDamage, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 46;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 271u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    E_AlteredState alteredState() const { return _alteredState; }
    FPVector2 position() const { return _position; }
    FP range() const { return _range; }

private:
    E_AlteredState _alteredState;
    FPVector2 _position;
    FP _range;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSkillOneShotDamage, (EventSkillEvent), (), (), (_alteredState, _position, _range))
};

class EventSkillUnitSpawn final : public lockstep::EventOf<EventSkillUnitSpawn, EventSkillEvent> {
public:
    static constexpr std::int32_t kId = 47;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 277u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    FPVector2 position() const { return _position; }

private:
    FPVector2 _position;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventSkillUnitSpawn, (EventSkillEvent), (), (), (_position))
};

class EventUnitAreaDamage final : public lockstep::EventOf<EventUnitAreaDamage> {
public:
    static constexpr std::int32_t kId = 48;
    static constexpr bool kSynced = false;
    static constexpr std::uint32_t kHashSeed = 281u;
    std::int32_t Id() const override { return kId; }
    bool Synced() const override { return kSynced; }
    std::int32_t Hash() const override { return record::HashDescribed(*this); }
    FPVector2 position() const { return _position; }
    FP range() const { return _range; }

private:
    FPVector2 _position;
    FP _range;

    friend class FrameEvents;

public:
    BOOST_DESCRIBE_CLASS(EventUnitAreaDamage, (), (), (), (_position, _range))
};

class Frame;

// The raisers: one per event class, named after it without "Event", taking every payload field
// (inherited ones first). Raising never fails and never allocates once the pools are warm.
class FrameEvents {
public:
    static constexpr int EVENT_TYPE_COUNT = 49;

    explicit FrameEvents(Frame& frame) : frame_(&frame) {}

    void SetCollectableCounter(PlayerRef player, std::int32_t points) {
        auto* e = EventSetCollectableCounter::Take();
        e->_player = player;
        e->_points = points;
        Link(e);
    }
    void MegabotSpawned() {
        auto* e = EventMegabotSpawned::Take();
        Link(e);
    }
    void MatchEnd(FP player0points, FP player1points) {
        auto* e = EventMatchEnd::Take();
        e->_player0points = player0points;
        e->_player1points = player1points;
        Link(e);
    }
    void Overtime() {
        auto* e = EventOvertime::Take();
        Link(e);
    }
    void MatchStart() {
        auto* e = EventMatchStart::Take();
        Link(e);
    }
    void DoubleElixir() {
        auto* e = EventDoubleElixir::Take();
        Link(e);
    }
    void PlayerEnergyChanged(PlayerRef PlayerID, std::int32_t EnergyAmmount, bool KeepProgress) {
        auto* e = EventPlayerEnergyChanged::Take();
        e->_PlayerID = PlayerID;
        e->_EnergyAmmount = EnergyAmmount;
        e->_KeepProgress = KeepProgress;
        Link(e);
    }
    void PlayerNodeChanged(PlayerRef PlayerID, FP DirectableNodeId) {
        auto* e = EventPlayerNodeChanged::Take();
        e->_PlayerID = PlayerID;
        e->_DirectableNodeId = DirectableNodeId;
        Link(e);
    }
    void PlayerTurretBuilt(PlayerRef PlayerID, E_TurretLoc TurretLoc) {
        auto* e = EventPlayerTurretBuilt::Take();
        e->_PlayerID = PlayerID;
        e->_TurretLoc = TurretLoc;
        Link(e);
    }
    void PlayerTakeDamage(PlayerRef PlayerID, std::int32_t Damage) {
        auto* e = EventPlayerTakeDamage::Take();
        e->_PlayerID = PlayerID;
        e->_Damage = Damage;
        Link(e);
    }
    void PlayerLaunchDropPod(PlayerRef PlayerID, FP LaunchPositionX, FP LaunchPositionY) {
        auto* e = EventPlayerLaunchDropPod::Take();
        e->_PlayerID = PlayerID;
        e->_LaunchPositionX = LaunchPositionX;
        e->_LaunchPositionY = LaunchPositionY;
        Link(e);
    }
    void PlayerLaunchSpell(PlayerRef PlayerID, AssetRefUnitDataAsset UnitData, FP LaunchPositionX, FP LaunchPositionY) {
        auto* e = EventPlayerLaunchSpell::Take();
        e->_PlayerID = PlayerID;
        e->_UnitData = UnitData;
        e->_LaunchPositionX = LaunchPositionX;
        e->_LaunchPositionY = LaunchPositionY;
        Link(e);
    }
    void PlayerUnitSpawned(PlayerRef PlayerID) {
        auto* e = EventPlayerUnitSpawned::Take();
        e->_PlayerID = PlayerID;
        Link(e);
    }
    void PlayerChatMessage(PlayerRef PlayerID, std::int32_t messageID) {
        auto* e = EventPlayerChatMessage::Take();
        e->_PlayerID = PlayerID;
        e->_messageID = messageID;
        Link(e);
    }
    void SpawnCommandProcessed(PlayerRef playerID, std::int32_t unitCode) {
        auto* e = EventSpawnCommandProcessed::Take();
        e->_playerID = playerID;
        e->_unitCode = unitCode;
        Link(e);
    }
    void SwitchCommandProcessed(PlayerRef playerID) {
        auto* e = EventSwitchCommandProcessed::Take();
        e->_playerID = playerID;
        Link(e);
    }
    void DropUnitCommandProcessed(PlayerRef playerID, std::int32_t unitCode) {
        auto* e = EventDropUnitCommandProcessed::Take();
        e->_playerID = playerID;
        e->_unitCode = unitCode;
        Link(e);
    }
    void LaunchSpellCommandProcessed(PlayerRef playerID, std::int32_t unitCode) {
        auto* e = EventLaunchSpellCommandProcessed::Take();
        e->_playerID = playerID;
        e->_unitCode = unitCode;
        Link(e);
    }
    void ChatCommandProcessed(PlayerRef playerID) {
        auto* e = EventChatCommandProcessed::Take();
        e->_playerID = playerID;
        Link(e);
    }
    void UnitChangeState(EntityRefUnit UnitRef, E_UnitState newState) {
        auto* e = EventUnitChangeState::Take();
        e->_UnitRef = UnitRef;
        e->_newState = newState;
        Link(e);
    }
    void UnitReachedBase(EntityRefUnit UnitRef, PlayerRef PlayerBaseAffected) {
        auto* e = EventUnitReachedBase::Take();
        e->_UnitRef = UnitRef;
        e->_PlayerBaseAffected = PlayerBaseAffected;
        Link(e);
    }
    void UnitTargeted(EntityRefUnit UnitRef, EntityRefUnit TargetUnitRef) {
        auto* e = EventUnitTargeted::Take();
        e->_UnitRef = UnitRef;
        e->_TargetUnitRef = TargetUnitRef;
        Link(e);
    }
    void UnitAttack(EntityRefUnit UnitRef, FPVector2 targetPosition, EntityRefUnit TargetUnitRef) {
        auto* e = EventUnitAttack::Take();
        e->_UnitRef = UnitRef;
        e->_targetPosition = targetPosition;
        e->_TargetUnitRef = TargetUnitRef;
        Link(e);
    }
    void UnitDamaged(EntityRefUnit UnitRef, FP Damage, std::int32_t InstigatorCode) {
        auto* e = EventUnitDamaged::Take();
        e->_UnitRef = UnitRef;
        e->_Damage = Damage;
        e->_InstigatorCode = InstigatorCode;
        Link(e);
    }
    void UnitBuffed(EntityRefUnit UnitRef, E_AlteredState alteredState, FP Timer, FP Multiplier) {
        auto* e = EventUnitBuffed::Take();
        e->_UnitRef = UnitRef;
        e->_alteredState = alteredState;
        e->_Timer = Timer;
        e->_Multiplier = Multiplier;
        Link(e);
    }
    void UnitShieldDamaged(EntityRefUnit UnitRef, FP MaxDamage, FP Damage, std::int32_t InstigatorCode) {
        auto* e = EventUnitShieldDamaged::Take();
        e->_UnitRef = UnitRef;
        e->_MaxDamage = MaxDamage;
        e->_Damage = Damage;
        e->_InstigatorCode = InstigatorCode;
        Link(e);
    }
    void UnitShieldReflexDamage(EntityRefUnit UnitRef) {
        auto* e = EventUnitShieldReflexDamage::Take();
        e->_UnitRef = UnitRef;
        Link(e);
    }
    void UnitStatsBoosted(EntityRefUnit UnitRef) {
        auto* e = EventUnitStatsBoosted::Take();
        e->_UnitRef = UnitRef;
        Link(e);
    }
    void UnitInit(EntityRefUnit UnitRef, PlayerRef PlayerOwner, std::int32_t MaxHealth, std::int32_t Level, bool SpawnSound, bool FromSkill, bool Droping) {
        auto* e = EventUnitInit::Take();
        e->_UnitRef = UnitRef;
        e->_PlayerOwner = PlayerOwner;
        e->_MaxHealth = MaxHealth;
        e->_Level = Level;
        e->_SpawnSound = SpawnSound;
        e->_FromSkill = FromSkill;
        e->_Droping = Droping;
        Link(e);
    }
    void UnitCollectedEnergy(EntityRefUnit UnitRef, std::int32_t Qty, std::int32_t CollectableType) {
        auto* e = EventUnitCollectedEnergy::Take();
        e->_UnitRef = UnitRef;
        e->_Qty = Qty;
        e->_CollectableType = CollectableType;
        Link(e);
    }
    void LaserUnitStopFire(EntityRefUnit UnitRef) {
        auto* e = EventLaserUnitStopFire::Take();
        e->_UnitRef = UnitRef;
        Link(e);
    }
    void TurretInit(EntityRefTurret TurretRef, PlayerRef PlayerOwner) {
        auto* e = EventTurretInit::Take();
        e->_TurretRef = TurretRef;
        e->_PlayerOwner = PlayerOwner;
        Link(e);
    }
    void TurretChangeState(EntityRefTurret TurretRef, E_UnitState newState) {
        auto* e = EventTurretChangeState::Take();
        e->_TurretRef = TurretRef;
        e->_newState = newState;
        Link(e);
    }
    void TurretTargeted(EntityRefTurret TurretRef, EntityRefUnit TargetUnitRef) {
        auto* e = EventTurretTargeted::Take();
        e->_TurretRef = TurretRef;
        e->_TargetUnitRef = TargetUnitRef;
        Link(e);
    }
    void TurretAttack(EntityRefTurret TurretRef, FPVector2 targetPosition, EntityRefUnit TargetUnitRef) {
        auto* e = EventTurretAttack::Take();
        e->_TurretRef = TurretRef;
        e->_targetPosition = targetPosition;
        e->_TargetUnitRef = TargetUnitRef;
        Link(e);
    }
    void TurretDisabled(EntityRefTurret TurretRef) {
        auto* e = EventTurretDisabled::Take();
        e->_TurretRef = TurretRef;
        Link(e);
    }
    void SkillEnabled(EntityRefUnitSkill SkillRef, EntityRef Owner, bool enabled) {
        auto* e = EventSkillEnabled::Take();
        e->_SkillRef = SkillRef;
        e->_Owner = Owner;
        e->_enabled = enabled;
        Link(e);
    }
    void SkillInitBuff(EntityRefUnitSkill SkillRef, EntityRef Owner, PlayerRef PlayerOwner, FP Range, E_AlteredState buffType, FP multiplier) {
        auto* e = EventSkillInitBuff::Take();
        e->_SkillRef = SkillRef;
        e->_Owner = Owner;
        e->_PlayerOwner = PlayerOwner;
        e->_Range = Range;
        e->_buffType = buffType;
        e->_multiplier = multiplier;
        Link(e);
    }
    void SkillInitDamage(EntityRefUnitSkill SkillRef, EntityRef Owner, PlayerRef PlayerOwner, E_AlteredState alteredState, FP Range, bool isDamage) {
        auto* e = EventSkillInitDamage::Take();
        e->_SkillRef = SkillRef;
        e->_Owner = Owner;
        e->_PlayerOwner = PlayerOwner;
        e->_alteredState = alteredState;
        e->_Range = Range;
        e->_isDamage = isDamage;
        Link(e);
    }
    void SkillOneShotBuff(EntityRefUnitSkill SkillRef, EntityRef Owner, E_AlteredState buffType, FPVector2 position, FP range) {
        auto* e = EventSkillOneShotBuff::Take();
        e->_SkillRef = SkillRef;
        e->_Owner = Owner;
        e->_buffType = buffType;
        e->_position = position;
        e->_range = range;
        Link(e);
    }
    void SkillOneShotDamage(EntityRefUnitSkill SkillRef, EntityRef Owner, E_AlteredState alteredState, FPVector2 position, FP range) {
        auto* e = EventSkillOneShotDamage::Take();
        e->_SkillRef = SkillRef;
        e->_Owner = Owner;
        e->_alteredState = alteredState;
        e->_position = position;
        e->_range = range;
        Link(e);
    }
    void SkillUnitSpawn(EntityRefUnitSkill SkillRef, EntityRef Owner, FPVector2 position) {
        auto* e = EventSkillUnitSpawn::Take();
        e->_SkillRef = SkillRef;
        e->_Owner = Owner;
        e->_position = position;
        Link(e);
    }
    void UnitAreaDamage(FPVector2 position, FP range) {
        auto* e = EventUnitAreaDamage::Take();
        e->_position = position;
        e->_range = range;
        Link(e);
    }

private:
    void Link(lockstep::Event* event);
    Frame* frame_;
};

}  // namespace ombrel::sim
