#pragma once
// The scene component that shows a model where its object stands: designer field "model" (a name
// under assets/models/), optional "team" colour. Views drive its animator and material and find
// its nodes (the torso to turn, the muzzle to fire from).

#include <memory>
#include <optional>
#include <string>

#include "engine/render/model_instance.h"
#include "engine/scene/component.h"

namespace ombrel::render {

class Graphics;

class ModelView : public engine::Component {
public:
    explicit ModelView(Graphics& graphics, std::string model = {});

    void Configure(const engine::Fields& fields) override;

    // Shows another model; its animator and material start afresh. Throws ModelError naming the file.
    void SetModel(const std::string& name);
    bool HasModel() const { return instance_ != nullptr; }
    ModelInstance& Instance();
    Animator& GetAnimator() { return Instance().GetAnimator(); }
    Material& GetMaterial() { return Instance().GetMaterial(); }
    void SetTeam(Color team) {
        team_ = team;
        if (instance_) instance_->team = team;
    }

    std::optional<int> Node(std::string_view name) const;
    // A node's place in the world as of the last frame.
    glm::vec3 NodePosition(int node) const;
    // Takes up the object's place before drawing when this view has not had a late update since
    // it was shown: a view made during a frame's late update is drawn where it stands, not at
    // the origin.
    void CatchUp();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    Graphics& graphics_;
    std::string model_;
    Color team_ = Color::FromHex("#2F9BFF").value_or(colors::White);
    std::unique_ptr<ModelInstance> instance_;
    bool registered_ = false;
    bool placed_ = false;
};

}  // namespace ombrel::render
