#pragma once
// The shell's calls into the match launcher, kept together: the first tutorial battle at the end
// of the start-up chain, and the home page's battle and practice buttons. Each returns false when
// the game has no match launcher to take the call, and the caller carries on without a battle.

#include <string>

namespace ombrel::protocol {
struct BattleHistoryData;
}

namespace ombrel::shell {

bool LaunchFirstTutorialBattle(const std::string& rivalName);
bool LaunchMainBattle();
bool LaunchPracticeBattle();
// Whether the launcher is looking for a rival right now.
bool SearchingForOpponent();

}  // namespace ombrel::shell
