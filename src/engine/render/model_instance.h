#pragma once
// One placed copy of a model: where it stands, its team colour, its own material properties and
// its animator. The game may turn single nodes itself (a torso toward its target) on top of what
// the animator does.

#include <glm/mat4x4.hpp>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/animator.h"
#include "engine/render/material.h"
#include "engine/render/model_library.h"

namespace ombrel::render {

class ModelInstance {
public:
    explicit ModelInstance(const Model& model);

    const Model& GetModel() const { return *model_; }
    Animator& GetAnimator() { return animator_; }
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }

    glm::mat4 world{1};
    Color team = Color::FromHex("#2F9BFF").value_or(colors::White);
    bool castsShadow = true;
    bool visible = true;

    // An extra local rotation of one node, applied after its rest pose and animation.
    void SetNodeRotation(int node, const glm::quat& rotation);

    // Advances the animator and recomputes the node matrices.
    void Update(float seconds);
    // Node matrices from each node's space to the model's, as of the last update.
    std::span<const glm::mat4> NodeMatrices() const { return nodeMatrices_; }
    glm::mat4 NodeWorld(int node) const { return world * nodeMatrices_[static_cast<size_t>(node)]; }

private:
    void ComputeMatrices();

    const Model* model_;
    Animator animator_;
    Material material_;
    std::vector<glm::quat> overrides_;
    std::vector<glm::mat4> nodeMatrices_;
};

}  // namespace ombrel::render
