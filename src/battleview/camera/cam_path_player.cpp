/*
 * Looks up a spare camera and a path by name once at the start, then lets two keys drive them in
 * development builds. With either one missing it logs a warning and ignores the keys.
 */
#include "battleview/camera/cam_path_player.h"

#include "battleview/battle_context.h"
#include "battleview/camera/camera_path.h"
#include "core/log.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

void CamPathPlayer::Configure(const engine::Fields& fields) {
    cameraName_ = fields.RequireText("Camera");
    // The camera's name must be read first because it is the default here.
    pathName_ = fields.Text("Path", cameraName_);
}

void CamPathPlayer::OnStart() {
    // Hidden objects are included because the spare camera may be switched off.
    camera_ = GetWorld().Find(cameraName_, engine::Include::Hidden);
    engine::SceneObject* pathObject = GetWorld().Find(pathName_, engine::Include::Hidden);
    path_ = pathObject != nullptr ? pathObject->Get<CameraPath>() : nullptr;
    if (!camera_ || !path_)
        log::Warning("The camera flight needs \"" + cameraName_ + "\" and a path on \"" + pathName_ + "\"");
}

void CamPathPlayer::OnUpdate() {
    if (!BattleContext::Current().DevelopmentBuild() || !camera_ || !path_) return;
    const auto& input = GetWorld().Input();
    if (input.KeyReleased(engine::input::Key::Q)) {
        camera_->SetActive(true);
        path_->Play(kFlightSeconds);
    }
    // Tested after Q, so releasing both in one frame leaves the camera off.
    if (input.KeyReleased(engine::input::Key::W)) camera_->SetActive(false);
}

}  // namespace ombrel::battleview
