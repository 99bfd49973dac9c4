/*
 * Turns an XML model document into a ModelData. ParseModel loads the XML, a Reader walks the
 * elements and fills in nodes, parts, motions and clips, and ComputeBounds then derives the rest
 * matrices and the bounding box from the result. Nodes are stored parents first, which lets
 * matrices be worked out in a single forward pass. Any error is thrown as a ModelError, and the
 * half-built model is dropped with it.
 */
#include "engine/render/model.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "core/file_text.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"
#include "engine/render/part_shapes.h"

namespace ombrel::render {

namespace {

// Fills the model it is given by reference, so that model must outlive the reader. Read is the
// entry point and expects a model without nodes, since it makes the root node index 0.
class Reader {
public:
    Reader(ModelData& model, std::string source) : model_(model), source_(std::move(source)) {}

    // Builds messages such as: a.xml: <box>: segments must be 3 to 64. The name is added only when
    // the element has one.
    [[noreturn]] void Fail(const pugi::xml_node& element, const std::string& what) const {
        throw ModelError(source_ + ": <" + element.name() +
                         (element.attribute("name")
                              ? std::string(" name=\"") + element.attribute("name").value() + "\""
                              : "") +
                         ">: " + what);
    }

    // A missing attribute gives the fallback, but one that is present and empty fails.
    glm::vec3 Vector(const pugi::xml_node& element, const char* name, glm::vec3 fallback) const {
        const auto attribute = element.attribute(name);
        if (!attribute) return fallback;
        std::istringstream in(attribute.value());
        glm::vec3 v;
        if (!(in >> v.x)) Fail(element, std::string(name) + " is not a number");
        // Two numbers also count as one: "1 2" gives (1, 1, 1), because reading z fails and y is
        // overwritten.
        if (!(in >> v.y >> v.z)) v = glm::vec3(v.x);  // one number stands for all three
        return v;
    }

    float Number(const pugi::xml_node& element, const char* name, float fallback) const {
        const auto attribute = element.attribute(name);
        if (!attribute) return fallback;
        std::istringstream in(attribute.value());
        float value = 0;
        if (!(in >> value)) Fail(element, std::string(name) + " is not a number");
        return value;
    }

    // A missing attribute reads as an empty name, which no node can have, so it fails like an
    // unknown one. Fail does not return, hence no return after it.
    int Node(const pugi::xml_node& element, const char* attribute) const {
        const char* name = element.attribute(attribute).value();
        if (const auto index = model_.NodeIndex(name)) return *index;
        Fail(element, std::string("names no node \"") + name + "\"");
    }

    void ReadNode(const pugi::xml_node& element, int parent) {
        // The root node counts too, which leaves 31 for the document's own <node> elements.
        if (model_.nodes.size() >= kMaxModelNodes) Fail(element, "a model has at most 32 nodes");
        ModelNode node;
        node.name = element.attribute("name").value();
        if (node.name.empty()) Fail(element, "a node needs a name");
        // Names are unique across the whole tree, not just among siblings, because motions and
        // clips find nodes by name alone. "root" is already taken by the root node.
        if (model_.NodeIndex(node.name)) Fail(element, "a second node of this name");
        node.parent = parent;
        node.position = Vector(element, "at", glm::vec3(0));
        node.rotation = Camera::FromEuler(Vector(element, "rotate", glm::vec3(0)));
        node.scale = Vector(element, "scale", glm::vec3(1));
        // Stored before its children are read, so a parent's index is always lower than its
        // child's. The recursion passes the index on, as a reference into the vector could dangle
        // once it grows.
        model_.nodes.push_back(node);
        const int index = static_cast<int>(model_.nodes.size() - 1);
        for (const auto& child : element.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) == "node") {
                ReadNode(child, index);
            } else {
                ReadPart(child, index);
            }
        }
    }

    void ReadPart(const pugi::xml_node& element, int node) {
        PartMesh mesh{model_.vertices, model_.indices};
        mesh.node = node;
        // The part is turned about its own origin first and then moved, so "at" is not affected by
        // "rotate".
        mesh.transform = glm::translate(glm::mat4(1), Vector(element, "at", glm::vec3(0))) *
                         glm::mat4_cast(Camera::FromEuler(Vector(element, "rotate", glm::vec3(0))));
        // Trim wins when both are given. "trim" is read as a boolean, while "glow" counts by being
        // present, since its value is the glow colour and "color" is then not read.
        if (element.attribute("trim").as_bool()) {
            mesh.surface = Surface::Trim;
        } else if (element.attribute("glow")) {
            mesh.surface = Surface::Glow;
        }
        const char* colorText =
            element.attribute(mesh.surface == Surface::Glow ? "glow" : "color").as_string("#FFFFFF");
        const auto color = Color::FromHex(colorText);
        if (!color) Fail(element, std::string("\"") + colorText + "\" is not a colour");
        mesh.color = color->ToRgba8();
        const std::string_view shape = element.name();
        const int segments = element.attribute("segments").as_int(10);
        // Checked for each shape, even a box or wedge, which make no use of it.
        if (segments < 3 || segments > 64) Fail(element, "segments must be 3 to 64");
        if (shape == "box") {
            AddBox(mesh, Vector(element, "size", glm::vec3(1)));
        } else if (shape == "wedge") {
            AddWedge(mesh, Vector(element, "size", glm::vec3(1)));
        } else if (shape == "cylinder") {
            // A cylinder runs along y; axis="x" or "z" lays it down.
            const std::string_view axis = element.attribute("axis").as_string("y");
            // Multiplied on the right, so the cylinder is laid down before the part's own rotation
            // and offset apply. Turning -90 degrees about z takes +y to +x; 90 degrees about x,
            // below, takes +y to +z. Other axis values leave it upright.
            if (axis == "x")
                mesh.transform = mesh.transform * glm::rotate(glm::mat4(1), glm::radians(-90.0f), {0, 0, 1});
            if (axis == "z")
                mesh.transform = mesh.transform * glm::rotate(glm::mat4(1), glm::radians(90.0f), {1, 0, 0});
            AddCylinder(mesh, Number(element, "radius", 0.5f), Number(element, "length", 1), segments,
                        Number(element, "taper", 1));
        } else if (shape == "sphere") {
            AddSphere(mesh, Vector(element, "size", glm::vec3(1)), segments);
        } else {
            Fail(element, "is not a part: use box, wedge, cylinder, sphere or node");
        }
    }

    void ReadMotion(const pugi::xml_node& element) {
        static const std::pair<std::string_view, MotionKind> kinds[] = {{"swing", MotionKind::Swing},
                                                                        {"bob", MotionKind::Bob},
                                                                        {"spin", MotionKind::Spin},
                                                                        {"recoil", MotionKind::Recoil}};
        Motion motion;
        const std::string_view kind = element.attribute("kind").value();
        const auto found =
            std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) { return k.first == kind; });
        if (found == std::end(kinds)) Fail(element, "kind must be swing, bob, spin or recoil");
        motion.kind = found->second;
        motion.node = Node(element, "node");
        const std::string_view axis = element.attribute("axis").as_string("x");
        // Anything other than "y" or "z" means x, without an error.
        motion.axis = axis == "y"   ? glm::vec3(0, 1, 0)
                      : axis == "z" ? glm::vec3(0, 0, 1)
                                    : glm::vec3(1, 0, 0);
        motion.amount = Number(element, "amount", 0);
        motion.rate = Number(element, "rate", 1);
        motion.phase = Number(element, "phase", 0);
        // A time of zero or less becomes 0.01, so a motion always has a positive duration.
        motion.time = std::max(0.01f, Number(element, "time", 0.2f));
        // These three are optional; a missing attribute leaves an empty string.
        motion.whileFlag = element.attribute("while").value();
        motion.onTrigger = element.attribute("on").value();
        motion.speedFloat = element.attribute("speed").value();
        if (motion.kind == MotionKind::Recoil && motion.onTrigger.empty())
            Fail(element, "a recoil needs on=\"trigger\"");
        model_.motions.push_back(motion);
    }

    void ReadClip(const pugi::xml_node& element) {
        Clip clip;
        clip.name = element.attribute("name").value();
        if (clip.name.empty()) Fail(element, "a clip needs a name");
        // Held to at least 0.01, as for motions.
        clip.time = std::max(0.01f, Number(element, "time", 0.5f));
        for (const auto& pose : element.children("pose")) {
            // Poses keep document order. One without "move" or "rotate" gets a zero offset or no
            // turn.
            clip.poses.push_back({Node(pose, "node"), Vector(pose, "move", glm::vec3(0)),
                                  Camera::FromEuler(Vector(pose, "rotate", glm::vec3(0)))});
        }
        model_.clips.push_back(std::move(clip));
    }

    void Read(const pugi::xml_node& root) {
        model_.name = root.attribute("name").value();
        model_.shadowRadius = Number(root, "shadow", 0);
        // The root node holds the parts written directly under <model>.
        ModelNode rootNode;
        // Its parent stays -1, which marks the top of the tree. Its name lets a motion or pose
        // address the whole model as "root".
        rootNode.name = "root";
        model_.nodes.push_back(rootNode);
        for (const auto& child : root.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string_view tag = child.name();
            if (tag == "node") {
                ReadNode(child, 0);
            } else if (tag != "motion" && tag != "clip") {
                ReadPart(child, 0);
            }
        }
        for (const auto& motion : root.children("motion"))
            ReadMotion(motion);
        for (const auto& clip : root.children("clip"))
            ReadClip(clip);
    }

private:
    ModelData& model_;
    std::string source_;
};

// Bounds of the model at rest, for culling, framing portraits and sizing shadows.
void ComputeBounds(ModelData& model) {
    std::vector<glm::mat4> world(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& n = model.nodes[i];
        const glm::mat4 local = glm::translate(glm::mat4(1), n.position) * glm::mat4_cast(n.rotation) *
                                glm::scale(glm::mat4(1), n.scale);
        // The parent's matrix is ready because parents come first. Its scale reaches the child's
        // offset too: with a parent at y = 1 scaled by 2, a child at y = 1 ends up at y = 3.
        world[i] = n.parent < 0 ? local : world[static_cast<size_t>(n.parent)] * local;
    }
    // Starts inside out so that the first vertex replaces both corners.
    glm::vec3 min{1e9f}, max{-1e9f};
    for (const auto& v : model.vertices) {
        const glm::vec3 p = glm::vec3(world[static_cast<size_t>(v.node)] * glm::vec4(v.position, 1));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // Without vertices the corners would stay inside out, so the box shrinks to the origin.
    if (model.vertices.empty()) min = max = glm::vec3(0);
    model.boundsMin = min;
    model.boundsMax = max;
    // Moved only now, since the vertex loop above still reads these matrices.
    model.restMatrices = std::move(world);
}

}  // namespace

// Matches the exact name; should nodes built in code share one, the first wins.
std::optional<int> ModelData::NodeIndex(std::string_view nodeName) const {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].name == nodeName) return static_cast<int>(i);
    }
    return std::nullopt;
}

ModelData ParseModel(std::string_view document, const std::string& source) {
    pugi::xml_document xml;
    // Takes pointer and size, so the text need not end in a null character.
    const auto result = xml.load_buffer(document.data(), document.size());
    if (!result) throw ModelError(source + ": not readable XML (" + result.description() + ")");
    const auto root = xml.child("model");
    if (!root) throw ModelError(source + ": the document has no <model> element");
    ModelData model;
    Reader(model, source).Read(root);
    ComputeBounds(model);
    return model;
}

ModelData LoadModel(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) throw ModelError("The model file " + file.string() + " cannot be read.");
    return ParseModel(*text, file.string());
}

}  // namespace ombrel::render
