#include "backend/request_family.h"

#include <stdexcept>
#include <string>

namespace ombrel::backend {
namespace {

constexpr bool kThrottled = true;
constexpr bool kFree = false;
constexpr bool kCritical = true;
constexpr bool kQuiet = false;
constexpr bool kLogged = true;

constexpr RequestFamily kFamilies[] = {
    // Login and start-up downloads.
    {"DeviceAuth", "", kFree, kQuiet},
    {"AndroidAuth", "", kFree, kQuiet},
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
    {"GetPlayerShop", "GET_PLAYER_SHOP_CONFIG", kFree, kQuiet},
    {"GetPlayerMissions", "GetPlayerMissions", kFree, kQuiet},
    {"UpdatePlayerShop", "GET_PLAYER_SHOP_CONFIG", kFree, kQuiet},
    {"UpdatePlayerMissions", "GetPlayerMissions", kFree, kQuiet},
    // Battles.
    {"PlayerEnterExitBattle", "PLAYER_ENTER_EXIT_BATTLE", kFree, kQuiet},
    {"SetPlayerBattle", "SET_PLAYER_BATTLE", kThrottled, kQuiet},
    // The rival of a search that found nobody and the horde's rival. The launcher asks once per
    // launch, seconds apart, so holding back a repeat within 0.4 s only drops a double press.
    {"UpdateBattlePlayerJoined", "UPDATE_BATTLE_PLAYER_JOINED", kThrottled, kQuiet},
    {"UpdateBattlePlayerJoinedNoSubmode", "UPDATE_BATTLE_PLAYER_JOINED", kThrottled, kQuiet},
    {"GetHordeBot", "GET_HORDE_BOT", kThrottled, kQuiet},
    {"SetMatchResultGetRewards", "PLAYER_BATTLE_ENDED", kThrottled, kQuiet},
    {"SetTutorialMatchResultGetRewards", "PLAYER_BATTLE_ENDED", kThrottled, kQuiet, kLogged},
    {"SetHordeMatchResultGetRewards", "PLAYER_HORDEBATTLE_ENDED", kThrottled, kQuiet},
    {"GetPlayerBattleHistory", "GET_PLAYER_BATTLES", kThrottled, kQuiet, kLogged},
    {"GetOtherPlayerFriendlyBattles", "GET_PLAYER_BATTLES_TOURNA", kThrottled, kQuiet, kLogged},
    {"GetTopBattlesHistory", "GET_TOP_BATTLES", kThrottled, kQuiet, kLogged},
    {"GetMatchInfo", "GET_BATTLE_DATA", kThrottled, kQuiet},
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
    // The video is watched before the request: holding a second one back would waste it.
    {"ReduceChestTimer", "Reduce_Chest_Time", kFree, kQuiet},
    {"RemoveVictoryLimit", "RESET_VICTORY_CHEST", kThrottled, kQuiet},
    // Shop. A core pack is already paid in the store when it is claimed here: holding back a
    // second claim would lose a purchase, so it is never throttled.
    {"GetGoldShopReward", "GET_SHOP_GOLD_REWARD", kThrottled, kQuiet},
    {"GetCoresShopReward", "PURCHASE_CORES", kFree, kQuiet},
    {"GetExchangeCurrency", "EXCHANGE_CURRENCY", kThrottled, kQuiet, kLogged},
    {"GetDailyOfferReward", "PURCHASE_DAILY_OFFER", kThrottled, kQuiet, kLogged},
    {"RemoveOffersNovelty", "REMOVE_OFFERS_NOVELTY", kFree, kQuiet},
    // A special offer is paid in the store before it is claimed, like a core pack.
    {"GetDynamicOfferRewards", "GET_DYNAMIC_OFFER_REWARD", kFree, kQuiet, kLogged},
    // Missions and reward tracks: claims are never held back.
    {"RefreshMission", "REFRESH_PLAYER_MISSION", kFree, kQuiet},
    {"ForceNewMission", "FORCE_NEW_MISSION", kFree, kQuiet},
    {"UpdateMissionProgress", "UPDATE_MISSION_PROGRESS", kFree, kQuiet},
    {"GetMissionReward", "GET_MISSION_REWARD", kFree, kQuiet},
    {"GetMissionChest", "GET_MISSION_CHEST", kFree, kQuiet},
    {"GetEventReward", "GET_EVENT_REWARD", kFree, kQuiet},
    {"GetHordeReward", "GET_HORDE_REWARD", kFree, kQuiet},
    {"GetSeasonReward", "GET_SEASON_REWARD", kFree, kQuiet},
    {"PurchaseSpecialUnit", "PURCHASE_SPECIAL_UNIT", kThrottled, kQuiet},
    {"EquipSpecialUnit", "EQUIP_SPECIAL_UNIT", kThrottled, kQuiet},
    {"UseSpecialUnit", "USE_SPECIAL_UNIT", kThrottled, kQuiet},
    {"UpdatePlayerLastSeenEvent", "UPDATE_LAST_SEEN_EVENT", kThrottled, kQuiet},
    {"ResetPlayerEventLoses", "RESET_EVENT_LOSES", kThrottled, kQuiet},
    {"RemoveEventDefeat", "REMOVE_EVENT_DEFEAT", kThrottled, kQuiet},
    {"ActivateSeasonPass", "ACTIVATE_SEASON_PASS", kThrottled, kQuiet},
    {"UnlockSeasonStep", "UNLOCK_SEASON_STEP", kThrottled, kQuiet},
    {"SetUserNickName", "SET_USER_NICKNAME", kThrottled, kQuiet},
    {"LinkCreatorCode", "SET_CREATOR_ID", kFree, kQuiet},
    {"UnlinkCreatorCode", "UNLINK_CREATOR", kFree, kQuiet},
    // Friends, profiles and leaderboards.
    {"GetPlayersLeaderboard", "GET_PLAYER_LEADERBOARD", kThrottled, kQuiet},
    {"GetPlayersHordeLeaderboard", "GET_PLAYER_HORDE_LEADERBOARD", kThrottled, kQuiet},
    {"GetOtherPlayerProfile", "GET_PLAYER_PROFILE", kThrottled, kQuiet},
    {"SendFriendRequest", "SEND_FRIEND_REQUEST", kThrottled, kQuiet},
    {"SendFrienRequestAnswer", "ANSWER_FRIEND_REQUEST", kThrottled, kQuiet},
    {"RemoveFriend", "REMOVE_FRIEND", kThrottled, kQuiet},
    {"GetFriendInfo", "GET_FRIEND_INFO", kThrottled, kQuiet},
    {"GetMyFriendsInfo", "GET_MYFRIENDS_INFO", kThrottled, kQuiet},
    {"FriendlyMatchMessage", "FRIENDLY_MATCH_MESSAGE", kThrottled, kQuiet},
    {"UpdateLastSeenGameComm", "UPDATE_LAST_GAMECOMM", kThrottled, kQuiet},
    // Squads.
    {"CreateSquadRequest", "CREATE_SQUAD", kThrottled, kQuiet},
    {"DeleteSquadRequest", "DELETE_SQUAD", kThrottled, kQuiet},
    {"JoinSquadRequest", "JOIN_SQUAD", kThrottled, kQuiet},
    {"ApplyToSquadRequest", "APPLY_TO_SQUAD", kThrottled, kQuiet},
    {"SendSquadMEssage", "SEND_TEAM_MESSAGE", kThrottled, kQuiet},
    {"LeaveSquadRequest", "LEAVE_SQUAD", kThrottled, kQuiet},
    {"ListSquadsRequest", "LIST_SQUADS", kThrottled, kQuiet},
    {"ListTopSquadsRequest", "LIST_TOP_SQUADS", kThrottled, kQuiet},
    {"KickSquadsRequest", "KICK_SQUAD_PLAYER", kThrottled, kQuiet},
    {"GetSquadInfo", "GET_SQUAD_INFO", kThrottled, kQuiet},
    {"GetMySquadData", "GET_MY_SQUAD_DATA", kThrottled, kQuiet},
    {"UpdateSquadInfo", "UPDATE_SQUAD_INFO", kThrottled, kQuiet},
    {"ProcessPendingInvite", "PROCESS_PENDING_INVITE", kThrottled, kQuiet},
    {"RequestUnit", "REQUEST_UNIT", kThrottled, kQuiet},
    {"DonateUnit", "DONATE_UNIT", kThrottled, kQuiet},
    {"ResetRequestTimer", "RESET_REQUEST_TIMER", kThrottled, kQuiet},
    {"EditPlayerRankRequest", "EDIT_PLAYER_SQUADRANK", kThrottled, kQuiet},
};

}  // namespace

const RequestFamily& FindRequestFamily(std::string_view operation) {
    for (const auto& family : kFamilies) {
        if (family.operation == operation) return family;
    }
    throw std::logic_error("no request family is named " + std::string(operation));
}

}  // namespace ombrel::backend
