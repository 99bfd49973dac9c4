/*
 * Brings a player's profile to a chosen training step by playing frames until the server's answers
 * have arrived. Every wait has the same shape: run frames up to a limit, then test the condition
 * once more and throw std::runtime_error if it still does not hold. The profile must be there
 * before a step is reported, and where a full deck is wanted the free chest is opened before the
 * report.
 */
#include "finished_training.h"

#include "backend/backend_manager.h"
#include "engine/ui/interface.h"
#include "protocol/card_replies.h"
#include "protocol/player_info.h"
#include "shell/game_services.h"

#include <optional>
#include <stdexcept>

namespace ombrel::drive {
namespace {

constexpr int kTrainingDone = 6;
constexpr int kFramesASecond = 60;
// A start under the sanitizers takes a while before the profile arrives.
constexpr int kLoadSeconds = 120;
// Waits are counted in frames, not wall time: 30 times 60 gives at most 1800 frames for a reply.
constexpr int kReplySeconds = 30;
constexpr std::size_t kFullDeck = 8;

// Gives -1 while there is no profile, which is below any step asked for, so callers can treat "not
// loaded" and "not there yet" with one comparison.
int TutorialStep(app::GameProgram& game) {
    const auto& info = game.Services().Player().playerInfo;
    return info ? info->TutorialStep : -1;
}

void WaitForProfile(app::GameProgram& game, Driver& driver) {
    for (int i = 0; i < kLoadSeconds * kFramesASecond && TutorialStep(game) < 0; ++i) {
        if (game.Interface().TapPoint("AcceptButton")) driver.Play(Step{0, "tap", {"AcceptButton"}});
        driver.Frame();
    }
    if (TutorialStep(game) < 0) throw std::runtime_error("the player's profile never loaded");
}

void ReportTrainingStep(app::GameProgram& game, Driver& driver, int step) {
    // Sends nothing when the profile already stands at or past the step. Otherwise the loop waits
    // for the profile itself to show the new step.
    if (TutorialStep(game) < step) game.Services().Backend().UpdatePlayerTutorialProgress(step);
    for (int i = 0; i < kReplySeconds * kFramesASecond && TutorialStep(game) < step; ++i)
        driver.Frame();
    if (TutorialStep(game) < step) throw std::runtime_error("the server never took the training step");
}

}  // namespace

void FinishTraining(app::GameProgram& game, Driver& driver) {
    WaitForProfile(game, driver);
    ReportTrainingStep(game, driver, kTrainingDone);
}

void FinishTrainingWithFullDeck(app::GameProgram& game, Driver& driver) {
    ReachTrainingStep(game, driver, kTrainingDone);
}

void ReachTrainingStep(app::GameProgram& game, Driver& driver, int step) {
    if (step < 1 || step > kTrainingDone) throw std::runtime_error("a training step is 1 to 6");
    WaitForProfile(game, driver);
    if (TutorialStep(game) >= step) return;
    auto& player = game.Services().Player();
    // The cards can arrive later than the profile, and the deck is counted only once they are
    // there.
    for (int i = 0; i < kReplySeconds * kFramesASecond && !player.playerUnits; ++i)
        driver.Frame();
    if (!player.playerUnits) throw std::runtime_error("the player's cards never loaded");
    // Empty means no reply yet, false a refusal and true an opened chest, so the two failures
    // below can be told apart.
    std::optional<bool> opened;
    std::size_t deck = player.GetPlayerDeckUnits().size();
    if (deck >= kFullDeck) return ReportTrainingStep(game, driver, step);
    game.Services().Backend().GetChestOpenRewards(protocol::E_ChestFamily::FREE, protocol::E_ChestType::NONE,
                                                  protocol::kFreeChestSlot, false,
                                                  [&](bool ok, protocol::ChestRewardOutputData reply) {
                                                      opened = ok;
                                                      // Counts the cards the reply adds to the deck: five
                                                      // before and three added make the eight needed.
                                                      deck += reply.DeckUnitsAdded.size();
                                                  });
    for (int i = 0; i < kReplySeconds * kFramesASecond && !opened; ++i)
        driver.Frame();
    if (!opened) throw std::runtime_error("the server never answered the free chest");
    if (!*opened) throw std::runtime_error("the server would not open the free chest");
    if (deck < kFullDeck)
        throw std::runtime_error("the free chest left the deck at " + std::to_string(deck) + " cards");
    ReportTrainingStep(game, driver, step);
}

}  // namespace ombrel::drive
