#pragma once
// A trail left behind a moving thing (a shell, a fast unit): points dropped as its owner moves,
// each fading and narrowing over the trail's time. Switching emission off lets the trail die away
// behind a shell that has landed without cutting it off.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/effect_list.h"

namespace ombrel::render {

class Trail {
public:
    float time = 0.35f;   // seconds a point stays
    float width = 0.25f;  // at the head; the tail narrows to nothing
    Color color = colors::White;
    float minDistance = 0.1f;  // between dropped points
    bool emitting = true;
    AtlasRegion sprite;
    Blend blend = Blend::Additive;

    void Update(float seconds, glm::vec3 position);
    void Clear() { points_.clear(); }
    bool Empty() const { return points_.empty(); }
    size_t PointCount() const { return points_.size(); }
    void AppendTo(EffectList& list) const;

private:
    struct Point {
        glm::vec3 position;
        float age;
    };
    std::vector<Point> points_;
    glm::vec3 head_{0};
};

}  // namespace ombrel::render
