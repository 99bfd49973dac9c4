/*
 * Ties a particle effect to a scene object's life. Configure or the constructor makes the effect,
 * enabling registers the view with the graphics, and each late update advances the particles with
 * the object's world matrix. Until an effect is set, the playback calls do nothing.
 */
#include "engine/render/particle_effect_view.h"

#include "engine/render/graphics.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace ombrel::render {

ParticleEffectView::ParticleEffectView(Graphics& graphics, std::string effect) : graphics_(graphics) {
    if (!effect.empty()) SetEffect(effect);
}

void ParticleEffectView::Configure(const engine::Fields& fields) {
    playOnEnable = fields.Bool("playOnEnable", playOnEnable);
    try {
        SetEffect(fields.RequireText("effect"));
    } catch (const EffectError& error) {
        fields.Fail(error.what());
    }
}

// Make throws before the assignment, so a bad name leaves the former effect in place. The new one
// is stopped until played.
void ParticleEffectView::SetEffect(const std::string& name) {
    effect_ = graphics_.Effects().Make(name);
}

void ParticleEffectView::Play() {
    if (effect_) effect_->Play();
}

void ParticleEffectView::Stop(bool clear) {
    if (effect_) effect_->Stop(clear);
}

void ParticleEffectView::Clear() {
    if (effect_) effect_->Clear();
}

void ParticleEffectView::Restart() {
    if (effect_) effect_->Restart();
}

bool ParticleEffectView::IsPlaying() const {
    return effect_ && effect_->IsPlaying();
}

void ParticleEffectView::SetStartColor(Color color) {
    if (effect_) effect_->SetStartColor(color);
}

int ParticleEffectView::Layer() const {
    return Object().Layer();
}

void ParticleEffectView::AppendTo(EffectList& list) const {
    if (effect_) effect_->AppendTo(list);
}

// Restart, not Play, so that an object enabled again drops its leftover particles and begins a
// fresh cycle.
void ParticleEffectView::OnEnable() {
    graphics_.Add(*this);
    registered_ = true;
    if (playOnEnable) Restart();
}

void ParticleEffectView::OnDisable() {
    if (registered_) graphics_.Remove(*this);
    registered_ = false;
}

void ParticleEffectView::OnLateUpdate() {
    if (effect_) effect_->Update(Time().delta, Object().WorldMatrix());
}

}  // namespace ombrel::render
