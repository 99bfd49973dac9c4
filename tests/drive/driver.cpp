/*
 * Turns the steps of a journey script into input events and clock movement for a running game. Run
 * hands each step to Play, which finds widgets by name, works out a window point and queues
 * pointer, key, text or focus events. Frame then moves the virtual clock and runs one game frame,
 * during which the event source installed by the constructor drains that queue into the input.
 * Waiting steps repeat frames until a condition holds, and a failure goes through Fail, which
 * throws with the line that Play recorded. A held drag is state kept between steps, and it blocks
 * taps and new drags until it is released.
 */
#include "driver.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <thread>

#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"

namespace ombrel::drive {
namespace {

using engine::input::FocusEvent;
using engine::input::Key;
using engine::input::KeyEvent;
using engine::input::PointerEvent;
using engine::input::PointerPhase;
using engine::input::TextEvent;

constexpr double kDefaultTimeout = 10;
// The three limits below are in seconds and shape Skip: the part played frame by frame, the part
// after it played in the runtime's longest frames, and the stride used beyond both.
constexpr double kFramedSkip = 10;
constexpr double kStriddenSkip = 600;
constexpr double kLongStride = 60;
constexpr int kDragSteps = 6;

// The whole word must be a number: "12" reads as 12, while "12px" and an empty word fail. The out
// value is written even on failure, so use it only after a true result.
bool ParseNumber(std::string_view word, float& out) {
    char* end = nullptr;
    const std::string text(word);
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// A key by its letter or, for the moving keys, its name.
std::optional<Key> KeyNamed(std::string_view name) {
    if (name.size() == 1) {
        const Key letter = engine::input::LetterKey(name[0]);
        // Key::Back as the answer is taken to mean that the character is no letter key. The back
        // key is pressed with its own verb instead.
        if (letter != Key::Back) return letter;
        return std::nullopt;
    }
    static constexpr std::pair<std::string_view, Key> kNamed[] = {
        {"left", Key::Left},     {"right", Key::Right}, {"up", Key::Up},          {"down", Key::Down},
        {"return", Key::Return}, {"tab", Key::Tab},     {"console", Key::Console}};
    for (const auto& [keyName, key] : kNamed) {
        if (keyName == name) return key;
    }
    return std::nullopt;
}

}  // namespace

// An empty optional means the widget is neither a label nor an input field, which is different
// from an empty text; "expect" reports the two differently.
std::optional<std::string> TextOf(const ui::Widget& widget) {
    if (const auto* label = dynamic_cast<const ui::Label*>(&widget)) return label->Text();
    if (const auto* field = dynamic_cast<const ui::InputField*>(&widget)) return field->Text();
    return std::nullopt;
}

Driver::Driver(DrivenGame game, std::ostream& out, std::string scriptName)
    : game_(std::move(game)), out_(out), scriptName_(std::move(scriptName)) {
    // The driver's events follow whatever else feeds the frame, at its start. The source keeps no
    // hold on the driver, so the game may go on, or go, before or after it.
    game_.runtime.SetEventSource([gameEvents = game_.runtime.EventSource(),
                                  queue = std::weak_ptr(pending_)](engine::input::Input& input) {
        // The game's earlier source, captured before it is replaced, runs first, so its events
        // come ahead of the driver's in the same frame.
        if (gameEvents) gameEvents(input);
        if (auto pending = queue.lock()) {
            // The queue is swapped for an empty one before its events are pushed, so each event
            // reaches one frame only.
            for (auto& event : std::exchange(*pending, {}))
                input.Push(std::move(event));
        }
    });
}

// The first step that fails throws out of the loop, and the steps after it are not played.
void Driver::Run(const std::vector<Step>& steps) {
    for (const Step& step : steps)
        Play(step);
}

void Driver::Fail(std::string_view problem) const {
    throw DriveError(scriptName_, line_, problem);
}

// Wall start and virtual seconds are reset together, because Frame measures its pace as one added
// to the other. Resetting only one would make the next frame sleep too long or not at all.
void Driver::SetRealTime(bool realTime) {
    realTime_ = realTime;
    wallStart_ = std::chrono::steady_clock::now();
    virtualSeconds_ = 0;
}

void Driver::Frame(std::vector<engine::input::Event> events) {
    for (auto& event : events)
        pending_->push_back(std::move(event));
    // The clock moves before the runtime's frame, so the frame already sees the new time and the
    // events queued above.
    game_.clock.AdvanceSeconds(kFrameSeconds);
    game_.runtime.Frame();
    if (!realTime_) return;
    virtualSeconds_ += kFrameSeconds;
    // Sleeping until a fixed point, not for a fixed length, absorbs the time the frame itself
    // took. After 60 frames the target is about one second past wallStart_, and a slow frame is
    // made up by shorter sleeps later.
    std::this_thread::sleep_until(wallStart_ +
                                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(virtualSeconds_)));
}

bool Driver::IsShown(const ui::Widget& widget) const {
    // A widget that is still fading counts as shown once its effective alpha passes 0.01.
    return widget.ActiveInHierarchy() && !widget.Destroyed() && widget.EffectiveAlpha() > 0.01f;
}

// Several screens may hold a widget of one name (a row template, say) while only one of them is
// open: the shown one is the one meant.
// "Outer/Inner" is the shown widget named Inner inside one named Outer, for a name that other
// screens use too.
ui::Widget* Driver::FindShown(std::string_view name) const {
    // The split is at the last slash, so "Shop/Row" looks for Row inside Shop. With "A/B/C" the
    // outer name is "A/B" as a whole, not two levels.
    const std::size_t slash = name.rfind('/');
    const std::string_view own = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::string_view outer =
        slash == std::string_view::npos ? std::string_view() : name.substr(0, slash);
    auto inside = [&](const ui::Widget& widget) {
        if (outer.empty()) return true;
        // Any ancestor will do, not only the direct parent.
        for (const ui::Widget* up = widget.Parent(); up != nullptr; up = up->Parent())
            if (up->Name() == outer) return true;
        return false;
    };
    ui::Widget* shown = nullptr;
    for (ui::Canvas* canvas : game_.interface.Events().Canvases()) {
        if (shown != nullptr) break;
        canvas->Visit([&](ui::Widget& widget) {
            // The visit runs on after a match, so the null check is what keeps the first one
            // found.
            if (shown == nullptr && widget.Name() == own && IsShown(widget) && inside(widget))
                shown = &widget;
        });
    }
    return shown;
}

ui::Widget& Driver::Shown(std::string_view name) const {
    if (ui::Widget* shown = FindShown(name)) return *shown;
    const std::string_view own =
        name.substr(name.rfind('/') == std::string_view::npos ? 0 : name.rfind('/') + 1);
    // This lookup uses the inner name alone. A widget that exists but is not inside the named
    // outer one is therefore reported as hidden, not as unknown.
    if (!game_.interface.Events().Find(own)) Fail("no widget is named \"" + std::string(name) + "\"");
    Fail("\"" + std::string(name) + "\" is hidden");
}

// Where a tap reaches the widget, or why it cannot: the middle of its visible part, when what the
// pointer hits there is the widget, a part of it, or the control it belongs to (a button's
// caption does not take the pointer itself and is tapped through its button).
std::optional<glm::vec2> Driver::Reachable(const ui::Widget& widget, std::string* why) const {
    auto fail = [&](std::string problem) -> std::optional<glm::vec2> {
        if (why != nullptr) *why = "\"" + widget.Name() + "\" " + problem;
        return std::nullopt;
    };
    const ui::Canvas* canvas = widget.OwningCanvas();
    if (!canvas) return fail("is on no canvas");
    // Clipping to the canvas keeps the point on screen. On a canvas 800 wide with scale 2, a
    // widget spanning 700 to 900 is cut to 700 to 800, so its centre is 750 and the pixel is 1500.
    const ui::Rect visible = widget.CanvasBounds().Intersect(ui::Rect{{0, 0}, canvas->Extent()});
    if (visible.Empty()) return fail("is off the screen");
    const glm::vec2 pixels = visible.Center() * canvas->Scale();
    const ui::Widget* hit = game_.interface.Events().HitTest(pixels);
    if (!hit) return fail("does not take the pointer");
    if (hit == &widget || hit->IsDescendantOf(widget) || widget.IsDescendantOf(*hit)) return pixels;
    return fail("is covered by \"" + hit->Name() + "\"");
}

glm::vec2 Driver::TapPoint(const ui::Widget& widget) const {
    std::string why;
    if (std::optional<glm::vec2> point = Reachable(widget, &why)) return *point;
    Fail(why);
}

// Reads one target starting at the given index and moves the index past the words it used: two for
// a point or "under NAME", one for a name. Drag depends on this to find its "to": in "drag 10 20
// to 30 40" the index goes from 0 to 2, then from 3 to 5.
glm::vec2 Driver::Target(const std::vector<std::string>& words, std::size_t& at) const {
    if (at >= words.size()) Fail("a widget name or a point is missing");
    float x = 0, y = 0;
    // Both words must be numbers to make a point; a single number is looked up as a widget name.
    // Points are taken as window pixels, without a hit test.
    if (at + 1 < words.size() && ParseNumber(words[at], x) && ParseNumber(words[at + 1], y)) {
        at += 2;
        return {x, y};
    }
    // Skips Reachable on purpose, since the widget need not take the pointer. It must still be
    // shown and partly on screen.
    if (words[at] == "under") {
        if (at + 1 >= words.size()) Fail("write: under NAME");
        const ui::Widget& widget = Shown(words[at + 1]);
        at += 2;
        const ui::Canvas* canvas = widget.OwningCanvas();
        const ui::Rect visible = canvas != nullptr
                                     ? widget.CanvasBounds().Intersect(ui::Rect{{0, 0}, canvas->Extent()})
                                     : ui::Rect{};
        if (visible.Empty()) Fail("\"" + widget.Name() + "\" is off the screen");
        return visible.Center() * canvas->Scale();
    }
    return TapPoint(Shown(words[at++]));
}

void Driver::Tap(glm::vec2 pixels) {
    if (held_) Fail("a drag is still held: release it first");
    // Move and press share one frame and the release comes in the next, so the game sees the
    // pointer down between frames. The last frame carries no driver events and lets the game
    // respond before the next step.
    Frame({PointerEvent{PointerPhase::Move, 0, pixels}, PointerEvent{PointerPhase::Down, 0, pixels}});
    Frame({PointerEvent{PointerPhase::Up, 0, pixels}});
    Frame();
}

void Driver::Drag(glm::vec2 from, glm::vec2 to, bool hold) {
    if (held_) Fail("a drag is still held: release it first");
    Frame({PointerEvent{PointerPhase::Move, 0, from}, PointerEvent{PointerPhase::Down, 0, from}});
    for (int i = 1; i <= kDragSteps; ++i) {
        // Runs from 1/6 to 1, so a drag from x 0 to x 60 moves through 10, 20 and on to 60, ending
        // exactly on the target.
        const float t = static_cast<float>(i) / kDragSteps;
        Frame({PointerEvent{PointerPhase::Move, 0, glm::mix(from, to, t)}});
    }
    if (hold) {
        // The end point is remembered because the later release must lift the pointer where it was
        // left.
        held_ = to;
        return;
    }
    Frame({PointerEvent{PointerPhase::Up, 0, to}});
    Frame();
}

void Driver::WaitUntil(const std::function<bool()>& done, double timeout, std::string_view what) {
    const int frames = static_cast<int>(std::ceil(timeout / kFrameSeconds));
    // The condition is tested before each frame, so one that already holds costs no time, and a
    // zero timeout still gets one test. With 10 s that is 600 frames and 601 tests. The timeout
    // counts virtual time.
    for (int i = 0; i <= frames; ++i) {
        if (done()) return;
        Frame();
    }
    Fail("gave up after " + std::to_string(static_cast<int>(timeout)) + " s waiting for " +
         std::string(what));
}

// The first seconds play frame by frame, as a player would see them; up to ten minutes more pass in
// the longest frames the runtime allows, so that countdowns kept in frame time keep up; past that
// the clock strides a minute a frame, and only countdowns read from the clock keep up.
void Driver::Skip(double seconds) {
    // At wall clock pace longer frames would run ahead of real time, so the whole skip goes
    // through Frame, which sleeps.
    if (realTime_) {
        for (int i = 0; i < static_cast<int>(std::round(seconds / kFrameSeconds)); ++i)
            Frame();
        return;
    }
    // Skip of 700 s plays 10 s as 600 ordinary frames, then about 600 s in the runtime's longest
    // frames, and covers the last 90 s or so in strides of at most 60 s.
    double rest = seconds;
    const double framed = std::min(rest, kFramedSkip);
    for (int i = 0; i < static_cast<int>(std::round(framed / kFrameSeconds)); ++i)
        Frame();
    rest -= framed;
    double strode = 0;
    // The small margin stops rounding residue from adding one more, nearly empty frame.
    while (rest > 1e-9) {
        const double longest = strode < kStriddenSkip ? engine::Runtime::kMaxFrameSeconds : kLongStride;
        const double step = std::min(rest, longest);
        game_.clock.AdvanceSeconds(step);
        game_.runtime.Frame();
        rest -= step;
        strode += step;
    }
}

// Frame time keeps up with the clock, so countdowns kept in either see the whole stall; the wall
// clock's pace then goes on from the new time, the leap's length ahead of it.
void Driver::Leap(double seconds) {
    for (double rest = seconds; rest > 1e-9;) {
        const double step = std::min<double>(rest, engine::Runtime::kMaxFrameSeconds);
        // Going round Frame leaves virtualSeconds_ as it was and does not sleep, which is how a
        // leap gets ahead of the wall clock.
        game_.clock.AdvanceSeconds(step);
        game_.runtime.Frame();
        rest -= step;
    }
}

void Driver::Print() const {
    for (const ui::ShownWidget& widget : game_.interface.Shown()) {
        out_ << widget.name;
        if (!widget.text.empty()) out_ << " \"" << widget.text << "\"";
        out_ << '\n';
    }
    out_.flush();
}

// Callers that require a duration, such as "skip", check the word count first, so the default
// serves only the optional timeouts.
double Driver::Timeout(const std::vector<std::string>& words, std::size_t index) const {
    if (index >= words.size()) return kDefaultTimeout;
    try {
        return ParseDuration(words[index]);
    } catch (const std::invalid_argument&) {
        Fail("\"" + words[index] + "\" is not a duration");
    }
}

void Driver::Play(const Step& step) {
    // Set before anything can fail, because Fail reads it to name the line.
    line_ = step.line;
    const std::string& verb = step.verb;
    const std::vector<std::string>& words = step.words;
    // Checks a minimum only; surplus words are not reported here.
    auto need = [&](std::size_t count) {
        if (words.size() < count) Fail("\"" + verb + "\" needs " + std::to_string(count) + " word(s)");
    };
    if (verb == "tap") {
        std::size_t at = 0;
        Tap(Target(words, at));
    } else if (verb == "tap-if-shown") {
        need(1);
        const ui::Widget* widget = FindShown(words[0]);
        std::optional<glm::vec2> point;
        if (widget != nullptr) point = Reachable(*widget, nullptr);
        if (point) {
            Tap(*point);
        } else {
            // A frame passes even without a tap, so the step lets the game move on either way.
            Frame();
        }
    } else if (verb == "drag") {
        std::size_t at = 0;
        const glm::vec2 from = Target(words, at);
        if (at >= words.size() || words[at] != "to") Fail("write: drag FROM to TO");
        ++at;
        const glm::vec2 to = Target(words, at);
        const bool hold = at < words.size() && words[at] == "held";
        // After the second target only the word "held" may follow; anything else fails before the
        // pointer is pressed.
        if (at + (hold ? 1 : 0) != words.size()) Fail("write: drag FROM to TO [held]");
        Drag(from, to, hold);
    } else if (verb == "release") {
        if (!held_) Fail("no drag is held");
        const glm::vec2 at = *held_;
        held_.reset();
        Frame({PointerEvent{PointerPhase::Up, 0, at}});
        Frame();
    } else if (verb == "type") {
        need(1);
        std::string text;
        for (const std::string& word : words)
            text += (text.empty() ? "" : " ") + word;
        // Typing reaches only the field that has the focus; with none, the text would be lost and
        // the field would still show its placeholder.
        auto* focused = dynamic_cast<ui::InputField*>(game_.interface.Events().Focused());
        if (!focused || !IsShown(*focused))
            Fail("no field has the focus to type \"" + text + "\" into: tap one first");
        // The text may make the game destroy the field during the frame. The reference is asked
        // again afterwards, and a field that has gone is not counted as a failure.
        const ui::WidgetRef<ui::InputField> field(focused);
        const std::string before = focused->Text();
        Frame({TextEvent{text}});
        if (field.Get() && field.Get()->Text() == before)
            Fail("\"" + field.Get()->Name() + "\" took none of \"" + text + "\"");
    } else if (verb == "back") {
        Frame({KeyEvent{Key::Back, true}});
        Frame({KeyEvent{Key::Back, false}});
    } else if (verb == "key") {
        need(1);
        const std::optional<Key> key = KeyNamed(words[0]);
        if (!key)
            Fail("\"" + words[0] +
                 "\" is not a key: a letter, left, right, up, down, return, tab or console");
        // Press and release go in separate frames, so the game has a frame in which the key is
        // down.
        Frame({KeyEvent{*key, true}});
        Frame({KeyEvent{*key, false}});
    } else if (verb == "lose-focus" || verb == "regain-focus") {
        Frame({FocusEvent{verb == "regain-focus"}});
    } else if (verb == "wait-for") {
        need(1);
        const std::string& name = words[0];
        WaitUntil([&] { return FindShown(name) != nullptr; }, Timeout(words, 1), "\"" + name + "\" to show");
    } else if (verb == "wait-until-hidden") {
        need(1);
        const std::string& name = words[0];
        WaitUntil([&] { return FindShown(name) == nullptr; }, Timeout(words, 1), "\"" + name + "\" to hide");
    } else if (verb == "wait-for-text") {
        need(1);
        const std::string& wanted = words[0];
        WaitUntil(
            [&] {
                // The list is fetched anew for each test, since shown widgets and their texts can
                // change with each frame.
                const std::vector<ui::ShownWidget> shown = game_.interface.Shown();
                return std::any_of(shown.begin(), shown.end(), [&](const ui::ShownWidget& widget) {
                    return widget.text.find(wanted) != std::string::npos;
                });
            },
            Timeout(words, 1), "the text \"" + wanted + "\"");
    } else if (verb == "expect-no-text") {
        need(1);
        // Looks at this moment only and does not wait, unlike "wait-for-text".
        for (const ui::ShownWidget& widget : game_.interface.Shown())
            if (widget.text.find(words[0]) != std::string::npos)
                Fail("the text \"" + widget.text + "\" is shown");
    } else if (verb == "expect") {
        need(2);
        const ui::Widget& widget = Shown(words[0]);
        const std::optional<std::string> text = TextOf(widget);
        if (!text) Fail("\"" + words[0] + "\" shows no text");
        if (*text != words[1]) Fail("\"" + words[0] + "\" shows \"" + *text + "\", not \"" + words[1] + "\"");
    } else if (verb == "skip") {
        need(1);
        Skip(Timeout(words, 0));
    } else if (verb == "skip-until") {
        need(2);
        const std::string& name = words[0];
        const int frames = static_cast<int>(std::round(Timeout(words, 1) / kFrameSeconds));
        // Running out of time is no failure here, and a widget already shown ends the step without
        // a frame.
        for (int i = 0; i < frames && FindShown(name) == nullptr; ++i)
            Frame();
    } else if (verb == "leap") {
        need(1);
        Leap(Timeout(words, 0));
    } else if (verb == "frames") {
        need(1);
        float count = 0;
        if (!ParseNumber(words[0], count) || count < 0)
            Fail("\"" + words[0] + "\" is not a number of frames");
        // A fraction is cut off, so 2.7 plays two frames.
        for (int i = 0; i < static_cast<int>(count); ++i)
            Frame();
    } else if (verb == "print") {
        Print();
    } else if (verb == "screenshot") {
        need(1);
        if (!game_.screenshot) Fail("screenshots need the game drawn offscreen (--offscreen)");
        if (!game_.screenshot(words[0])) Fail("could not save the screenshot " + words[0]);
    } else if (verb == "touch") {
        need(1);
        // Opening the stream creates the file, or empties one that exists, and the temporary
        // closes it at once.
        if (!std::ofstream(words[0])) Fail("could not make the file " + words[0]);
    } else if (verb == "wait-for-file") {
        need(1);
        // Off the wall clock the timeout passes as fast as frames can run, so waiting for another
        // program's file gives it real seconds only after SetRealTime.
        WaitUntil([&] { return std::filesystem::exists(words[0]); }, Timeout(words, 1),
                  "the file " + words[0]);
    } else {
        Fail("unknown step \"" + verb + "\"");
    }
}

}  // namespace ombrel::drive
