/*
 * Finds models by name, reading a file on first request and keeping the result in a map.
 */
#include "engine/render/model_library.h"

namespace ombrel::render {

namespace {

// "robots/runner" passes; an empty name, a leading slash or ".." anywhere, even in "a..b", is
// refused.
bool ValidName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

}  // namespace

bool ModelLibrary::Exists(std::string_view name) const {
    std::error_code error;
    // Models added in code count without a file. With the error code, a file system error yields
    // false instead of an exception.
    return models_.contains(name) ||
           (ValidName(name) && std::filesystem::is_regular_file(root_ / (std::string(name) + ".xml"), error));
}

const Model& ModelLibrary::Get(std::string_view name) {
    // Looked up before the name check, so Add may use names that are no valid path.
    if (auto found = models_.find(name); found != models_.end()) return *found->second;
    if (!ValidName(name)) throw ModelError("\"" + std::string(name) + "\" is not a model name.");
    const auto file = root_ / (std::string(name) + ".xml");
    if (!std::filesystem::is_regular_file(file)) {
        throw ModelError("There is no model " + std::string(name) + " (" + file.string() + ").");
    }
    return Add(std::string(name), LoadModel(file));
}

const Model& ModelLibrary::Add(std::string name, ModelData data) {
    auto model = std::make_unique<Model>();
    model->data = std::move(data);
    // Reusing a name destroys the earlier model, so references and instances made from it must be
    // gone by then.
    return *models_.insert_or_assign(std::move(name), std::move(model)).first->second;
}

}  // namespace ombrel::render
