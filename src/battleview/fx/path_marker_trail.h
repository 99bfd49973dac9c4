#pragma once
// The path preview: a marker that runs from the own spawn point along the lane new troops will
// take, leaving a fading trail, and starts again whenever a junction is switched. It follows the
// battle's own lane graph and switches, so it shows exactly the way the battle will send troops.
//
// The junction's arrows glow up one after another when the junction is set up or switched.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/render/trail.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "protocol/client_enums.h"

namespace ombrel::sim {
class PathNodeAsset;
}

namespace ombrel::battleview {

class PathMarkerTrail : public engine::Component {
public:
    // Seconds the marker hides after each restart, so a quick second switch shows one run.
    static constexpr float kRestartDelay = 0.4f;
    static constexpr float kArrival = 0.3f;

    void Configure(const engine::Fields& fields) override;

    // Starts the preview from the spawn point of the board side `owner` names (LOCAL the side of
    // player index 0, RIVAL that of player index 1), along that side's lanes; nothing in replays.
    void InitPathMarker(protocol::E_Owner owner);
    void RestartPath();
    void Disable();

    bool Running() const { return _isActive && visible_; }
    glm::vec3 Position() const;
    const sim::PathNodeAsset* Target() const { return _targetPathNode; }

    float _speed = 55;
    render::Color color{1, 0.85f, 0.35f, 1};

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    const sim::PathNodeAsset* Next(const sim::PathNodeAsset& node) const;
    void LookAtNode(glm::vec3 pos);

    int player_ = 0;
    const sim::PathNodeAsset* spawnPoint_ = nullptr;
    const sim::PathNodeAsset* _targetPathNode = nullptr;
    glm::vec3 _targetPosition{0};
    bool _isActive = false;
    bool inited = false;
    bool visible_ = false;
    render::Trail trail;
    engine::Tween delayedResetTween[2];
};

class GlowArrow : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;
    void StartGlowSequence(float delay);
    float Alpha() const { return alpha_; }

    float fadeTime = 0.6f;
    float origAlpha = 0.35f;

protected:
    void OnStart() override { alpha_ = origAlpha; }
    void OnLateUpdate() override;

private:
    engine::Routine Glow(float delay);
    float alpha_ = 0.35f;
};

}  // namespace ombrel::battleview
