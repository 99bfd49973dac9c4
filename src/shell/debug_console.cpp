/*
 * Gathers log lines and command answers in one locked inbox, shows its newest part in an overlay
 * and runs typed commands. The log's tap and Answer both append to the inbox, and the frame update
 * copies from it into the label when something has changed. A submitted line goes to Run, which
 * splits it into words and chooses the command by the first. The tap is installed and removed only
 * by the instance that holds the singleton's place.
 */
#include "shell/debug_console.h"

#include "core/log.h"
#include "engine/asset_error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/input_field.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "shell/chest_reward_algorithm_tester.h"
#include "shell/debug_show_clicked_item.h"

#include <charconv>
#include <sstream>

namespace ombrel::shell {
namespace {

constexpr char32_t kToggleCharacter = U'`';

std::string Prefix(log::Level level) {
    switch (level) {
        case log::Level::Warning:
            return "warning: ";
        case log::Level::Error:
            return "error: ";
        default:
            return "";
    }
}

// Splits at white space, so repeated blanks make no empty words: "speed  2 " gives "speed" and
// "2", and a blank line gives an empty list.
std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

}  // namespace

void DebugConsole::Inbox::Add(std::string line) {
    const std::lock_guard guard(lock);
    lines.push_back(std::move(line));
    // Drops from the front, the oldest end: with 200 lines kept, adding one more removes the
    // first.
    while (lines.size() > kKeptLines)
        lines.pop_front();
    changed = true;
}

DebugConsole& DebugConsole::Initialize(engine::World& world) {
    return FindOrCreate(world, "DebugConsole", true);
}

void DebugConsole::OnWake() {
    Screen::OnWake();
    if (!TakePlace()) return;
    panel_ = &Get<ui::Widget>("DebugConsole");
    lines_ = &Get<ui::Label>("ConsoleLines");
    input_ = &Get<ui::InputField>("ConsoleInput");
    // The key that closes the console is not part of a command.
    input_->validator = [](std::string_view, std::size_t, char32_t c) {
        return c == kToggleCharacter ? 0 : c;
    };
    input_->onSubmit.Add(Life(), [this](const std::string& typed) {
        const std::string line = typed;  // the field's own text, emptied next
        input_->SetText("");
        Run(line);
    });
    log::SetTap([inbox = inbox_](log::Level level, std::string_view line) {
        inbox->Add(Prefix(level) + std::string(line));
    });
    panel_->SetActive(false);
    log::Info("The development console opens with the back-quote key.");
}

void DebugConsole::OnDestroy() {
    // This test must come before LeavePlace, while Find can still return this console. A duplicate
    // that goes away fails it and so leaves the real console's tap alone.
    if (Find() == this) log::SetTap({});
    LeavePlace();
    Screen::OnDestroy();
}

bool DebugConsole::Shown() const {
    // The panel is null until OnWake has looked it up, and stays null in a duplicate; both count
    // as hidden.
    return panel_ != nullptr && panel_->ActiveInHierarchy();
}

void DebugConsole::SetShown(bool shown) {
    if (panel_ == nullptr || Shown() == shown) return;
    panel_->SetActive(shown);
    auto& events = ui::Interface::Instance().Events();
    if (shown) {
        ShowLines();
        events.SetFocus(input_);
    } else if (events.Focused() == input_) {
        // Focus is given up only if the command line still holds it, so closing the console does
        // not take it from another widget.
        events.SetFocus(nullptr);
    }
}

void DebugConsole::OnUpdate() {
    if (GetWorld().Input().KeyPressed(engine::input::Key::Console)) SetShown(!Shown());
    if (Shown()) ShowLines();
}

void DebugConsole::ShowLines() {
    std::string text;
    {
        const std::lock_guard guard(inbox_->lock);
        // Nothing new means no rebuild, except while the label is still empty, as on the first
        // showing.
        if (!inbox_->changed && !lines_->Text().empty()) return;
        // Cleared under the same lock as the copy below, so a line added just afterwards sets it
        // again and is picked up by the next frame.
        inbox_->changed = false;
        const auto& lines = inbox_->lines;
        // With 20 lines kept and 14 shown, this starts at index 6; with 14 or fewer it starts at
        // 0.
        const std::size_t first = lines.size() > kShownLines ? lines.size() - kShownLines : 0;
        for (std::size_t i = first; i < lines.size(); ++i) {
            if (!text.empty()) text += '\n';
            text += lines[i];
        }
    }
    // An empty console gets a single space, since an empty label would pass the test above and be
    // rebuilt every frame. The lock is already released here, so setting the text holds up no
    // thread that is logging.
    lines_->SetText(text.empty() ? " " : text);
}

std::vector<std::string> DebugConsole::Lines() const {
    const std::lock_guard guard(inbox_->lock);
    return {inbox_->lines.begin(), inbox_->lines.end()};
}

void DebugConsole::Run(std::string_view line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return;
    // Echoed before the command runs, so the answer stands below it; "clear" and "chests" wipe the
    // echo too.
    Answer("> " + std::string(line));
    const std::string& command = words[0];
    if (command == "help") {
        Answer("help: lists these commands");
        Answer("clear: empties the console");
        Answer("scene NAME: loads that scene, such as Menus or UnitVisor");
        Answer("speed FACTOR: sets how fast game time runs, from 0 to 10 (1 is normal)");
        Answer("chests: draws a hundred rounds of every chest in arenas 1 to 4 from the downloaded odds");
        Answer("clicks: logs what each press meets, or stops doing so");
        Answer("scene Showcase: turns the robots on a stage one after another, for filming");
    } else if (command == "chests") {
        DrawChests();
    } else if (command == "clicks") {
        ToggleClickInspector();
    } else if (command == "clear") {
        // This branch must not call Answer while the guard lives: Answer takes the same lock, and
        // a std::mutex cannot be locked twice by one thread.
        const std::lock_guard guard(inbox_->lock);
        inbox_->lines.clear();
        inbox_->changed = true;
    } else if (command == "scene") {
        if (words.size() != 2) return Answer("write: scene NAME");
        try {
            GetWorld().LoadScene(words[1]);
            // Reached only if LoadScene did not throw; an asset error is answered below and the
            // console carries on.
            Answer("Loading the scene " + words[1]);
        } catch (const engine::AssetError& error) {
            Answer(std::string("The scene cannot be loaded: ") + error.what());
        }
    } else if (command == "speed") {
        float factor = -1;
        const std::string_view text = words.size() == 2 ? std::string_view(words[1]) : std::string_view();
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), factor);
        // The whole word must be a number in range. "2x" parses as 2 but stops before the x and is
        // refused, "inf" is above the limit, and "nan" fails because the test is written as not at
        // least 0. A wrong word count leaves the text empty, which also fails to parse.
        if (words.size() != 2 || failure != std::errc{} || end != text.data() + text.size() ||
            !(factor >= 0) || factor > kMostSpeed) {
            return Answer("write: speed FACTOR, a number from 0 to 10");
        }
        GetWorld().SetTimeScale(factor);
        Answer("Game time runs at " + words[1] + " times normal speed");
    } else {
        Answer("There is no command '" + command + "'; 'help' lists them");
    }
}

void DebugConsole::DrawChests() {
    {
        // The guard has a block of its own so that the lock is free again before anything below
        // adds a line.
        const std::lock_guard guard(inbox_->lock);
        inbox_->lines.clear();
        inbox_->changed = true;
    }
    engine::SceneObject& object = GetWorld().Create("ChestRewardAlgorithmTester");
    auto& tester = object.Add<ChestRewardAlgorithmTester>();
    // 100 rounds for 7 chest types in 4 arenas make 2800 chests.
    tester.numberOfChests = kChestRounds;
    if (!tester.TestChestsDrops()) Answer("The chest odds lack a chest type; are they downloaded yet?");
    // The tester lives on a temporary object, which goes whether the draw succeeded or reported
    // missing odds.
    object.Destroy();
}

void DebugConsole::ToggleClickInspector() {
    // Hidden objects are searched too, so an inspector that is switched off is found again and no
    // second one is made.
    if (auto* inspector = GetWorld().FindFirst<DebugShowClickedItem>(engine::Include::Hidden)) {
        inspector->debugging = !inspector->debugging;
    } else {
        try {
            GetWorld().KeepAcrossScenes(GetWorld().Instantiate("tools/ClickInspector"));
        } catch (const std::exception& error) {
            return Answer(std::string("The click inspector cannot be made: ") + error.what());
        }
    }
    // Looked up again because the inspector may only just have been made. The answer reports its
    // actual flag, which for a new one comes from its own fields and not from a toggle here.
    const auto* inspector = GetWorld().FindFirst<DebugShowClickedItem>(engine::Include::Hidden);
    Answer(inspector && inspector->debugging ? "Every press is logged" : "Presses are no longer logged");
}

}  // namespace ombrel::shell
