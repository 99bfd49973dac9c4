// Twenty restarts, for every reason the game restarts (a change of language, a login the server
// ended, a pause of more than three minutes): nine in a row in the middle of the first training
// battle and eleven in a row in the menus. Each must come back to where the player was, and none
// may leave anything behind: the sanitizers watch every one, and the heap and the scene must not
// grow from one to the next.

#include "journey_game.h"

#include "backend/backend_manager.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/text/localization.h"
#include "shell/game_services.h"
#include "shell/hard_reset_game.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace ombrel::journeys {
namespace {

// Bytes the program holds now; the sanitizer's own count when it runs, since it keeps freed
// memory back for a while.
std::size_t HeapInUse() {
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::size_t ComponentCount(JourneyGame& game) {
    return game.Program().Runtime().GetWorld().FindAll<engine::Component>(engine::Include::Hidden).size();
}

struct Reason {
    const char* name;
    std::function<std::string(JourneyGame&, int)> restart;
};

// Each asks for the restart the way the game meets it; the script then plays on until the game is
// back. The languages go round all five.
const Reason kReasons[] = {
    {"language",
     [](JourneyGame&, int round) {
         const int language = (round / 3 + 1) % engine::kLanguageCount;
         engine::Localization::Instance().SetLanguage(static_cast<engine::Language>(language));
         shell::HardResetGame::RestartGame();
         return std::string();
     }},
    {"ended login",
     [](JourneyGame& game, int) {
         game.Program().Services().Backend().OnLoginEnded();
         return std::string();
     }},
    {"long pause",
     [](JourneyGame& game, int) {
         if (auto error = game.PlayText("lose-focus\n", "pause"); !error.empty()) return error;
         game.Sleep(shell::HardResetGame::kLongPauseSeconds + 20);
         return game.PlayText("regain-focus\n", "pause");
     }},
};

// A new player accepts the consent notice and meets the trainer in the first battle.
constexpr const char* kIntoTheTraining =
    "wait-for AcceptButton\ntap AcceptButton\nwait-for TutorialMsgButton 90s\n";

// The heap after each restart, once the game is back.
using Heaps = std::vector<std::size_t>;

// Restarts `count` times, cycling through the reasons, waiting after each for `backAt` to show.
Heaps Restarts(JourneyGame& game, int count, const std::string& backAt) {
    // A restart begins after the game's own short delays, a second after a long pause; until then
    // the old screen still shows, so the way back is waited for only once they have passed.
    using shell::HardResetGame;
    static_assert(HardResetGame::kResumeDelaySeconds + HardResetGame::kReloadDelaySeconds < 2);
    const std::string wait = "skip 2s\nwait-for " + backAt + " 90s\nskip 2s\n";
    Heaps heaps;
    std::size_t components = 0;
    for (int round = 0; round < count; ++round) {
        const Reason& reason = kReasons[static_cast<std::size_t>(round) % std::size(kReasons)];
        SCOPED_TRACE(std::string("restart ") + std::to_string(round) + " for " + reason.name);
        const int before = shell::HardResetGame::RestartCount();
        EXPECT_EQ(reason.restart(game, round), "");
        EXPECT_EQ(game.PlayText(wait, "back"), "");
        EXPECT_EQ(shell::HardResetGame::RestartCount(), before + 1) << "one request, one restart";
        heaps.push_back(HeapInUse());
        // Every start builds the same scene: nothing is left over from the one before.
        const std::size_t now = ComponentCount(game);
        if (round > 0) {
            EXPECT_EQ(now, components);
        }
        components = now;
        std::cout << "restart " << round << " (" << reason.name << "): heap " << heaps.back() / 1024
                  << " KiB, " << now << " components" << std::endl;
        if (::testing::Test::HasFailure()) break;
    }
    return heaps;
}

// The heap swings by some tens of megabytes with what is loading when it is read, but what a
// restart leaves behind raises its floor: the lowest reading of the last round of reasons may not
// stand clearly above the lowest of the first. A restart may keep what it learns once (fonts,
// pictures, the downloaded tables), so the first round is only a warm-up.
void ExpectNoGrowth(const Heaps& heaps) {
    const std::size_t round = std::size(kReasons);
    ASSERT_GE(heaps.size(), 3 * round);
    const auto lowest = [](auto from, auto to) { return *std::min_element(from, to); };
    const std::size_t first =
        lowest(heaps.begin() + static_cast<long>(round), heaps.begin() + static_cast<long>(2 * round));
    const std::size_t last = lowest(heaps.end() - static_cast<long>(round), heaps.end());
    std::cout << "lowest heap of the second round " << first / 1024 << " KiB, of the last " << last / 1024
              << " KiB\n";
    // Readings in the first battle swing by some 70 MB with what is loading; a leak of a few
    // megabytes a restart still shows over the six restarts between the two rounds.
    constexpr std::size_t kNoise = 64u << 20;
    EXPECT_LT(last, first + kNoise);
}

// Nine restarts come in the middle of the first training battle; eleven more come in the menus,
// once the training is reported done. The two are journeys of their own, so that they run side by
// side.
TEST(Restarts, NineInARowInTheFirstTrainingBattle) {
    JourneyGame game;
    ASSERT_EQ(game.PlayText(kIntoTheTraining), "");
    ExpectNoGrowth(Restarts(game, 9, "TutorialMsgButton"));
}

TEST(Restarts, ElevenInARowInTheMenus) {
    JourneyGame game;
    ASSERT_EQ(game.PlayText(kIntoTheTraining), "");
    ASSERT_EQ(game.FinishTraining(), "");
    ExpectNoGrowth(Restarts(game, 11, "BtnBattle"));
}

}  // namespace
}  // namespace ombrel::journeys
