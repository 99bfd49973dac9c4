/*
 * Applies one line of squad traffic to the player's state in memory. ApplySquadLine checks that a
 * squad is loaded, parses the line and hands it to Apply, which switches on the kind and edits
 * members, messages, requests, and sometimes the player's own cards or cores. The returned outcome
 * tells the caller whether the line was applied, which sound to play, whether the squad was left
 * and whether menus need a refresh. A line that cannot be parsed or read becomes a logged,
 * unapplied outcome.
 */
#include "data/squad_line_applier.h"

#include "core/log.h"
#include "data/player_db.h"

#include <algorithm>
#include <functional>

namespace ombrel::data {
namespace {

using protocol::SquadLine;
using protocol::SquadLineKind;

// Keeps the raw line as the message text, so a reader of the history has to parse it again. Chat
// passes the sender's id and name, other kinds pass empty ones. The squad id is taken from the
// record, so this must run before LeaveLocally resets it.
void Store(protocol::PlayerSquad& squad, std::string_view line, std::string_view fromId, std::string_view who,
           std::int64_t nowMs) {
    protocol::SquadMessage message;
    message.senderID = std::string(fromId);
    message.senderName = std::string(who);
    message.squadID = squad.SquadID;
    message.message = std::string(line);
    message.messageTimestamp = std::to_string(nowMs);
    squad.SquadMessages.push_back(std::move(message));
}

// Changes only the local record. Iterators and references into the members or messages are invalid
// afterwards.
void LeaveLocally(protocol::PlayerSquad& squad) {
    squad.SquadID = protocol::kNoSquad;
    squad.SquadMembers.clear();
    squad.SquadMessages.clear();
}

// Changes each entry with that id and not just the first, because a join appends without looking
// for an existing entry. An unknown id changes nothing.
void ForMembers(protocol::PlayerSquad& squad, const std::string& id,
                const std::function<void(protocol::PlayerInfo&)>& change) {
    for (auto& member : squad.SquadMembers)
        if (member.PlayerID == id) change(member);
}

// Every typed value is read before the first change, so that a bad value changes nothing.
SquadLineOutcome Apply(PlayerDB& player, const SquadLine& parsed, std::string_view line,
                       std::string_view fromId, std::string_view who, std::int64_t nowMs) {
    // The caller has already made sure that the squad is loaded; this line would fail on null.
    auto& squad = *player.playerSquad;
    // The profile's id is preferred, with the id held by the store used until the profile is
    // loaded. It decides below whether a line concerns this player.
    const std::string ownId = player.playerInfo ? player.playerInfo->PlayerID : player.playerID;
    SquadLineOutcome outcome;
    outcome.applied = true;
    outcome.kind = parsed.Kind();
    switch (parsed.Kind()) {
        case SquadLineKind::Chat:
            outcome.sound = protocol::E_UISound::SQUAD_MESSAGE;
            Store(squad, line, fromId, who, nowMs);
            break;
        case SquadLineKind::DeleteSquad:
            LeaveLocally(squad);
            outcome.leftSquad = true;
            break;
        case SquadLineKind::Join: {
            protocol::PlayerInfo member;
            member.PlayerID = parsed.Text("PlayerID");
            member.NickName = parsed.Text("PlayerName");
            member.Ranking = parsed.Int("Ranking");
            member.CurrentArena = parsed.Int("Arena");
            member.Online = parsed.Bool("IsOnline");
            // The season pass is optional in a join line: when the field is absent the && stops
            // early and the member counts as having none.
            member.SeasonPass = parsed.Has("SeasonPass") && parsed.Bool("SeasonPass");
            Store(squad, line, "", "", nowMs);
            outcome.sound = protocol::E_UISound::SQUAD_MEMBER_JOIN;
            squad.SquadMembers.push_back(std::move(member));
            break;
        }
        case SquadLineKind::Leave:
        case SquadLineKind::Kick: {
            const std::string& id = parsed.Text("PlayerID");
            Store(squad, line, "", "", nowMs);
            outcome.sound = protocol::E_UISound::SQUAD_MEMBER_LEAVE;
            // Searching from the back removes the newest entry of a player listed twice: when A
            // leaves, A, B, A becomes A, B.
            auto last = std::find_if(squad.SquadMembers.rbegin(), squad.SquadMembers.rend(),
                                     [&](const protocol::PlayerInfo& m) { return m.PlayerID == id; });
            // A reverse iterator's base() points one element past the one it refers to, hence the
            // step with next before erasing.
            if (last != squad.SquadMembers.rend()) squad.SquadMembers.erase(std::next(last).base());
            // When the player is the one who left, the remaining members go too, and so does the
            // message stored just above.
            if (id == ownId) {
                LeaveLocally(squad);
                outcome.leftSquad = true;
            }
            break;
        }
        case SquadLineKind::PlayerConnectedStatus: {
            bool online = parsed.Bool("IsOnline");
            ForMembers(squad, parsed.Text("PlayerID"), [&](protocol::PlayerInfo& m) { m.Online = online; });
            break;
        }
        case SquadLineKind::PlayerUpdate: {
            const std::string& id = parsed.Text("PlayerID");
            bool isMember = std::any_of(squad.SquadMembers.begin(), squad.SquadMembers.end(),
                                        [&](const protocol::PlayerInfo& m) { return m.PlayerID == id; });
            if (!isMember) break;  // the numbers matter only for a member
            // Both numbers are read outside the lambda, so a bad one throws before the member is
            // touched.
            std::int32_t ranking = parsed.Int("Ranking");
            std::int32_t arena = parsed.Int("Arena");
            ForMembers(squad, id, [&](protocol::PlayerInfo& m) {
                m.NickName = parsed.Text("PlayerName");
                m.Ranking = ranking;
                m.CurrentArena = arena;
            });
            break;
        }
        case SquadLineKind::PlayerBattleStatus: {
            bool inside = parsed.Bool("IsInsideMatch");
            ForMembers(squad, parsed.Text("PlayerID"),
                       [&](protocol::PlayerInfo& m) { m.InsideMatch = inside; });
            break;
        }
        case SquadLineKind::FriendlyBattle:
        case SquadLineKind::ArenaPromotion:
            Store(squad, line, "", "", nowMs);
            break;
        case SquadLineKind::RequestUnit: {
            protocol::ActiveRequests request;
            request.PlayerID = parsed.Text("PlayerID");
            request.UnitID = parsed.Text("UnitID");
            request.RequestedAmount = parsed.Int("Amount");
            request.RequestTimestamp = parsed.Int64("RequestTimestamp");
            Store(squad, line, "", "", nowMs);
            // Matched by player alone, so asking for a different unit replaces the earlier request
            // whole, along with its list of donators.
            auto open = std::find_if(
                squad.ActiveRequests.begin(), squad.ActiveRequests.end(),
                [&](const protocol::ActiveRequests& r) { return r.PlayerID == request.PlayerID; });
            if (open != squad.ActiveRequests.end())
                *open = std::move(request);  // one open request a player
            else
                squad.ActiveRequests.push_back(std::move(request));
            break;
        }
        case SquadLineKind::DonatedUnit: {
            const std::string& donor = parsed.Text("PlayerID");
            const std::string& requester = parsed.Text("RequesterID");
            const std::string& unitId = parsed.Text("UnitID");
            std::int32_t amount = parsed.Int("Amount");
            auto open =
                std::find_if(squad.ActiveRequests.begin(), squad.ActiveRequests.end(),
                             [&](const protocol::ActiveRequests& r) { return r.PlayerID == requester; });
            // The request may be gone already; the donation is then not recorded on it, but the
            // requester's cards below are still credited.
            if (open != squad.ActiveRequests.end()) {
                open->ReceivedAmount += amount;
                bool known = false;
                // Repeated gifts add up in one entry: 2 and then 3 cards from the same donor show
                // as 5.
                for (auto& donator : open->Donators)
                    if (donator.PlayerID == donor) {
                        donator.DonatedAmount += amount;
                        known = true;
                    }
                if (!known) open->Donators.push_back({donor, parsed.Text("PlayerName"), amount});
            }
            // Only the requester's own device adds the cards. A unit that is not yet unlocked gets
            // no entry here, yet the menus are refreshed all the same.
            if (requester == ownId) {
                if (player.playerUnits) {
                    auto& cards = player.playerUnits->UnlockedUnits;
                    auto card = std::find_if(cards.begin(), cards.end(),
                                             [&](const auto& c) { return c.UnitID == unitId; });
                    if (card != cards.end()) card->UnitAmount += amount;
                }
                outcome.refreshMenus = true;
            }
            break;
        }
        case SquadLineKind::EditRank: {
            const std::string& edited = parsed.Text("EditedID");
            std::int32_t rank = parsed.Int("NewRank");
            ForMembers(squad, edited, [&](protocol::PlayerInfo& m) { m.SquadRank = rank; });
            // The player's own rank is held twice, in the member list and on the squad itself, and
            // the two must stay equal.
            if (edited == ownId) squad.SquadRank = rank;
            break;
        }
        case SquadLineKind::SeasonPassEnabled: {
            const std::string& buyer = parsed.Text("PlayerID");
            // The buyer receives no gift, so for the buyer's own line the field is not even read.
            std::int32_t gifted = buyer == ownId ? 0 : parsed.Int("GiftedCores");
            // Refused before the message is stored, so that nothing is half applied. A line
            // without a gift needs no profile and goes on.
            if (gifted != 0 && !player.playerInfo)
                return {false, "a gift arrived before the profile", parsed.Kind()};
            Store(squad, line, "", "", nowMs);
            if (gifted != 0) player.playerInfo->HardCurrency += gifted;
            ForMembers(squad, buyer, [](protocol::PlayerInfo& m) { m.SeasonPass = true; });
            break;
        }
        // These still return as applied, with nothing in the state changed.
        case SquadLineKind::FriendlyMatchRequest:
        case SquadLineKind::FriendlyMatchCancel:
        case SquadLineKind::Unknown:
            break;  // only the squad screen reads these
    }
    return outcome;
}

}  // namespace

SquadLineOutcome ApplySquadLine(PlayerDB& player, std::string_view line, std::string_view fromId,
                                std::string_view who, std::int64_t nowMs) {
    if (!player.playerSquad) return {false, "the squad line arrived before the player's squad was loaded"};
    // Just SquadLineError is turned into an outcome; any other exception passes on to the caller.
    try {
        SquadLine parsed = protocol::ParseSquadLine(line);
        return Apply(player, parsed, line, fromId, who, nowMs);
    } catch (const protocol::SquadLineError& error) {
        log::Warning(std::string("A squad line was not applied: ") + error.what());
        return {false, error.what()};
    }
}

}  // namespace ombrel::data
