#include "backend/request_family.h"

#include <stdexcept>
#include <string>

namespace ombrel::backend {
namespace {

constexpr bool kThrottled = true;
constexpr bool kFree = false;
constexpr bool kCritical = true;
constexpr bool kQuiet = false;

constexpr RequestFamily kFamilies[] = {
    // Login and start-up downloads.
    {"DeviceAuth", "", kFree, kQuiet},
    {"GetServerVersion", "GET_SERVER_VERSION", kFree, kCritical},
    {"GetGameMetaData", "GetGameMetaData", kFree, kCritical},
    {"GetChestsRatesData", "GetChestsRatesData", kFree, kCritical},
    {"GetGameUnits", "GetUnitsMetaData", kFree, kCritical},
    {"GetEventsDynamicData", "GetEventsDynamicData", kFree, kCritical},
    {"GetServerTimestamp", "GetServerTime", kFree, kQuiet},
    {"PlayerEnterExitGame", "PLAYER_ENTER_EXIT_GAME", kFree, kQuiet},
    // Later fetches of parts of the player's state.
    {"GetPlayerInfo", "GetPlayerInfo", kFree, kQuiet},
    {"GetPlayerChests", "GetPlayerChests", kFree, kQuiet},
    {"GetPlayerFriends", "GetPlayerFriends", kFree, kQuiet},
    {"GetPlayerUnits", "GetPlayerUnits", kFree, kQuiet},
    {"UpdatePlayerShop", "GET_PLAYER_SHOP_CONFIG", kFree, kQuiet},
    {"UpdatePlayerMissions", "GetPlayerMissions", kFree, kQuiet},
    // Battles.
    {"PlayerEnterExitBattle", "PLAYER_ENTER_EXIT_BATTLE", kFree, kQuiet},
    {"SetPlayerBattle", "SET_PLAYER_BATTLE", kThrottled, kQuiet},
    {"SetMatchResultGetRewards", "PLAYER_BATTLE_ENDED", kThrottled, kQuiet},
    {"SetTutorialMatchResultGetRewards", "PLAYER_BATTLE_ENDED", kThrottled, kQuiet},
    {"SetHordeMatchResultGetRewards", "PLAYER_HORDEBATTLE_ENDED", kThrottled, kQuiet},
    {"GetPlayerBattleHistory", "GET_PLAYER_BATTLES", kThrottled, kQuiet},
    {"UploadReplayWithCheck", "CHECK_REPLAY_UPLOAD", kThrottled, kQuiet},
    {"UpdateBattleUploadID", "SET_MATCHREPLAY_UPLOADID", kThrottled, kQuiet},
    // Replay files: throttled, but neither numbered nor timed by the overlay.
    {"UploadReplay", "", kThrottled, kQuiet},
    {"DownloadReplay", "", kThrottled, kQuiet},
    // Decks and tutorial progress are saved as they change, never held back.
    {"UpdatePlayerTutorialProgress", "UPDATE_TUTORIAL_PROGRESS", kFree, kQuiet},
    {"UpdatePlayerUnitTutorialProgress", "UPDATE_UNIT_TUTORIAL", kFree, kQuiet},
    {"UpdatePlayerDeckUnits", "UPDATE_DECK_UNITS", kFree, kQuiet},
    {"SwapPlayerDeckUnits", "SWAP_DECK_UNITS", kFree, kQuiet},
    {"UpdatePlayerDeckTurrets", "UPDATE_DECK_TURRETS", kFree, kQuiet},
    {"UpdatePlayerActiveDeck", "UPDATE_ACTIVE_DECK", kFree, kQuiet},
    // Units and chests.
    {"UpdateUnitLevel", "UPDATE_UNIT_LEVEL", kThrottled, kQuiet},
    {"UpdateUnitNovelty", "UPDATE_UNIT_NOVELTY", kThrottled, kQuiet},
    {"SetChestActive", "SET_CHEST_ACTIVE", kThrottled, kQuiet},
    {"GetChestOpenRewards", "GET_CHEST_OPEN_REWARDS", kThrottled, kQuiet},
    {"DeleteSlotChest", "DELETE_SLOT_CHEST", kThrottled, kQuiet},
    {"RemoveVictoryLimit", "RESET_VICTORY_CHEST", kThrottled, kQuiet},
    // Shop. A core pack is already paid in the store when it is claimed here: holding back a
    // second claim would lose a purchase, so it is never throttled.
    {"GetGoldShopReward", "GET_SHOP_GOLD_REWARD", kThrottled, kQuiet},
    {"GetCoresShopReward", "PURCHASE_CORES", kFree, kQuiet},
};

}  // namespace

std::span<const RequestFamily> RequestFamilies() { return kFamilies; }

const RequestFamily& FindRequestFamily(std::string_view operation) {
    for (const auto& family : kFamilies) {
        if (family.operation == operation) return family;
    }
    throw std::logic_error("no request family is named " + std::string(operation));
}

}  // namespace ombrel::backend
