#pragma once
// What the progression screens reach beyond the card screens' services table: the shared
// confirmation pop-up, the close of that pop-up, and the hub's open flags. In the running menus
// the hub and the messaging layer are there; in a test with only the stores a confirmation is
// taken as accepted at once and the flags are kept here.

#include <cstdint>
#include <functional>
#include <string_view>

namespace ombrel::shell {
class MainMenuController;
enum class E_PopUpMessages;
}  // namespace ombrel::shell

namespace ombrel::progression {

// Fills the card screens' services from the game's own when the menus run without them.
void BridgeServices();
// Opens the shared confirmation pop-up with a price in cores; `accept` runs on its button.
void Confirm(shell::E_PopUpMessages kind, std::int32_t cores, std::function<void()> accept);
void CloseConfirmation();
// The plain toast with a text of its own.
void ShowMessageCustom(std::string_view text);
// Sets a hub open flag when the hub is there.
void SetHubFlag(bool shell::MainMenuController::*flag, bool open);
bool HubFlag(bool shell::MainMenuController::*flag);
// Blocks or releases the menus' navigation (and the battle button).
void BlockNavigation(bool block, bool withButton);
// Asks the game to restart, once.
void RestartGame();
// Counts a reward's cores and gold into the counters at the top of the menus, when they are shown.
void CountRewardCurrencies(std::int32_t cores, std::int32_t gold, bool substracting);

}  // namespace ombrel::progression
