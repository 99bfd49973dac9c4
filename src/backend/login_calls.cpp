// Login, the version check, the start-up downloads and the later fetches of the player's state.
#include "backend/backend_manager.h"

#include "core/clock.h"
#include "core/log.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"

#include <optional>
#include <utility>

namespace ombrel::backend {

// The reply is handled in two stages: the handler reads the fields and may throw, and the function
// it returns changes the login state. If Admit refuses, this returns without calling onDone
// itself.
void BackendManager::DeviceAuth(std::string deviceId, ReplyCallback<bool> onDone) {
    if (!Admit("DeviceAuth")) return;
    Dispatch(
        "DeviceAuth", platform::DeviceLogin{std::move(deviceId)}, true,
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            std::string userId = data.Get("userId").String();
            auto ticket = data.Find("roomTicket");
            std::string roomTicket = ticket && ticket->IsString() ? ticket->String() : std::string();
            return [this, onDone, userId = std::move(userId), roomTicket = std::move(roomTicket)] {
                // The ticket is overwritten even when the reply held none, so a device login never
                // keeps the ticket of an earlier one.
                roomTicket_ = roomTicket;
                // Runs before onDone so that the caller finds the new id already in place.
                LoggedIn(userId);
                onDone(true);
            };
        },
        [onDone] { onDone(false); });
}

// Both login roads end here, which keeps the backend, the player store, the shell and analytics on
// the same id. The shell and analytics listeners are optional.
void BackendManager::LoggedIn(const std::string& userId) {
    userID_ = userId;
    log::Info("Logged in as " + userID_);
    stores_.player.playerID = userID_;
    if (listeners_.shell) listeners_.shell->SetPlayerId(userID_);
    if (listeners_.analytics) listeners_.analytics->SetCustomId(userID_);
}

void BackendManager::AndroidAuth(const platform::services::GamesAccount& account, ReplyCallback<bool> onDone,
                                 std::string deviceId) {
    if (!Admit("AndroidAuth")) return;
    // The display name and the code stay out of the log; the code is the only thing the server needs.
    Dispatch(
        "AndroidAuth", platform::GamesServiceLogin{account.serverAuthCode, std::move(deviceId)}, true,
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            // Support mail and analytics must name the account this login now belongs to.
            std::string userId = data.Get("userId").String();
            // A login brings its room ticket; linking an account keeps the one the login had.
            auto ticket = data.Find("roomTicket");
            // Optional rather than plain text, to keep "no ticket in the reply" apart from a
            // ticket that is empty. Without one, roomTicket_ stays as it was, unlike in
            // DeviceAuth.
            std::optional<std::string> roomTicket;
            if (ticket && ticket->IsString()) roomTicket = ticket->String();
            return [this, onDone, userId = std::move(userId), roomTicket = std::move(roomTicket)] {
                if (roomTicket) roomTicket_ = *roomTicket;
                LoggedIn(userId);
                onDone(true);
            };
        },
        [onDone] { onDone(false); });
}

void BackendManager::InGameAndroidLogin(platform::services::GamesSignIn& signIn,
                                        ReplyCallback<> onSignInFailed) {
    // Kept as a plain pointer for AfterGamesSignIn, so the sign-in object must live until that
    // step has run. The failure callback waits beside it.
    signIn_ = &signIn;
    onSignInFailed_ = std::move(onSignInFailed);
    signIn.Authenticate(Tie(lifetime_, [this](bool success, const std::string& error) {
        // The answer is stored with a due time instead of being acted on here: the start of the
        // current frame plus kGamesSignInSettle.
        signInAnswer_ = GamesSignInAnswer{frameStart_ + kGamesSignInSettle, success, error};
    }));
}

void BackendManager::AfterGamesSignIn(bool success, const std::string& error) {
    // The order matters: Account() is asked once signIn_ is known to be set. A sign-in that
    // succeeds but names no account counts as a failure.
    if (!success || !signIn_ || !signIn_->Account()) {
        // The setting stays on: the next start tries the service again.
        SendEmailError("InGameAndroidLogin", success ? "the service named no account" : error, false);
        // The callback is moved out and the member cleared before the call. It may start another
        // sign-in, which stores a new callback, and clearing afterwards would wipe that one.
        const ReplyCallback<> failed = std::move(onSignInFailed_);
        onSignInFailed_ = {};
        failed();
        return;
    }
    // The result is not looked at, so the restart follows a refused login as well as an accepted
    // one.
    AndroidAuth(*signIn_->Account(), [this](bool) {
        if (listeners_.shell) listeners_.shell->RestartGame();
    });
}

void BackendManager::GetServerVersion(ReplyCallback<ServerVersion> onReceived) {
    Request(
        "GetServerVersion", protocol::EventRequest("GET_SERVER_VERSION"),
        [onReceived](const io::JsonIn& data) -> std::function<void()> {
            // The key appears twice in the reply: the outer "MinClientVersion" is an object, and
            // the inner one is the version text inside it.
            const io::JsonIn object = data.Get("MinClientVersion");
            ServerVersion version;
            version.minClientVersion = object.Get("MinClientVersion").String();
            version.maintenance = object.Get("Manteinance").Bool();
            version.maintenanceHours = object.Get("ManteinanceDurationHours").Int32();
            version.liveClientVersion = object.Get("LiveClientVersion").String();
            // The callback has no success flag. A failed request delivers a default-constructed
            // ServerVersion instead, so the caller has to recognise that value.
            return [onReceived, version] { onReceived(version); };
        },
        [onReceived] { onReceived(ServerVersion{}); });
    // Sent straight after the request is issued, without waiting for the version reply.
    Tell("APP_BACKEND_LOAD", {});
}

// This and the fetchers below differ in the two names they pass to FetchDocument. The document
// names follow no single pattern ("Game_Meta_Data", "Units_Data", but "PlayerInfoData"), so one
// cannot be derived from the method's name.
void BackendManager::GetGameMetaData(ReplyCallback<Document> onReceived) {
    FetchDocument("GetGameMetaData", "Game_Meta_Data", std::move(onReceived));
}
void BackendManager::GetChestsRatesData(ReplyCallback<Document> onReceived) {
    FetchDocument("GetChestsRatesData", "ChestsRatesData", std::move(onReceived));
}
void BackendManager::GetGameUnits(ReplyCallback<Document> onReceived) {
    FetchDocument("GetGameUnits", "Units_Data", std::move(onReceived));
}
void BackendManager::GetEventsDynamicData(ReplyCallback<Document> onReceived) {
    FetchDocument("GetEventsDynamicData", "EventsDynamicData", std::move(onReceived));
}
void BackendManager::GetPlayerInfo(ReplyCallback<Document> onReceived) {
    FetchDocument("GetPlayerInfo", "PlayerInfoData", std::move(onReceived));
}
void BackendManager::GetPlayerChests(ReplyCallback<Document> onReceived) {
    FetchDocument("GetPlayerChests", "PlayerChestsData", std::move(onReceived));
}
void BackendManager::GetPlayerFriends(ReplyCallback<Document> onReceived) {
    FetchDocument("GetPlayerFriends", "PlayerFriendsData", std::move(onReceived));
}
void BackendManager::GetPlayerUnits(ReplyCallback<Document> onReceived) {
    FetchDocument("GetPlayerUnits", "PlayerUnitsData", std::move(onReceived));
}
void BackendManager::GetPlayerShop(ReplyCallback<Document> onReceived) {
    FetchDocument("GetPlayerShop", "PlayerShopData", std::move(onReceived));
}
void BackendManager::GetPlayerMissions(ReplyCallback<Document> onReceived) {
    FetchDocument("GetPlayerMissions", "PlayerMissionsData", std::move(onReceived));
}

// Delivers the server's time, or 0 when the request fails, so callers must treat 0 as no answer.
void BackendManager::GetServerTimestamp(ReplyCallback<std::int64_t> onReceived) {
    // Taken before the request leaves, so that it and the time read on arrival bracket the trip.
    // Sent at 1000 and received at 1200 means a round trip of 200 ms.
    const std::int64_t sent = Clock::Current().UtcMilliseconds();
    Request(
        "GetServerTimestamp", protocol::EventRequest("GetServerTime"),
        [this, onReceived, sent](const io::JsonIn& data) -> std::function<void()> {
            const std::int64_t time = data.Get("ServerTime").Int64();
            return [this, onReceived, sent, time] {
                // The session learns the time before the caller is told, so code run from
                // onReceived can already use it.
                stores_.session.LearnServerTime(time, sent, Clock::Current().UtcMilliseconds());
                onReceived(time);
            };
        },
        [onReceived] { onReceived(0); });
}

namespace {

// A fetch whose document replaces one record of the store before the caller hears of it.
template <class Parse>
auto ParsedFetch(std::string_view replyKey, Parse parse, ReplyCallback<bool, Document> onDone) {
    // The key is captured as a string_view, not as a copy, so its text must outlive the reply.
    // Both callers pass string literals, which do.
    return [replyKey, parse, onDone](const io::JsonIn& data) -> std::function<void()> {
        const io::JsonIn object = data.Get(replyKey);
        parse(object);  // reads into a fresh record; throws before the store changes
        io::JsonDocument document;
        // The caller gets the JSON text of the reply's object, not the parsed record, which is
        // already in the store by then.
        document.Out().SetRawText(object.Text());
        return [onDone, document = std::move(document)] { onDone(true, document); };
    };
}

}  // namespace

void BackendManager::UpdatePlayerShop(ReplyCallback<bool, Document> onDone) {
    Request("UpdatePlayerShop", protocol::EventRequest("GET_PLAYER_SHOP_CONFIG"),
            ParsedFetch(
                "PlayerShopData",
                [this](const io::JsonIn& shop) { stores_.player.ParsePlayerShopData(shop); }, onDone),
            [onDone] { onDone(false, std::nullopt); });
}

// The event sent is "GetPlayerMissions", although the call is named UpdatePlayerMissions in
// Request. The two names are separate and need not match.
void BackendManager::UpdatePlayerMissions(ReplyCallback<bool, Document> onDone) {
    Request("UpdatePlayerMissions", protocol::EventRequest("GetPlayerMissions"),
            ParsedFetch(
                "PlayerMissionsData",
                [this](const io::JsonIn& missions) { stores_.player.ParsePlayerMissions(missions); }, onDone),
            [onDone] { onDone(false, std::nullopt); });
}

// The check covers both directions: while IS_WRITING is set, neither leaving nor coming back is
// reported.
void BackendManager::PlayerEnterExitGame(bool isExit) {
    if (stores_.session.IS_WRITING) return;  // typing in the squad chat is no leaving
    Presence("PlayerEnterExitGame", isExit);
}

}  // namespace ombrel::backend
