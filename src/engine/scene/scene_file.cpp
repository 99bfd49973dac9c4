/*
 * Turns scene and template XML into plain data, without creating live objects. Read loads and
 * parses the text, checks the root element and hands it to a Reader, whose Objects and Object walk
 * the tree recursively. The data holds copies of the strings, so it outlives the XML document.
 * Problems found on the way are thrown as AssetError, so a caller gets a whole SceneData or none.
 */
#include "engine/scene/scene_file.h"

#include <cstring>
#include <span>

#include <pugixml.hpp>

#include "core/file_text.h"
#include "engine/asset_error.h"
#include "engine/scene/fields.h"

namespace ombrel::engine {
namespace {

// Holds references to the path and the text, so both must outlive it, as they do in Read.
class Reader {
public:
    Reader(const std::filesystem::path& file, const std::string& text) : file_(file), text_(text) {}

    int Line(const pugi::xml_node& node) const {
        const auto offset = static_cast<std::size_t>(node.offset_debug());
        int line = 1;
        for (std::size_t i = 0; i < offset && i < text_.size(); ++i)
            line += text_[i] == '\n' ? 1 : 0;
        return line;
    }

    [[noreturn]] void Fail(const pugi::xml_node& node, std::string_view problem) const {
        throw AssetError(file_, Line(node), problem);
    }

    glm::vec3 Vector(const pugi::xml_node& node, const pugi::xml_attribute& attribute) const {
        glm::vec3 value;
        // The x, y and z of a vec3 lie one after another, so the span lets the parser write
        // straight into it.
        if (!Fields::ParseFloats(attribute.value(), std::span(&value.x, 3))) {
            Fail(node, std::string("\"") + attribute.name() + "\" needs three numbers");
        }
        return value;
    }

    // Reads one element and, by calling itself, the objects nested in it. The has flags record
    // that an attribute was written, which the value alone can't show: a layer of 0 equals the
    // default, yet sets hasLayer so that it can override the template's layer.
    ObjectData Object(const pugi::xml_node& node) const {
        ObjectData data;
        data.line = Line(node);
        const bool isTemplate = std::strcmp(node.name(), "template") == 0;
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view key = attribute.name();
            // On a template element "name" picks the template and "as" names the instance; on an
            // object "name" is its own name and "as" is rejected as unknown.
            if (isTemplate && key == "name") {
                data.templateName = attribute.value();
            } else if (key == (isTemplate ? "as" : "name")) {
                data.name = attribute.value();
            } else if (key == "tag") {
                data.tag = attribute.value();
                data.hasTag = true;
            } else if (key == "layer") {
                data.layer = attribute.as_int(-1);
                if (data.layer < 0 || data.layer > 31) Fail(node, "\"layer\" must be a number from 0 to 31");
                data.hasLayer = true;
            } else if (key == "active") {
                const std::string_view value = attribute.value();
                if (value != "true" && value != "false") Fail(node, "\"active\" must be true or false");
                data.active = value == "true";
                data.hasActive = true;
            } else if (key == "position") {
                data.position = Vector(node, attribute);
                data.hasPosition = true;
            } else if (key == "rotation") {
                data.rotation = Vector(node, attribute);
                data.hasRotation = true;
            } else if (key == "scale") {
                data.scale = Vector(node, attribute);
                data.hasScale = true;
            } else {
                Fail(node, "unknown attribute \"" + std::string(key) + "\"");
            }
        }
        if (isTemplate && data.templateName.empty()) Fail(node, "a <template> needs a name");
        if (!isTemplate && data.name.empty()) Fail(node, "an <object> needs a name");
        for (const pugi::xml_node& child : node.children()) {
            // Nodes that aren't elements, such as stray text, are passed over; an element of an
            // unknown kind is an error.
            if (child.type() != pugi::node_element) continue;
            const std::string_view kind = child.name();
            if (kind == "component") {
                if (isTemplate) Fail(child, "a <template> instance cannot add components");
                data.components.push_back(Component(child));
            } else if (kind == "object" || kind == "template") {
                data.children.push_back(Object(child));
            } else {
                Fail(child, "unknown element <" + std::string(kind) + ">");
            }
        }
        return data;
    }

    ComponentData Component(const pugi::xml_node& node) const {
        ComponentData data;
        data.line = Line(node);
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            if (std::strcmp(attribute.name(), "type") == 0) {
                data.type = attribute.value();
            } else {
                // Fields stay as unparsed text in document order, and their names aren't checked
                // at this stage.
                data.fields.emplace_back(attribute.name(), attribute.value());
            }
        }
        if (data.type.empty()) Fail(node, "a <component> needs a type");
        return data;
    }

    std::vector<ObjectData> Objects(const pugi::xml_node& root) const {
        std::vector<ObjectData> objects;
        for (const pugi::xml_node& child : root.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view kind = child.name();
            if (kind != "object" && kind != "template")
                Fail(child, "unknown element <" + std::string(kind) + ">");
            objects.push_back(Object(child));
        }
        return objects;
    }

private:
    const std::filesystem::path& file_;
    const std::string& text_;
};

std::string ReadText(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadWholeFile(file);
    if (!text) throw AssetError(file, "the file is missing or cannot be read");
    // Dereferencing the optional gives an lvalue, so without the move the whole text would be
    // copied.
    return std::move(*text);
}

SceneData Read(const std::filesystem::path& file, std::string_view rootName) {
    const std::string text = ReadText(file);
    pugi::xml_document document;
    // load_buffer parses a copy of its own and leaves the text as read, which the Reader needs for
    // counting lines.
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    Reader reader(file, text);
    if (!parsed) {
        int line = 1;
        // A parse error comes as an offset, not as a node that Line could take, so the newlines
        // are counted here.
        for (std::ptrdiff_t i = 0; i < parsed.offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
            line += text[static_cast<std::size_t>(i)] == '\n' ? 1 : 0;
        }
        throw AssetError(file, line, std::string("not well-formed XML: ") + parsed.description());
    }
    const pugi::xml_node root = document.document_element();
    if (rootName != root.name()) {
        throw AssetError(file, "the document must be a <" + std::string(rootName) + ">");
    }
    return SceneData{file, reader.Objects(root)};
}

}  // namespace

SceneData ReadSceneFile(const std::filesystem::path& file) {
    return Read(file, "scene");
}

SceneData ReadTemplateFile(const std::filesystem::path& file) {
    // The root template element goes to Objects, not Object, so it needs no name of its own; its
    // child elements are the entries counted below.
    SceneData data = Read(file, "template");
    if (data.objects.size() != 1) throw AssetError(file, "a template holds exactly one <object>");
    return data;
}

}  // namespace ombrel::engine
