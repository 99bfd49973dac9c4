/*
 * Turns one key and value from a layout file into a change on a widget, or into a message saying
 * why it could not. SetAttribute wraps the pair in a Reader and offers it to one setter after
 * another, from the widget's own kind to the names shared by all widgets. Each setter reports
 * through `known` whether the name was its own, and its returned error counts only then. Nothing
 * is remembered between calls except on the widget, so where two attributes write the same field
 * the later one wins.
 */
#include "engine/ui/layout_attributes.h"

#include "engine/ui/button_shine.h"
#include "engine/ui/card_deselecter.h"
#include "engine/ui/color_changer.h"
#include "engine/ui/copy_to_clipboard.h"
#include "engine/ui/fader.h"
#include "engine/ui/flex_cell_size_grid.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/open_hyperlinks.h"
#include "engine/ui/open_url_button.h"
#include "engine/ui/rainbow_color_cycle.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/rich_text_animation.h"
#include "engine/ui/upgrade_arrow.h"
#include "engine/ui/widgets.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace ombrel::ui {
namespace {

using Error = std::optional<std::string>;

// One bad word empties the whole result: "1 2 x" gives no numbers, not two. Callers then need only
// check the count, since none of them accepts zero numbers.
std::vector<float> Numbers(std::string_view text) {
    std::vector<float> out;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        auto n = ParseNumber(word);
        if (!n) return {};
        out.push_back(*n);
    }
    return out;
}

Error Bad(std::string_view key, std::string_view value, std::string_view wanted) {
    return "attribute " + std::string(key) + "=\"" + std::string(value) + "\" should be " +
           std::string(wanted);
}

// A reader for one attribute value, returning the error when it does not read.
struct Reader {
    // Views into the caller's text, so a Reader must not outlive it. Whatever is kept on a widget
    // is copied into a string first.
    std::string_view key, value;
    const AttributeContext& context;

    // `out` is written only after the whole value has been read. Callers pass widget fields
    // straight in and rely on a bad value leaving the field as it was.
    Error Number(float& out) const {
        auto n = ParseNumber(value);
        if (!n) return Bad(key, value, "a number");
        out = *n;
        return std::nullopt;
    }
    // Reads through a float and drops the fraction, so "3.9" gives 3 and "-2.5" gives -2.
    Error Int(int& out) const {
        float f = 0;
        if (auto e = Number(f)) return e;
        out = static_cast<int>(f);
        return std::nullopt;
    }
    Error Size(std::size_t& out) const {
        int i = 0;
        // Replaces the message from Int, which would only ask for a number, with one that also
        // states the lower bound.
        if (auto e = Int(i); e || i < 0) return Bad(key, value, "a whole number, 0 or more");
        out = static_cast<std::size_t>(i);
        return std::nullopt;
    }
    Error Bool(bool& out) const {
        if (value == "true")
            out = true;
        else if (value == "false")
            out = false;
        else
            return Bad(key, value, "true or false");
        return std::nullopt;
    }
    // With `oneMeansBoth`, "2" reads as (2, 2), which suits scales and spacings. Without it a
    // single number is an error, as for a position.
    Error Vec2(glm::vec2& out, bool oneMeansBoth = false) const {
        const auto n = Numbers(value);
        if (n.size() == 2)
            out = {n[0], n[1]};
        else if (oneMeansBoth && n.size() == 1)
            out = {n[0], n[0]};
        else
            return Bad(key, value, oneMeansBoth ? "one or two numbers" : "two numbers");
        return std::nullopt;
    }
    // "#RRGGBB[AA]", or a palette name, either optionally followed by "/alpha".
    Error Colour(glm::vec4& out) const {
        std::string_view text = value;
        std::optional<float> alpha;
        // The alpha is cut off before the palette lookup, so "gold/0.5" looks up "gold" and then
        // replaces the alpha of the colour found with 0.5. The number is not clamped to 0 to 1.
        if (const auto slash = text.find('/'); slash != std::string_view::npos) {
            alpha = ParseNumber(text.substr(slash + 1));
            if (!alpha) return Bad(key, value, "a colour with an alpha after '/'");
            text = text.substr(0, slash);
        }
        // The lookup happens once, so a palette entry must itself be a '#' colour and cannot name
        // another entry.
        if (auto it = context.palette.find(text); it != context.palette.end()) text = it->second;
        auto c = ParseHexColour(text);
        // The '#' is required even if the digits would read without it. A misspelt palette name
        // made of hex letters, such as "facade", is then reported instead of becoming a colour.
        if (!c || (text.empty() || text.front() != '#'))
            return Bad(key, value, "a colour (#RRGGBB, #RRGGBBAA or a palette name)");
        if (alpha) c->a = *alpha;
        out = *c;
        return std::nullopt;
    }
    // E is deduced from `out` alone, which lets callers write the choices as plain nested braces.
    // The names passed over are gathered for the error, so the message lists each accepted word in
    // the order given.
    template <typename E>
    Error Choice(E& out, std::initializer_list<std::pair<std::string_view, E>> choices) const {
        std::string names;
        for (const auto& [name, e] : choices) {
            if (name == value) {
                out = e;
                return std::nullopt;
            }
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        return Bad(key, value, "one of " + names);
    }
    Error Sprite(std::string& out) const {
        // An empty value passes and leaves the widget with no sprite name. Without a sprite
        // service the name is stored unchecked.
        if (!value.empty() && context.services.sprites && !context.services.sprites->Find(value)) {
            return "no sprite named '" + std::string(value) + "'";
        }
        out = std::string(value);
        return std::nullopt;
    }
    Error Template(std::function<std::unique_ptr<Widget>()>& out) const {
        if (!context.library || !context.library->HasTemplate(value))
            return "no template named '" + std::string(value) + "'";
        // The function stored on the widget runs long after this call, so it holds its own share
        // of the library and its own copy of the name. The name is checked now, so a typing
        // mistake shows when the layout is read and not when the first item is made.
        std::shared_ptr<const LayoutLibrary> library = context.library;
        std::string name{value};
        out = [library, name] { return library->Instantiate(name); };
        return std::nullopt;
    }
};

// Fractions of a box with y pointing up: (0, 0) is the bottom left corner and (1, 1) the top
// right. The same names serve for anchors, pivots and alignments.
constexpr std::pair<std::string_view, glm::vec2> kPoints[] = {
    {"center", {0.5f, 0.5f}}, {"top", {0.5f, 1}},      {"bottom", {0.5f, 0}},
    {"left", {0, 0.5f}},      {"right", {1, 0.5f}},    {"top-left", {0, 1}},
    {"top-right", {1, 1}},    {"bottom-left", {0, 0}}, {"bottom-right", {1, 0}},
};

std::optional<glm::vec2> Point(std::string_view name) {
    for (const auto& [n, p] : kPoints) {
        if (n == name) return p;
    }
    return std::nullopt;
}

Error SetAnchor(RectTransform& t, const Reader& r) {
    struct Band {
        std::string_view name;
        glm::vec2 min, max, pivot;
    };
    // An axis whose min and max differ stretches with the parent. "top-stretch" runs from (0, 1)
    // to (1, 1): it spans the width and stays on the top edge, with its pivot there too.
    static constexpr Band kBands[] = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
        {"top-stretch", {0, 1}, {1, 1}, {0.5f, 1}},
        {"bottom-stretch", {0, 0}, {1, 0}, {0.5f, 0}},
        {"middle-stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
        {"left-stretch", {0, 0}, {0, 1}, {0, 0.5f}},
        {"right-stretch", {1, 0}, {1, 1}, {1, 0.5f}},
        {"center-stretch", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
    };
    // A point name moves the pivot along with the anchors, so "top-left" also hangs the widget by
    // its top left corner. A different pivot has to be set after the anchor. Size and position
    // stay as they are.
    if (auto p = Point(r.value)) {
        t.anchorMin = t.anchorMax = t.pivot = *p;
        return std::nullopt;
    }
    for (const Band& b : kBands) {
        if (b.name == r.value) {
            // A 200 by 50 widget given "top-stretch" ends with size (0, 50) at position (0, 0): no
            // extra width beyond the parent's, and its own height kept. This overwrites an earlier
            // position and the size on a stretched axis, so the anchor has to be applied before
            // those.
            const glm::vec2 keep = t.size;
            t.anchorMin = b.min;
            t.anchorMax = b.max;
            t.pivot = b.pivot;
            // Stretched axes fill the parent exactly unless an inset or size says otherwise.
            t.size = {b.min.x != b.max.x ? 0.0f : keep.x, b.min.y != b.max.y ? 0.0f : keep.y};
            t.position = {0, 0};
            return std::nullopt;
        }
    }
    // Four numbers are min x, min y, max x, max y. Unlike the names, they leave pivot, size and
    // position alone.
    const auto n = Numbers(r.value);
    if (n.size() != 4)
        return Bad(r.key, r.value,
                   "an anchor name (center, top-left, stretch, top-stretch...) or four numbers");
    t.anchorMin = {n[0], n[1]};
    t.anchorMax = {n[2], n[3]};
    return std::nullopt;
}

// Gives back the behaviour already on the widget or adds one. The arguments matter only when one
// is added, so callers that need certain values must also assign them to the result. Attributes
// that tune the same behaviour thus share one instance, whichever comes first.
template <typename T, typename... Args>
T& Ensure(Widget& w, Args&&... args) {
    if (auto* found = FindBehaviour<T>(w)) return *found;
    return AddBehaviour<T>(w, std::forward<Args>(args)...);
}

// The small behaviours designers put on menu widgets: colour cycles, breathing pictures, grids
// that fill their height, link buttons, links in texts and copy buttons.
Error SetBehaviour(Widget& w, const Reader& r, bool& known) {
    // Assumes the name is ours until the end of the function is reached, which lets each branch
    // simply return.
    known = true;
    const std::string_view k = r.key;
    if (k == "colorCycle") {
        std::vector<glm::vec4> colours;
        std::istringstream in{std::string(r.value)};
        for (std::string word; in >> word;) {
            glm::vec4 c{1.0f};
            // A Reader for the single word makes the error quote the colour that failed and not
            // the whole list.
            if (auto e = Reader{r.key, word, r.context}.Colour(c)) return e;
            colours.push_back(c);
        }
        // The colours are collected and counted before the behaviour is touched, so a bad list
        // neither adds a colour changer nor alters an existing one.
        if (colours.size() < 2) return Bad(k, r.value, "two colours or more");
        Ensure<ColorChanger>(w, std::vector<glm::vec4>{}).colors = std::move(colours);
        return std::nullopt;
    }
    // May come before `colorCycle`: the changer is then added with an empty list, which
    // `colorCycle` fills later.
    if (k == "colorCycleOnShow")
        return r.Bool(Ensure<ColorChanger>(w, std::vector<glm::vec4>{}).activeOnEnable);
    if (k == "fade") {
        const auto n = Numbers(r.value);
        if (n.size() != 3 || n[0] <= 0) return Bad(k, r.value, "seconds (above 0), then the two alphas");
        // The fields are assigned again below because `fadeEase` may already have added the fader
        // with its placeholder values. The ease is not reassigned, so one chosen earlier survives.
        Fader& fader = Ensure<Fader>(w, n[0], engine::Ease::InOutSine, n[1], n[2]);
        fader.duration = n[0];
        fader.fade1 = n[1];
        fader.fade2 = n[2];
        return std::nullopt;
    }
    if (k == "fadeEase") {
        return r.Choice(Ensure<Fader>(w, 1.0f, engine::Ease::InOutSine, 1.0f, 0.0f).ease,
                        {{"linear", engine::Ease::Linear},
                         {"in-out-sine", engine::Ease::InOutSine},
                         {"in-out-quad", engine::Ease::InOutQuad},
                         {"out-quad", engine::Ease::OutQuad}});
    }
    if (k == "deselectOnPress") {
        bool on = false;
        if (auto e = r.Bool(on)) return e;
        // "false" adds nothing, but it does not take away a behaviour added earlier. The other on
        // and off behaviours below work the same way.
        if (on) Ensure<CardDeselecter>(w);
        return std::nullopt;
    }
    if (k == "flexCells") {
        bool on = false;
        if (auto e = r.Bool(on)) return e;
        if (on) Ensure<FlexCellSizeGrid>(w);
        return std::nullopt;
    }
    // On a widget that is not a label the name falls through to the end and is reported as
    // unknown. The picture and button attributes below are tied to their kinds in the same way.
    if (k == "openLinks" && dynamic_cast<Label*>(&w)) {
        bool on = false;
        if (auto e = r.Bool(on)) return e;
        if (on) Ensure<OpenHyperlinks>(w);
        return std::nullopt;
    }
    if (k == "upgradeArrow" && dynamic_cast<Image*>(&w)) {
        bool on = false;
        if (auto e = r.Bool(on)) return e;
        if (on) Ensure<UpgradeArrow>(w);
        return std::nullopt;
    }
    // The comma does the assignment first and then returns nullopt, meaning no error. Other
    // one-line setters here use the same form.
    if (k == "url" && dynamic_cast<Button*>(&w))
        return Ensure<OpenURLButton>(w, std::string()).URL = std::string(r.value), std::nullopt;
    if (k == "copyText" && dynamic_cast<Button*>(&w)) {
        bool on = false;
        if (auto e = r.Bool(on)) return e;
        if (on) Ensure<CopyToClipboard>(w);
        return std::nullopt;
    }
    known = false;
    return std::nullopt;
}

Error SetCommon(Widget& w, const Reader& r, bool& known) {
    known = true;
    const std::string_view k = r.key;
    RectTransform& t = w.rect;
    if (k == "name") return w.SetName(std::string(r.value)), std::nullopt;
    if (k == "active") {
        // Read into a local first, because the state is changed through a method and a bad value
        // must not reach it.
        bool on = true;
        if (auto e = r.Bool(on)) return e;
        w.SetActive(on);
        return std::nullopt;
    }
    if (k == "anchor") return SetAnchor(t, r);
    if (k == "pivot") {
        // Takes a point name or two numbers, so "top" and "0.5 1" mean the same.
        if (auto p = Point(r.value)) return t.pivot = *p, std::nullopt;
        return r.Vec2(t.pivot);
    }
    if (k == "pos") return r.Vec2(t.position);
    if (k == "size") return r.Vec2(t.size);
    if (k == "inset") {
        const auto n = Numbers(r.value);
        if (n.size() != 1 && n.size() != 4)
            return Bad(k, r.value, "one number or four (left bottom right top)");
        // Right and top change sign because the offsets are measured from the parent's upper
        // corner, while an inset counts inward. "10 20 30 40" gives a lower offset of (10, 20) and
        // an upper one of (-30, -40); a single "8" insets all four sides by 8.
        const glm::vec4 m = n.size() == 1 ? glm::vec4(n[0]) : glm::vec4(n[0], n[1], n[2], n[3]);
        t.SetOffsets({m.x, m.y}, {-m.z, -m.w});
        return std::nullopt;
    }
    if (k == "scale") return r.Vec2(t.scale, true);
    if (k == "rotation") return r.Number(t.rotation.z);
    if (k == "alpha") return r.Number(w.alpha);
    if (k == "interactable") return r.Bool(w.interactable);
    if (k == "blocksPointer") return r.Bool(w.blocksPointer);
    if (k == "catchPointer") {
        bool on = false;
        if (auto e = r.Bool(on)) return e;
        w.SetCatchesPointer(on);
        return std::nullopt;
    }
    if (k == "mask") return r.Bool(w.mask);
    if (k == "maskRadius") return r.Number(w.maskRadius);
    if (k == "sort") {
        int order = 0;
        if (auto e = r.Int(order)) return e;
        w.sortOrder = order;
        return std::nullopt;
    }
    if (k == "layout") {
        return r.Choice(w.layout.kind, {{"none", LayoutKind::None},
                                        {"row", LayoutKind::Row},
                                        {"column", LayoutKind::Column},
                                        {"grid", LayoutKind::Grid}});
    }
    if (k == "spacing") return r.Vec2(w.layout.spacing, true);
    if (k == "padding") {
        const auto n = Numbers(r.value);
        // The file gives left, bottom, right, top, but the field is filled as left, right, top,
        // bottom. "1 2 3 4" is therefore stored as 1, 3, 4, 2.
        if (n.size() == 1)
            w.layout.padding = {n[0], n[0], n[0], n[0]};
        else if (n.size() == 4)
            w.layout.padding = {n[0], n[2], n[3], n[1]};
        else
            return Bad(k, r.value, "one number or four (left bottom right top)");
        return std::nullopt;
    }
    if (k == "childAlign") {
        if (auto p = Point(r.value)) return w.layout.align = *p, std::nullopt;
        return Bad(k, r.value, "a point name (top-left, center, bottom...)");
    }
    if (k == "stretchChildren") return r.Bool(w.layout.stretchCross);
    if (k == "reverse") return r.Bool(w.layout.reverse);
    if (k == "cell") return r.Vec2(w.layout.cell);
    if (k == "columns") return r.Int(w.layout.columns);
    if (k == "fit")
        return r.Choice(
            w.fit,
            {{"none", Fit::None}, {"width", Fit::Width}, {"height", Fit::Height}, {"both", Fit::Both}});
    if (k == "preferred") {
        glm::vec2 p;
        if (auto e = r.Vec2(p)) return e;
        w.layoutElement.preferred = p;
        return std::nullopt;
    }
    if (k == "flex") return r.Number(w.layoutElement.flex);
    if (k == "squeeze") return r.Bool(w.layoutElement.squeeze);
    if (k == "ignoreLayout") return r.Bool(w.layoutElement.ignore);
    // Once the name is claimed the result is returned even when it is nullopt, since that means
    // success. Otherwise SetBehaviour has cleared `known`, and it must be set again for the branch
    // below.
    if (auto e = SetBehaviour(w, r, known); known) return e;
    known = true;
    if (k == "shineTo") {
        glm::vec2 to{0.0f};
        if (auto e = r.Vec2(to)) return e;
        // A second value moves the target of the existing shine instead of adding another shine to
        // the widget.
        if (auto* shine = FindBehaviour<ButtonShine>(w)) return shine->finalPos = to, std::nullopt;
        AddBehaviour<ButtonShine>(w, to);
        return std::nullopt;
    }
    known = false;
    return std::nullopt;
}

Error SetImage(Image& w, const Reader& r, bool& known) {
    known = true;
    const std::string_view k = r.key;
    if (k == "sprite") return r.Sprite(w.sprite);
    if (k == "color") return r.Colour(w.color);
    if (k == "type")
        return r.Choice(
            w.kind,
            {{"simple", ImageKind::Simple}, {"sliced", ImageKind::Sliced}, {"filled", ImageKind::Filled}});
    if (k == "fill")
        return r.Choice(w.fill, {{"horizontal", FillMethod::Horizontal},
                                 {"vertical", FillMethod::Vertical},
                                 {"radial", FillMethod::Radial}});
    if (k == "fillAmount") return r.Number(w.fillAmount);
    if (k == "fillFromEnd") return r.Bool(w.fillFromEnd);
    if (k == "grey") return r.Bool(w.grey);
    if (k == "preserveAspect") return r.Bool(w.preserveAspect);
    if (k == "sliceScale") return r.Number(w.sliceScale);
    known = false;
    return std::nullopt;
}

Error SetParticles(Particles& w, const Reader& r, bool& known) {
    known = true;
    const std::string_view k = r.key;
    if (k == "sprite") return r.Sprite(w.sprite);
    if (k == "color") return r.Colour(w.color);
    if (k == "rate") return r.Number(w.rate);
    if (k == "life") return r.Vec2(w.life, true);
    if (k == "drift") return r.Vec2(w.drift);
    if (k == "wander") return r.Number(w.wander);
    if (k == "moteSize") return r.Vec2(w.moteSize, true);
    if (k == "fade") return r.Number(w.fade);
    if (k == "prewarm") return r.Bool(w.prewarm);
    if (k == "capacity") {
        std::size_t count = 0;
        // A failed read and a count above the limit share one message, which names the full range.
        // The count reaches SetCapacity only once it is within bounds.
        if (auto e = r.Size(count); e || count > Particles::kMostCapacity)
            return Bad(r.key, r.value,
                       "a whole number from 0 to " + std::to_string(Particles::kMostCapacity));
        return w.SetCapacity(count), std::nullopt;
    }
    if (k == "area") {
        glm::vec2 area{0.0f};
        if (auto e = r.Vec2(area)) return e;
        return w.SetEmissionArea(area), std::nullopt;
    }
    known = false;
    return std::nullopt;
}

Error SetLabel(Label& w, const Reader& r, bool& known) {
    known = true;
    const std::string_view k = r.key;
    if (k == "text") return w.SetText(std::string(r.value)), std::nullopt;
    if (k == "term") {
        // With no text lookup available the term itself becomes the text, so the label still shows
        // something and remembers its term. With a lookup, a term that is not found is an error
        // and the label keeps its old text.
        if (!r.context.services.findText)
            return w.SetTerm(std::string(r.value), std::string(r.value)), std::nullopt;
        auto text = r.context.services.findText(r.value);
        if (!text) return "no text for the term '" + std::string(r.value) + "'";
        return w.SetTerm(std::string(r.value), std::move(*text)), std::nullopt;
    }
    if (k == "literal") {
        bool on = false;
        if (auto e = r.Bool(on)) return e;
        w.SetLiteral(on);
        return std::nullopt;
    }
    if (k == "color") return r.Colour(w.color);
    // EditStyle marks the text for a new layout, and the branches below write through the
    // reference it returns. Colour is handled above this line because it is applied when painting
    // and needs no new layout.
    TextStyle& s = w.EditStyle();
    if (k == "font") {
        if (r.context.services.text && !r.context.services.text->HasFont(r.value))
            return "no font named '" + std::string(r.value) + "'";
        return s.font = std::string(r.value), std::nullopt;
    }
    if (k == "fontSize") return r.Number(s.size);
    if (k == "minSize") return r.Number(s.minSize);
    if (k == "outline") return r.Number(s.outline);
    if (k == "outlineColor") return r.Colour(s.outlineColor);
    if (k == "align") {
        if (auto p = Point(r.value)) return s.align = *p, std::nullopt;
        return Bad(k, r.value, "a point name (top-left, center, bottom...)");
    }
    if (k == "wrap") return r.Bool(s.wrap);
    if (k == "rainbow") {
        if (r.value == "words") {
            // Repeating the attribute must not stack a second animation on the same text.
            if (!FindBehaviour<RichTextAnimation>(w)) AddBehaviour<RichTextAnimation>(w);
        } else if (r.value == "cycle") {
            if (!FindBehaviour<RainbowColorCycle>(w)) AddBehaviour<RainbowColorCycle>(w);
        } else {
            return Bad(k, r.value, "words or cycle");
        }
        return std::nullopt;
    }
    if (k == "shrink") return r.Bool(s.shrink);
    if (k == "lineSpacing") return r.Number(s.lineSpacing);
    known = false;
    return std::nullopt;
}

Error SetScroll(ScrollView& w, const Reader& r, bool& known) {
    known = true;
    const std::string_view k = r.key;
    // Works on a copy of the settings, taken from axis 1, so that one attribute changes one field
    // and the others are passed back as they were. The branches that return directly write to the
    // view itself and do not use the copy.
    ScrollSettings s = w.Axis(1).settings;
    Error e;
    if (k == "horizontal") return r.Bool(w.horizontal);
    if (k == "vertical") return r.Bool(w.vertical);
    if (k == "draggable") return r.Bool(w.draggable);
    if (k == "bounds")
        e = r.Choice(s.bounds, {{"elastic", ScrollBounds::Elastic},
                                {"clamped", ScrollBounds::Clamped},
                                {"free", ScrollBounds::Unrestricted}});
    else if (k == "inertia")
        e = r.Bool(s.inertia);
    else if (k == "deceleration")
        e = r.Number(s.decelerationRate);
    else if (k == "elasticity")
        e = r.Number(s.elasticity);
    else if (k == "wheelStep")
        e = r.Number(s.wheelStep);
    else if (auto* pager = dynamic_cast<Pager*>(&w); pager && k == "swipeSpeed")
        return r.Number(pager->swipeSpeed);
    else if (pager && k == "transitionSpeed")
        return r.Number(pager->transitionSpeed);
    else
        return known = false, std::nullopt;
    // Settings are handed over only after a good read; a bad value leaves the view unchanged.
    if (!e) w.SetSettings(s);
    return e;
}

Error SetControl(Widget& w, const Reader& r, bool& known) {
    known = true;
    const std::string_view k = r.key;
    // Each block claims only the names of its own kind. A name it does not list goes on to the
    // blocks after it and, in the end, to the later setters, which is how a button still accepts
    // `size` or `anchor`.
    if (auto* b = dynamic_cast<Button*>(&w)) {
        if (k == "pressedSprite") return r.Sprite(b->pressedSprite);
        if (k == "sound") return b->sound = std::string(r.value), std::nullopt;
        if (k == "sink") return r.Number(b->sinkDepth);
        if (k == "pressedShade") return r.Number(b->pressedShade);
    }
    if (auto* t = dynamic_cast<Toggle*>(&w)) {
        if (k == "on") {
            bool on = false;
            if (auto e = r.Bool(on)) return e;
            t->SetOn(on, false);
            return std::nullopt;
        }
        if (k == "group") return t->group = std::string(r.value), std::nullopt;
    }
    if (auto* d = dynamic_cast<Dropdown*>(&w)) {
        if (k == "options") {
            std::vector<std::string> options;
            std::string_view rest = r.value;
            // Cuts at each bar, so "Low|Mid|High" puts "Low" and "Mid" in the list here and leaves
            // "High" for the line after the loop. Spaces are kept, and two bars in a row make an
            // empty option.
            for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos;
                 rest.remove_prefix(bar + 1))
                options.emplace_back(rest.substr(0, bar));
            // The part after the last bar is added even when it is empty, so an empty value gives
            // one empty option.
            options.emplace_back(rest);
            d->SetOptions(std::move(options));
            return std::nullopt;
        }
        if (k == "item") return r.Template(d->makeItem);
    }
    if (auto* s = dynamic_cast<Slider*>(&w)) {
        if (k == "min") return r.Number(s->min);
        if (k == "max") return r.Number(s->max);
        if (k == "whole") return r.Bool(s->wholeNumbers);
        if (k == "value") {
            float v = 0;
            if (auto e = r.Number(v)) return e;
            s->SetValue(v, false);
            return std::nullopt;
        }
    }
    if (auto* in = dynamic_cast<InputField*>(&w)) {
        if (k == "limit") return r.Size(in->characterLimit);
        if (k == "content") {
            return r.Choice(in->contentType, {{"standard", ContentType::Standard},
                                              {"integer", ContentType::Integer},
                                              {"alphanumeric", ContentType::Alphanumeric}});
        }
        if (k == "multiLine") return r.Bool(in->multiLine);
        if (k == "caretColor") return r.Colour(in->caretColor);
        if (k == "value") return in->SetText(std::string(r.value), false), std::nullopt;
    }
    if (auto* p = dynamic_cast<ColourPicker*>(&w)) {
        if (k == "swatch") return r.Template(p->makeSwatch);
        if (k == "colours") {
            std::vector<glm::vec4> colours;
            std::istringstream in{std::string(r.value)};
            for (std::string word; in >> word;) {
                glm::vec4 c;
                if (auto e = Reader{r.key, word, r.context}.Colour(c)) return e;
                colours.push_back(c);
            }
            p->SetColours(std::move(colours));
            return std::nullopt;
        }
    }
    if (auto* c = dynamic_cast<Canvas*>(&w)) {
        if (k == "order") return r.Int(c->order);
        if (k == "minHeight") return r.Number(c->minHeight);
    }
    known = false;
    return std::nullopt;
}

}  // namespace

std::optional<float> ParseNumber(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the locale, so the decimal mark is a point on every machine. It skips no
    // leading spaces and takes no leading plus sign.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12px" stops at the 'p' and is refused instead of reading as
    // 12.
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<std::string> SetAttribute(Widget& widget, std::string_view key, std::string_view value,
                                        const AttributeContext& context) {
    const Reader r{key, value, context};
    bool known = false;
    // A kind's own meaning of a name goes before the common one (a label's colour, a slider's value).
    if (auto* label = dynamic_cast<Label*>(&widget)) {
        // The test is on `known`, not on the error: a claimed name ends the search whether it was
        // applied or refused. Testing the error instead would send an applied attribute on to the
        // later setters.
        if (auto e = SetLabel(*label, r, known); known) return e;
    }
    if (auto e = SetControl(widget, r, known); known) return e;
    if (auto* scroll = dynamic_cast<ScrollView*>(&widget)) {
        if (auto e = SetScroll(*scroll, r, known); known) return e;
    }
    if (auto* image = dynamic_cast<Image*>(&widget)) {
        if (auto e = SetImage(*image, r, known); known) return e;
    }
    if (auto* particles = dynamic_cast<Particles*>(&widget)) {
        // Particles must come before the common names because both know `fade`: here it is one
        // number, while the common one takes seconds and two alphas.
        if (auto e = SetParticles(*particles, r, known); known) return e;
    }
    // An input field's `limit`, a count of characters, has already been claimed by SetControl. On
    // a grow box the name means a factor.
    if (auto* box = dynamic_cast<GrowBox*>(&widget); box && key == "limit") {
        if (auto e = r.Number(box->limit)) return e;
        if (box->limit < 1.0f) return "'limit' on <grow> is a factor of 1 or more, not " + std::string(value);
        return std::nullopt;
    }
    if (auto e = SetCommon(widget, r, known); known) return e;
    // Reached only when every setter tried has left the name unclaimed. The message gives the
    // element name, since a name may be valid on one kind and not on another.
    return "unknown attribute '" + std::string(key) + "' on <" + std::string(widget.Kind()) + ">";
}

}  // namespace ombrel::ui
