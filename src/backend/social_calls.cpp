// Friends and friend requests, invitations to friendly battles, other players' profiles, the
// leaderboards and the news screen's last-seen mark.
#include "backend/backend_manager.h"
#include "backend/record_access.h"
#include "backend/record_reply.h"

#include "core/log.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace ombrel::backend {
namespace {

// The online flag of a friend arrives as text. "True" and "TRUE" count as true; other text, such
// as "1" or an empty string, counts as false.
bool TextIsTrue(const std::string& text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "true";
}

}  // namespace

// The two public leaderboard calls differ in their operation and event names alone. Separate
// operation names also give them separate throttle times, so asking for one board does not hold
// back the other.
void BackendManager::GetPlayersLeaderboard(bool isGlobal,
                                           ReplyCallback<bool, protocol::GetLeaderboardOutputData> onDone) {
    Leaderboard("GetPlayersLeaderboard", "GET_PLAYER_LEADERBOARD", isGlobal, std::move(onDone));
}

void BackendManager::GetPlayersHordeLeaderboard(
    bool isGlobal, ReplyCallback<bool, protocol::GetLeaderboardOutputData> onDone) {
    Leaderboard("GetPlayersHordeLeaderboard", "GET_PLAYER_HORDE_LEADERBOARD", isGlobal, std::move(onDone));
}

// Serves both leaderboards. The board goes to the callback and the step for the store is empty, so
// nothing is kept between two openings of the screen by this method.
void BackendManager::Leaderboard(std::string_view operation, std::string_view event, bool isGlobal,
                                 ReplyCallback<bool, protocol::GetLeaderboardOutputData> onDone) {
    protocol::EventRequest request{std::string(event)};
    // The scope travels as the words "True" or "False", not as a JSON boolean or a number.
    request.Set("IS_GLOBAL", isGlobal ? "True" : "False");
    Request(operation, std::move(request),
            RecordReply<protocol::GetLeaderboardOutputData>(
                "GetLeaderboardOutputData", [](const auto&) {}, onDone),
            EmptyRecordFailure(onDone));
}

// Another player's profile is passed to the callback and leaves the store alone. The name given to
// RecordReply is that of the reply, which differs from the name of the C++ type.
void BackendManager::GetOtherPlayerProfile(std::string playerID,
                                           ReplyCallback<bool, protocol::OtherPlayerProfileData> onDone) {
    protocol::EventRequest request("GET_PLAYER_PROFILE");
    request.Set("PLAYER_ID", std::move(playerID));
    Request("GetOtherPlayerProfile", std::move(request),
            RecordReply<protocol::OtherPlayerProfileData>(
                "OtherPlayerProfileOutputData", [](const auto&) {}, onDone),
            EmptyRecordFailure(onDone));
}

// The new request is not added to the friends held in the store here; the step for the store is
// empty, and the caller gets just the server's record.
void BackendManager::SendFriendRequest(std::string friendMorvikTag,
                                       ReplyCallback<bool, protocol::FriendRequestOutputData> onDone) {
    protocol::EventRequest request("SEND_FRIEND_REQUEST");
    request.Set("FRIEND_MORVIK_TAG", std::move(friendMorvikTag));
    Request("SendFriendRequest", std::move(request),
            RecordReply<protocol::FriendRequestOutputData>(
                "FriendRequestOutputData", [](const auto&) {}, onDone),
            EmptyRecordFailure(onDone));
}

// Sends 1 to accept or 0 to refuse, then applies the same answer to the local list once the reply
// is in. The requester's id is copied into the request and not moved, because the reply step needs
// it again to find the entry.
void BackendManager::SendFrienRequestAnswer(
    std::int32_t requestAccepted, std::string requesterID,
    ReplyCallback<bool, protocol::AnswerFriendRequestOutputData> onDone) {
    protocol::EventRequest request("ANSWER_FRIEND_REQUEST");
    request.Set("ACCEPTED", requestAccepted).Set("REQUESTER_ID", requesterID);
    Request("SendFrienRequestAnswer", std::move(request),
            RecordReply<protocol::AnswerFriendRequestOutputData>(
                "AnswerFriendRequestOutputData",
                [this, requestAccepted, requesterID](const auto& reply) {
                    // A refusal drops the requester from the local list and leaves the step here,
                    // so the fields of the reply are not read.
                    if (requestAccepted == 0) return stores_.player.RemoveFriendLocally(requesterID);
                    // The value has been sent by this point. For 2, say, the step logs an error
                    // and leaves the friends as they were.
                    if (requestAccepted != 1) return log::Error("RequestAccepted parameter should be 0 or 1");
                    // Pending requests and accepted friends share PlayerFriendsReq, so accepting
                    // rewrites the entry in place instead of moving it to another list.
                    auto& friends = Require(stores_.player.playerFriends, "the player's friends");
                    for (auto& entry : friends.PlayerFriendsReq) {
                        // The loop does not stop at the first match: duplicates of the same id
                        // would all be updated, and with no match the list stays unchanged.
                        if (entry.FriendID != requesterID) continue;
                        entry.IsOnline = TextIsTrue(reply.FriendIsOnline);
                        entry.LastConnectionDate = reply.FriendLastConnection;
                        entry.FriendRanking = reply.FriendRanking;
                        // The status is held twice, as an enum and as text. Both must change
                        // together, or readers of one would disagree with readers of the other.
                        entry.StatusEnum = protocol::E_FriendRequestStatus::ACCEPTED;
                        entry.Status = "ACCEPTED";
                    }
                },
                onDone),
            EmptyRecordFailure(onDone));
}

void BackendManager::RemoveFriend(std::string friendID,
                                  ReplyCallback<bool, protocol::FriendDeleteOutputData> onDone) {
    protocol::EventRequest request("REMOVE_FRIEND");
    request.Set("FRIEND_ID", std::move(friendID));
    Request("RemoveFriend", std::move(request),
            RecordReply<protocol::FriendDeleteOutputData>(
                "FriendDeleteOutputData",
                [this](const auto& reply) { stores_.player.RemoveFriendLocally(reply.FriendID); }, onDone),
            EmptyRecordFailure(onDone));
}

// The friend's id is sent under the key PLAYER_ID, unlike in RemoveFriend, which uses FRIEND_ID.
// The fetched record goes to the callback and does not refresh the matching entry in the store.
void BackendManager::GetFriendInfo(std::string friendID, ReplyCallback<bool, protocol::FriendInfo> onDone) {
    protocol::EventRequest request("GET_FRIEND_INFO");
    request.Set("PLAYER_ID", std::move(friendID));
    Request("GetFriendInfo", std::move(request),
            RecordReply<protocol::FriendInfo>(
                "PlayerFriendInfoOutputData", [](const auto&) {}, onDone),
            EmptyRecordFailure(onDone));
}

// The reply replaces the whole local list and is not merged into it, so entries missing from the
// reply disappear, and so do local edits that the server does not send back.
void BackendManager::GetMyFriendsInfo(ReplyCallback<bool, protocol::PlayerFriendsInfo> onDone) {
    Request("GetMyFriendsInfo", protocol::EventRequest("GET_MYFRIENDS_INFO"),
            RecordReply<protocol::PlayerFriendsInfo>(
                "PlayerFriendInfoOutputData",
                [this](const auto& reply) {
                    Require(stores_.player.playerFriends, "the player's friends").PlayerFriendsReq =
                        reply.FriendsInfo;
                },
                onDone),
            EmptyRecordFailure(onDone));
}

// One operation carries every kind of friendly battle message, told apart by COMM_TYPE. On success
// onDone is called for an invitation alone, but the failure step calls it with false for any kind,
// so a caller must not wait for an answer to the other kinds.
void BackendManager::FriendlyMatchMessage(std::string friendID, std::string gameMode, std::string matchID,
                                          protocol::E_FriendlyBattleCommunication commType,
                                          ReplyCallback<bool> onDone) {
    protocol::EventRequest request("FRIENDLY_MATCH_MESSAGE");
    request.Set("FRIEND_ID", std::move(friendID))
        .Set("MATCH_ID", std::move(matchID))
        .Set("GAME_MODE", std::move(gameMode));
    request.Set("COMM_TYPE", std::string(EnumName(commType))).Set("SIM_VERSION", stores_.session.SimVersion);
    const bool invite = commType == protocol::E_FriendlyBattleCommunication::RECEIVE_INVITE;
    Request(
        "FriendlyMatchMessage", std::move(request),
        [invite, onDone](const io::JsonIn& data) -> std::function<void()> {
            // Only an invitation is answered: whether it reached the friend at all.
            if (!invite) return [] {};
            const io::JsonIn reply = data.Get("FriendMatchInviteOutputData");
            // FriendInvited decides the result, while Entero is looked up with Find because it may
            // be absent and is used for the debug log alone.
            const bool invited = reply.Get("FriendInvited").Bool();
            if (auto entero = reply.Find("Entero"))
                log::Debug("Friendly invitation answer " + entero->Text());
            // A delivered call whose invitation missed the friend gives false, the same as a
            // failed call; the callback cannot tell the two apart.
            return [onDone, invited] { onDone(invited); };
        },
        [onDone] { onDone(false); });
}

// The mark stored is the id that was sent, captured by the step, as that step receives no reply to
// read it from.
void BackendManager::UpdateLastSeenGameComm(std::int32_t commID, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("UPDATE_LAST_GAMECOMM");
    request.Set("COMM_ID", commID);
    Flag("UpdateLastSeenGameComm", std::move(request), std::move(onDone), [this, commID] {
        Require(stores_.player.playerInfo, "the player's info").LastProcessedGameComm = commID;
    });
}

}  // namespace ombrel::backend
