/*
 * Steps through the child turntables with one model shown at a time. The start collects and hides
 * them and shows the first, and the update swaps models whenever game time passes a deadline.
 */
#include "shell/demo_director.h"

#include "core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "shell/demo_rotator.h"

namespace ombrel::shell {

void DemoDirector::Configure(const engine::Fields& fields) {
    delayBetweenUnits = fields.Float("delayBetweenUnits", delayBetweenUnits);
}

void DemoDirector::OnStart() {
    // The turntables are the director's children, in their order.
    rotators_.clear();
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        if (auto* rotator = Object().Child(i).Get<DemoRotator>()) rotators_.push_back(rotator);
    }
    if (rotators_.empty()) {
        log::Warning("The unit showcase has no turntables to show");
        return;
    }
    for (DemoRotator* rotator : rotators_)
        rotator->Hide();
    rotators_.front()->Show();
    // With a delay of 5 and a start at time 0, the deadlines fall at about 6, 11 and 16.
    Tweening().Call(*this, 1.0f, [this] { nextSwitch_ = Time().time + delayBetweenUnits; }).SetUnscaled();
}

void DemoDirector::OnUpdate() {
    // An empty reel and a finished one both leave here, which keeps the index below in range.
    if (Time().time <= nextSwitch_ || currentUnit_ >= TotalUnits()) return;
    rotators_[static_cast<std::size_t>(currentUnit_)]->Hide();
    ++currentUnit_;
    if (currentUnit_ < TotalUnits()) {
        rotators_[static_cast<std::size_t>(currentUnit_)]->Show();
        // Counted from the old deadline, so a late frame does not push back the later switches.
        nextSwitch_ += delayBetweenUnits;
    }
}

}  // namespace ombrel::shell
