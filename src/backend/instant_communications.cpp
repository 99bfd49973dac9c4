/*
 * Turns a pushed message into a change of local state and then a notice to the screens.
 * OnNewInstantCommunication picks the handler by MESSAGE_TYPE and catches the standard exceptions
 * it throws, so one bad message is logged and dropped. The friend and squad handlers mostly edit
 * the player store and then notify. A friendly-battle message works on the session's pending match
 * instead, and an accepted squad application fetches the squad through the backend before the
 * screens hear of it.
 */
#include "backend/instant_communications.h"

#include "backend/record_access.h"
#include "core/clock.h"
#include "core/log.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "data/squad_line_applier.h"

#include <algorithm>

namespace ombrel::backend {
namespace {

// Texts may be absent (kept empty); numbers and flags must be there.
std::string OptionalText(const io::JsonIn& data, std::string_view key) {
    // A missing key and an explicit null both come back as empty text, so callers cannot tell the
    // two apart.
    auto value = data.Find(key);
    return value && !value->IsNull() ? value->String() : std::string();
}

}  // namespace

// `screens` may be null, in which case InMenus() is false and the handlers update the stores
// without notifying. The backend and the screens are not owned here and must outlive this object.
InstantCommunications::InstantCommunications(BackendManager& backend, BackendStores stores,
                                             BackendListeners listeners, SocialListener* screens)
    : backend_(backend), stores_(stores), listeners_(listeners), screens_(screens) {}

void InstantCommunications::OnNewInstantCommunication(const io::JsonIn& data) {
    if (!data.IsObject()) return;
    // A type that is missing or is not text is treated as empty: it is logged as a blank message
    // and dropped before dispatch.
    auto typeValue = data.Find("MESSAGE_TYPE");
    const std::string type = typeValue && typeValue->IsString() ? typeValue->String() : std::string();
    log::Info("NEW MESSAGE: " + type);
    if (type.empty()) return;
    try {
        // A type that matches no branch falls through without an error, leaving just the log line
        // above.
        if (type == "FRIEND_REQUEST")
            FriendRequest(data);
        else if (type == "FRIEND_REQUEST_ACCEPTED")
            FriendRequestAccepted(data);
        else if (type == "REMOVED_FROM_FRIENDS")
            RemovedFromFriends(data);
        else if (type == "FRIEND_STATUS_COMM")
            FriendStatus(data);
        else if (type == "FRIENDLY_MATCH_COMM")
            FriendlyMatch(data);
        else if (type == "SQUAD_ADD_APPLY_COMM")
            SquadApplication(data);
        else if (type == "SQUAD_REMOVE_APPLY_COMM")
            SquadApplicationWithdrawn(data);
        else if (type == "SQUAD_APPLY_ACCEPTED_COMM")
            SquadApplicationAccepted();
        else if (type == "SQUAD_MESSAGE")
            SquadMessage(data);
    } catch (const std::exception& error) {
        // Missing numbers, a record that is not loaded and an unknown COMM_TYPE all end here. The
        // exception goes no further, so the caller can carry on with the next message.
        log::Warning("The pushed " + type + " was ignored: " + error.what());
    }
}

void InstantCommunications::FriendRequest(const io::JsonIn& data) {
    protocol::FriendInfo info;
    info.FriendID = OptionalText(data, "REQUESTER_ID");
    info.FriendNickName = OptionalText(data, "REQUESTER_NICK");
    info.FriendRanking = data.Get("REQUESTER_RANKING").Int32();
    info.FriendMorvikTag = OptionalText(data, "REQUESTER_MORVIKTAG");
    // The record is built by hand rather than read from JSON, so the enum and its text twin must
    // be set together to agree.
    info.StatusEnum = protocol::E_FriendRequestStatus::PENDING;
    info.Status = "PENDING";
    // Throws if the friends are not loaded yet, and then the screens are not told either, so they
    // never show a request the store lacks.
    Require(stores_.player.playerFriends, "the player's friends").PlayerFriendsReq.push_back(info);
    if (InMenus()) screens_->NewFriendAdded(info, 0);
}

void InstantCommunications::FriendRequestAccepted(const io::JsonIn& data) {
    protocol::FriendInfo info;
    info.FriendID = OptionalText(data, "FRIEND_ID");
    info.FriendNickName = OptionalText(data, "FRIEND_NICK");
    info.FriendRanking = data.Get("FRIEND_RANKING").Int32();
    info.FriendMorvikTag = OptionalText(data, "FRIEND_MORVIKTAG");
    // The friend is taken to be online, as no online flag is read from this message.
    info.IsOnline = true;
    info.StatusEnum = protocol::E_FriendRequestStatus::ACCEPTED;
    info.Status = "ACCEPTED";
    // Accepted friends join the same list as pending requests; the status is what tells them
    // apart.
    Require(stores_.player.playerFriends, "the player's friends").PlayerFriendsReq.push_back(info);
    if (InMenus()) screens_->NewFriendAdded(info, 1);
}

void InstantCommunications::RemovedFromFriends(const io::JsonIn& data) {
    const std::string friendId = OptionalText(data, "FRIEND_ID");
    stores_.player.RemoveFriendLocally(friendId);
    if (InMenus()) screens_->RemoveFriend(friendId);
}

void InstantCommunications::FriendStatus(const io::JsonIn& data) {
    const std::string friendId = OptionalText(data, "FRIEND_ID");
    const bool insideMatch = data.Get("INSIDE_MATCH").Bool();
    const std::int32_t ranking = data.Get("FRIEND_RANKING").Int32();
    const bool online = data.Get("IS_ONLINE").Bool();
    const std::string matchId = OptionalText(data, "MATCH_ID");
    // All fields are read before this call, so a missing flag or number throws while the friend's
    // old status is still intact. The current time goes along with the new status.
    stores_.player.UpdateFriendStatus(friendId, matchId, insideMatch, ranking, online,
                                      Clock::Current().UtcMilliseconds());
    if (InMenus()) screens_->UpdateFriendStatus(friendId);
}

void InstantCommunications::FriendlyMatch(const io::JsonIn& data) {
    // Converted first, so an unknown kind throws before the pending match is touched.
    const auto type =
        RequireMember<protocol::E_FriendlyBattleCommunication>(OptionalText(data, "COMM_TYPE"), "COMM_TYPE");
    const std::string friendId = OptionalText(data, "FRIEND_ID");
    const std::string matchId = OptionalText(data, "MATCH_ID");
    auto& pending = stores_.session.MatchPendingData;
    // A refusal withdraws the player's own waiting challenge, whatever the friend's version. The
    // launcher is reset only while nothing is being played, so a running battle is never cut.
    if (type == protocol::E_FriendlyBattleCommunication::REJECT_INVITE && pending.IsMatchPending) {
        pending = {};
        if (InMenus() && listeners_.match) listeners_.match->ResetLaunchState();
    }
    // Stands after the refusal above on purpose of order: a refusal clears the pending match even
    // when versions differ, while other messages from a different version are neither shown nor
    // stored.
    if (OptionalText(data, "SIM_VERSION") != stores_.session.SimVersion) return;
    // In the menus the screens take over and the pending match is not set here. Outside them, just
    // a received or a cancelled invitation has an effect.
    if (InMenus()) {
        screens_->FriendlyBattleMessage(friendId, stores_.session.GAME_MODE, matchId, type);
        return;
    }
    if (type == protocol::E_FriendlyBattleCommunication::RECEIVE_INVITE) {
        // A newer invitation replaces the one waiting. If A invites and then B does, B's is kept,
        // and a later cancellation from A changes nothing because the friend ids differ.
        pending = {true, friendId, matchId};
    } else if (type == protocol::E_FriendlyBattleCommunication::CANCEL_INVITE && pending.IsMatchPending &&
               pending.FriendID == friendId) {
        // The friend withdrew the invitation while this player was away from the menus.
        pending = {};
    }
}

void InstantCommunications::SquadApplication(const io::JsonIn& data) {
    protocol::PlayerInfo applicant;
    applicant.PlayerID = OptionalText(data, "PlayerID");
    applicant.NickName = OptionalText(data, "PlayerName");
    applicant.Ranking = data.Get("Ranking").Int32();
    applicant.CurrentArena = data.Get("Arena").Int32();
    applicant.SeasonPass = data.Get("SeasonPass").Bool();
    applicant.InsideMatch = false;
    applicant.Online = true;
    Require(stores_.player.playerSquad, "the player's squad").SquadPendingMembers.push_back(applicant);
    if (InMenus()) screens_->InstantiateMember(applicant);
}

void InstantCommunications::SquadApplicationWithdrawn(const io::JsonIn& data) {
    const std::string playerId = OptionalText(data, "PlayerID");
    log::Info("Remove player: " + playerId);
    auto& pending = Require(stores_.player.playerSquad, "the player's squad").SquadPendingMembers;
    // Compares by player id and finds the first match. An applicant who is not in the list is no
    // error: the erase is skipped, since erasing at end() is undefined, and the screens are still
    // told.
    auto found = std::ranges::find(pending, playerId, &protocol::PlayerInfo::PlayerID);
    if (found != pending.end()) pending.erase(found);
    if (InMenus()) screens_->RemoveMember(playerId);
}

void InstantCommunications::SquadApplicationAccepted() {
    // The push is followed by a fetch of the squad. InMenus() is asked when the answer arrives,
    // because the player may have left the menus in the meantime. Tie links the callback, which
    // uses `this`, to lifetime_.
    backend_.GetMySquadData(Tie(lifetime_, [this](bool ok, const protocol::PlayerSquad&) {
        if (ok && InMenus()) screens_->SquadApplicationAccepted();
    }));
}

void InstantCommunications::SquadMessage(const io::JsonIn& data) {
    const std::string line = OptionalText(data, "MESSAGE");
    const std::string fromId = OptionalText(data, "SENDER_ID");
    const std::string who = OptionalText(data, "SENDER_NAME");
    log::Info("NEW Team Message received: " + line);
    auto outcome =
        data::ApplySquadLine(stores_.player, line, fromId, who, Clock::Current().UtcMilliseconds());
    // A refused line is reported through the outcome rather than by throwing, so it has to be
    // checked here to keep it off the chat screen.
    if (!outcome.applied) {
        log::Warning("A squad line was not applied: " + outcome.problem);
        return;
    }
    if (InMenus()) screens_->NewTeamMessage(line, fromId, who, outcome);
}

}  // namespace ombrel::backend
