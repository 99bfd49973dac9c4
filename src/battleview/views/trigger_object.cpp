/*
 * Adds a floating motion and a hidden status display to the common unit view. The base class does
 * the real set-up; this code then acts on the first announcement alone, and the bobbing keeps
 * itself going from one tween's completion to the next.
 */
#include "battleview/views/trigger_object.h"

#include "battleview/views/unit_objects.h"
#include "engine/render/model_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

void TriggerObject::Configure(const engine::Fields& fields) {
    Unit::Configure(fields);
    animatedTrigger = fields.Bool("animatedTrigger", animatedTrigger);
    animateY0 = fields.Float("animateY0", animateY0);
    animateY1 = fields.Float("animateY1", animateY1);
}

void TriggerObject::Initialise(lockstep::PlayerRef owner, int maxHealth, int level, bool withSpawnSound,
                               bool fromSkill, bool droping) {
    // Has to be read before the base call, which sets the flag; a repeated announcement would
    // otherwise start a second bobbing chain.
    const bool first = !Initialised();
    Unit::Initialise(owner, maxHealth, level, withSpawnSound, fromSkill, droping);
    if (!first) return;
    const auto sub = _unitData != nullptr ? _unitData->SubTypeEnum : protocol::E_UnitSubType::NONE;
    if ((sub == protocol::E_UnitSubType::TRIGGER_ENERGY ||
         sub == protocol::E_UnitSubType::TRIGGER_COLLECTABLE) &&
        unitObjects != nullptr) {
        unitObjects->Object().SetActive(false);
    }
    if (animatedTrigger) Float(true);
}

void TriggerObject::Float(bool up) {
    engine::SceneObject* body = model_ != nullptr ? &model_->Object() : nullptr;
    // The bob needs a model on an object of its own, since moving the view's own object would
    // shift the whole unit.
    if (body == nullptr || body == &Object()) return;
    glm::vec3 to = body->LocalPosition();
    to.y = up ? animateY1 : animateY0;
    GetWorld().Tweening().Move(*body, to, 1.5f).SetEase(engine::Ease::InOutSine).OnComplete([this, up] {
        Float(!up);
    });
}

}  // namespace ombrel::battleview
