/*
 * Holds the event catalogue as compile-time tables and checks typed requests against it. An event
 * key leads by binary search to its schema, whose span covers one of the small attribute arrays or
 * nothing. TypedEventRequest looks the schema up once, in its constructor, then passes each named
 * attribute through Expect before the wrapped EventRequest stores it. A separate table maps events
 * to reply keys. The tables are constants with static storage, so the spans, pointers and views
 * handed out stay valid for the whole run.
 */
#include "protocol/event_schema.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ombrel::protocol {
namespace {

constexpr AttributeKind N = AttributeKind::Number;
constexpr AttributeKind T = AttributeKind::Text;

using A = EventAttributeDef;

// These arrays need static storage because the schemas hold only spans over them. Events with the
// same attributes share one array, so an edit to kUnitId changes both UPDATE_UNIT_LEVEL and
// UPDATE_UNIT_NOVELTY.
constexpr A kAnswerFriendRequest[] = {{"ACCEPTED", N}, {"REQUESTER_ID", T}};
constexpr A kMatchId[] = {{"MATCH_ID", T}};
constexpr A kExchangeCurrency[] = {{"SOFT_CURRENCY_NEEDED", N}};
constexpr A kFriendlyMatchMessage[] = {{"MATCH_ID", T}, {"FRIEND_ID", T}, {"GAME_MODE", T}, {"COMM_TYPE", T}};
// FORCE_WITH_CURRENCY is a text, so the integer 1 throws for it while "1" is accepted.
constexpr A kChestOpenRewards[] = {
    {"CHEST_SLOT", N}, {"CHEST_FAMILY", T}, {"FORCE_WITH_CURRENCY", T}, {"CHEST_TYPE", T}};
constexpr A kDynamicOfferReward[] = {{"OFFER_ID", T}, {"OFFER_STORE_ID", T}};
constexpr A kRewardNumber[] = {{"REWARD_NUMBER", N}};
// Names are compared exactly: an event using this array takes PlayerID and refuses PLAYER_ID, the
// name in kPlayerId.
constexpr A kPlayerIdCamel[] = {{"PlayerID", T}};
constexpr A kMissionId[] = {{"MISSION_ID", T}};
constexpr A kPlayerId[] = {{"PLAYER_ID", T}};
constexpr A kGoldReward[] = {{"GOLD_REWARD", T}};
// A bool matches no Set overload, so the caller converts flags by kind: IS_TUTORIAL takes an
// integer such as 1, IM_HOST a text such as "true".
constexpr A kBattleEnded[] = {{"LOCAL_VICTORY_POINTS", N},
                              {"RIVAL_VICTORY_POINTS", N},
                              {"IS_TUTORIAL", N},
                              {"MATCH_ID", T},
                              {"RIVAL_RANKING", N},
                              {"IM_HOST", T},
                              {"GAME_MODE", T}};
constexpr A kIsExit[] = {{"IS_EXIT", T}};
constexpr A kRankingCountry[] = {{"RANKING", N}, {"COUNTRY", T}};
constexpr A kRanking[] = {{"RANKING", N}};
// The name goes on the wire exactly as spelled here; a typed request that spells it any other way
// throws.
constexpr A kCoresAmount[] = {{"CORES_AMMOUNT", N}};
constexpr A kSlotNumber[] = {{"SLOT_NUMBER", N}};
constexpr A kFriendId[] = {{"FRIEND_ID", T}};
constexpr A kFriendTag[] = {{"FRIEND_MORVIK_TAG", T}};
constexpr A kChestSlot[] = {{"CHEST_SLOT", N}};
constexpr A kCreatorId[] = {{"CREATOR_ID", T}};
constexpr A kReplayUpload[] = {{"MATCH_ID", T}, {"UPLOAD_ID", T}, {"SIM_VERSION", T}};
constexpr A kPlayerBattle[] = {{"MATCH_ID", T}, {"GAME_MODE", T}, {"DECK_ID", N}};
constexpr A kNickName[] = {{"NICK_NAME", T}};
constexpr A kDeckNumber[] = {{"DECK_NUMBER", N}};
constexpr A kPlayerJoined[] = {{"IS_PLAYER", N}, {"MATCH_ID", T}, {"GAME_MODE", T}};
constexpr A kDeckTurrets[] = {{"DECK_NUMBER", N}, {"TURRET_POSITION", N}, {"UNIT_ID", T}};
constexpr A kDeckUnits[] = {{"DECK_NUMBER", N}, {"UNIT_ID", T}, {"UNIT_POSITION", N}};
constexpr A kMissionProgress[] = {{"MISSION_ID", T}, {"PROGRESS_AMOUNT", N}};
constexpr A kTutorial[] = {{"TUTORIAL", N}};
constexpr A kUnitId[] = {{"UNIT_ID", T}};
constexpr A kTutorialStep[] = {{"TUTORIAL_STEP", N}};

// FindEventSchema searches this by halves, so the entries must stay sorted by character code; one
// out of place may not be found. Capitals come before the underscore and the underscore before
// small letters: GET_TOP_BATTLES precedes GetChestsRatesData because E (69) is less than e (101).
// An empty {} means the event takes no attributes, so setting one by name throws.
constexpr std::array kSchemas = {
    EventSchema{"ANSWER_FRIEND_REQUEST", kAnswerFriendRequest},
    EventSchema{"CHECK_REPLAY_UPLOAD", kMatchId},
    EventSchema{"EXCHANGE_CURRENCY", kExchangeCurrency},
    EventSchema{"FORCE_NEW_MISSION", {}},
    EventSchema{"FRIENDLY_MATCH_MESSAGE", kFriendlyMatchMessage},
    EventSchema{"GET_CHEST_OPEN_REWARDS", kChestOpenRewards},
    EventSchema{"GET_DYNAMIC_OFFER_REWARD", kDynamicOfferReward},
    EventSchema{"GET_EVENT_REWARD", kRewardNumber},
    EventSchema{"GET_FRIEND_INFO", kPlayerIdCamel},
    EventSchema{"GET_MISSION_CHEST", {}},
    EventSchema{"GET_MISSION_REWARD", kMissionId},
    EventSchema{"GET_MYFRIENDS_INFO", {}},
    EventSchema{"GET_PLAYER_BATTLEDECK", kPlayerIdCamel},
    EventSchema{"GET_PLAYER_BATTLES", {}},
    EventSchema{"GET_PLAYER_BATTLES_TOURNA", kPlayerId},
    EventSchema{"GET_PLAYER_PROFILE", kPlayerId},
    EventSchema{"GET_PLAYER_SHOP_CONFIG", {}},
    EventSchema{"GET_SERVER_VERSION", {}},
    EventSchema{"GET_SHOP_GOLD_REWARD", kGoldReward},
    EventSchema{"GET_TOP_BATTLES", {}},
    EventSchema{"GetChestsRatesData", {}},
    EventSchema{"GetEventsDynamicData", {}},
    EventSchema{"GetGameMetaData", {}},
    EventSchema{"GetPlayerChests", {}},
    EventSchema{"GetPlayerEvents", {}},
    EventSchema{"GetPlayerFriends", {}},
    EventSchema{"GetPlayerInfo", {}},
    EventSchema{"GetPlayerMissions", {}},
    EventSchema{"GetPlayerShop", {}},
    EventSchema{"GetPlayerUnits", {}},
    EventSchema{"GetServerTime", {}},
    EventSchema{"GetUnitsMetaData", {}},
    EventSchema{"PLAYER_BATTLE_ENDED", kBattleEnded},
    EventSchema{"PLAYER_ENTER_EXIT_BATTLE", kIsExit},
    EventSchema{"PLAYER_ENTER_EXIT_GAME", kIsExit},
    EventSchema{"POST_HIGHSCORE_LEADERBOARD_COUNTRY", kRankingCountry},
    EventSchema{"POST_HIGHSCORE_LEADERBOARD_GLOBAL", kRanking},
    EventSchema{"POST_LEADERBOARD_RANKING", kRanking},
    EventSchema{"PURCHASE_CORES", kCoresAmount},
    EventSchema{"PURCHASE_DAILY_OFFER", kSlotNumber},
    EventSchema{"REFRESH_PLAYER_MISSION", kMissionId},
    EventSchema{"REMOVE_FRIEND", kFriendId},
    EventSchema{"REMOVE_OFFERS_NOVELTY", {}},
    EventSchema{"RESET_EVENT_LOSES", {}},
    EventSchema{"SEND_FRIEND_REQUEST", kFriendTag},
    EventSchema{"SET_CHEST_ACTIVE", kChestSlot},
    EventSchema{"SET_CREATOR_ID", kCreatorId},
    EventSchema{"SET_MATCHREPLAY_UPLOADID", kReplayUpload},
    EventSchema{"SET_PLAYER_BATTLE", kPlayerBattle},
    EventSchema{"SET_USER_NICKNAME", kNickName},
    EventSchema{"TEST_GS_DAILY", {}},
    EventSchema{"UNLINK_CREATOR", {}},
    EventSchema{"UPDATE_ACTIVE_DECK", kDeckNumber},
    EventSchema{"UPDATE_BATTLE_PLAYER_JOINED", kPlayerJoined},
    EventSchema{"UPDATE_DECK_TURRETS", kDeckTurrets},
    EventSchema{"UPDATE_DECK_UNITS", kDeckUnits},
    EventSchema{"UPDATE_LAST_SEEN_EVENT", {}},
    EventSchema{"UPDATE_MISSION_PROGRESS", kMissionProgress},
    EventSchema{"UPDATE_TUTORIAL_PROGRESS", kTutorial},
    EventSchema{"UPDATE_UNIT_LEVEL", kUnitId},
    EventSchema{"UPDATE_UNIT_NOVELTY", kUnitId},
    EventSchema{"UPDATE_UNIT_TUTORIAL", kTutorialStep},
};

// A typed request for one of these throws in its constructor, so they need a plain EventRequest,
// which checks neither names nor kinds. A key that gains an entry in kSchemas has to leave this
// list. The order here is free.
constexpr std::string_view kUncatalogued[] = {
    "GET_BATTLE_DATA",
    "GET_HORDE_BOT",
    "PLAYER_HORDEBATTLE_ENDED",
    "DELETE_SLOT_CHEST",
    "EQUIP_SPECIAL_UNIT",
    "PURCHASE_SPECIAL_UNIT",
    "RESET_VICTORY_CHEST",
    "Reduce_Chest_Time",
    "SWAP_DECK_UNITS",
    "USE_SPECIAL_UNIT",
    "ACTIVATE_SEASON_PASS",
    "GET_HORDE_REWARD",
    "GET_SEASON_REWARD",
    "REMOVE_EVENT_DEFEAT",
    "UNLOCK_SEASON_STEP",
    "APPLY_TO_SQUAD",
    "CREATE_SQUAD",
    "DELETE_SQUAD",
    "DONATE_UNIT",
    "EDIT_PLAYER_SQUADRANK",
    "GET_MY_SQUAD_DATA",
    "GET_PLAYER_HORDE_LEADERBOARD",
    "GET_PLAYER_LEADERBOARD",
    "GET_SQUAD_INFO",
    "JOIN_SQUAD",
    "KICK_SQUAD_PLAYER",
    "LEAVE_SQUAD",
    "LIST_SQUADS",
    "LIST_TOP_SQUADS",
    "PROCESS_PENDING_INVITE",
    "REQUEST_UNIT",
    "RESET_REQUEST_TIMER",
    "SEND_TEAM_MESSAGE",
    "UPDATE_LAST_GAMECOMM",
    "UPDATE_SQUAD_INFO",
};

struct ReplyKey {
    std::string_view event;
    std::string_view reply;
};

// Searched from the top, so the order is free, but a second row for the same event would never be
// reached. Events here need no schema: GET_HORDE_BOT has a reply key but is uncatalogued. The
// mapping does not run backwards, since events may share a reply key, as JOIN_SQUAD and
// LEAVE_SQUAD do.
constexpr ReplyKey kReplyKeys[] = {
    {"PLAYER_BATTLE_ENDED", "BattleResultData"},
    {"PLAYER_HORDEBATTLE_ENDED", "BattleHordeResultData"},
    {"UPDATE_BATTLE_PLAYER_JOINED", "PlayerJoinedOutputData"},
    {"GET_HORDE_BOT", "PlayerJoinedOutputData"},
    {"GET_PLAYER_BATTLEDECK", "PlayerDeckOutputData"},
    {"GET_PLAYER_BATTLES", "PlayerBattlesOutputData"},
    {"GET_PLAYER_BATTLES_TOURNA", "PlayerBattlesOutputData"},
    {"GET_TOP_BATTLES", "OmbrelTVOutputData"},
    {"GET_BATTLE_DATA", "GetBattleOutputData"},
    {"GET_CHEST_OPEN_REWARDS", "ChestRewardOutputData"},
    {"UPDATE_UNIT_LEVEL", "UnitUpgradeData"},
    {"GET_SHOP_GOLD_REWARD", "GoldPurchaseOutputData"},
    {"PURCHASE_CORES", "CoresPurchaseOutputData"},
    {"EXCHANGE_CURRENCY", "ExchangeCurrencyOutputData"},
    {"PURCHASE_DAILY_OFFER", "DailyOfferPurchaseOutputData"},
    {"GET_DYNAMIC_OFFER_REWARD", "DynamicOfferPurchaseOutputData"},
    {"REFRESH_PLAYER_MISSION", "RefreshMissionOutputData"},
    {"FORCE_NEW_MISSION", "ForceMissionOutputData"},
    {"GET_MISSION_REWARD", "MissionRewardOutputData"},
    {"GET_EVENT_REWARD", "EventRewardOutputData"},
    {"GET_SEASON_REWARD", "EventRewardOutputData"},
    {"GET_HORDE_REWARD", "HordeRewardOutputData"},
    {"GET_MISSION_CHEST", "GetMissionChestOutputData"},
    {"SET_CREATOR_ID", "CreatorLinkOutputData"},
    {"SEND_FRIEND_REQUEST", "FriendRequestOutputData"},
    {"ANSWER_FRIEND_REQUEST", "AnswerFriendRequestOutputData"},
    {"REMOVE_FRIEND", "FriendDeleteOutputData"},
    {"GET_FRIEND_INFO", "PlayerFriendInfoOutputData"},
    {"GET_MYFRIENDS_INFO", "PlayerFriendInfoOutputData"},
    {"GET_PLAYER_PROFILE", "OtherPlayerProfileOutputData"},
    {"GET_PLAYER_LEADERBOARD", "GetLeaderboardOutputData"},
    {"GET_PLAYER_HORDE_LEADERBOARD", "GetLeaderboardOutputData"},
    {"CREATE_SQUAD", "CreateSquadOutput"},
    {"DELETE_SQUAD", "CreatorSquadOutputData"},
    {"JOIN_SQUAD", "CreatorSquadOutputData"},
    {"LEAVE_SQUAD", "CreatorSquadOutputData"},
    {"GET_MY_SQUAD_DATA", "CreatorSquadOutputData"},
    {"PROCESS_PENDING_INVITE", "CreatorSquadOutputData"},
    {"GET_SQUAD_INFO", "SquadInfoOutputData"},
    {"LIST_SQUADS", "GetSquadsOutputData"},
    {"LIST_TOP_SQUADS", "GetSquadsOutputData"},
    {"REQUEST_UNIT", "RequestUnitOutputData"},
    {"DONATE_UNIT", "UnitDonatedOutputData"},
};

}  // namespace

std::span<const EventSchema> EventSchemas() {
    return kSchemas;
}

const EventSchema* FindEventSchema(std::string_view key) {
    auto it = std::lower_bound(kSchemas.begin(), kSchemas.end(), key,
                               [](const EventSchema& schema, std::string_view k) { return schema.key < k; });
    // An absent key lands on its successor, hence the equality test: GET_BATTLE_DATA stops at
    // GET_CHEST_OPEN_REWARDS and gives null. A key greater than the last entry gives end(), which
    // must be ruled out before it is dereferenced.
    return it != kSchemas.end() && it->key == key ? &*it : nullptr;
}

std::span<const std::string_view> UncataloguedEventKeys() {
    return kUncatalogued;
}

// Gives nothing both for an event without a record and for an unknown key, so it cannot serve to
// test whether an event exists.
std::optional<std::string_view> ReplyKeyOf(std::string_view eventKey) {
    for (const auto& entry : kReplyKeys)
        if (entry.event == eventKey) return entry.reply;
    return std::nullopt;
}

// The lookup runs among the initialisers and its result is tested in the body. Once construction
// succeeds schema_ is never null, and Expect relies on that. The caller's key need not outlive the
// call, as request_ gets its own copy and schema_ points into the table.
TypedEventRequest::TypedEventRequest(std::string_view key, EventVariant variant)
    : schema_(FindEventSchema(key)), variant_(variant), request_(std::string(key)) {
    if (!schema_) throw std::invalid_argument("no event \"" + std::string(key) + "\" in the catalogue");
}

// Returns the table's entry if name and kind both fit, otherwise throws. The message for a wrong
// kind names the kind the catalogue wants: a number for PlayerID in GET_FRIEND_INFO reports
// "PlayerID of GET_FRIEND_INFO is a text".
const EventAttributeDef& TypedEventRequest::Expect(std::string_view attribute, AttributeKind kind) const {
    for (const auto& def : schema_->attributes) {
        if (def.name != attribute) continue;
        if (def.kind != kind)
            throw std::invalid_argument(std::string(attribute) + " of " + std::string(schema_->key) +
                                        " is a " + (def.kind == AttributeKind::Number ? "number" : "text"));
        return def;
    }
    throw std::invalid_argument(std::string(schema_->key) + " has no attribute " + std::string(attribute));
}

// The public integer template of Set ends here after converting to 64 bits. Expect throws before
// anything is stored, so a refused attribute leaves the request as it was.
TypedEventRequest& TypedEventRequest::SetNumber(std::string_view attribute, std::int64_t value) {
    request_.Set(Expect(attribute, AttributeKind::Number).name, value);
    return *this;
}

// Only what is set gets checked; an attribute left out is not reported and is simply missing from
// the JSON.
TypedEventRequest& TypedEventRequest::Set(std::string_view attribute, std::string value) {
    request_.Set(Expect(attribute, AttributeKind::Text).name, std::move(value));
    return *this;
}

// challengeInstanceId stands in no schema, so it has its own setter: passing that name to Set
// would throw for every event. The variant, fixed at construction, decides instead.
TypedEventRequest& TypedEventRequest::SetChallengeInstanceId(std::string id) {
    if (variant_ != EventVariant::Challenge)
        throw std::invalid_argument("a challenge instance belongs only to a challenge event");
    request_.SetChallengeInstanceId(std::move(id));
    return *this;
}

}  // namespace ombrel::protocol
