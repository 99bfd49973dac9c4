/*
 * Carries the simulation's skill events to the effects and views that show them. One-shot events
 * play at once, since they need only a position and a range. Events aimed at a lasting skill's own
 * view are queued, because the updater creates that view in its late update; OnUpdate retries them
 * until the view exists or can no longer be expected. Subscriptions last from enabling to
 * disabling.
 */
#include "battleview/views/skills_event_handler.h"

#include <algorithm>

#include "battleview/battle_context.h"
#include "battleview/fx/game_fx_manager.h"
#include "battleview/fx/skill_fx.h"
#include "battleview/views/entity_view_updater.h"
#include "battleview/views/unit.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

float ToFloat(lockstep::FP value) {
    return static_cast<float>(value.Raw()) / 65536.0f;
}
glm::vec3 ToWorld(const lockstep::FPVector2& p) {
    return {ToFloat(p.X), 0, ToFloat(p.Y)};
}

// States without a one-shot buff effect give NONE.
E_OneShotFX BuffEffect(sim::E_AlteredState state) {
    switch (state) {
        case sim::E_AlteredState::FULL_BUFF:
            return E_OneShotFX::FX_OneShotBuffFull;
        case sim::E_AlteredState::ATTACKSPEED:
            return E_OneShotFX::FX_OneShotBuffAttack;
        case sim::E_AlteredState::MOVEMENT:
            return E_OneShotFX::FX_OneShotBuffSpeed;
        default:
            return E_OneShotFX::NONE;
    }
}

// The sound is chosen along with the effect: MOVEMENT, ATTACKSPEED and POISON share the plain
// damage effect with NONE but make no impact sound.
std::pair<E_OneShotFX, protocol::E_ImpactSFX> DamageEffect(sim::E_AlteredState state) {
    using S = sim::E_AlteredState;
    switch (state) {
        case S::NONE:
            return {E_OneShotFX::FX_OneShotDamage, protocol::E_ImpactSFX::BOMB_MED};
        case S::STUN:
            return {E_OneShotFX::FX_OneShotStunDamage, protocol::E_ImpactSFX::LIGHTNING_EXPLOSION};
        case S::MOVEMENT:
        case S::ATTACKSPEED:
        case S::POISON:
            return {E_OneShotFX::FX_OneShotDamage, protocol::E_ImpactSFX::NONE};
        default:
            return {E_OneShotFX::NONE, protocol::E_ImpactSFX::NONE};
    }
}

}  // namespace

// True once waiting is pointless: the skill has left the newest frame, or its view cannot be made.
// Without an updater or a bound runner this stays false, so queued events are kept rather than
// dropped.
bool SkillsEventHandler::Gone(sim::EntityRef ref) const {
    return views_ != nullptr && views_->Runner() != nullptr && !views_->ViewExpected(ref);
}

// The owner may have no unit view, for instance when it is already gone; the call then does
// nothing.
void SkillsEventHandler::NotifyOwner(sim::EntityRef owner) const {
    if (views_ == nullptr) return;
    if (Unit* view = views_->GetViewAs<Unit>(owner)) view->OnSkillExecuted();
}

// The events are static and reach handlers whichever runner raised them, so those of another
// battle are filtered out here. If either side is unknown the event is accepted.
bool SkillsEventHandler::Mine(const lockstep::Runner* game) const {
    const lockstep::Runner* followed = views_ != nullptr ? views_->Runner() : nullptr;
    return followed == nullptr || game == nullptr || game == followed;
}

void SkillsEventHandler::OnEnable() {
    views_ = EntityViewUpdater::Find(GetWorld());
    // Entries left from before a disable refer to skills of that time and must not reach new
    // views.
    enables_.clear();
    buffs_.clear();
    damages_.clear();
    // The handlers below capture this, so they are registered under a lifetime that OnDisable
    // ends.
    subscriptions_ = std::make_unique<Lifetime>();
    sim::EventSkillEnabled::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventSkillEnabled& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            enables_.push_back({e.SkillRef(), e.Owner(), e.enabled()});
        });
    sim::EventSkillInitBuff::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventSkillInitBuff& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            // Fixed-point values are converted on arrival, so the queue holds plain floats and
            // does not need the event afterwards.
            buffs_.push_back({e.SkillRef(), e.Owner(), e.PlayerOwner(), ToFloat(e.Range()), e.buffType(),
                              ToFloat(e.multiplier())});
        });
    sim::EventSkillInitDamage::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventSkillInitDamage& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            damages_.push_back({e.SkillRef(), e.Owner(), e.PlayerOwner(), e.alteredState(),
                                ToFloat(e.Range()), e.isDamage()});
        });
    sim::EventSkillOneShotBuff::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventSkillOneShotBuff& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            // The effect is placed from the event's own position and range, so it needs no skill
            // view and can play straight away.
            GameFXManager::Instance(GetWorld())
                .ActiveOneShotFX(BuffEffect(e.buffType()), ToWorld(e.position()), ToFloat(e.range()));
            NotifyOwner(e.Owner());
        });
    sim::EventSkillOneShotDamage::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventSkillOneShotDamage& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            const auto [effect, sound] = DamageEffect(e.alteredState());
            GameFXManager::Instance(GetWorld())
                .ActiveOneShotFX(effect, ToWorld(e.position()), ToFloat(e.range()));
            PlaySound(SoundFolder::Impact, sound, 1);
            NotifyOwner(e.Owner());
        });
    sim::EventSkillUnitSpawn::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventSkillUnitSpawn& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            // A spawn carries no range, so the effect is given a fixed 1.
            GameFXManager::Instance(GetWorld())
                .ActiveOneShotFX(E_OneShotFX::FX_SkillUnitSpawn, ToWorld(e.position()), 1);
            NotifyOwner(e.Owner());
        });
}

void SkillsEventHandler::OnDisable() {
    subscriptions_.reset();
}

void SkillsEventHandler::OnUpdate() {
    // The updater may not have existed when this component was enabled, so the search is repeated
    // until one is found.
    if (views_ == nullptr) views_ = EntityViewUpdater::Find(GetWorld());
    auto view = [this](sim::EntityRef ref) -> engine::SceneObject* {
        return views_ != nullptr ? views_->GetView(ref) : nullptr;
    };
    // The predicate returns true to drop an entry and false to try it again next frame. An entry
    // is dropped after delivery or once its skill is gone; those that remain keep their order of
    // arrival.
    std::erase_if(enables_, [&](const Enable& pending) {
        engine::SceneObject* object = view(pending.skill);
        SkillView* skill = object != nullptr ? object->Get<SkillView>() : nullptr;
        if (skill == nullptr) return Gone(pending.skill);
        skill->SkillEnable(pending.enabled);
        return true;
    });
    std::erase_if(buffs_, [&](const InitBuff& pending) {
        engine::SceneObject* object = view(pending.skill);
        SkillBuffFX* skill = object != nullptr ? object->Get<SkillBuffFX>() : nullptr;
        // An object without a SkillBuffFX counts like a missing view: the entry waits for as long
        // as the skill is still expected to have one.
        if (skill == nullptr) return Gone(pending.skill);
        skill->SkillInit(pending.player, pending.buffType, pending.range, pending.multiplier);
        return true;
    });
    std::erase_if(damages_, [&](const InitDamage& pending) {
        // Here the check comes first, so a skill that is already gone neither notifies its owner
        // nor starts its effect.
        if (Gone(pending.skill)) return true;
        NotifyOwner(pending.owner);
        engine::SceneObject* object = view(pending.skill);
        SkillDamageFX* skill = object != nullptr ? object->Get<SkillDamageFX>() : nullptr;
        if (skill == nullptr) return false;
        skill->SkillInit(pending.player, pending.alteredState, pending.range, pending.isDamage);
        return true;
    });
}

}  // namespace ombrel::battleview
