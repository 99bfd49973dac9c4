#pragma once
// A development aid for filming the battle: letting go of Q switches on a spare camera and flies it
// along its authored path in seven seconds; letting go of W switches the spare camera off, and the
// battle camera shows again. It does nothing outside development builds.

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace ombrel::engine {
class SceneObject;
}

namespace ombrel::battleview {

class CameraPath;

class CamPathPlayer : public engine::Component {
public:
    static constexpr float kFlightSeconds = 7;

    // `Camera` names the spare camera's object; `Path` the object with the camera path, the spare
    // camera's own when not given.
    void Configure(const engine::Fields& fields) override;

    engine::SceneObject* Camera() const { return camera_.Get(); }
    CameraPath* Path() const { return path_.Get(); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::string cameraName_;
    std::string pathName_;
    engine::Handle<engine::SceneObject> camera_;
    engine::Handle<CameraPath> path_;
};

}  // namespace ombrel::battleview
