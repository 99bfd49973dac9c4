/*
 * Parses layout files once, keeps their styles, templates and palette in shared tables, and builds
 * widget trees from them on demand. Read caches each parsed file and Declare fills the tables,
 * following includes as it meets them; LayoutBuilder then turns XML nodes into widgets by
 * expanding templates and applying styles and attributes. The table entries point into the cached
 * documents, so those must live as long as the library. Load returns a Layout that shares
 * ownership of the library, which lets a screen make more template copies later. Failures are
 * thrown as LayoutError.
 */
#include "engine/ui/layout_library.h"

#include "core/file_text.h"
#include "engine/ui/layout_attributes.h"
#include "engine/ui/widgets.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>
#include <vector>

namespace ombrel::ui {

// The text is kept beside the parsed document because nodes know only their byte offset, and
// LineOf turns that into a line number.
struct LayoutLibrary::Source {
    std::string name;  // as given, relative to the layout folder
    std::string text;
    pugi::xml_document document;

    int LineOf(const pugi::xml_node& node) const {
        const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, node.offset_debug()));
        return 1 + static_cast<int>(std::count(
                       text.begin(),
                       text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size())), '\n'));
    }
    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& what) const {
        throw LayoutError(name + ":" + std::to_string(LineOf(node)) + ": " + what);
    }
};

// A named style or template: the node is the style element itself, or the widget inside the
// template element. Both members refer into a Source that the library owns; the source also gives
// errors the right file.
struct LayoutLibrary::Part {
    const Source* source;
    pugi::xml_node node;
};

namespace {

// Bounds both templates within templates and styles extending styles, so that a cycle ends in an
// error instead of endless recursion. Depth 24 still passes and 25 fails.
constexpr int kMaxTemplateDepth = 24;

// Gives null for an unknown tag, which Build reports with its line. A new kind of widget must be
// added here before a layout can use it.
std::unique_ptr<Widget> MakeWidget(std::string_view kind) {
    if (kind == Widget::kKind) return std::make_unique<Widget>();
    if (kind == Image::kKind) return std::make_unique<Image>();
    if (kind == Label::kKind) return std::make_unique<Label>();
    if (kind == Button::kKind) return std::make_unique<Button>();
    if (kind == Toggle::kKind) return std::make_unique<Toggle>();
    if (kind == Slider::kKind) return std::make_unique<Slider>();
    if (kind == ScrollView::kKind) return std::make_unique<ScrollView>();
    if (kind == Pager::kKind) return std::make_unique<Pager>();
    if (kind == InputField::kKind) return std::make_unique<InputField>();
    if (kind == Dropdown::kKind) return std::make_unique<Dropdown>();
    if (kind == ColourPicker::kKind) return std::make_unique<ColourPicker>();
    if (kind == Viewport3D::kKind) return std::make_unique<Viewport3D>();
    if (kind == Particles::kKind) return std::make_unique<Particles>();
    if (kind == GrowBox::kKind) return std::make_unique<GrowBox>();
    return nullptr;
}

}  // namespace

// Builds widget trees from parsed files; one builder per load, so nesting depth is its own.
class LayoutBuilder {
public:
    explicit LayoutBuilder(const LayoutLibrary& library) : library_(library) {}

    // Creates the widget or expands its template, applies the attributes, then adds the children.
    // The depth grows only on passing through a <use>, not with ordinary nesting.
    std::unique_ptr<Widget> Build(const LayoutLibrary::Source& source, const pugi::xml_node& node,
                                  int depth) {
        if (depth > kMaxTemplateDepth)
            source.Fail(node, "templates nest too deeply; does a template use itself?");
        const std::string_view tag = node.name();
        std::unique_ptr<Widget> widget;
        if (tag == "use") {
            const std::string_view name = node.attribute("template").value();
            auto it = library_.templates_.find(name);
            if (it == library_.templates_.end())
                source.Fail(node, "no template named '" + std::string(name) + "'");
            // The template is built against its own source, so mistakes inside it name the
            // template's file. It is complete before this element's attributes are applied, which
            // therefore override the template's.
            widget = Build(*it->second->source, it->second->node, depth + 1);
        } else {
            widget = MakeWidget(tag);
            if (!widget) source.Fail(node, "unknown element <" + std::string(tag) + ">");
        }
        // Runs before the children below are added, so a dotted key can reach the template's parts
        // but not the children written inside this <use>.
        Apply(source, node, *widget, tag == "use");
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (tag == "use" && std::string_view(child.name()) == "into") {
                // Children for a named part of the template (the content of its scroll list).
                const std::string part = child.attribute("name").value();
                // Looked up after Apply, so a part renamed by this <use> must be given here by its
                // new name.
                Widget* target = widget->Find(part);
                if (!target) source.Fail(child, "no part named '" + part + "' to put children into");
                for (const pugi::xml_node& inner : child.children()) {
                    if (inner.type() == pugi::node_element) target->Add(Build(source, inner, depth));
                }
                continue;
            }
            widget->Add(Build(source, child, depth));
        }
        return widget;
    }

    // Styles go first and the element's own attributes after them, so the element wins where both
    // set the same thing. Needs a library owned by a shared_ptr, as Create makes it, because the
    // context takes shared_from_this.
    void Apply(const LayoutLibrary::Source& source, const pugi::xml_node& node, Widget& widget, bool isUse) {
        const AttributeContext context{library_.services_, library_.palette_, library_.shared_from_this()};
        auto set = [&](Widget& target, std::string_view key, std::string_view value) {
            if (auto error = SetAttribute(target, key, value, context)) source.Fail(node, *error);
        };
        if (auto style = node.attribute("style")) {
            // Names are split at blanks and applied in order: style="Caption Big" applies Caption,
            // then Big over it.
            std::istringstream names{style.value()};
            for (std::string name; names >> name;)
                ApplyStyle(source, node, widget, name, set, 0);
        }
        // A part's new name is given last, so the use's other settings for it may come in any order.
        std::vector<pugi::xml_attribute> attributes;
        for (const pugi::xml_attribute& attribute : node.attributes())
            attributes.push_back(attribute);
        // Only dotted keys such as Label.name move to the end; a plain name stays where it is. The
        // partition is stable, so the rest keep their order in the file.
        std::stable_partition(attributes.begin(), attributes.end(), [](const pugi::xml_attribute& a) {
            const std::string_view key = a.name();
            return !key.ends_with(".name");
        });
        for (const pugi::xml_attribute& attribute : attributes) {
            const std::string_view key = attribute.name();
            if (key == "style" || (isUse && key == "template")) continue;
            // The last dot separates the path from the attribute: "Row/Label.text" sets text on
            // the Label found within Row, one search for each step of the path.
            const auto dot = key.rfind('.');
            if (dot == std::string_view::npos) {
                set(widget, key, attribute.value());
                continue;
            }
            Widget* target = &widget;
            std::string_view path = key.substr(0, dot);
            while (!path.empty()) {
                const auto slash = path.find('/');
                const std::string_view part = path.substr(0, slash);
                target = target->Find(part);
                if (!target)
                    source.Fail(node,
                                "no part named '" + std::string(part) + "' for '" + std::string(key) + "'");
                path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            }
            set(*target, key.substr(dot + 1), attribute.value());
        }
    }

    // Applies the style this one extends first, so the nearer style overrides its base. An unknown
    // name is reported at the element or style that asked for it.
    template <typename Set>
    void ApplyStyle(const LayoutLibrary::Source& source, const pugi::xml_node& user, Widget& widget,
                    const std::string& name, Set& set, int depth) {
        auto it = library_.styles_.find(name);
        if (it == library_.styles_.end()) source.Fail(user, "no style named '" + name + "'");
        if (depth > kMaxTemplateDepth) source.Fail(user, "style '" + name + "' extends itself");
        const LayoutLibrary::Part& part = *it->second;
        if (auto base = part.node.attribute("extends"))
            ApplyStyle(*part.source, part.node, widget, base.value(), set, depth + 1);
        for (const pugi::xml_attribute& attribute : part.node.attributes()) {
            const std::string_view key = attribute.name();
            if (key == "name" || key == "extends") continue;
            const AttributeContext context{library_.services_, library_.palette_,
                                           library_.shared_from_this()};
            // Sets the attribute directly so that a bad value is reported at the style's own line,
            // not at the widget using the style.
            if (auto error = SetAttribute(widget, key, attribute.value(), context))
                part.source->Fail(part.node, *error);
        }
    }

private:
    const LayoutLibrary& library_;
};

// The constructor is private, so make_shared cannot reach it. Ownership by a shared_ptr is
// required, since building and loading call shared_from_this.
std::shared_ptr<LayoutLibrary> LayoutLibrary::Create(std::filesystem::path root, UiServices services) {
    return std::shared_ptr<LayoutLibrary>(new LayoutLibrary(std::move(root), std::move(services)));
}

LayoutLibrary::LayoutLibrary(std::filesystem::path root, UiServices services)
    : root_(std::move(root)), services_(std::move(services)) {}

// Defined here, where Source and Part are complete, as the unique_ptrs in the header need in order
// to delete them.
LayoutLibrary::~LayoutLibrary() = default;

// Returns the cached source if this file was read before, matching the name exactly as spelled;
// otherwise reads, parses and declares it.
LayoutLibrary::Source& LayoutLibrary::Read(std::string_view file) {
    for (auto& s : sources_) {
        if (s->name == file) return *s;
    }
    auto source = std::make_unique<Source>();
    source->name = std::string(file);
    std::optional<std::string> text = ReadWholeFile(root_ / file);
    if (!text) throw LayoutError(source->name + ": cannot read the layout file");
    source->text = std::move(*text);
    // load_buffer parses a copy, so the text stays as read and offsets can still be counted
    // against it.
    const pugi::xml_parse_result parsed =
        source->document.load_buffer(source->text.data(), source->text.size());
    if (!parsed) {
        const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, parsed.offset));
        const int line =
            1 + static_cast<int>(std::count(
                    source->text.begin(),
                    source->text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, source->text.size())),
                    '\n'));
        throw LayoutError(source->name + ":" + std::to_string(line) + ": " + parsed.description());
    }
    const pugi::xml_node top = source->document.document_element();
    if (std::string_view(top.name()) != "layout") source->Fail(top, "a layout file starts with <layout>");
    // Stored before Declare runs, so files that include each other find the cached entry instead
    // of reading without end. Nested reads may grow the vector, but each Source is held by pointer
    // and stays where it is, so the reference remains good.
    sources_.push_back(std::move(source));
    Source& added = *sources_.back();
    Declare(added);
    return added;
}

// Enters a file's declarations into the library's tables in file order. Canvas and value elements
// are accepted here but left for Load.
void LayoutLibrary::Declare(Source& source) {
    for (const pugi::xml_node& node : source.document.document_element().children()) {
        if (node.type() != pugi::node_element) continue;
        const std::string_view tag = node.name();
        const std::string name = node.attribute("name").value();
        if (tag == "include") {
            Read(node.attribute("file").value());
        } else if (tag == "style" || tag == "template") {
            if (name.empty()) source.Fail(node, "a <" + std::string(tag) + "> needs a name");
            // Styles and templates have separate tables, so one name may serve both; within a
            // table a name must be unique across all files read.
            auto& table = tag == "style" ? styles_ : templates_;
            if (table.count(name))
                source.Fail(node, "a second " + std::string(tag) + " named '" + name + "'");
            // A style keeps its own element, whose attributes are its content. A template steps
            // down to the widget inside, so Build can treat it like any other node.
            pugi::xml_node root = node;
            if (tag == "template") {
                root =
                    node.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
                if (!root || root.next_sibling().type() == pugi::node_element)
                    source.Fail(node, "a template holds exactly one widget");
            }
            table.emplace(name, std::make_unique<Part>(Part{&source, root}));
        } else if (tag == "palette") {
            // Unlike styles and templates, a repeated palette name is no error: the colour read
            // last replaces the earlier one.
            palette_[name] = node.attribute("value").value();
        } else if (tag != "canvas" && tag != "value") {
            source.Fail(node, "unknown element <" + std::string(tag) + "> in a layout file");
        }
    }
}

void LayoutLibrary::Include(std::string_view file) {
    Read(file);
}

bool LayoutLibrary::HasTemplate(std::string_view name) const {
    return templates_.find(name) != templates_.end();
}

// Each call builds a new tree from the parsed nodes and leaves the library unchanged, so copies
// share no widgets.
std::unique_ptr<Widget> LayoutLibrary::Instantiate(std::string_view templateName) const {
    auto it = templates_.find(templateName);
    if (it == templates_.end()) throw LayoutError("no template named '" + std::string(templateName) + "'");
    LayoutBuilder builder(*this);
    return builder.Build(*it->second->source, it->second->node, 0);
}

// Loading a file again reuses its parsed document but builds a new canvas. Values come from this
// file alone, not from its includes, and the last of a repeated name counts.
Layout LayoutLibrary::Load(std::string_view file) {
    const Source& source = Read(file);
    const pugi::xml_node top = source.document.document_element();
    std::map<std::string, std::string, std::less<>> values;
    for (const pugi::xml_node& node : top.children("value"))
        values[node.attribute("name").value()] = node.attribute("value").value();
    const pugi::xml_node canvasNode = top.child("canvas");
    if (!canvasNode) source.Fail(top, "the layout has no <canvas>");
    if (canvasNode.next_sibling("canvas"))
        source.Fail(canvasNode.next_sibling("canvas"), "a layout holds one <canvas>");
    // The canvas is made here because MakeWidget does not know it. It still goes through Apply, so
    // it takes styles and attributes like other widgets.
    auto canvas = std::make_unique<Canvas>(canvasNode.attribute("name").as_string("Canvas"), services_);
    LayoutBuilder builder(*this);
    builder.Apply(source, canvasNode, *canvas, false);
    for (const pugi::xml_node& child : canvasNode.children()) {
        if (child.type() == pugi::node_element) canvas->Add(builder.Build(source, child, 0));
    }
    return Layout(std::string(file), std::move(canvas), std::move(values), shared_from_this());
}

Layout::Layout(std::string file, std::unique_ptr<Canvas> canvas,
               std::map<std::string, std::string, std::less<>> values,
               std::shared_ptr<const LayoutLibrary> library)
    : file_(std::move(file)),
      canvas_(std::move(canvas)),
      values_(std::move(values)),
      library_(std::move(library)) {}

// Defaulted here because Canvas is incomplete in the header. A moved-from Layout has no canvas, so
// Root and the widget lookups must not be used on it.
Layout::Layout(Layout&&) noexcept = default;
Layout& Layout::operator=(Layout&&) noexcept = default;
Layout::~Layout() = default;

Widget* Layout::FindWidget(std::string_view name) const {
    return canvas_->Find(name);
}

// Called once Get has failed; searching again by name alone tells a widget of the wrong kind from
// one that does not exist.
void Layout::Missing(std::string_view name, std::string_view kind) const {
    const Widget* other = canvas_->Find(name);
    if (other) throw LayoutError(file_ + ": '" + std::string(name) + "' is not a " + std::string(kind));
    throw LayoutError(file_ + ": no " + std::string(kind) + " named '" + std::string(name) + "'");
}

// The reference points into this layout's map and must not outlive it.
const std::string& Layout::Value(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) throw LayoutError(file_ + ": no value named '" + std::string(name) + "'");
    return it->second;
}

// Converts on each call, so a value that is not a number fails when it is asked for, not when the
// file loads.
float Layout::Number(std::string_view name) const {
    const std::string& text = Value(name);
    auto number = ParseNumber(text);
    if (!number) throw LayoutError(file_ + ": value '" + std::string(name) + "' is not a number: " + text);
    return *number;
}

std::string Layout::Text(std::string_view name) const {
    return Value(name);
}

// Puts the screen's file in front of the library's message, so an error inside a shared template
// also shows which screen wanted it.
std::unique_ptr<Widget> Layout::Instantiate(std::string_view templateName) const {
    try {
        return library_->Instantiate(templateName);
    } catch (const LayoutError& e) {
        throw LayoutError(file_ + ": " + e.what());
    }
}

}  // namespace ombrel::ui
