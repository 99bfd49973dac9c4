/*
 * Poses one copy of a model by combining each node's rest transform, the animator's pose and the
 * rotation set by the game. Update advances the animator and then rebuilds the matrices, so a
 * rotation given to SetNodeRotation shows only after the next Update.
 */
#include "engine/render/model_instance.h"

#include <glm/gtc/matrix_transform.hpp>

namespace ombrel::render {

ModelInstance::ModelInstance(const Model& model)
    : model_(&model),
      animator_(model.data),
      overrides_(model.data.nodes.size(), glm::quat(1, 0, 0, 0)),
      nodeMatrices_(model.data.nodes.size(), glm::mat4(1)) {
    // Gives valid matrices even before the first Update.
    ComputeMatrices();
}

void ModelInstance::SetNodeRotation(int node, const glm::quat& rotation) {
    // Indices out of range are ignored; a rotation stays until it is replaced.
    if (node >= 0 && static_cast<size_t>(node) < overrides_.size())
        overrides_[static_cast<size_t>(node)] = rotation;
}

void ModelInstance::Update(float seconds) {
    animator_.Update(seconds);
    ComputeMatrices();
}

void ModelInstance::ComputeMatrices() {
    const auto& nodes = model_->data.nodes;
    const auto pose = animator_.Pose();
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& n = nodes[i];
        // The rightmost factor acts first, so the override turns the node within its already
        // animated frame.
        const glm::quat rotation = n.rotation * pose[i].rotation * overrides_[i];
        const glm::mat4 local = glm::translate(glm::mat4(1), n.position + pose[i].offset) *
                                glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), n.scale);
        nodeMatrices_[i] = n.parent < 0 ? local : nodeMatrices_[static_cast<size_t>(n.parent)] * local;
    }
}

}  // namespace ombrel::render
