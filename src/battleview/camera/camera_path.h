#pragma once
// A camera flight through authored points, for filming the board: the camera passes every point in
// turn on a smooth curve, always looking at one spot, and stops on the last point. It runs in
// unscaled time so a paused battle can still be flown over.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace ombrel::battleview {

class CameraPath : public engine::Component {
public:
    // Written in the scene as `points="x y z; x y z; ..."` (two at least) and `lookAt="x y z"`.
    void Configure(const engine::Fields& fields) override;

    // Flies the whole path in `seconds`, from its first point; a flight under way starts over.
    void Play(float seconds);
    bool Playing() const { return playing_; }

    // Where the flight is at `t`, from 0 (first point) to 1 (last), each stretch between two
    // points taking an equal share; `t` outside that range holds at the ends.
    glm::vec3 PointAt(float t) const;

    std::vector<glm::vec3> points;
    glm::vec3 lookAt{0};

protected:
    void OnUpdate() override;

private:
    void Place(float t);

    float seconds_ = 0;
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace ombrel::battleview
