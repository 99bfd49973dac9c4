#pragma once
// A model put together from rigid coloured parts: a tree of named nodes (pivots that animations
// turn and move), each carrying boxes, wedges, cylinders and spheres. Parts marked as trim take
// the team colour of the instance; glowing parts ignore the lights. The whole model is one mesh,
// each vertex tied to its node, so an animated robot still draws in a single call.
//
// Models are XML files under assets/models/; see docs/models.md for the format.

#include <cstdint>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/animation_clip.h"

namespace ombrel::render {

class ModelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Surface : uint8_t { Painted, Trim, Glow };

struct Vertex3D {
    glm::vec3 position{0};  // in its node's space
    glm::vec3 normal{0, 1, 0};
    uint32_t color = 0xffffffff;
    float node = 0;
    float surface = 0;  // a Surface
};

struct ModelNode {
    std::string name;
    int parent = -1;  // parents come before their children
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

struct ModelData {
    std::string name;
    std::vector<ModelNode> nodes;
    std::vector<Vertex3D> vertices;
    std::vector<uint32_t> indices;
    std::vector<Motion> motions;
    std::vector<Clip> clips;
    std::vector<glm::mat4> restMatrices;  // each node's space to the model's, unanimated
    float shadowRadius = 0;               // of the blob shadow under it; 0 for none
    glm::vec3 boundsMin{0};
    glm::vec3 boundsMax{0};

    std::optional<int> NodeIndex(std::string_view nodeName) const;
};

// The most nodes a model may have: the shader holds one matrix per node.
inline constexpr int kMaxModelNodes = 32;

// Reads a model document; errors name `source` and the element at fault.
ModelData ParseModel(std::string_view document, const std::string& source);
ModelData LoadModel(const std::filesystem::path& file);

}  // namespace ombrel::render
