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
bool CancelBattleSearch();
// Whether the launcher is looking for a rival right now.
bool SearchingForOpponent();
// The events page's and the horde page's battle buttons.
bool LaunchEventBattle();
bool LaunchHordeBattle();
// A recorded battle whose replay text was downloaded: `invertPlayersData` when the player was
// the recorded guest, `invertHost` when the recorded sides name the host the other way round.
// False when it cannot be played; the launcher has then shown the error.
bool LaunchReplayBattle(const std::string& replayText, const protocol::BattleHistoryData& battle, bool invertPlayersData,
                        bool invertHost);

}  // namespace ombrel::shell
