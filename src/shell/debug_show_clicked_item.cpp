/*
 * Logs, for each pointer press, first the widget found by the interface's hit test and then the
 * object struck by a ray from the camera. The two tests are independent, so a press on a widget
 * still reports the object behind it.
 */
#include "shell/debug_show_clicked_item.h"

#include "core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera_view.h"
#include "engine/render/graphics.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/interface.h"

namespace ombrel::shell {

void DebugShowClickedItem::Configure(const engine::Fields& fields) {
    debugging = fields.Bool("debugging");
}

void DebugShowClickedItem::OnUpdate() {
    const engine::input::Input& input = GetWorld().Input();
    if (!debugging || !input.PointerPressed()) return;
    const ui::Widget* widget = ui::Interface::Instance().Events().HitTest(input.PointerPosition());
    // A press over no widget logs an empty name, which still shows that the press arrived.
    log::Info("GUI CLick: " + (widget ? widget->Name() : std::string()));
    engine::SceneObject* cameraObject = GetWorld().Find("Main Camera");
    const render::CameraView* camera = cameraObject ? cameraObject->Get<render::CameraView>() : nullptr;
    if (!camera) return;
    const auto hit =
        graphics_.Raycast(camera->ScreenRay(input.PointerPosition(), input.ScreenSize()), kRayLength);
    // A hit may carry no object, so both are tested before the name is read.
    if (hit && hit->object) log::Info("Physics hit: " + hit->object->Name());
}

}  // namespace ombrel::shell
