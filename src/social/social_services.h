#pragma once
// What the friends, profile and name screens reach outside themselves, kept in one place: the
// backend client and the stores of the running game, texts, sounds, toasts and analytics, the
// menus' hub, and the match launcher's friendly battles. Each falls back to doing nothing when the
// game around it is missing a part (a test with only the stores, a scene without the hub).

#include "protocol/player_info.h"
#include "protocol/shared_enums.h"
#include "protocol/sound_enums.h"
#include "protocol/squad_records.h"
#include "shell/messaging_gui.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::backend {
class BackendManager;
}
namespace ombrel::data {
class PlayerDB;
class GameMetaDataDB;
class UnitDB;
class ResourcesDB;
struct SessionPersistentData;
}  // namespace ombrel::data
namespace ombrel::shell {
class MainMenuController;
}
namespace ombrel::ui {
class Image;
}

namespace ombrel::social {

backend::BackendManager* Backend();
data::PlayerDB* Player();
data::GameMetaDataDB* Meta();
data::UnitDB* Units();
data::ResourcesDB* Resources();
// Shows `icon` with the small league shield of `arena` when `league` holds and the arena has one;
// hides it otherwise.
void ShowLeagueIcon(ui::Image& icon, bool league, int arena);
data::SessionPersistentData* Session();
const protocol::PlayerInfo* Info();
shell::MainMenuController* Hub();

std::string Text(std::string_view term);
void PlaySound(protocol::E_UISound sound);
void Toast(shell::E_Messages kind, std::vector<std::string> parameters = {});
void SendAnalytics(std::string_view event, const std::map<std::string, std::string>& properties = {});
void BlockNavigation(bool block);

// An active deck that can battle: eight cards in its places (empty places hold "").
bool ActiveDeckComplete();

// The match launcher's friendly battles. The launcher fills these when it starts; a screen calls
// them and hears of the room through `FriendlyRoomCreated`. `create`'s `fromSquad` is true for a
// challenge to the whole squad, whose room anyone of the squad may join.
struct FriendlyLaunch {
    std::function<void(const std::string& friendId, const std::string& friendNick, bool fromSquad)> create;
    std::function<void(const std::string& roomName)> join;
    std::function<void()> reset;
};
FriendlyLaunch& Friendly();
// The launcher's word that the room of a challenge exists: the friends screen invites the friend,
// the squad screen posts the challenge to the squad chat.
void FriendlyRoomCreated(bool fromSquad, const std::string& friendId, protocol::E_GameMode gameMode,
                         const std::string& roomName);

// The launcher's reset: drops the room, the search and the friend data, and frees the menus.
void ResetLaunchState();

}  // namespace ombrel::social
