// Friends: requests by friend tag, answers, removals, fresh friend details and friendly-battle
// invitations. A player's list holds their friends and the requests they received; every change
// to the other side is written to that player's document in the same transaction and told to
// them by a pushed message once it is committed.

#include "core/io/json_access.h"
#include "core/io/json_mapping.h"
#include "protocol/social_replies.h"
#include "server/game_config.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/reply_wrap.h"
#include "server/other_player.h"
#include "server/request_error.h"
#include "server/storage/player_store.h"

#include <algorithm>

namespace ombrel::server {
namespace {

// Friends and pending requests count together against this limit. It is tested on the receiver's
// list when a request is sent: a list of 199 takes one more, a list of 200 takes none.
constexpr std::size_t kMostFriendEntries = 200;
constexpr std::size_t kLongestId = 96;

// Copies another player's current state into a list entry. Name, ranking and presence are a
// snapshot that ages until RefreshEntry rebuilds it. The status belongs to the list the entry goes
// into, not to the player described, so the caller passes it in.
protocol::FriendInfo EntryFor(const PlayerState& player, const std::string& status) {
    protocol::FriendInfo entry;
    entry.FriendID = player.info.PlayerID;
    entry.FriendNickName = player.info.NickName;
    entry.FriendMorvikTag = player.friends.MorvikTag;
    entry.FriendRanking = player.info.Ranking;
    entry.LastConnectionDate = std::to_string(player.info.LastSeen);
    entry.IsOnline = player.info.Online;
    entry.Status = status;
    entry.SeasonPass = player.info.SeasonPass;
    entry.InsideMatch = player.info.InsideMatch;
    entry.LastMatchID = player.info.LastMatchID;
    return entry;
}

// Gives end() when the id is absent, so callers test before using the result. The iterator dies
// with any later push_back or erase on the same list.
std::vector<protocol::FriendInfo>::iterator Find(std::vector<protocol::FriendInfo>& list,
                                                 const std::string& id) {
    return std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.FriendID == id; });
}

// Only queues the message in the context's outbox, already turned into text; nothing is sent from
// here.
void Push(RequestContext& context, const std::string& userId, nlohmann::json data) {
    context.outbox.push_back({userId, data.dump()});
}

// An unknown tag, an existing entry or a full list is reported through the reply's flags, not by
// throwing, so the client can tell these cases apart from a refused request.
std::string SendFriendRequest(RequestContext& context) {
    std::string tag = context.Text("FRIEND_MORVIK_TAG");
    protocol::FriendRequestOutputData reply;
    // Tags are looked up whole, so a player who never chose a name is found by the default one.
    std::optional<std::string> id;
    // A tag without '#' or longer than 64 characters never reaches the store; id then stays empty
    // and the reply says that no such tag exists.
    if (tag.find('#') != std::string::npos && tag.size() <= 64) id = context.store.FindUserByFriendTag(tag);
    std::optional<OtherPlayer> other;
    if (id) other = LoadOther(context, *id);
    // The player's own document has the last word: a lookup hit whose document carries a different
    // tag is treated as no hit.
    if (other && other->state.friends.MorvikTag != tag) other.reset();
    // The caller's own tag counts as existing even when no other player was loaded for it.
    reply.MorviktagExist = other.has_value() || (id && *id == context.userId);
    if (!other) return WrapRecord("FriendRequestOutputData", reply);
    reply.FriendID = other->row.userId;
    auto& theirs = other->state.friends.PlayerFriendsReq;
    auto& mine = context.player.friends.PlayerFriendsReq;
    // Either side already knowing the other (friends, or a request either way) keeps one entry.
    bool known = Find(theirs, context.userId) != theirs.end() || Find(mine, other->row.userId) != mine.end();
    // Nothing is written or pushed here, yet the reply already carries FriendID and the tag flag.
    if (known || theirs.size() >= kMostFriendEntries) return WrapRecord("FriendRequestOutputData", reply);
    // Only the receiver's list gets an entry; the caller's list stays as it is until the request
    // is accepted.
    theirs.push_back(EntryFor(context.player, "PENDING"));
    other->Save(context);
    reply.RequestSuccessful = true;
    Push(context, other->row.userId,
         {{"MESSAGE_TYPE", "FRIEND_REQUEST"},
          {"REQUESTER_ID", context.userId},
          {"REQUESTER_NICK", context.player.info.NickName},
          {"REQUESTER_RANKING", context.player.info.Ranking},
          {"REQUESTER_MORVIKTAG", context.player.friends.MorvikTag}});
    return WrapRecord("FriendRequestOutputData", reply);
}

// Accepting turns the pending entry into a friend and adds the mirror entry to the requester's
// list; declining just drops the entry.
std::string AnswerFriendRequest(RequestContext& context) {
    auto accepted = context.Number("ACCEPTED", 0, 1);
    std::string requester = context.Text("REQUESTER_ID");
    auto& mine = context.player.friends.PlayerFriendsReq;
    auto entry = Find(mine, requester);
    // An entry already ACCEPTED is refused as well, so answering twice cannot push a second
    // acceptance.
    if (entry == mine.end() || entry->Status != "PENDING") throw Refused("no request from that player");
    auto other = LoadOther(context, requester);
    protocol::AnswerFriendRequestOutputData reply;
    reply.AcceptedFriendID = requester;
    // A requester whose document cannot be loaded is handled like a declined one: the entry goes,
    // and no message is pushed.
    if (accepted == 0 || !other) {
        // The erase invalidates entry, so the reply is built without it.
        mine.erase(entry);
        reply.FriendIsOnline = "False";
        return WrapRecord("AnswerFriendRequestOutputData", reply);
    }
    *entry = EntryFor(other->state, "ACCEPTED");
    auto& theirs = other->state.friends.PlayerFriendsReq;
    // The requester may already hold an entry for the caller; it is then left alone, and their
    // document is not saved again.
    if (Find(theirs, context.userId) == theirs.end()) {
        theirs.push_back(EntryFor(context.player, "ACCEPTED"));
        other->Save(context);
    }
    // These values come from the entry just rebuilt from the requester's document, not from the
    // snapshot taken when the request was sent.
    reply.FriendRanking = entry->FriendRanking;
    reply.FriendLastConnection = entry->LastConnectionDate;
    reply.FriendIsOnline = entry->IsOnline ? "True" : "False";
    Push(context, requester,
         {{"MESSAGE_TYPE", "FRIEND_REQUEST_ACCEPTED"},
          {"FRIEND_ID", context.userId},
          {"FRIEND_NICK", context.player.info.NickName},
          {"FRIEND_RANKING", context.player.info.Ranking},
          {"FRIEND_MORVIKTAG", context.player.friends.MorvikTag}});
    return WrapRecord("AnswerFriendRequestOutputData", reply);
}

// The status is not checked, so this also drops a request still pending.
std::string RemoveFriend(RequestContext& context) {
    std::string id = context.Text("FRIEND_ID");
    auto& mine = context.player.friends.PlayerFriendsReq;
    auto entry = Find(mine, id);
    if (entry == mine.end()) throw Refused("that player is not a friend");
    // The caller's side goes first, so the removal holds even when the other player cannot be
    // loaded.
    mine.erase(entry);
    if (auto other = LoadOther(context, id)) {
        auto& theirs = other->state.friends.PlayerFriendsReq;
        // The other player is written and told only if they held an entry for the caller. The
        // sender of a pending request may hold none, and then hears nothing.
        if (auto back = Find(theirs, context.userId); back != theirs.end()) {
            theirs.erase(back);
            other->Save(context);
            Push(context, id, {{"MESSAGE_TYPE", "REMOVED_FROM_FRIENDS"}, {"FRIEND_ID", context.userId}});
        }
    }
    return WrapRecord("FriendDeleteOutputData", protocol::FriendDeleteOutputData{id});
}

// The entries refreshed from the friends' own documents: ranking, presence, match.
void RefreshEntry(RequestContext& context, protocol::FriendInfo& entry) {
    // The status is carried over because the friend's document does not know it. If the load
    // fails, the old snapshot stays.
    if (auto other = LoadOther(context, entry.FriendID)) entry = EntryFor(other->state, entry.Status);
}

std::string FriendInfo(RequestContext& context) {
    std::string id = context.Text("PLAYER_ID");
    auto& mine = context.player.friends.PlayerFriendsReq;
    auto entry = Find(mine, id);
    if (entry == mine.end()) throw Refused("that player is not a friend");
    // The entry is a reference into the player's list, so the refresh changes the caller's state
    // as well as the reply.
    RefreshEntry(context, *entry);
    return WrapRecord("PlayerFriendInfoOutputData", *entry);
}

std::string MyFriendsInfo(RequestContext& context) {
    // Each entry costs one load of another player, so the work grows with the length of the list.
    for (auto& entry : context.player.friends.PlayerFriendsReq)
        RefreshEntry(context, entry);
    return WrapRecord("PlayerFriendInfoOutputData",
                      protocol::PlayerFriendsInfo{context.player.friends.PlayerFriendsReq});
}

// Refreshes like MyFriendsInfo, but returns the whole friends record, the player's own tag
// included, under another record name.
std::string PlayerFriends(RequestContext& context) {
    for (auto& entry : context.player.friends.PlayerFriendsReq)
        RefreshEntry(context, entry);
    return WrapRecord("PlayerFriendsData", context.player.friends);
}

std::string FriendlyMatchMessage(RequestContext& context) {
    std::string id = context.Text("FRIEND_ID");
    std::string matchId = context.Text("MATCH_ID");
    std::string mode = context.Text("GAME_MODE");
    auto type = context.Member<protocol::E_FriendlyBattleCommunication>("COMM_TYPE");
    // The version is optional; a request without it passes on an empty text.
    std::string version = context.request.Text("SIM_VERSION").value_or("");
    // Checked before anything is queued, since these texts are copied into the friend's message. A
    // match id of 96 characters passes, one of 97 is refused.
    if (matchId.size() > kLongestId || mode.size() > 32 || version.size() > 32)
        throw BadRequest("an attribute is too long");
    auto& mine = context.player.friends.PlayerFriendsReq;
    auto entry = Find(mine, id);
    // A pending request is not enough: only accepted friends can be messaged.
    if (entry == mine.end() || entry->Status != "ACCEPTED") throw Refused("that player is not a friend");
    auto other = LoadOther(context, id);
    // Tells whether the friend was marked online when loaded. The message is queued for an offline
    // friend too; only the flag in the reply differs.
    bool invited = other && other->state.info.Online;
    if (other)
        Push(context, id,
             {{"MESSAGE_TYPE", "FRIENDLY_MATCH_COMM"},
              {"FRIEND_ID", context.userId},
              {"GAME_MODE", mode},
              {"MATCH_ID", matchId},
              {"COMM_TYPE", std::string(EnumName(type))},
              {"SIM_VERSION", version}});
    // Only an invitation has a reply to fill; the other kinds are just passed on.
    if (type != protocol::E_FriendlyBattleCommunication::RECEIVE_INVITE) return "{}";
    nlohmann::json reply = {{"FriendMatchInviteOutputData", {{"FriendInvited", invited}, {"Entero", 0}}}};
    return reply.dump();
}

}  // namespace

void AddFriendHandlers(HandlerTable& table) {
    table.Add("SEND_FRIEND_REQUEST", SendFriendRequest);
    table.Add("ANSWER_FRIEND_REQUEST", AnswerFriendRequest);
    table.Add("REMOVE_FRIEND", RemoveFriend);
    table.Add("GET_FRIEND_INFO", FriendInfo);
    table.Add("GET_MYFRIENDS_INFO", MyFriendsInfo);
    table.Add("GetPlayerFriends", PlayerFriends);
    table.Add("FRIENDLY_MATCH_MESSAGE", FriendlyMatchMessage);
}

}  // namespace ombrel::server
