#pragma once
// What the quests, horde and medal screens reach outside themselves: the backend client and the
// stores (the menus' services table when it is filled, else the game's own services), the shared
// pop-ups and toasts of the hub, and the pictures and texts these screens share.

#include "meta/cards/menu_services.h"
#include "protocol/card_replies.h"
#include "protocol/shared_enums.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::shell {
class MainMenuController;
enum class E_PopUpMessages;
}  // namespace ombrel::shell

namespace ombrel::ui {
class Screen;
}

namespace ombrel::progression {

using cards::Stores;

// The first two parts of a mission id joined by "_": the name of its texts.
std::string MissionTextKey(std::string_view missionId);
// A unit's display name, or its id when the catalogue lacks it.
std::string UnitName(std::string_view unitId);

// "26h 3m ", "5m 7s": whole hours (days included) and minutes, each with a trailing blank,
// and seconds only while no hour is left; `hideZeroSeconds` leaves out "0s".
std::string CountdownText(double seconds, bool hideZeroSeconds);

// Pictures of the progression screens.
std::string MedalSprite(protocol::E_Medals medal);
// An arena's or league's shield.
std::string ArenaSprite(std::int32_t arena);
std::string HordeSprite(protocol::E_GameSubMode mode);

// The shared pop-ups of the hub, with plain fallbacks when the menus have none.
void Toast(std::string_view kind, std::vector<std::string> parameters = {});
void ToastCustom(const std::string& text);
void CoresMissing(std::int32_t cores, std::function<void()> accept);
void RewardedVideo(std::function<void()> action, std::string_view placement);
shell::MainMenuController* Hub();
// The chest opening plays over the screen that handed out the reward.
cards::OpenChestGUI* ChestOpeningOver(ui::Screen& screen);
// Plays what a reward won as a chest opening over `screen`, and `next` once it closes. Where the
// scene holds no chest opening, `next` comes at once. True when the opening plays.
bool PlayChestOpening(ui::Screen& screen, protocol::ChestRewardOutputData contents,
                      protocol::E_ChestType type, std::function<void()> next);
// Asks the server what a won chest holds and plays its opening over `screen` as above. A refused
// reply ends the claim there.
void OpenWonChest(ui::Screen& screen, protocol::E_ChestFamily family, protocol::E_ChestType type,
                  std::function<void()> next);

}  // namespace ombrel::progression
