/*
 * Moves a glowing marker from node to node along a player's lane, and separately flashes the
 * arrows of a junction. InitPathMarker picks the side and its spawn node, and RestartPath puts the
 * marker there, hidden for a moment, before OnUpdate walks it towards each target in turn. The
 * next node is asked for on arrival, using the newest battle frame, so the walk follows the
 * switches as they stand then. The marker moves on unscaled time.
 */
#include "battleview/fx/path_marker_trail.h"

#include <algorithm>
#include <cmath>

#include "battleview/battle_context.h"
#include "battleview/views/entity_view_updater.h"
#include "data/session_persistent_data.h"
#include "engine/render/graphics.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "sim/assets/map_nodes_asset.h"
#include "sim/frame.h"

namespace ombrel::battleview {

namespace {

// Node coordinates are fixed-point with 65536 to the unit, so a raw 98304 is 1.5. The map's Y
// becomes the world's z, and the height is zero.
glm::vec3 NodePoint(const sim::PathNodeAsset& node) {
    return {static_cast<float>(node.Position.X.Raw()) / 65536.0f, 0,
            static_cast<float>(node.Position.Y.Raw()) / 65536.0f};
}

}  // namespace

void PathMarkerTrail::Configure(const engine::Fields& fields) {
    _speed = fields.Float("speed", _speed);
    const glm::vec4 c = fields.Colour("color", {color.r, color.g, color.b, color.a});
    color = {c.x, c.y, c.z, c.w};
}

glm::vec3 PathMarkerTrail::Position() const {
    return Object().Position();
}

void PathMarkerTrail::InitPathMarker(protocol::E_Owner owner) {
    const BattleContext& context = BattleContext::Current();
    if (context.session != nullptr && context.session->GAME_MODE == protocol::E_GameMode::REPLAY) return;
    const EntityViewUpdater* updater = EntityViewUpdater::Find(GetWorld());
    const sim::Frame* frame = updater != nullptr ? updater->NewestFrame() : nullptr;
    if (frame == nullptr || frame->Map() == nullptr) return;
    // The lanes belong to board sides: LOCAL is player index 0's, RIVAL player index 1's.
    player_ = owner == protocol::E_Owner::RIVAL ? 1 : 0;
    spawnPoint_ = frame->Map()->FindNode(player_ == 0 ? sim::MapNodesAsset::kLocalSpawnPoint
                                                      : sim::MapNodesAsset::kRivalSpawnPoint);
    if (spawnPoint_ == nullptr) return;
    Object().SetActive(true);
    _isActive = true;
    // Must be set before RestartPath, which does nothing until then.
    inited = true;
    RestartPath();
}

const sim::PathNodeAsset* PathMarkerTrail::Next(const sim::PathNodeAsset& node) const {
    const EntityViewUpdater* updater = EntityViewUpdater::Find(GetWorld());
    const sim::Frame* frame = updater != nullptr ? updater->NewestFrame() : nullptr;
    bool switched = false;
    // A negative ID or one beyond the frame's switch list reads as not switched, which also keeps
    // the index within bounds.
    if (frame != nullptr && node.DirectableNodeID >= 0 &&
        node.DirectableNodeID < static_cast<int>(frame->Global().DirectablePathNodesState.size())) {
        switched = frame->Global().DirectablePathNodesState[static_cast<std::size_t>(node.DirectableNodeID)];
    }
    const sim::PathNodeAsset* next = node.NextFor(player_, switched);
    // The spawn point of the far side leads nowhere further.
    return next == &node ? nullptr : next;
}

void PathMarkerTrail::LookAtNode(glm::vec3 pos) {
    // The target is taken at the marker's own height, so it turns without tilting.
    Object().LookAt({pos.x, Object().Position().y, pos.z});
}

void PathMarkerTrail::RestartPath() {
    if (!inited || spawnPoint_ == nullptr) return;
    // Calls still waiting from an earlier restart would show the marker too soon. If a second
    // restart comes 0.2 seconds after the first, the marker appears 0.6 seconds after the first,
    // not 0.4.
    for (auto& call : delayedResetTween)
        call.Kill();
    trail.emitting = false;
    // Cleared before the jump to the spawn point, so no streak is drawn across the board.
    trail.Clear();
    visible_ = false;
    Object().SetPosition(NodePoint(*spawnPoint_));
    auto& tweens = GetWorld().Tweening();
    delayedResetTween[0] = tweens.Call(*this, kRestartDelay, [this] { visible_ = true; });
    delayedResetTween[0].SetUnscaled();
    delayedResetTween[1] = tweens.Call(*this, kRestartDelay, [this] { trail.emitting = true; });
    delayedResetTween[1].SetUnscaled();
    _targetPathNode = Next(*spawnPoint_);
    if (_targetPathNode != nullptr) {
        _targetPosition = NodePoint(*_targetPathNode);
        LookAtNode(_targetPosition);
    }
}

void PathMarkerTrail::Disable() {
    // RestartPath does not set this flag again, so the marker stays still until InitPathMarker is
    // called.
    _isActive = false;
}

void PathMarkerTrail::OnUpdate() {
    if (!visible_ || !_isActive || _targetPathNode == nullptr) return;
    const glm::vec3 at = Object().Position();
    const float distance = glm::distance(_targetPosition, at);
    // Arriving uses up the frame: the marker turns to its next target and moves on from the
    // following update.
    if (distance <= kArrival) {
        _targetPathNode = Next(*_targetPathNode);
        if (_targetPathNode == nullptr) {
            visible_ = false;  // this run is over until the next restart
            trail.emitting = false;
            return;
        }
        _targetPosition = NodePoint(*_targetPathNode);
        LookAtNode(_targetPosition);
        return;
    }
    // Capped at the distance left, so the marker cannot overshoot. At speed 55 and 60 frames a
    // second a step is about 0.92, but with 0.5 left it moves 0.5. The arrival test above keeps
    // the division below away from zero.
    const float step = std::min(distance, _speed * Time().unscaledDelta);
    Object().SetPosition(at + (_targetPosition - at) / distance * step);
}

void PathMarkerTrail::OnLateUpdate() {
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics == nullptr) return;
    const glm::vec3 at = Object().Position() + glm::vec3(0, 0.15f, 0);
    trail.sprite = graphics->EffectSprite("fx/glow");
    trail.color = color;
    trail.width = 0.45f;
    trail.time = 0.6f;
    // Updated and drawn even while the marker is hidden, so the tail left behind can run out after
    // emitting stops.
    trail.Update(Time().unscaledDelta, at);
    trail.AppendTo(graphics->FrameEffects(0));
    if (visible_) {
        graphics->FrameEffects(0).Billboard(at, {0.7f, 0.7f}, 0, graphics->EffectSprite("fx/glow"), color,
                                            render::Blend::Additive);
    }
}

void GlowArrow::Configure(const engine::Fields& fields) {
    fadeTime = fields.Float("fadeTime", fadeTime);
    // Sets the resting opacity; the current one takes it in OnStart and again at the end of each
    // glow.
    origAlpha = fields.Float("alpha", origAlpha);
}

void GlowArrow::StartGlowSequence(float delay) {
    alpha_ = 0;
    // Drops a glow still waiting out its delay, so quick switches do not leave several queued.
    StopRoutines();
    StartRoutine(Glow(delay));
}

engine::Routine GlowArrow::Glow(float delay) {
    co_await engine::WaitSeconds{delay};
    auto& tweens = GetWorld().Tweening();
    tweens
        .To<float>(
            *this, engine::PropertyKey::Of(this, "alpha"), [this] { return alpha_; },
            [this](float v) { alpha_ = v; }, 1.0f, 0.1f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            GetWorld()
                .Tweening()
                .To<float>(
                    *this, engine::PropertyKey::Of(this, "alpha"), [this] { return alpha_; },
                    [this](float v) { alpha_ = v; }, origAlpha, fadeTime)
                .SetEase(engine::Ease::Linear);
        });
}

void GlowArrow::OnLateUpdate() {
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics == nullptr || alpha_ <= 0) return;
    const glm::vec3 forward = Object().Forward();
    // The angle is measured from z towards x: facing along z gives 0, facing along x gives a
    // quarter turn.
    const float heading = std::atan2(forward.x, forward.z);
    graphics->FrameEffects(0).Ground(Object().Position() + glm::vec3(0, 0.05f, 0), 0.8f, heading,
                                     graphics->EffectSprite("ui/chevron"), render::Color{1, 1, 1, alpha_},
                                     render::Blend::Alpha);
}

}  // namespace ombrel::battleview
