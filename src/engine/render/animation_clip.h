#pragma once
// What a model's animations are made of. Motions are procedural and run from the animator's
// parameters: legs swing while "Moving", a barrel recoils on "Fire", a rotor spins for ever.
// Clips are named poses a node eases into when a state is played on a layer (doors opening).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace ombrel::render {

enum class MotionKind {
    Swing,   // turns back and forth about `axis` by `amount` degrees, `rate` times a second
    Bob,     // moves along `axis` by `amount`, up and down twice per swing period
    Spin,    // turns about `axis` at `amount` degrees a second
    Recoil,  // on its trigger, jumps `amount` along `axis` and eases back over `time` seconds
};

struct Motion {
    MotionKind kind = MotionKind::Swing;
    int node = 0;
    glm::vec3 axis{1, 0, 0};
    float amount = 0;
    float rate = 1;
    float phase = 0;  // degrees of the swing's cycle
    float time = 0.2f;
    std::string whileFlag;   // runs only while this flag is set; empty for always
    std::string onTrigger;   // recoils when this trigger or flag is raised
    std::string speedFloat;  // scales its rate by this float parameter, when set
};

struct ClipPose {
    int node = 0;
    glm::vec3 offset{0};
    glm::quat rotation{1, 0, 0, 0};
};

struct Clip {
    std::string name;
    float time = 0.5f;
    std::vector<ClipPose> poses;
};

}  // namespace ombrel::render
