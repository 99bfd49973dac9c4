#pragma once
// A monkey: the whole game played by chance. From a seed it picks taps on whatever is shown, taps
// anywhere, drags (cards onto the board, pages sideways), back presses, time skips from a blink to
// a day, typing, lost focus, quitting, and a server that drops away for a while and comes back.
// Every so often, and at the end, it asks whether a player could still get home: with the server
// up it presses back, closes, continues and waits its way towards the battle page, and fails if the
// battle button cannot be tapped within a bounded number of rounds. A game that quit is started
// again on the same profile, as a player would.
//
// The seed fixes the monkey's choices; the game and its server still race each other on real
// time, so two runs of one seed agree in what was tried, not in every frame.

#include "app/game_program.h"
#include "core/clock.h"
#include "driver.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>

namespace ombrel::journeys {

class LocalServer;

struct MonkeyReport {
    int steps = 0;
    int homeChecks = 0;
    int battles = 0;
    int restarts = 0;
    int drops = 0;
    std::size_t namesSeen = 0;
    // Empty when every check passed; otherwise what went wrong, the last steps and the screen.
    std::string failure;
};

class Monkey {
public:
    Monkey(std::uint64_t seed, std::filesystem::path folder);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Plays `steps` random steps, checking the way home every `checkEvery` steps and at the end.
    MonkeyReport Run(int steps, int checkEvery);

private:
    void Start();
    void Stop();
    void Graduate();
    enum class Action { TapShown, TapAnywhere, Drag, Back, Skip, Type, Focus, Drop, Relaunch, Frames };
    void Step();
    void Relaunch();
    void TapShown();
    void TapAnywhere();
    void DragSomewhere();
    void SkipTime();
    void TypeText();
    void DropConnection();
    void Play(std::string verb, std::vector<std::string> words = {});
    bool RestartIfQuit();
    void EnsureServerUp();
    bool AtHome() const;
    bool ReachHome();
    bool TapEscape();
    void Note(std::string what);
    void CountBattle();
    std::string Failure(const std::string& what) const;
    glm::vec2 RandomPoint();
    int Uniform(int low, int high);

    std::mt19937_64 random_;
    std::discrete_distribution<int> actions_;
    std::filesystem::path folder_;
    std::filesystem::path profile_;
    ManualClock clock_;
    ScopedClock scope_{clock_};
    std::unique_ptr<LocalServer> server_;
    std::unique_ptr<app::GameProgram> game_;
    std::unique_ptr<drive::Driver> driver_;
    glm::ivec2 size_{1280, 720};
    bool serverDown_ = false;
    int serverDownFor_ = 0;
    bool inBattle_ = false;
    std::deque<std::string> journal_;
    std::set<std::string> namesSeen_;
    MonkeyReport report_;
};

}  // namespace ombrel::journeys
