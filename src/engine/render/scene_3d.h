#pragma once
// What the 3D renderer draws in one frame: the lights, the models (animated instances and still
// props), and the effects. The game fills it each frame; everything it points to must live until
// the frame is drawn.

#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/effect_list.h"
#include "engine/render/model_instance.h"

namespace ombrel::render {

// One warm key light from the upper left, a cool fill from the other side, and a sky-to-ground
// ambient, so toy robots read round and bright. Together they lift a face turned to the sky by
// about a fifth, and evenly in every channel, so that pale grounds and lanes keep their own colours
// and stay apart; the brightest light rolls off smoothly instead of clipping to white.
struct Lighting {
    glm::vec3 keyDirection{0.45f, -0.8f, 0.4f};  // the way the light travels
    Color keyColor{0.85f, 0.78f, 0.66f, 1};
    glm::vec3 fillDirection{-0.6f, -0.35f, -0.7f};
    Color fillColor{0.26f, 0.32f, 0.5f, 1};
    Color skyColor{0.42f, 0.46f, 0.52f, 1};
    Color groundColor{0.24f, 0.22f, 0.22f, 1};
};

struct StaticDraw {
    const Model* model = nullptr;
    glm::mat4 world{1};
    const Material* material = nullptr;  // none: plain white
    Color team = colors::White;
};

class Scene3D {
public:
    void Clear();
    void Add(const ModelInstance& instance) { instances_.push_back(&instance); }
    void Add(const StaticDraw& draw) { statics_.push_back(draw); }

    Lighting lighting;
    std::optional<Color> background;  // clears the viewport first when set
    EffectList effects;

    std::span<const ModelInstance* const> Instances() const { return instances_; }
    std::span<const StaticDraw> Statics() const { return statics_; }

private:
    std::vector<const ModelInstance*> instances_;
    std::vector<StaticDraw> statics_;
};

}  // namespace ombrel::render
