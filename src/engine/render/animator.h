#pragma once
// Drives a model's parts from named parameters, the way the views speak to it: flags ("Moving",
// "Fire"), triggers ("Attack", "StopFire") and floats ("AnimationSpeed"). Procedural motions run
// while their flag is set and fade in and out; recoils start on their trigger; clips played on
// separate layers run at the same time (a pod's doors, legs and lower doors).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/model.h"

namespace ombrel::render {

struct NodePose {
    glm::vec3 offset{0};
    glm::quat rotation{1, 0, 0, 0};
};

class Animator {
public:
    explicit Animator(const ModelData& model);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Raised until the next update consumes it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 1) const;

    // Starts the clip on `layer`, replacing what that layer played; false for an unknown clip.
    bool Play(std::string_view clip, int layer = 0);
    bool IsPlaying(int layer) const;

    void Update(float seconds);
    std::span<const NodePose> Pose() const { return pose_; }

private:
    struct MotionState {
        float weight = 0;
        float cycle = 0;       // swing and bob: turns of the cycle so far; spin: degrees
        float recoilAge = -1;  // seconds since the recoil started; negative when resting
    };
    struct Layer {
        const Clip* clip = nullptr;
        float age = 0;
    };

    void Apply(const Motion& motion, const MotionState& state);

    const ModelData& model_;
    std::map<std::string, bool, std::less<>> flags_;
    std::map<std::string, float, std::less<>> floats_;
    std::set<std::string, std::less<>> triggers_;
    std::vector<MotionState> motions_;
    std::map<int, Layer> layers_;
    std::vector<NodePose> pose_;
};

}  // namespace ombrel::render
