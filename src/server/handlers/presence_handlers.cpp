// Presence: entering and leaving the game and battles. Friends hear every change as a status
// message, squad mates as status lines; neither is stored anywhere but in the player's record.

#include "server/handlers/handler_table.h"
#include "server/handlers/presence.h"
#include "server/request_error.h"
#include "server/squads/squad_presence.h"

#include <nlohmann/json.hpp>

namespace ombrel::server {
namespace {

// Keeps the player's Online and InsideMatch flags and spreads each change two ways: a full status
// message queued in the outbox for accepted friends, and a squad notice about the one flag that
// moved. The flags must be set before TellFriends runs, because it reads them from the player's
// record. Explicit requests and dropped or resumed connections share this path, and
// book.OnlineAtDrop links a drop to the return that may follow it.
void TellFriends(RequestContext& context) {
    const auto& info = context.player.info;
    for (const auto& friendEntry : context.player.friends.PlayerFriendsReq) {
        if (friendEntry.Status != "ACCEPTED") continue;
        nlohmann::json data = {{"MESSAGE_TYPE", "FRIEND_STATUS_COMM"}, {"FRIEND_ID", context.userId},
                               {"INSIDE_MATCH", info.InsideMatch},     {"FRIEND_RANKING", info.Ranking},
                               {"MATCH_ID", info.LastMatchID},         {"IS_ONLINE", info.Online}};
        context.outbox.push_back({friendEntry.FriendID, data.dump()});
    }
}

bool IsExit(RequestContext& context) {
    std::string exit = context.Text("IS_EXIT");
    if (exit != "True" && exit != "False") throw BadRequest("IS_EXIT must be True or False");
    return exit == "True";
}

// Focus and pause repeat these, so only a change is told.
std::string EnterExitGame(RequestContext& context) {
    const bool online = !IsExit(context);
    auto& info = context.player.info;
    info.LastSeen = context.nowMs;
    // Compared before the assignment below, which would otherwise make every request look
    // unchanged.
    const bool changed = info.Online != online;
    info.Online = online;
    TellFriends(context);
    if (changed) TellSquadOnline(context, online);
    return "{}";
}

std::string EnterExitBattle(RequestContext& context) {
    const bool inside = !IsExit(context);
    auto& info = context.player.info;
    // A repeat of the current state ends here, before anyone is told.
    if (info.InsideMatch == inside) return "{}";
    info.InsideMatch = inside;
    TellFriends(context);
    TellSquadInsideMatch(context, inside);
    return "{}";
}

}  // namespace

void GoOffline(RequestContext& context) {
    auto& info = context.player.info;
    info.LastSeen = context.nowMs;
    // The old values are kept because both flags are cleared next, and they decide who hears what.
    const bool wasOnline = info.Online;
    const bool wasInside = info.InsideMatch;
    info.Online = false;
    info.InsideMatch = false;
    // Never cleared here, so a second drop before the return does not lose the mark.
    if (wasOnline) context.player.book.OnlineAtDrop = true;
    // Comes before the early return, so it also runs for a player already shown as offline.
    WithdrawChallengeOfGonePlayer(context);
    if (!wasOnline && !wasInside) return;
    TellFriends(context);
    if (wasInside) TellSquadInsideMatch(context, false);
    if (wasOnline) TellSquadOnline(context, false);
}

void ComeBack(RequestContext& context) {
    auto& book = context.player.book;
    if (!book.OnlineAtDrop) return;
    // The mark is used up even if the player is online already, so one drop gives at most one
    // return.
    book.OnlineAtDrop = false;
    auto& info = context.player.info;
    info.LastSeen = context.nowMs;
    if (info.Online) return;
    info.Online = true;
    TellFriends(context);
    TellSquadOnline(context, true);
}

void AddPresenceHandlers(HandlerTable& table) {
    table.Add("PLAYER_ENTER_EXIT_GAME", EnterExitGame);
    table.Add("PLAYER_ENTER_EXIT_BATTLE", EnterExitBattle);
}

}  // namespace ombrel::server
