/*
 * Ties a model instance to a scene object: it registers with the graphics while enabled, and each
 * late update copies the object's world matrix and advances the animation. placed_ records whether
 * the instance has taken up its place since it was shown or changed; CatchUp does so if not.
 */
#include "engine/render/model_view.h"

#include "engine/render/graphics.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"

namespace ombrel::render {

ModelView::ModelView(Graphics& graphics, std::string model) : graphics_(graphics), model_(std::move(model)) {
    if (!model_.empty()) SetModel(model_);
}

void ModelView::Configure(const engine::Fields& fields) {
    const glm::vec4 team = fields.Colour("team", {team_.r, team_.g, team_.b, team_.a});
    // Set before SetModel, which copies the team colour into the new instance.
    team_ = {team.r, team.g, team.b, team.a};
    const std::string name = fields.RequireText("model");
    try {
        SetModel(name);
    } catch (const ModelError& error) {
        fields.Fail(error.what());
    }
}

void ModelView::SetModel(const std::string& name) {
    // Get may throw, so it runs before any member changes and a failure keeps the old model.
    // Success destroys the old instance, and references to its animator or material with it.
    auto instance = std::make_unique<ModelInstance>(graphics_.Models().Get(name));
    instance->team = team_;
    model_ = name;
    instance_ = std::move(instance);
    placed_ = false;
}

ModelInstance& ModelView::Instance() {
    if (!instance_) throw ModelError("The model view on " + Object().Name() + " has no model.");
    return *instance_;
}

std::optional<int> ModelView::Node(std::string_view name) const {
    if (!instance_) return std::nullopt;
    return instance_->GetModel().data.NodeIndex(name);
}

glm::vec3 ModelView::NodePosition(int node) const {
    // Column 3 of the matrix holds the translation.
    if (!instance_) return glm::vec3(Object().WorldMatrix()[3]);
    return glm::vec3(instance_->NodeWorld(node)[3]);
}

void ModelView::OnEnable() {
    // The object may have moved while the view was disabled.
    placed_ = false;
    graphics_.Add(*this);
    registered_ = true;
}

void ModelView::OnDisable() {
    if (registered_) graphics_.Remove(*this);
    registered_ = false;
}

void ModelView::OnLateUpdate() {
    if (!instance_) return;
    instance_->world = Object().WorldMatrix();
    instance_->Update(Time().delta);
    placed_ = true;
}

void ModelView::CatchUp() {
    if (placed_ || !instance_) return;
    instance_->world = Object().WorldMatrix();
    // Zero seconds rebuilds the matrices without advancing the animation.
    instance_->Update(0);
    placed_ = true;
}

}  // namespace ombrel::render
