#pragma once
// Plays a journey script against a running game on a virtual clock, through the same input road a
// player's mouse takes: taps and drags become pointer events that the interface hit-tests, so a
// hidden or covered widget cannot be tapped. Each failed step throws a DriveError naming its line.
//
// Verbs:
//   tap NAME | tap X Y                 press and release on a widget's centre or a window point
//                                      (NAME may be OUTER/NAME: the one inside a widget named OUTER)
//   tap under NAME                     on the centre of a shown widget that need not take the
//                                      pointer itself, reaching whatever lies below it (a pointer
//                                      drawn over the board); "under NAME" serves drags as well
//   tap-if-shown NAME                  taps it when it is shown and uncovered; else lets a frame pass
//   drag NAME to NAME | drag X Y to X Y [held]   held: the pointer stays down, for a picture mid-drag
//   release                            lets go of a held drag where it is
//   type TEXT                          text for the focused field (a field must have the focus)
//   back                               the back key
//   key LETTER | key left|right|up|down|return|tab|console   a key of the keyboard, pressed and let go
//   lose-focus | regain-focus
//   wait-for NAME [TIMEOUT]            until the widget is shown (10 s by default)
//   wait-until-hidden NAME [TIMEOUT]   until no widget of the name is shown (10 s by default)
//   wait-for-text TEXT [TIMEOUT]       until a shown text contains TEXT
//   expect NAME TEXT                   the widget's text is exactly TEXT
//   expect-no-text TEXT                no shown text contains TEXT
//   skip DURATION                      let time pass; long skips move the clock in bounded frames
//   skip-until NAME DURATION           let time pass frame by frame, at most DURATION, ending as
//                                      soon as the widget is shown (never fails)
//   leap DURATION                      the computer stalls: the time passes at once, in the longest
//                                      frames the runtime allows, even on the wall clock
//   frames N
//   print                              the shown, named widgets with their texts
//   screenshot FILE                    needs a game drawn offscreen with real GL
//   touch FILE                         makes an empty file, for another game's script to wait for
//   wait-for-file FILE [TIMEOUT]       until the file exists
//
// On the wall clock (SetRealTime) the virtual clock never runs ahead of real time, so games that
// meet over a real server keep its pace; skips then play frame by frame, while a leap runs ahead of
// it by its length (the server's own clock does not move).

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "core/clock.h"
#include "engine/runtime.h"
#include "engine/ui/interface.h"
#include "script.h"

namespace ombrel::drive {

struct DrivenGame {
    engine::Runtime& runtime;
    ManualClock& clock;
    ui::Interface& interface;
    // Draws a frame into a PNG file; empty when the game runs without drawing.
    std::function<bool(const std::filesystem::path&)> screenshot;
};

// The driver's events join the game's own source of events (which also paces a journey's frames)
// while it lives; once it has gone, the game's frames take their own events alone.
class Driver {
public:
    Driver(DrivenGame game, std::ostream& out, std::string scriptName = "script");

    void Run(const std::vector<Step>& steps);
    void Play(const Step& step);

    // One frame of 1/60 s, with any events to inject.
    void Frame(std::vector<engine::input::Event> events = {});
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    void SetRealTime(bool realTime);

private:
    [[noreturn]] void Fail(std::string_view problem) const;
    ui::Widget* FindShown(std::string_view name) const;
    ui::Widget& Shown(std::string_view name) const;
    std::optional<glm::vec2> Reachable(const ui::Widget& widget, std::string* why) const;
    glm::vec2 Target(const std::vector<std::string>& words, std::size_t& at) const;
    glm::vec2 TapPoint(const ui::Widget& widget) const;
    void Tap(glm::vec2 pixels);
    void Drag(glm::vec2 from, glm::vec2 to, bool hold);
    void WaitUntil(const std::function<bool()>& done, double timeout, std::string_view what);
    void Skip(double seconds);
    void Leap(double seconds);
    void Print() const;
    bool IsShown(const ui::Widget& widget) const;
    double Timeout(const std::vector<std::string>& words, std::size_t index) const;

    DrivenGame game_;
    std::ostream& out_;
    std::string scriptName_;
    int line_ = 0;
    // Where a held drag has the pointer down, if one is held.
    std::optional<glm::vec2> held_;
    bool realTime_ = false;
    std::chrono::steady_clock::time_point wallStart_;
    double virtualSeconds_ = 0;
    // Shared with the event source the driver adds to the game, which outlives it.
    std::shared_ptr<std::vector<engine::input::Event>> pending_ =
        std::make_shared<std::vector<engine::input::Event>>();
    Lifetime life_;
};

// The text a widget shows, if it is a kind that shows one.
std::optional<std::string> TextOf(const ui::Widget& widget);

}  // namespace ombrel::drive
