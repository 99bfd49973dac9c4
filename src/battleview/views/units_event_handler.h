#pragma once
// Turns the battle's unit and turret events into calls on their views. Initialisations and state
// changes that arrive before their view exists wait, as copies, and are tried once a frame until
// the view is there; they are dropped once their entity has left the battle, so a unit that died
// before it was ever shown leaves nothing behind. Every other event whose view is missing is
// dropped at once.
//
// A tick's events come newest first; the state changes of one tick are applied in the order the
// battle raised them, so a unit that attacked and was then stunned in one tick shows as stunned.
//
// It also keeps each side's unit and turret views and the spells a bot launched, which the bot
// reads for its observations, and hands the combat rewards to the learning agents of both sides.
// Rewards go by the owner's player index (0 the local client, 1 the rival client): a training
// battle of two bots has no local player, so no view of it is on the LOCAL side, and in every
// other game with a bot the local player is player index 0.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <memory>

#include "battleview/views/entity_view_updater.h"
#include "core/lifetime.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "sim/events/frame_events.h"

namespace ombrel::lockstep {
class Runner;
}

namespace ombrel::battleview {

class EntityViewUpdater;
class Unit;
class Turret;

// The combat rewards of the learning agents; the battle manager installs where they go.
enum class AgentReward {
    OWN_UNIT_DESTROY,
    ENEMY_UNIT_DESTROY,
    MAKE_DAMAGE,
    MAKE_BUFFED,
    FAIL_SPELL,
    DAMAGE_SPELL
};

struct RewardSink {
    // Called with the side (0 local client, 1 rival client) and the summed amount of one reward.
    std::function<void(int client, float amount)> give;
    // The amount of each reward, by the enumeration above.
    std::function<float(AgentReward)> amount;
};

class UnitsEventHandler : public engine::Component {
public:
    // Copies of the payloads that wait for their view.
    struct UnitInit {
        sim::EntityRefUnit unit;
        lockstep::PlayerRef owner;
        std::int32_t maxHealth, level;
        bool spawnSound, fromSkill, droping;
        std::int32_t tick;
    };
    struct UnitState {
        sim::EntityRefUnit unit;
        sim::E_UnitState state;
        std::int32_t tick;
        std::uint64_t arrival;
    };
    struct TurretInit {
        sim::EntityRefTurret turret;
        lockstep::PlayerRef owner;
        std::int32_t tick;
    };
    struct TurretState {
        sim::EntityRefTurret turret;
        sim::E_UnitState state;
        std::int32_t tick;
        std::uint64_t arrival;
    };

    static UnitsEventHandler* Find(engine::World& world);

    // A spell the bot of one side just sent; a miss within its deploy time earns FAIL_SPELL.
    engine::Routine AddLaunchSpell(std::string spellId, float deployTime, bool isPlayer);

    std::vector<engine::Handle<Unit>> PlayerUnits, RivalUnits;
    // Index 0 the BOT turret, 1 the TOP one, by the turret's own location; empty entries are absent.
    std::array<engine::Handle<Turret>, 2> PlayerTurrets, RivalTurrets;
    std::vector<std::string> PlayerSpellLaunch, RivalSpellLaunch;

    RewardSink rewards;

    // Announcements and state changes still waiting for a view.
    std::size_t PendingCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // Events of the battle these views follow; two battles may run side by side (tests, a replay
    // beside a match), each with its own scene.
    bool Mine(const lockstep::Runner* game) const;
    void DeferredStep();
    Unit* UnitView(sim::EntityRef ref) const;
    Turret* TurretView(sim::EntityRef ref) const;
    bool Gone(sim::EntityRef ref) const;
    void Reward(int client, std::initializer_list<AgentReward> kinds);
    void OnDamaged(const sim::EventUnitDamaged& e);
    void OnTurretDisabled(const sim::EventTurretDisabled& e);
    void PlaceTurret(Turret& turret, sim::E_TurretLoc loc);

    EntityViewUpdater* views_ = nullptr;
    // The latest announcement of every entity, kept until the entity has surely left the battle:
    // a rollback may take a view away and bring it back, and the battle announces an entity only
    // once for a given tick, so its view must be announced again from here.
    template <class Init>
    struct Announcement {
        Init init;
        engine::Handle<engine::Component> deliveredTo;
        bool delivered = false;
    };
    template <class Init, class View, class Deliver>
    void Announce(std::map<sim::EntityRef, Announcement<Init>, EntityRefLess>& announced, Deliver deliver);
    void Reconcile();

    std::map<sim::EntityRef, Announcement<UnitInit>, EntityRefLess> initEvents_;
    std::vector<UnitState> stateEvents_;
    std::map<sim::EntityRef, Announcement<TurretInit>, EntityRefLess> turretInitEvents_;
    std::vector<TurretState> turretStateEvents_;
    std::uint64_t arrivals_ = 0;
    std::unique_ptr<Lifetime> subscriptions_;  // ends when the handler is disabled
};

}  // namespace ombrel::battleview
