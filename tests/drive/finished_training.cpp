#include "finished_training.h"

#include "backend/backend_manager.h"
#include "engine/ui/interface.h"
#include "protocol/player_info.h"
#include "shell/game_services.h"

#include <stdexcept>

namespace ombrel::drive {
namespace {

constexpr int kTrainingDone = 6;
constexpr int kFramesASecond = 60;
// A start under the sanitizers takes a while before the profile arrives.
constexpr int kLoadSeconds = 120;
constexpr int kReplySeconds = 30;

}  // namespace

void FinishTraining(app::GameProgram& game, Driver& driver) {
    auto& player = game.Services().Player();
    auto step = [&] { return player.playerInfo ? player.playerInfo->TutorialStep : -1; };
    for (int i = 0; i < kLoadSeconds * kFramesASecond && step() < 0; ++i) {
        if (game.Interface().TapPoint("AcceptButton")) driver.Play(Step{0, "tap", {"AcceptButton"}});
        driver.Frame();
    }
    if (step() < 0) throw std::runtime_error("the player's profile never loaded");
    if (step() < kTrainingDone) game.Services().Backend().UpdatePlayerTutorialProgress(kTrainingDone);
    for (int i = 0; i < kReplySeconds * kFramesASecond && step() < kTrainingDone; ++i)
        driver.Frame();
    if (step() < kTrainingDone) throw std::runtime_error("the server never took the finished training");
}

}  // namespace ombrel::drive
