/*
 * Switches the marker's children on or off and pulses the object's scale between initScale and
 * finalScale for as long as it is shown.
 */
#include "match/rival_base_tutorial_marker.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace ombrel::match {

void RivalBaseTutorialMarker::OnWake() {
    Object().SetLocalScale(initScale);
    for (std::size_t i = 0; i < Object().ChildCount(); ++i)
        Object().Child(i).SetActive(false);
}

void RivalBaseTutorialMarker::Show(bool show) {
    shown_ = show;
    // The pulse loops without end, so it is killed before the scale is reset; otherwise it would
    // keep changing the scale.
    Tweening().Kill(&Object());
    Object().SetLocalScale(initScale);
    for (std::size_t i = 0; i < Object().ChildCount(); ++i)
        Object().Child(i).SetActive(show);
    if (!show) return;
    Tweening()
        .Scale(Object(), finalScale, scaleTime)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopKind::Yoyo);
}

}  // namespace ombrel::match
