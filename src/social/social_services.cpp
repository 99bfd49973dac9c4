/*
 * Gives the social screens one way to the running game's stores, menus and match launcher. The
 * store getters return null until the game services exist, so callers test the pointer at each use
 * and need not know the start-up order. Friendly battles cross here in both directions: screens
 * call the hooks held in one shared FriendlyLaunch, and the launcher's news of a room goes to the
 * squad or friends screen.
 */
#include "social/social_services.h"

#include "core/log.h"
#include "data/player_db.h"
#include "data/player_part.h"
#include "data/resources_db.h"
#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "match/match_launcher.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "social/friends_gui.h"
#include "social/your_clan_gui.h"

#include <algorithm>

namespace ombrel::social {

backend::BackendManager* Backend() {
    return shell::GameServices::Exists() ? &shell::GameServices::Instance().Backend() : nullptr;
}
data::PlayerDB* Player() {
    return shell::GameServices::Exists() ? &shell::GameServices::Instance().Player() : nullptr;
}
data::GameMetaDataDB* Meta() {
    return shell::GameServices::Exists() ? &shell::GameServices::Instance().Meta() : nullptr;
}
data::UnitDB* Units() {
    return shell::GameServices::Exists() ? &shell::GameServices::Instance().Units() : nullptr;
}
data::ResourcesDB* Resources() {
    return shell::GameServices::Exists() ? &shell::GameServices::Instance().Resources() : nullptr;
}
void ShowLeagueIcon(ui::Image& icon, bool league, int arena) {
    const data::ResourcesDB* resources = Resources();
    // Turns true only after the lookup has returned, so a non-league arena, missing resources or a
    // throwing lookup all end with the icon hidden.
    bool shown = false;
    if (league && resources != nullptr) {
        try {
            icon.sprite = resources->GetArenaIconSimp(arena);
            shown = true;
        } catch (const std::exception&) {
            // An arena the downloaded list does not reach has no league shield to show.
        }
    }
    icon.SetActive(shown);
}

data::SessionPersistentData* Session() {
    return shell::GameServices::Exists() ? &shell::GameServices::Instance().Session() : nullptr;
}

const protocol::PlayerInfo* Info() {
    return data::PlayerPart(Player(), &data::PlayerDB::playerInfo);
}

shell::MainMenuController* Hub() {
    return shell::MainMenuController::Find();
}

std::string Text(std::string_view term) {
    return engine::Localization::Instance().Get(term);
}

void PlaySound(protocol::E_UISound sound) {
    shell::AudioManager::Instance().PlayOneShot(sound, 0.4f);
}

void Toast(shell::E_Messages kind, std::vector<std::string> parameters) {
    shell::MessagingGUI::ShowMessage(kind, std::move(parameters));
}

void SendAnalytics(std::string_view event, const std::map<std::string, std::string>& properties) {
    shell::AnalyticsManager::sendEvent(
        event, shell::AnalyticsManager::Properties(properties.begin(), properties.end()));
}

void BlockNavigation(bool block) {
    if (auto* hub = Hub()) hub->MainMenuScroll().BlockNavigation(block, true);
}

bool ActiveDeckComplete() {
    auto* player = Player();
    if (!player || !player->playerUnits) return false;
    const auto& units = *player->playerUnits;
    // An index outside the deck list counts as incomplete before the vector is touched: with 3
    // decks, 0 to 2 pass, while -1 and 3 do not.
    if (units.ActiveDeckID < 0 || static_cast<std::size_t>(units.ActiveDeckID) >= units.Decks.size())
        return false;
    const auto& deck = units.Decks[static_cast<std::size_t>(units.ActiveDeckID)].DeckUnits;
    // Only filled places count: eight ids and two empty strings pass, seven ids do not.
    return std::ranges::count_if(deck, [](const std::string& id) { return !id.empty(); }) > 7;
}

FriendlyLaunch& Friendly() {
    // Created on first use and shared from then on; its hooks are empty until someone fills them,
    // so test a hook before calling it.
    static FriendlyLaunch launch;
    return launch;
}

void FriendlyRoomCreated(bool fromSquad, const std::string& friendId, protocol::E_GameMode gameMode,
                         const std::string& roomName) {
    // With fromSquad set the friend id goes unused, and if the chosen screen is absent the news is
    // dropped.
    if (fromSquad) {
        if (auto* squad = YourClanGUI::Find()) squad->OnFriendlyBattleRoomCreated(gameMode, roomName);
    } else if (auto* friends = FriendsGUI::Find()) {
        friends->OnFriendlyBattleRoomCreated(friendId, gameMode, roomName);
    }
}

void ResetLaunchState() {
    // The hook replaces the launcher's own reset rather than adding to it. A hook must not call
    // this function, or the two would call each other without end.
    if (Friendly().reset) return Friendly().reset();
    if (auto* launcher = match::MatchLauncher::Find()) launcher->ResetLaunchState();
}

}  // namespace ombrel::social
