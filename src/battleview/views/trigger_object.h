#pragma once
// The view of a trigger unit (a pick-up, a mine, a supply crate): it never walks, energy and
// supply pick-ups show no health bar, and it may float up and down on the board.

#include "battleview/views/unit.h"

namespace ombrel::battleview {

class TriggerObject : public Unit {
public:
    void Configure(const engine::Fields& fields) override;
    void StartWalkAnimation() override {}
    void StopWalkAnimation() override {}
    void Initialise(lockstep::PlayerRef owner, int maxHealth, int level, bool withSpawnSound, bool fromSkill,
                    bool droping) override;

    bool animatedTrigger = true;
    float animateY0 = 0;
    float animateY1 = 0.35f;

private:
    void Float(bool up);
};

}  // namespace ombrel::battleview
