/*
 * Puts a unit's models into a small 3D scene and hands out the texture that scene is drawn into.
 * ShowUnit() empties the stage, places one model per spot and switches the camera object on;
 * ClearStage() switches it off, and while it is off Texture() returns 0. Scene objects are held
 * through handles that can turn out empty, so they are tested before use. The render target is
 * owned here while the camera just points at it, so the code clears the camera's pointer before it
 * lets the target go.
 */
#include "meta/cards/unit_model_viewer.h"

#include "battleview/battle_context.h"
#include "battleview/fx/spell.h"
#include "battleview/views/unit.h"
#include "battleview/views/unit_view_factory.h"
#include "core/log.h"
#include "engine/render/camera_view.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/render_target.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <algorithm>

namespace ombrel::cards {
namespace {

// A panel is drawn no sharper than this, whatever the window: the stage is a small picture.
constexpr int kMaxPixels = 1024;

}  // namespace

// Squads of two and four are prefixes of kRanks and five is the whole list, so reordering the
// entries changes those squads too.
std::vector<glm::vec3> ModelPlaces(std::int32_t modelsPerCard) {
    // Front rank on either side of the middle, then a rear rank, and a fifth model out in front.
    static const std::vector<glm::vec3> kRanks = {
        {1.5f, 0, 0}, {-1.5f, 0, 0}, {1.5f, 0, -2}, {-1.5f, 0, -2}, {0, 0, 2}};
    switch (modelsPerCard) {
        case 2:
            return {kRanks[0], kRanks[1]};
        case 3:
            // The rear model stands alone at x = 0, a place that kRanks does not hold, so it is
            // written out here.
            return {kRanks[0], kRanks[1], {0, 0, -2}};
        case 4:
            return {kRanks.begin(), kRanks.begin() + 4};
        case 5:
            return kRanks;
        default:
            return {glm::vec3(0)};
    }
}

UnitModelViewer::UnitModelViewer() = default;

// target_ is destroyed right after this body, while the camera is a scene object that may live on.
// Its pointer is cleared only if it still names this target, so one set by other code stays.
UnitModelViewer::~UnitModelViewer() {
    if (camera_) {
        if (auto* camera = camera_->Get<render::CameraView>();
            camera != nullptr && camera->target == target_.get())
            camera->target = nullptr;
    }
}

// Each named object is optional: one that is not found leaves its handle empty, and the methods
// work without it. The camera starts switched off, so nothing is drawn before ShowUnit().
void UnitModelViewer::OnWake() {
    fakeUnitPosition_ = Object().FindDescendant("FakeUnitPosition");
    if (engine::SceneObject* dummy = Object().FindDescendant("FakeUnit"))
        fakeUnit_ = dummy->Get<battleview::Unit>();
    if (engine::SceneObject* camera = Object().FindDescendant("VisorCamera")) {
        camera_ = camera;
        camera->SetActive(false);
    }
}

// The lookup is repeated whenever the handle is empty, and a stage is created under this object if
// the scene has none.
engine::SceneObject& UnitModelViewer::Stage() {
    if (!stage_) {
        engine::SceneObject* stage = Object().FindDescendant("Stage");
        stage_ = stage != nullptr ? stage : &GetWorld().Create("Stage", &Object());
    }
    return *stage_;
}

void UnitModelViewer::ShowUnit(const protocol::UnitData& unit) {
    ClearStage();
    if (unit.TypeEnum == protocol::E_UnitType::TURRET) {
        // A turret stands alone in the middle; its model stands on its pivot like every other.
        Place(unit, glm::vec3(0));
    } else {
        for (const glm::vec3& at : ModelPlaces(unit.Amount))
            Place(unit, at);
    }
    // This has to come last, because ClearStage() above switches the camera off.
    if (camera_) camera_->SetActive(true);
}

// When no view can be made the model is skipped, so fewer models than the unit's Amount may stand
// on the stage.
void UnitModelViewer::Place(const protocol::UnitData& unit, glm::vec3 at) {
    engine::SceneObject* model = battleview::MakeUnitView(GetWorld(), unit.ID, &Stage());
    if (model == nullptr) return;
    model->SetLocalPosition(at);
    model->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // A DemoScale of 0 or less counts as 1; a scale of 0 would shrink the model to nothing.
    model->SetLocalScale(glm::vec3(unit.DemoScale > 0 ? unit.DemoScale : 1.0f));
    if (auto* view = model->Get<battleview::Unit>()) {
        view->EnableDemoMode();
        view->AddFakeTarget(fakeUnit_.Get());
    } else if (auto* spell = model->Get<battleview::Spell>()) {
        spell->EnableDemo();
    }
    models_.emplace_back(model);
}

void UnitModelViewer::ClearStage() {
    // A demonstration spell puts a fresh copy of itself on the stage each time it lands, so the
    // stage is emptied whole rather than by the list of what was placed.
    engine::SceneObject& stage = Stage();
    // The loop steps forward by index, so it counts on Destroy() leaving the child list unchanged
    // until the loop has ended.
    for (std::size_t i = 0; i < stage.ChildCount(); ++i)
        stage.Child(i).Destroy();
    models_.clear();
    // This undoes the turns RotateUnitInVisor() gave the dummy, which is kept from unit to unit
    // while the models are made anew.
    if (fakeUnit_ && fakeUnitPosition_) {
        fakeUnit_->Object().SetPosition(fakeUnitPosition_->Position());
        fakeUnit_->Object().SetRotation(fakeUnitPosition_->Rotation());
    }
    if (camera_) camera_->SetActive(false);
}

void UnitModelViewer::RotateUnitInVisor(float degrees) {
    const glm::quat turn = engine::SceneObject::RotationFromEuler({0, -degrees, 0});
    // Moves an object on a circle about its parent's position and turns it by the same angle, so
    // the group keeps its formation. At 180 degrees a model at (1.5, 0, 0) from the pivot ends at
    // (-1.5, 0, 0).
    auto around = [&](engine::SceneObject& object) {
        const glm::vec3 pivot = object.Parent() != nullptr ? object.Parent()->Position() : glm::vec3(0);
        object.SetPosition(pivot + turn * (object.Position() - pivot));
        object.SetRotation(turn * object.Rotation());
    };
    for (auto& model : models_) {
        if (model) around(*model);
    }
    if (fakeUnit_) around(fakeUnit_->Object());
}

std::uint32_t UnitModelViewer::Texture(glm::ivec2 pixels) {
    render::Graphics* graphics = battleview::BattleContext::Current().graphics;
    if (!camera_ || !camera_->ActiveSelf() || graphics == nullptr || !graphics->Drawing()) return 0;
    auto* camera = camera_->Get<render::CameraView>();
    if (camera == nullptr) return 0;
    // Each axis is limited on its own: a panel of 2000 by 8 gives 1024 by 16. The comparison below
    // uses the limited size, so the target is rebuilt only when that changes.
    pixels = glm::clamp(pixels, glm::ivec2(16), glm::ivec2(kMaxPixels));
    if (!target_ || target_->Size() != pixels) {
        camera->target = nullptr;
        target_.reset();
        // Whatever was being drawn into stays the target afterwards.
        GLint framebuffer = 0;
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        try {
            target_ = std::make_unique<render::RenderTarget>(pixels);
        } catch (const std::exception& e) {
            log::Warning(std::string("The unit stage cannot be drawn: ") + e.what());
        }
        // The bindings are restored before the failure check, so a failed creation leaves them as
        // they were too. target_ is then empty and the next call tries again.
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        if (!target_) return 0;
    }
    camera->target = target_.get();
    return target_->Texture().id;
}

std::size_t UnitModelViewer::ModelCount() const {
    return static_cast<std::size_t>(
        std::count_if(models_.begin(), models_.end(), [](const auto& m) { return bool(m); }));
}

// The index counts placements, not live models: a model that has gone keeps its slot and yields
// null, so ModelCount() can be smaller than the highest valid index plus one.
const engine::SceneObject* UnitModelViewer::Model(std::size_t index) const {
    return index < models_.size() ? models_[index].Get() : nullptr;
}

}  // namespace ombrel::cards
