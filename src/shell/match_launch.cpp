#include "shell/match_launch.h"

#include "match/match_launcher.h"

namespace ombrel::shell {

// The launcher reads the player's tutorial progress itself: a new player's first press starts the
// first tutorial battle against the trainer.
bool LaunchFirstTutorialBattle(const std::string& rivalName) {
    match::MatchLauncher* launcher = match::MatchLauncher::Find();
    if (launcher == nullptr) return false;
    launcher->StartFirstTutorial(rivalName);
    return true;
}

bool LaunchMainBattle() {
    match::MatchLauncher* launcher = match::MatchLauncher::Find();
    if (launcher == nullptr) return false;
    launcher->BattleBtnCallback();
    return true;
}

bool LaunchPracticeBattle() {
    match::MatchLauncher* launcher = match::MatchLauncher::Find();
    if (launcher == nullptr) return false;
    launcher->TestBattleBtnCallback();
    return true;
}

bool SearchingForOpponent() {
    const match::MatchLauncher* launcher = match::MatchLauncher::Find();
    return launcher && launcher->SearchingForOpponent();
}

}  // namespace ombrel::shell
