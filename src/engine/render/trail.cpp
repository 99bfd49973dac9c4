#include "engine/render/trail.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace ombrel::render {

void Trail::Update(float seconds, glm::vec3 position) {
    for (auto& p : points_)
        p.age += seconds;
    std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
    head_ = position;
    if (!emitting) return;
    if (points_.empty() || glm::distance(points_.back().position, position) >= minDistance) {
        points_.push_back({position, 0});
    }
}

void Trail::AppendTo(EffectList& list) const {
    if (points_.empty()) return;
    std::vector<StripPoint> strip;
    strip.reserve(points_.size() + 1);
    for (const auto& p : points_) {
        const float life = 1 - std::clamp(p.age / time, 0.0f, 1.0f);
        strip.push_back({p.position, width * life, color.WithAlpha(color.a * life)});
    }
    // While emitting, the trail reaches up to the owner itself.
    if (emitting && glm::distance(points_.back().position, head_) > 1e-4f)
        strip.push_back({head_, width, color});
    list.Strip(strip, sprite, blend);
}

}  // namespace ombrel::render
