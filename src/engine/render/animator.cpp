/*
 * Computes a pose for each model node from named parameters, procedural motions and clips. Callers
 * set flags, floats and triggers or start clips; Update then advances every motion and layer and
 * rebuilds the pose, which Pose exposes. Motions are applied first and clip layers are added on
 * top.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ombrel::render {

namespace {

// A motion reaches full strength, or rests, in about a sixth of a second.
constexpr float kFadePerSecond = 6;

// Fast at first, then slowing: t 0.5 gives 0.875. The clamp holds the result at 1 once t passes 1.
float EaseOutCubic(float t) {
    const float u = 1 - std::clamp(t, 0.0f, 1.0f);
    return 1 - u * u * u;
}

}  // namespace

// The model is held by reference and must outlive the animator. motions_ and pose_ are sized once
// and share indices with its motions and nodes.
Animator::Animator(const ModelData& model)
    : model_(model), motions_(model.motions.size()), pose_(model.nodes.size()) {}

void Animator::SetBool(std::string_view name, bool value) {
    auto it = flags_.find(name);
    if (it == flags_.end()) it = flags_.emplace(std::string(name), false).first;
    it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
    const auto it = flags_.find(name);
    return it != flags_.end() && it->second;
}

void Animator::SetTrigger(std::string_view name) {
    triggers_.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

void Animator::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end()) it = floats_.emplace(std::string(name), 0.0f).first;
    it->second = value;
}

float Animator::GetFloat(std::string_view name, float fallback) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

bool Animator::Play(std::string_view clip, int layer) {
    for (const auto& c : model_.clips) {
        if (c.name == clip) {
            // Starts from age 0 even if the same clip is already playing. The layer points into
            // the model's clip list, so that list must not be reallocated.
            layers_[layer] = {&c, 0};
            return true;
        }
    }
    return false;
}

bool Animator::IsPlaying(int layer) const {
    const auto it = layers_.find(layer);
    // Turns false once the clip's time is up, although Update keeps applying its final pose.
    return it != layers_.end() && it->second.clip != nullptr && it->second.age < it->second.clip->time;
}

void Animator::Update(float seconds) {
    // Motions and clips add to the pose, so without this reset offsets and rotations would pile up
    // from update to update.
    std::fill(pose_.begin(), pose_.end(), NodePose{});
    for (size_t i = 0; i < model_.motions.size(); ++i) {
        const Motion& motion = model_.motions[i];
        MotionState& state = motions_[i];
        const float speed = motion.speedFloat.empty() ? 1 : GetFloat(motion.speedFloat);
        const bool active = motion.whileFlag.empty() || GetBool(motion.whileFlag);
        const float target = active ? 1.0f : 0.0f;
        // At 60 updates a second the step is 0.1, so a full fade takes ten updates; min and max
        // stop it at the target.
        const float step = kFadePerSecond * seconds;
        state.weight = state.weight < target ? std::min(target, state.weight + step)
                                             : std::max(target, state.weight - step);
        // The cycle stands still at zero weight, so a stopped swing resumes where it left off.
        // Spin counts degrees, the others turns.
        if (state.weight > 0)
            state.cycle += seconds * speed * (motion.kind == MotionKind::Spin ? motion.amount : motion.rate);
        if (motion.kind == MotionKind::Recoil) {
            // A trigger raised in mid-recoil starts it again from the full jump.
            if (triggers_.contains(motion.onTrigger))
                state.recoilAge = 0;
            else if (state.recoilAge >= 0)
                state.recoilAge += seconds * speed;
            if (state.recoilAge > motion.time) state.recoilAge = -1;
        }
        Apply(motion, state);
    }
    // Cleared only after the loop, so several motions can answer the same trigger.
    triggers_.clear();
    for (auto& [index, layer] : layers_) {
        if (layer.clip == nullptr) continue;
        layer.age += seconds;
        // Past the clip's time the weight stays 1, holding the pose until the layer is replaced.
        const float weight = EaseOutCubic(layer.age / layer.clip->time);
        for (const auto& pose : layer.clip->poses) {
            NodePose& out = pose_[static_cast<size_t>(pose.node)];
            out.offset += pose.offset * weight;
            out.rotation = out.rotation * glm::slerp(glm::quat(1, 0, 0, 0), pose.rotation, weight);
        }
    }
}

void Animator::Apply(const Motion& motion, const MotionState& state) {
    NodePose& out = pose_[static_cast<size_t>(motion.node)];
    constexpr float turn = 2 * std::numbers::pi_v<float>;
    const float phase = glm::radians(motion.phase);
    switch (motion.kind) {
        case MotionKind::Swing: {
            // With amount 30, phase 0 and full weight, a cycle of 0.25 gives 30 degrees and 0.75
            // gives -30.
            const float angle = std::sin(state.cycle * turn + phase) * motion.amount * state.weight;
            out.rotation = out.rotation * glm::angleAxis(glm::radians(angle), motion.axis);
            break;
        }
        case MotionKind::Bob:
            // Twice per swing period, so a body rises on each step.
            out.offset +=
                motion.axis * (std::abs(std::sin(state.cycle * turn + phase)) * motion.amount * state.weight);
            break;
        case MotionKind::Spin:
            out.rotation =
                out.rotation *
                glm::angleAxis(glm::radians(std::fmod(state.cycle, 360.0f) * state.weight), motion.axis);
            break;
        case MotionKind::Recoil:
            if (state.recoilAge >= 0) {
                // Squaring makes the return fast, then gentle: halfway through the time, a quarter
                // of the amount is left.
                const float back = 1 - state.recoilAge / motion.time;
                out.offset += motion.axis * (motion.amount * back * back);
            }
            break;
    }
}

}  // namespace ombrel::render
