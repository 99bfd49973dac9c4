#pragma once
// Models by name: "robots/runner" is assets/models/robots/runner.xml, read once and kept for the
// life of the library. The GPU copy of a model's mesh is made the first time it is drawn.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/gl.h"
#include "engine/render/model.h"

namespace ombrel::render {

struct Model {
    ModelData data;
    // The GPU copy, made by the renderer on first use.
    mutable gl::VertexArray vertexArray;
    mutable gl::Buffer vertices;
    mutable gl::Buffer indices;
};

class ModelLibrary {
public:
    explicit ModelLibrary(std::filesystem::path root) : root_(std::move(root)) {}

    // Throws ModelError naming the file when the model is missing or malformed.
    const Model& Get(std::string_view name);
    bool Exists(std::string_view name) const;
    // Adds a model made in code (or read elsewhere) under a name.
    const Model& Add(std::string name, ModelData data);

private:
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<Model>, std::less<>> models_;
};

}  // namespace ombrel::render
