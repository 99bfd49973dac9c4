#include "shell/match_launch.h"

namespace ombrel::shell {

bool LaunchFirstTutorialBattle(const std::string&) { return false; }
bool LaunchMainBattle() { return false; }
bool LaunchPracticeBattle() { return false; }
bool CancelBattleSearch() { return false; }

}  // namespace ombrel::shell
