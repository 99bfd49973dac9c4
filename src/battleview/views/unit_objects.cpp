/*
 * Looks up the effect children and the canvas once on wake and keeps handles to them, which the
 * other methods test before use. A shield change passes through OnUnitShielded to Shield, which
 * picks the sound, switches the object and tells the canvas. A hit goes to the canvas bar and to
 * the shield objects that are active at that moment.
 */
#include "battleview/views/unit_objects.h"

#include "battleview/battle_context.h"
#include "battleview/views/decorations.h"
#include "battleview/views/unit_canvas.h"
#include "engine/input/input.h"
#include "engine/render/particle_effect_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

// Activation comes first because the search for effects does not ask for hidden ones. The restart
// lets a burst play again from the beginning when its object is still active from the last time.
void Play(engine::SceneObject* object) {
    if (object == nullptr) return;
    object->SetActive(true);
    for (auto* effect : object->GetAllInChildren<render::ParticleEffectView>())
        effect->Restart();
}

}  // namespace

void UnitObjects::OnWake() {
    // Hidden objects are included so that a canvas switched off at wake is still found.
    canvas_ = Object().GetInChildren<UnitCanvas>(engine::Include::Hidden);
    auto find = [this](const char* name) {
        return engine::Handle<engine::SceneObject>(Object().FindDescendant(name));
    };
    stunFX_ = find("StunFX");
    stunEndFX_ = find("StunEndFX");
    attackBoostFX_ = find("AttackBoostFX");
    movementBoostFX_ = find("MovementBoostFX");
    fullBoostFX_ = find("FullBoostFX");
    shieldImmune_ = find("ShieldImmune");
    shieldDamage_ = find("ShieldDamage");
    shieldReflex_ = find("ShieldReflex");
    reflexDamage_ = find("ReflexDamage");
}

// Accepts null and skips the call when the object's own flag already matches, so it can be called
// repeatedly with the same value.
void UnitObjects::Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) object->SetActive(shown);
}

void UnitObjects::PlayReflexDamage() {
    Play(reflexDamage_.Get());
}

void UnitObjects::PlayStunEnd() {
    Play(stunEndFX_.Get());
}

void UnitObjects::Shield(engine::SceneObject* object, float value, bool hasBar) {
    // This test has to come before Show, which sets the flag it reads. A shield renewed while
    // still up therefore makes no second sound, though its bar is filled again.
    if (value > 0 && object != nullptr && !object->ActiveSelf()) {
        PlaySound(SoundFolder::Generic, protocol::E_GenericSFX::SHIELD_UP, 1.5f);
    }
    Show(object, value > 0);
    // Does not depend on the effect object: a template without one still gets its shield bar.
    if (hasBar && canvas_) canvas_->OnUnitShielded(value);
}

void UnitObjects::OnUnitShielded(sim::E_AlteredState shield, float value) {
    // Sits ahead of the switch, so the sound does not depend on which shield ended.
    if (value <= 0) PlaySound(SoundFolder::Generic, protocol::E_GenericSFX::SHIELD_DOWN, 1.5f);
    switch (shield) {
        case sim::E_AlteredState::SHIELD_REFLEX:
            Shield(shieldReflex_.Get(), value, true);
            break;
        case sim::E_AlteredState::SHIELD_DAMAGE:
            Shield(shieldDamage_.Get(), value, true);
            break;
        case sim::E_AlteredState::SHIELD_IMMUNE:
            // The immune shield passes false and leaves the bar as it is, which is also why
            // OnUnitShieldDamaged does not look at it.
            Shield(shieldImmune_.Get(), value, false);
            break;
        default:
            break;
    }
}

void UnitObjects::OnUnitShieldDamaged(float fillValue) {
    if (canvas_) canvas_->OnUnitShieldDamaged(fillValue);
    for (engine::SceneObject* shield : {shieldDamage_.Get(), shieldReflex_.Get()}) {
        // Requires the parents to be active too, so a shield under a hidden view does not react.
        if (shield == nullptr || !shield->ActiveInHierarchy()) continue;
        if (auto* shields = shield->GetInChildren<EnergyShields>()) shields->OnHit();
    }
}

// A development aid: A shows a shield hit on every unit, to judge the shield's look without a fight.
void UnitObjects::OnUpdate() {
    if (!BattleContext::Current().DevelopmentBuild()) return;
    // Zero takes the same path as a real hit, so the key also empties the shield bar, and only
    // units with an active shield show the hit effect.
    if (GetWorld().Input().KeyPressed(engine::input::Key::A)) OnUnitShieldDamaged(0);
}

}  // namespace ombrel::battleview
