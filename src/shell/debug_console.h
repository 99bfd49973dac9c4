#pragma once
// The console of development runs: the back-quote key shows or hides an overlay with the latest
// lines of the log and a command line beneath them. Only a development run makes it (the
// launcher does, once); it then stays across scenes. The log may write from any thread, so the
// lines it hands over wait behind a lock until the next frame shows them.
//
// Commands: "help", "clear", "scene NAME" (loads that scene) and "speed FACTOR" (the time scale,
// 0 to 10; 1 is normal).

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::ui {
class InputField;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::shell {

class DebugConsole : public ui::Screen, public engine::Singleton<DebugConsole> {
public:
    static constexpr const char* kLayout = "shell/debug_console.xml";
    // Enough to read back through a scene load; the overlay shows the newest that fit.
    static constexpr std::size_t kKeptLines = 200;
    static constexpr std::size_t kShownLines = 14;
    static constexpr float kMostSpeed = 10;

    // Makes the console and kept across scenes; a second call finds the one there is.
    static DebugConsole& Initialize(engine::World& world);

    DebugConsole() : Screen(kLayout) {}

    bool Shown() const;
    void SetShown(bool shown);
    // Runs one command line as if it had been typed; the answer goes to the console's lines.
    void Run(std::string_view line);
    // The kept lines, oldest first, including those the log wrote since the last frame.
    std::vector<std::string> Lines() const;

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    // What the log's tap writes to; shared, so that a line written on another thread while the
    // console goes away finds it still there.
    struct Inbox {
        mutable std::mutex lock;
        std::deque<std::string> lines;
        bool changed = false;
        void Add(std::string line);
    };

    void Answer(std::string line) { inbox_->Add(std::move(line)); }
    // The chest odds simulation: a hundred rounds of seven chest types in four arenas.
    static constexpr int kChestRounds = 100 * 7 * 4;
    void DrawChests();
    void ToggleClickInspector();
    void ShowLines();

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    ui::Widget* panel_ = nullptr;
    ui::Label* lines_ = nullptr;
    ui::InputField* input_ = nullptr;
};

}  // namespace ombrel::shell
