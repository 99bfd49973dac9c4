#pragma once
// Turns the battle's skill events into their views and effects. Lasting skills have views (a buff
// area, a damage or healing area) whose set-up waits until the view exists; one-shot skills show
// pooled effects at once. Either way the unit or turret owning the skill is told it executed one,
// which a drone turret answers by turning. Waiting entries of skills that have left the battle are
// dropped, and with them their owner's notifications.

#include <cstdint>
#include <vector>

#include <memory>
#include "engine/scene/component.h"

#include "core/lifetime.h"
#include "sim/events/frame_events.h"

namespace ombrel::lockstep {
class Runner;
}

namespace ombrel::battleview {

class EntityViewUpdater;
class SkillView;

class SkillsEventHandler : public engine::Component {
public:
    struct Enable {
        sim::EntityRefUnitSkill skill;
        sim::EntityRef owner;
        bool enabled;
    };
    struct InitBuff {
        sim::EntityRefUnitSkill skill;
        sim::EntityRef owner;
        lockstep::PlayerRef player;
        float range;
        sim::E_AlteredState buffType;
        float multiplier;
    };
    struct InitDamage {
        sim::EntityRefUnitSkill skill;
        sim::EntityRef owner;
        lockstep::PlayerRef player;
        sim::E_AlteredState alteredState;
        float range;
        bool isDamage;
    };

    std::size_t PendingCount() const { return enables_.size() + buffs_.size() + damages_.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    // Events of the battle these views follow; two battles may run side by side (tests, a replay
    // beside a match), each with its own scene.
    bool Mine(const lockstep::Runner* game) const;
    void NotifyOwner(sim::EntityRef owner) const;
    bool Gone(sim::EntityRef ref) const;

    EntityViewUpdater* views_ = nullptr;
    std::vector<Enable> enables_;
    std::vector<InitBuff> buffs_;
    std::vector<InitDamage> damages_;
    std::unique_ptr<Lifetime> subscriptions_;  // ends when the handler is disabled
};

}  // namespace ombrel::battleview
