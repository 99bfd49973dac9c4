#include "monkey.h"

#include "engine/gl_fixture.h"
#include "engine/runtime.h"
#include "engine/ui/interface.h"
#include "engine/ui/widget.h"
#include "finished_training.h"
#include "journey_game.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <sstream>

namespace ombrel::journeys {
namespace {

// The three screen shapes the menus are laid out for; each start picks one.
constexpr std::array<glm::ivec2, 3> kShapes{{{1024, 768}, {1280, 720}, {1680, 720}}};

// A battle lasts three minutes and its overtime two more, so a minute's wait every few rounds
// lets any battle the monkey left running end within the rounds allowed.
constexpr int kHomeRounds = 160;
constexpr int kLongWaitEvery = 12;
constexpr int kJournalLength = 24;
constexpr int kProgressEvery = 1000;

// Widgets a player reaches for to leave whatever is in front of them.
bool IsEscape(std::string_view name) {
    constexpr std::string_view kExact[] = {"OkButton",     "ErrorButton", "RetryButton",      "NavBattle",
                                           "CancelButton", "BackButton",  "TutorialMsgButton"};
    constexpr std::string_view kEndings[] = {"Close", "CloseButton", "ContinueButton", "SkipButton",
                                             "Cancel"};
    if (std::find(std::begin(kExact), std::end(kExact), name) != std::end(kExact)) return true;
    if (name.starts_with("Close")) return true;
    return std::any_of(std::begin(kEndings), std::end(kEndings),
                       [&](std::string_view end) { return name.ends_with(end); });
}

// How often each kind of step comes, in thousandths. Starting the game costs a few seconds under
// the sanitizers, so a player who closes it is the rarest.
constexpr std::array<double, 10> kActionWeights{
    400,  // tap something shown
    80,   // tap anywhere
    140,  // drag
    100,  // back
    180,  // let time pass
    30,   // type
    20,   // lose and regain focus
    20,   // drop the connection
    3,    // close the game and open it again
    27,   // a few frames
};

std::string Number(float value) {
    return std::to_string(static_cast<int>(value));
}

}  // namespace

Monkey::Monkey(std::uint64_t seed, std::filesystem::path folder)
    : random_(seed),
      actions_(kActionWeights.begin(), kActionWeights.end()),
      folder_(std::move(folder)),
      profile_(folder_ / "profile") {
    // A window kept for the whole run keeps the GL driver loaded while the games open and close
    // theirs, so the driver's own caches stay recognisable to the leak checker.
    ombrel::testing::TestWindow();
    std::filesystem::create_directories(profile_);
    server_ = std::make_unique<LocalServer>(folder_ / "server");
    server_->Start();
}

Monkey::~Monkey() {
    Stop();
    server_.reset();
}

int Monkey::Uniform(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

glm::vec2 Monkey::RandomPoint() {
    return {static_cast<float>(Uniform(0, size_.x - 1)), static_cast<float>(Uniform(0, size_.y - 1))};
}

void Monkey::Start() {
    size_ = kShapes[static_cast<std::size_t>(Uniform(0, static_cast<int>(kShapes.size()) - 1))];
    app::ProgramOptions options;
    options.server = server_->Url();
    options.dataDir = profile_;
    options.size = size_;
    options.hiddenWindow = true;
    options.language = "English";
    // Far less real time a frame than the scripted journeys: a reply that comes many frames late
    // is one more thing a monkey should survive, and the steps go faster.
    options.journeyFrameMicroseconds = 100;
    options.drawFrames = false;
    game_ = std::make_unique<app::GameProgram>(options, clock_);
    drive::DrivenGame driven{game_->Runtime(), clock_, game_->Interface(), {}};
    driver_ = std::make_unique<drive::Driver>(driven, std::cout, "monkey");
    inBattle_ = false;
}

void Monkey::Stop() {
    driver_.reset();
    game_.reset();
}

void Monkey::Note(std::string what) {
    journal_.push_back(std::to_string(report_.steps) + ": " + std::move(what));
    if (journal_.size() > kJournalLength) journal_.pop_front();
}

void Monkey::Play(std::string verb, std::vector<std::string> words) {
    std::string line = verb;
    for (const std::string& word : words)
        line += " " + word;
    Note(line);
    driver_->Play(drive::Step{report_.steps, std::move(verb), std::move(words)});
    CountBattle();
}

void Monkey::CountBattle() {
    const ui::Widget* timer = game_->Interface().Find("TimerClockText");
    const bool battle = timer != nullptr && timer->ActiveInHierarchy() && !timer->Destroyed();
    if (battle && !inBattle_) ++report_.battles;
    inBattle_ = battle;
}

bool Monkey::RestartIfQuit() {
    if (!game_->Runtime().QuitRequested()) return false;
    Note("the game quit");
    Relaunch();
    return true;
}

void Monkey::EnsureServerUp() {
    if (!serverDown_) return;
    serverDown_ = false;
    serverDownFor_ = 0;
    Note("the server comes back");
    server_->Start();
}

bool Monkey::AtHome() const {
    return game_->Interface().TapPoint("BtnBattle").has_value();
}

// A new player's first start leads into the training battles, where the way home opens only once
// they are over. The monkey tries the training for a while, then the training is reported done and
// the game starts again into the menus.
void Monkey::Graduate() {
    EnsureServerUp();
    Stop();
    Start();
    drive::FinishTraining(*game_, *driver_);
    Stop();
    Start();
    ++report_.restarts;
}

// Mostly a control (a button, a toggle, a field, a slider), as a player reaches for; now and then
// anything else that is shown, a picture or a text.
void Monkey::TapShown() {
    std::vector<ui::ShownWidget> shown = game_->Interface().Shown();
    if (Uniform(0, 9) < 8) {
        constexpr std::string_view kControls[] = {"button", "toggle", "input", "slider", "dropdown"};
        std::erase_if(shown, [&](const ui::ShownWidget& widget) {
            return std::find(std::begin(kControls), std::end(kControls), widget.kind) == std::end(kControls);
        });
    }
    if (shown.empty()) return TapAnywhere();
    const ui::ShownWidget& widget =
        shown[static_cast<std::size_t>(Uniform(0, static_cast<int>(shown.size()) - 1))];
    namesSeen_.insert(widget.name);
    const glm::vec2 at = glm::clamp(widget.pixels.Center(), glm::vec2(0), glm::vec2(size_ - 1));
    Note("aim at " + widget.name);
    Play("tap", {Number(at.x), Number(at.y)});
}

void Monkey::TapAnywhere() {
    const glm::vec2 at = RandomPoint();
    Play("tap", {Number(at.x), Number(at.y)});
}

// Half the drags start on something shown, so cards in the hand get dragged onto the board.
void Monkey::DragSomewhere() {
    glm::vec2 from = RandomPoint();
    const std::vector<ui::ShownWidget> shown = game_->Interface().Shown();
    if (!shown.empty() && Uniform(0, 1) == 0) {
        const ui::ShownWidget& widget =
            shown[static_cast<std::size_t>(Uniform(0, static_cast<int>(shown.size()) - 1))];
        from = glm::clamp(widget.pixels.Center(), glm::vec2(0), glm::vec2(size_ - 1));
    }
    const glm::vec2 to = RandomPoint();
    Play("drag", {Number(from.x), Number(from.y), "to", Number(to.x), Number(to.y)});
}

// Mostly blinks and a few seconds; now and then minutes (a battle, a chest), rarely a day away.
void Monkey::SkipTime() {
    const int roll = Uniform(0, 99);
    if (roll < 90) return Play("skip", {std::to_string(Uniform(100, 1000)) + "ms"});
    if (roll < 99) return Play("skip", {std::to_string(Uniform(5, 60)) + "s"});
    Play("skip", {std::to_string(Uniform(1, 30)) + "h"});
}

void Monkey::TypeText() {
    constexpr std::string_view kTexts[] = {"Rusty", "a", "ÄÖÜ ß", "12345", "' OR 1=1 --", "<b>x</b>", "名前"};
    const int last = static_cast<int>(std::size(kTexts)) - 1;
    const std::string text(kTexts[static_cast<std::size_t>(Uniform(0, last))]);
    // A script's "type" insists on a focused field that takes the text; a monkey's keystrokes go
    // wherever the focus happens to be, or nowhere, and a full or picky field may refuse them.
    Note("keys " + text);
    driver_->Frame({engine::input::TextEvent{text}});
    CountBattle();
}

void Monkey::DropConnection() {
    if (serverDown_) return;
    serverDown_ = true;
    serverDownFor_ = Uniform(3, 60);
    ++report_.drops;
    Note("the server goes down for " + std::to_string(serverDownFor_) + " steps");
    server_->Stop();
}

void Monkey::Relaunch() {
    Note("closing the game and opening it again");
    Stop();
    Start();
    ++report_.restarts;
}

void Monkey::Step() {
    switch (static_cast<Action>(actions_(random_))) {
        case Action::TapShown:
            TapShown();
            break;
        case Action::TapAnywhere:
            TapAnywhere();
            break;
        case Action::Drag:
            DragSomewhere();
            break;
        case Action::Back:
            Play("back");
            break;
        case Action::Skip:
            SkipTime();
            break;
        case Action::Type:
            TypeText();
            break;
        case Action::Focus:
            Play("lose-focus");
            Play("regain-focus");
            break;
        case Action::Drop:
            DropConnection();
            break;
        case Action::Relaunch:
            Relaunch();
            break;
        case Action::Frames:
            Play("frames", {std::to_string(Uniform(1, 30))});
            break;
    }
    if (serverDown_ && --serverDownFor_ <= 0) EnsureServerUp();
    RestartIfQuit();
}

bool Monkey::TapEscape() {
    std::vector<std::string> escapes;
    for (const ui::ShownWidget& widget : game_->Interface().Shown()) {
        if (IsEscape(widget.name) && game_->Interface().TapPoint(widget.name)) escapes.push_back(widget.name);
    }
    if (escapes.empty()) return false;
    const std::string& name =
        escapes[static_cast<std::size_t>(Uniform(0, static_cast<int>(escapes.size()) - 1))];
    const glm::vec2 at = *game_->Interface().TapPoint(name);
    Note("leave by " + name);
    Play("tap", {Number(at.x), Number(at.y)});
    return true;
}

// What a lost player does: a close or continue button, back, a tap in the middle where a screen
// says "tap to continue", a moment's wait, and now and then a longer wait for whatever runs (a
// battle, a loading bar) to end. The tries come in a random
// order, not in turn: a fixed round can go in circles when back opens what the button closes, as
// the exit question does over a pop-up that back leaves open.
bool Monkey::ReachHome() {
    EnsureServerUp();
    ++report_.homeChecks;
    for (int round = 0; round < kHomeRounds; ++round) {
        if (RestartIfQuit()) continue;
        if (AtHome()) return true;
        if (round % kLongWaitEvery == kLongWaitEvery - 1) {
            Play("skip", {"60s"});
            continue;
        }
        switch (Uniform(0, 4)) {
            case 0:
            case 1:
                if (!TapEscape()) Play("skip", {"1s"});
                break;
            case 2:
                Play("back");
                break;
            case 3:
                Play("tap", {Number(size_.x / 2.0f), Number(size_.y / 2.0f)});
                break;
            default:
                Play("skip", {"2s"});
                break;
        }
    }
    return AtHome();
}

std::string Monkey::Failure(const std::string& what) const {
    std::ostringstream out;
    out << what << " (step " << report_.steps << ")\nThe last steps:\n";
    for (const std::string& line : journal_)
        out << "  " << line << "\n";
    out << "On the screen:";
    if (game_) {
        for (const ui::ShownWidget& widget : game_->Interface().Shown())
            out << " " << widget.name;
    }
    return out.str();
}

MonkeyReport Monkey::Run(int steps, int checkEvery) {
    try {
        Start();
        Play("wait-for", {"AcceptButton", "60s"});
        Play("tap", {"AcceptButton"});
        // The training battles get a tenth of the steps, as a new player would spend on them.
        const int training = std::min(steps / 10, 300);
        for (; report_.steps < training; ++report_.steps)
            Step();
        Graduate();
        if (!ReachHome()) report_.failure = Failure("the home page was not reached after the training");
        for (; report_.failure.empty() && report_.steps < steps; ++report_.steps) {
            if (report_.steps % kProgressEvery == 0)
                std::cout << "monkey: step " << report_.steps << std::endl;
            Step();
            const bool last = report_.steps + 1 == steps;
            if ((report_.steps % checkEvery == checkEvery - 1 || last) && !ReachHome()) {
                report_.failure = Failure("the home page could not be reached");
            }
        }
    } catch (const std::exception& error) {
        report_.failure = Failure(std::string("the game failed: ") + error.what());
    }
    report_.namesSeen = namesSeen_.size();
    EnsureServerUp();
    Stop();
    return report_;
}

}  // namespace ombrel::journeys
