#pragma once
// A small battle for the tests of player actions, unit creation and skills: one lane from each
// spawn point, a junction on each side, four turret spots, the board with both drop areas, and the
// unit cards each test builds. The systems are the player actions, the skills and a probe that
// stands in for unit behaviour and the match flow, recording the signals they would handle.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/assets/map_nodes_asset.h"
#include "sim/assets/unit_data_asset.h"
#include "sim/commands.h"
#include "sim/frame.h"
#include "sim/systems/player_actions_manager.h"
#include "sim/systems/units_skill_system.h"

namespace ombrel::sim::testing {

using lockstep::FP;
using lockstep::FPVector2;

inline FP Fx(double value) {
    return FP::FromDouble(value);
}
inline FPVector2 At(double x, double y) {
    return {Fx(x), Fx(y)};
}

// Records the signals the behaviour system and the match flow would handle.
class SignalProbe final : public SystemBase,
                          public ISignalUnitDamaged,
                          public ISignalUnitBuffed,
                          public ISignalOnPlayerGetDamage,
                          public ISignalEnableUnits,
                          public ISignalRemoteMatchStart {
public:
    struct Damage {
        EntityRefUnit unit;
        FP amount;
        std::int32_t code;
        AlteredStateInfo states;
    };
    struct Buffing {
        EntityRefUnit unit;
        E_AlteredState state;
        FP time;
        FP multiplier;
    };

    std::string_view Name() const override { return "SignalProbe"; }
    void Update(Frame&) override {}
    void UnitDamaged(Frame&, Unit* target, FP damage, EntityRef, bool, std::int32_t code,
                     AlteredStateInfo states) override {
        damages.push_back({target->Handle(), damage, code, states});
    }
    void UnitBuffed(Frame&, Unit* unit, E_AlteredState state, FP time, FP multiplier) override {
        buffs.push_back({unit->Handle(), state, time, multiplier});
    }
    void OnPlayerGetDamage(Frame&, PlayerRef player) override { baseHits.push_back(player.Index()); }
    void EnableUnits(Frame&, bool enable) override { enables.push_back(enable); }
    void RemoteMatchStart(Frame&) override { ++remoteStarts; }

    std::vector<Damage> damages;
    std::vector<Buffing> buffs;
    std::vector<int> baseHits;
    std::vector<bool> enables;
    int remoteStarts = 0;
};

struct UnitCard {
    std::string id;
    std::function<void(UnitDataAsset&)> fill;
};

// A troop card with plain stats; `fill` adjusts it further.
UnitCard Troop(std::string id, std::int32_t code, std::function<void(UnitDataAsset&)> fill = {});
UnitCard Spell(std::string id, std::int32_t code, std::function<void(UnitDataAsset&)> fill = {});
UnitCard TurretCard(std::string id, std::int32_t code, std::function<void(UnitDataAsset&)> fill = {});

RuntimeConfig BotMatchConfig();
RuntimeConfig OnlineMatchConfig();

class ActionsBattle {
public:
    ActionsBattle(RuntimeConfig config, std::vector<UnitCard> cards);

    Frame& f() { return *frame_; }
    SignalProbe& probe() { return *probe_; }
    PlayerActionsManager& actions() { return *actions_; }

    // Sets the match up (energy, formations) and starts it.
    void StartMatch(std::int32_t energy = 10);

    // Runs one tick with the given commands (either may be null) and keeps its events for Events().
    void Tick(const lockstep::Command* player0 = nullptr, const lockstep::Command* player1 = nullptr);
    void Ticks(int count);

    // The events of the last tick, oldest first, of one class.
    template <class E>
    std::vector<const E*> Events() const {
        std::vector<const E*> found;
        for (const lockstep::Event* e : events_) {
            if (const auto* typed = dynamic_cast<const E*>(e)) found.push_back(typed);
        }
        return found;
    }
    std::size_t EventCount() const { return events_.size(); }

    std::vector<Unit*> Units();
    std::vector<UnitSkill*> Skills();
    Unit* SpawnUnitAt(std::string_view id, int player, FPVector2 position, std::int32_t level = 1);

private:
    std::shared_ptr<lockstep::AssetDatabase> assets_;
    std::shared_ptr<SystemList> systems_;
    std::shared_ptr<MatchContext> context_;
    std::unique_ptr<Frame> frame_;
    PlayerActionsManager* actions_ = nullptr;
    SignalProbe* probe_ = nullptr;
    std::vector<const lockstep::Event*> events_;
};

}  // namespace ombrel::sim::testing
