/*
 * Reads a list of points from scene text and moves its own object along a smooth curve through
 * them. Play sets the clock and places the object at once; OnUpdate then advances the clock and
 * places it again until the share of time flown reaches 1. Both go through Place, which gets the
 * position from PointAt and turns the object to the look-at spot.
 */
#include "battleview/camera/camera_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace ombrel::battleview {
namespace {

// The uniform Catmull-Rom spline from p1 to p2, steered by their neighbours.
glm::vec3 CatmullRom(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float u) {
    const float u2 = u * u, u3 = u2 * u;
    // At u = 0 this reduces to p1 and at u = 1 to p2, so neighbouring stretches join without a
    // gap.
    return 0.5f * ((2.0f * p1) + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace

void CameraPath::Configure(const engine::Fields& fields) {
    lookAt = fields.Vec3("lookAt", lookAt);
    const std::string text = fields.Text("points");
    points.clear();
    std::string_view rest = text;
    while (!rest.empty()) {
        // With no semicolon left, find gives npos and the minimum takes the rest of the text.
        const std::size_t end = std::min(rest.find(';'), rest.size());
        const std::string_view piece = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Blank pieces are skipped, so a trailing semicolon adds no point.
        if (piece.find_first_not_of(" \t\n") == std::string_view::npos) continue;
        std::array<float, 3> xyz{};
        if (!engine::Fields::ParseFloats(piece, xyz))
            fields.Fail("\"" + std::string(piece) + "\" in points is not x y z");
        points.emplace_back(xyz[0], xyz[1], xyz[2]);
    }
    if (points.size() < 2) fields.Fail("a camera path needs two points at least");
}

glm::vec3 CameraPath::PointAt(float t) const {
    if (points.empty()) return Object().Position();
    if (points.size() == 1) return points.front();
    const int last = static_cast<int>(points.size()) - 1;
    const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(last);
    // The cap keeps t = 1 on the last stretch: with four points, along is 3, segment is 2 and u is
    // 1, which lands on the last point.
    const int segment = std::min(static_cast<int>(std::floor(along)), last - 1);
    const float u = along - static_cast<float>(segment);
    // The end points stand in for their missing neighbours on the first and last stretches.
    auto at = [&](int i) { return points[static_cast<std::size_t>(std::clamp(i, 0, last))]; };
    return CatmullRom(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), u);
}

void CameraPath::Play(float seconds) {
    seconds_ = std::max(seconds, 0.0f);
    elapsed_ = 0;
    playing_ = true;
    // A zero or negative time jumps to the last point and ends the flight, so OnUpdate never
    // divides by zero.
    Place(seconds_ > 0 ? 0.0f : 1.0f);
    if (seconds_ <= 0) playing_ = false;
}

void CameraPath::OnUpdate() {
    if (!playing_) return;
    elapsed_ += Time().unscaledDelta;
    const float t = std::min(elapsed_ / seconds_, 1.0f);
    Place(t);
    if (t >= 1) playing_ = false;
}

void CameraPath::Place(float t) {
    const glm::vec3 at = PointAt(t);
    Object().SetPosition(at);
    // Straight above or below the spot there is no sideways direction to keep level by.
    if (glm::length(lookAt - at) > 1e-4f) Object().LookAt(lookAt);
}

}  // namespace ombrel::battleview
