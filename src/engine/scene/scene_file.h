#pragma once
// The data form of scenes and templates. A scene file lists objects; an object has a name and
// optionally a tag, a layer, an active flag, a pose, components with their designer values and
// child objects. A <template> element stands for a whole object built from a template file.
//
//   <scene>
//     <object name="Hub" position="0 0 0" rotation="0 90 0">
//       <component type="MainMenuController" pageCount="5"/>
//       <object name="Camera" tag="MainCamera"/>
//       <template name="ui/Toast" as="Toast" active="false"/>
//     </object>
//   </scene>
//
// A template file holds one <object> inside <template>.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace ombrel::engine {

struct ComponentData {
    std::string type;
    int line = 0;
    std::vector<std::pair<std::string, std::string>> fields;
};

struct ObjectData {
    std::string name;
    std::string tag;
    int layer = 0;
    bool active = true;
    glm::vec3 position{0};
    glm::vec3 rotation{0};
    glm::vec3 scale{1};
    std::string templateName;  // set for a template instance; the fields above then override it
    bool hasPosition = false, hasRotation = false, hasScale = false, hasTag = false, hasLayer = false,
         hasActive = false;
    int line = 0;
    std::vector<ComponentData> components;
    std::vector<ObjectData> children;
};

struct SceneData {
    std::filesystem::path file;
    std::vector<ObjectData> objects;
};

// Both throw AssetError naming the file for a missing file or a malformed document.
SceneData ReadSceneFile(const std::filesystem::path& file);
SceneData ReadTemplateFile(const std::filesystem::path& file);

}  // namespace ombrel::engine
