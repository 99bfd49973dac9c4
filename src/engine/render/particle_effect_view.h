#pragma once
// The scene component that plays a particle effect at its object: designer fields "effect" (a
// name under assets/effects/) and "playOnEnable" (true by default). Play, stop, clear and restart
// act on every part of the effect; its object's scale scales it.

#include <optional>
#include <string>

#include "engine/render/particle_effect.h"
#include "engine/scene/component.h"

namespace ombrel::render {

class Graphics;

class ParticleEffectView : public engine::Component {
public:
    explicit ParticleEffectView(Graphics& graphics, std::string effect = {});

    void Configure(const engine::Fields& fields) override;

    void Play();
    void Stop(bool clear = false);
    void Clear();
    void Restart();
    bool IsPlaying() const;
    void SetStartColor(Color color);
    ParticleEffect* Effect() { return effect_ ? &*effect_ : nullptr; }
    bool playOnEnable = true;

    // For the renderer: the layer of its object and its particles.
    int Layer() const;
    void AppendTo(EffectList& list) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void SetEffect(const std::string& name);

    Graphics& graphics_;
    std::optional<ParticleEffect> effect_;
    bool registered_ = false;
};

}  // namespace ombrel::render
