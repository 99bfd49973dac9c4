#pragma once
// The game's one client of its server. Every operation runs the same road: a context with the
// caller's callback, the throttle for operations that may not repeat within 0.4 s, a running
// request id timed by the no-connection overlay, one event request, and a reply that either takes
// the error road (report, failure callback, store untouched) or is read into its record, checked,
// applied to the store whole, told to analytics and handed to the caller. The overlay is cleared
// last in every case, so no reply leaves it up. A dropped line fails the calls it carried, while
// calls made until it is back wait for it with the overlay blinking (platform/backend_connection.h).
//
// Callbacks belong to their owners (reply_callback.h): an answer that arrives after its screen
// closed still updates the store, but skips the dead callback. Destroying the client drops every
// callback uncalled.

#include "backend/backend_listeners.h"
#include "backend/reply_callback.h"
#include "backend/request_throttle.h"
#include "core/callback_list.h"
#include "core/io/json_value.h"
#include "core/lifetime.h"
#include "platform/backend_connection.h"
#include "platform/http_client.h"
#include "platform/services/games_sign_in.h"
#include "protocol/battle_replies.h"
#include "protocol/card_replies.h"
#include "protocol/shared_enums.h"
#include "protocol/shop_replies.h"
#include "protocol/social_replies.h"
#include "protocol/squad_records.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::data {
class PlayerDB;
class GameMetaDataDB;
class UnitDB;
struct SessionPersistentData;
}  // namespace ombrel::data

namespace ombrel::backend {

struct BackendStores {
    data::PlayerDB& player;
    data::GameMetaDataDB& meta;
    data::UnitDB& units;
    data::SessionPersistentData& session;
};

struct ServerVersion {
    std::string minClientVersion = "0.0.0";
    bool maintenance = false;
    std::int32_t maintenanceHours = 0;
    std::string liveClientVersion = "0";
};

// Pushed script messages, once the player's state is in the store.
class PushedMessageListener {
public:
    virtual ~PushedMessageListener() = default;
    virtual void OnNewInstantCommunication(const io::JsonIn& message) = 0;
};

using Document = std::optional<io::JsonDocument>;

// A squad's name, text, privacy, entry bar and badge, as the squad screen sets them.
struct SquadLooks {
    std::string name;
    std::string description;
    protocol::E_SquadPrivacyType privacy = protocol::E_SquadPrivacyType::PUBLIC;
    std::int32_t minimumTrophies = 0;
    std::int32_t frame = 0;
    std::int32_t icon = 0;
    std::int32_t background = 0;
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
};

class BackendManager final : public platform::BackendPushListener {
public:
    static constexpr double kInitWaitingSeconds = 8.0;
    // Replays are small; anything larger is damaged or hostile.
    static constexpr std::size_t kMaxReplayBytes = 4 * 1024 * 1024;
    static constexpr std::size_t kMaxInflatedReplayBytes = 32 * 1024 * 1024;

    BackendManager(platform::BackendConnection& connection, platform::HttpClient& http, BackendStores stores,
                   BackendListeners listeners = {});
    ~BackendManager() override;
    BackendManager(const BackendManager&) = delete;
    BackendManager& operator=(const BackendManager&) = delete;

    void SetPushedMessageListener(PushedMessageListener* listener) { pushes_ = listener; }

    // The line to the server dropped and is back, with the login taken up again and the calls
    // made meanwhile on their way: a screen whose call failed with the drop may ask again.
    CallbackList<> onLineResumed;

    // Once per frame, first: takes the frame's start time, delivers what arrived, checks the
    // availability wait.
    void Update();

    // Error report: a log line, and for critical failures the pop-up that cannot be closed.
    void SendEmailError(std::string_view from, std::string_view error, bool popup);

    // Login and start-up downloads.
    void Init(ReplyCallback<bool> onInitDone);
    void DeviceAuth(std::string deviceId, ReplyCallback<bool> onDone);
    // Links the logged-in player to a signed-in games-service account; given the device id, as at
    // start-up, it is the login itself. Only the one-time server code (and that id) travels; the
    // server answers with the account's user id, which the login then carries.
    void AndroidAuth(const platform::services::GamesAccount& account, ReplyCallback<bool> onDone,
                     std::string deviceId = {});
    // The sign-in the settings screen starts: once the service answers, and a short moment later
    // (the service's own screens close first), a failure is reported and a success linked to the
    // login, after which the game restarts whatever the answer, so the next start uses the account.
    // A screen that tells the player of a failed sign-in hears of it through onSignInFailed.
    static constexpr std::chrono::milliseconds kGamesSignInSettle{800};
    void InGameAndroidLogin(platform::services::GamesSignIn& signIn, ReplyCallback<> onSignInFailed = {});
    void GetServerVersion(ReplyCallback<ServerVersion> onReceived);
    void GetGameMetaData(ReplyCallback<Document> onReceived);
    void GetChestsRatesData(ReplyCallback<Document> onReceived);
    void GetGameUnits(ReplyCallback<Document> onReceived);
    void GetEventsDynamicData(ReplyCallback<Document> onReceived);
    void GetServerTimestamp(ReplyCallback<std::int64_t> onReceived);
    void PlayerEnterExitGame(bool isExit);
    const std::string& UserId() const { return userID_; }
    // What the room service asks of this login, so only a logged-in player meets others there.
    const std::string& RoomTicket() const { return roomTicket_; }

    // Later fetches of parts of the player's state.
    void GetPlayerInfo(ReplyCallback<Document> onReceived);
    void GetPlayerChests(ReplyCallback<Document> onReceived);
    void GetPlayerFriends(ReplyCallback<Document> onReceived);
    void GetPlayerUnits(ReplyCallback<Document> onReceived);
    // The raw shop and missions documents, without touching the store.
    void GetPlayerShop(ReplyCallback<Document> onReceived);
    void GetPlayerMissions(ReplyCallback<Document> onReceived);
    void UpdatePlayerShop(ReplyCallback<bool, Document> onDone);
    void UpdatePlayerMissions(ReplyCallback<bool, Document> onDone);

    // Battles.
    void PlayerEnterExitBattle(bool isExit);
    // The rival that takes the other seat: the room's creator for a player who joined (isPlayer
    // 1), a bot for the creator of a room nobody joined (0). The answer is false and none on
    // any failure.
    using RivalReply = ReplyCallback<bool, std::optional<protocol::PlayerJoinedData>>;
    void UpdateBattlePlayerJoined(std::int32_t isPlayer, std::string matchID, std::string gameMode,
                                  RivalReply onDone);
    void GetHordeBot(std::string gameMode, std::string gameSubMode, RivalReply onDone);
    void SetPlayerBattle(std::string matchID, std::string gameMode, std::string gameSubMode,
                         std::int32_t deckId, ReplyCallback<bool> onDone);
    void SetMatchResultGetRewards(std::string gameMode, std::int32_t localVictoryPoints,
                                  std::int32_t rivalVictoryPoints, std::string matchID,
                                  std::int32_t rivalRanking, std::int32_t simID,
                                  ReplyCallback<std::optional<protocol::BattleResultOutputData>> onDone);
    // Called back without a record on failure too, so the result screen always comes.
    void SetTutorialMatchResultGetRewards(
        std::int32_t localVictoryPoints, std::int32_t rivalVictoryPoints, std::string matchID,
        ReplyCallback<std::optional<protocol::BattleResultOutputData>> onDone);
    void SetHordeMatchResultGetRewards(
        std::int32_t localVictoryPoints, std::int32_t rivalVictoryPoints,
        ReplyCallback<std::optional<protocol::BattleHordeResultOutputData>> onDone);
    void GetPlayerBattleHistory(ReplyCallback<bool, std::optional<protocol::PlayerBattlesOutputData>> onDone);
    void UpdateBattleUploadID(std::string matchID, std::string uploadID, ReplyCallback<bool> onDone);
    // Another player's friendly battles, the replay TV's best battles of every arena, one battle.
    void GetOtherPlayerFriendlyBattles(
        std::string playerID, ReplyCallback<bool, std::optional<protocol::PlayerBattlesOutputData>> onDone);
    void GetTopBattlesHistory(ReplyCallback<bool, std::optional<protocol::OmbrelTVOutputData>> onDone);
    void GetMatchInfo(std::string matchID,
                      ReplyCallback<bool, std::optional<protocol::GetBattleOutputData>> onDone);

    // Replay files: the bytes are the compressed replay.
    void UploadReplayWithCheck(std::vector<std::uint8_t> replay, std::string matchID);
    // The same check asked only once `after` has passed; it is the backend client's, so it is
    // still asked when the battle that wrote the replay has long been left.
    void UploadReplayWithCheck(std::vector<std::uint8_t> replay, std::string matchID,
                               std::chrono::nanoseconds after);
    void UploadReplay(std::vector<std::uint8_t> replay, std::string matchID);
    void DownloadReplay(std::string uploadID, ReplyCallback<bool, std::optional<std::string>> onDone);

    // Decks and tutorial progress: saved as they change; a failure leaves the store as it was.
    void UpdatePlayerTutorialProgress(std::int32_t tutorialStepCompleted);
    void UpdatePlayerUnitTutorialProgress(std::int32_t tutorialStepCompleted);
    void UpdatePlayerDeckUnits(std::string newUnitID, std::int32_t deckNumber, std::int32_t unitPosition);
    void SwapPlayerDeckUnits(std::int32_t deckNumber, std::string firstUnit, std::int32_t firstUnitPos,
                             std::string secondUnit, std::int32_t secondUnitPos);
    void UpdatePlayerDeckTurrets(std::string newUnitID, std::int32_t deckNumber, std::int32_t turretPosition);
    void UpdatePlayerActiveDeck(std::int32_t deckNumber);

    // Units and chests.
    void UpdateUnitLevel(std::string unitID, ReplyCallback<bool, protocol::UnitUpgrdeOutputData> onDone);
    void UpdateUnitNovelty(std::string unitID, ReplyCallback<bool> onDone);
    void SetChestActive(std::int32_t chestSlot, ReplyCallback<bool> onDone);
    void GetChestOpenRewards(protocol::E_ChestFamily family, protocol::E_ChestType type,
                             std::int32_t chestSlot, bool forceWithCurrency,
                             ReplyCallback<bool, protocol::ChestRewardOutputData> onDone);
    void DeleteSlotChest(std::int32_t slotIndex, ReplyCallback<bool> onDone);
    // A watched video moves an unlocking chest's start back; the slot keeps the server's new time.
    void ReduceChestTimer(std::int32_t chestSlotNumber, ReplyCallback<bool> onDone);
    void RemoveVictoryLimit(ReplyCallback<bool> onDone);

    // Shop.
    void GetGoldShopReward(protocol::E_GoldReward reward,
                           ReplyCallback<bool, protocol::GoldPurchaseOutputData> onDone);
    // Called back on failure too (false, an empty record): the purchase stays pending in the store.
    void GetCoresShopReward(std::int32_t coresPurchased,
                            ReplyCallback<bool, protocol::CoresPurchaseOutputData> onDone);
    // A refused exchange is not called back: the shop is told how many cores the gold would cost.
    void GetExchangeCurrency(std::int32_t goldNeeded,
                             ReplyCallback<bool, protocol::ExchangeCurrencyOutputData> onDone);
    void GetDailyOfferReward(std::int32_t dailyOfferSlot,
                             ReplyCallback<bool, protocol::DailyOfferPurchaseOutputData> onDone);
    void RemoveOffersNovelty(ReplyCallback<bool> onDone);
    void GetDynamicOfferRewards(std::string offerID, std::string storeOfferID,
                                ReplyCallback<bool, protocol::DynamicOfferPurchaseOutputData> onDone);

    // Missions and reward tracks. A record call that fails hears (false, an empty record).
    void RefreshMission(std::string missionID,
                        ReplyCallback<bool, protocol::RefreshMissionOutputData> onDone);
    void ForceNewMission(ReplyCallback<bool, protocol::ForceMissionOutputData> onDone);
    void UpdateMissionProgress(std::string missionID, std::int32_t progressAmount,
                               ReplyCallback<bool> onDone);
    void GetMissionReward(std::string missionID,
                          ReplyCallback<bool, protocol::MissionRewardOutputData> onDone);
    void GetMissionChest(std::string missionID,
                         ReplyCallback<bool, protocol::GetMissionChestOutputData> onDone);
    void GetEventReward(std::int32_t rewardIndex,
                        ReplyCallback<bool, protocol::EventRewardOutputData> onDone);
    void GetHordeReward(std::int32_t rewardIndex,
                        ReplyCallback<bool, protocol::EventRewardOutputData> onDone);
    void GetSeasonReward(std::int32_t rewardIndex, std::int32_t isPassReward,
                         ReplyCallback<bool, protocol::EventRewardOutputData> onDone);
    void UpdatePlayerLastSeenEvent(ReplyCallback<bool> onDone);
    // Horde special units: a copy bought (or a video counted) answers with the whole horde record;
    // equipping answers (true, true) and writes the unit into its slot.
    void PurchaseSpecialUnit(std::string specialUnitID, ReplyCallback<bool> onDone);
    void EquipSpecialUnit(std::string specialUnitID, std::int32_t slot, ReplyCallback<bool, bool> onDone);
    // A special unit sent into a horde battle uses up one copy; the answer is the whole horde record.
    void UseSpecialUnit(std::int32_t slot, ReplyCallback<bool> onDone);
    // These three replies carry no balance: the price the client knows comes off its own copy.
    void ResetPlayerEventLoses(ReplyCallback<bool> onDone);
    void RemoveEventDefeat(ReplyCallback<bool> onDone);
    void ActivateSeasonPass(ReplyCallback<bool> onDone);
    void UnlockSeasonStep(ReplyCallback<bool> onDone);

    // The player's name and creator link. The nickname call hears (changed, taken) on success only.
    void SetUserNickName(std::string nickName, ReplyCallback<bool, bool> onDone);
    void LinkCreatorCode(std::string creatorCode,
                         ReplyCallback<bool, protocol::CreatorLinkOutputData> onDone);
    void UnlinkCreatorCode(ReplyCallback<bool> onDone);

    // Friends, profiles and leaderboards.
    void GetPlayersLeaderboard(bool isGlobal, ReplyCallback<bool, protocol::GetLeaderboardOutputData> onDone);
    void GetPlayersHordeLeaderboard(bool isGlobal,
                                    ReplyCallback<bool, protocol::GetLeaderboardOutputData> onDone);
    void GetOtherPlayerProfile(std::string playerID,
                               ReplyCallback<bool, protocol::OtherPlayerProfileData> onDone);
    void SendFriendRequest(std::string friendMorvikTag,
                           ReplyCallback<bool, protocol::FriendRequestOutputData> onDone);
    void SendFrienRequestAnswer(std::int32_t requestAccepted, std::string requesterID,
                                ReplyCallback<bool, protocol::AnswerFriendRequestOutputData> onDone);
    void RemoveFriend(std::string friendID, ReplyCallback<bool, protocol::FriendDeleteOutputData> onDone);
    void GetFriendInfo(std::string friendID, ReplyCallback<bool, protocol::FriendInfo> onDone);
    void GetMyFriendsInfo(ReplyCallback<bool, protocol::PlayerFriendsInfo> onDone);
    // Only an invitation is called back on success, with whether it reached the friend.
    void FriendlyMatchMessage(std::string friendID, std::string gameMode, std::string matchID,
                              protocol::E_FriendlyBattleCommunication commType, ReplyCallback<bool> onDone);
    void UpdateLastSeenGameComm(std::int32_t commID, ReplyCallback<bool> onDone);

    // Squads.
    static constexpr std::int32_t kSquadCreationGold = 1000;
    void CreateSquadRequest(SquadLooks looks, ReplyCallback<bool, protocol::CreatorSquadOutputData> onDone);
    void DeleteSquadRequest(std::string squadID,
                            ReplyCallback<bool, protocol::CreatorSquadOutputData> onDone);
    void JoinSquadRequest(std::string squadID, std::string squadTag,
                          ReplyCallback<bool, protocol::CreatorSquadOutputData> onDone);
    void ApplyToSquadRequest(std::string squadID, ReplyCallback<bool> onDone);
    void SendSquadMEssage(std::string message, ReplyCallback<bool> onDone);
    void LeaveSquadRequest(std::string squadID, ReplyCallback<bool, protocol::CreatorSquadOutputData> onDone);
    void ListSquadsRequest(std::string country, std::string name,
                           ReplyCallback<bool, protocol::GetSquadsOutputData> onDone);
    void ListTopSquadsRequest(std::string country, std::string name,
                              ReplyCallback<bool, protocol::GetSquadsOutputData> onDone);
    // Called back with the kicked id whatever the outcome.
    void KickSquadsRequest(std::string kickedPlayerID, ReplyCallback<bool, std::string> onDone);
    void GetSquadInfo(std::string squadID, std::string squadTag,
                      ReplyCallback<bool, protocol::PlayerSquad> onDone);
    void GetMySquadData(ReplyCallback<bool, protocol::PlayerSquad> onDone);
    void UpdateSquadInfo(SquadLooks looks, ReplyCallback<bool> onDone);
    void ProcessPendingInvite(std::string squadID, std::string memberID, std::int32_t isAccept,
                              ReplyCallback<bool> onDone);
    void RequestUnit(std::string unitID, ReplyCallback<bool, protocol::RequestUnitOutputData> onDone);
    void DonateUnit(std::string requesterID, std::int32_t unitAmount,
                    ReplyCallback<bool, protocol::UnitDonatedOutputData> onDone);
    void ResetRequestTimer(std::int32_t coresAmount, ReplyCallback<bool> onDone);
    void EditPlayerRankRequest(std::int32_t isPromotion, std::string playerId, ReplyCallback<bool> onDone);

    // platform::BackendPushListener
    void OnAvailability(bool available) override;
    void OnScriptMessage(const std::string& dataJson) override;
    void OnUploadComplete(const std::string& uploadId, const std::string& matchId) override;
    void OnLoginEnded() override;
    void OnLoginResumed(const std::string& scriptDataJson) override;

    std::int32_t NextRequestId() const { return currentRequestID_; }

private:
    // A good reply is read and applied inside `Accept`, which throws on anything malformed or
    // inconsistent before it changes the store; it returns what to call back with afterwards.
    using Accept = std::function<std::function<void()>(const io::JsonIn& scriptData)>;
    using Fail = std::function<void()>;

    void Request(std::string_view operation, protocol::EventRequest request, Accept accept, Fail fail);
    // The road itself, for events and for the calls that are no event.
    bool Admit(std::string_view operation);
    void Dispatch(std::string_view operation, platform::BackendCall call, bool timed, Accept accept,
                  Fail fail);
    void HandleReply(std::string_view operation, std::optional<std::int32_t> id, platform::BackendReply reply,
                     const Accept& accept, const Fail& fail);
    void FetchDocument(std::string_view operation, std::string_view replyKey,
                       ReplyCallback<Document> onReceived);
    void Save(std::string_view operation, protocol::EventRequest request, std::function<void()> apply);
    // A call answered by nothing but success: `apply` changes the store, then the caller hears true.
    void Flag(std::string_view operation, protocol::EventRequest request, ReplyCallback<bool> onDone,
              std::function<void()> apply);
    enum class TrackKind { Event, Horde, Season };
    void TrackReward(std::string_view operation, std::string_view replyKey, protocol::EventRequest request,
                     TrackKind kind, std::int32_t isPassReward,
                     ReplyCallback<bool, protocol::EventRewardOutputData> onDone);
    void Leaderboard(std::string_view operation, std::string_view event, bool isGlobal,
                     ReplyCallback<bool, protocol::GetLeaderboardOutputData> onDone);
    void SquadReply(std::string_view operation, protocol::EventRequest request,
                    ReplyCallback<bool, protocol::CreatorSquadOutputData> onDone);
    void SquadList(std::string_view operation, protocol::EventRequest request,
                   ReplyCallback<bool, protocol::GetSquadsOutputData> onDone);
    void Presence(std::string_view operation, bool isExit);
    void LoggedIn(const std::string& userId);
    void AfterGamesSignIn(bool success, const std::string& error);
    // Records a stored replay's id; the server's announcement is no repeated tap, so it is never
    // throttled, and two uploads stored within moments both keep their ids.
    void SendUploadId(std::string matchID, std::string uploadID, ReplyCallback<bool> onDone);
    void StartUpload(std::vector<std::uint8_t> replay, std::string matchID, std::string address);
    void StartDownload(std::string address, ReplyCallback<bool, std::optional<std::string>> onDone);
    bool PlayerStateReady() const;
    void Tell(const std::string& event, const AnalyticsListener::Properties& properties);

    platform::BackendConnection& connection_;
    platform::HttpClient& http_;
    BackendStores stores_;
    BackendListeners listeners_;
    PushedMessageListener* pushes_ = nullptr;

    RequestThrottle throttle_;
    std::chrono::nanoseconds frameStart_{0};
    std::int32_t currentRequestID_ = 0;
    std::string userID_;
    std::string roomTicket_;

    ReplyCallback<bool> onBackendAvailableCheck_;
    bool hasAvailableCheck_ = false;
    bool gameLaunched_ = false;
    bool initResponse_ = false;
    std::chrono::nanoseconds initTime_{0};

    // The settings screen's sign-in, waiting out its settling moment.
    struct GamesSignInAnswer {
        std::chrono::nanoseconds due;
        bool success;
        std::string error;
    };
    platform::services::GamesSignIn* signIn_ = nullptr;
    std::optional<GamesSignInAnswer> signInAnswer_;
    struct DelayedReplayCheck {
        std::chrono::nanoseconds due;
        std::vector<std::uint8_t> replay;
        std::string matchID;
    };
    std::vector<DelayedReplayCheck> delayedReplayChecks_;
    ReplyCallback<> onSignInFailed_;

    // The replays whose upload this client started, by match, so that an upload id is recorded
    // against its own match even when another has begun since.
    std::vector<std::string> uploadingMatches_;

    Lifetime lifetime_;
};

}  // namespace ombrel::backend
