/*
 * Builds the stored record of a battle, one participant's report per call of RecordBattleSide. A
 * call loads the existing record or starts an empty one, sets the shared match fields on the first
 * report, writes the caller's half and, while the rival has not reported, a provisional half for
 * the rival. Both halves pass through Side and Write. The row's columns are then copied from the
 * record and saved with it.
 */
#include "server/battle_history.h"
#include "server/other_player.h"

#include "core/io/json_mapping.h"
#include "protocol/battle_replies.h"
#include "server/bot_opponent.h"
#include "server/storage/battle_store.h"
#include "server/storage/player_store.h"

#include <algorithm>

namespace ombrel::server {
namespace {

// One participant's half of the record, before it is written. squad is borrowed from a PlayerState
// that must outlive the Side, and is null for a bot.
struct Side {
    std::string nickname;
    std::int32_t ranking = 0;
    std::int32_t level = 0;
    std::vector<protocol::DeckUnit> units;
    const protocol::PlayerSquad* squad = nullptr;
};

// An ActiveDeckID out of range is pulled to the nearest deck: with three decks, 7 selects index 2
// and -1 selects index 0. A player without decks gives an empty result.
std::vector<protocol::DeckUnit> ActiveDeck(const protocol::PlayerUnits& units) {
    std::vector<protocol::DeckUnit> deck;
    if (units.Decks.empty()) return deck;
    const auto& active = units.Decks[static_cast<std::size_t>(
        std::clamp<std::int32_t>(units.ActiveDeckID, 0, static_cast<std::int32_t>(units.Decks.size()) - 1))];
    for (const auto& id : active.DeckUnits) {
        if (id.empty()) continue;
        // A card that is not among the unlocked units is still recorded, at level 1.
        std::int32_t level = 1;
        for (const auto& owned : units.UnlockedUnits)
            if (owned.UnitID == id) level = owned.UnitLevel;
        deck.push_back({id, level});
    }
    return deck;
}

// ranking is passed in because the caller's state already includes this battle's trophies, while
// the record wants the number before them.
Side FromState(const PlayerState& state, std::int32_t ranking) {
    return Side{state.info.NickName, ranking, state.info.Level, ActiveDeck(state.units), &state.squad};
}

bool HasSquad(const protocol::PlayerSquad* squad) {
    return squad && !squad->SquadID.empty() && squad->SquadID != protocol::kNoSquad;
}

void Write(protocol::BattleHistoryData& record, bool host, const Side& side) {
    (host ? record.HostNickName : record.GuestNickName) = side.nickname;
    (host ? record.HostRanking : record.GuestRanking) = side.ranking;
    (host ? record.HostLevel : record.GuestLevel) = side.level;
    (host ? record.HostUnits : record.GuestUnits) = side.units;
    const bool squad = HasSquad(side.squad);
    (host ? record.HostClanName : record.GuestClanName) = squad ? side.squad->SquadName : "";
    (host ? record.HostSquadName : record.GuestSquadName) =
        squad ? side.squad->SquadName : protocol::kNoSquad;
    // The argument is evaluated before this lambda runs, so the calls below must test squad
    // themselves before they read through side.squad, which may be null.
    auto number = [&](std::int32_t value) { return squad ? std::to_string(value) : std::string("0"); };
    (host ? record.HostSquadBackground : record.GuestSquadBackground) =
        number(squad ? side.squad->SquadBackground : 0);
    (host ? record.HostSquadFrame : record.GuestSquadFrame) = number(squad ? side.squad->SquadFrame : 0);
    (host ? record.HostSquadIcon : record.GuestSquadIcon) = number(squad ? side.squad->SquadIcon : 0);
    (host ? record.HostColorR : record.GuestColorR) = number(squad ? side.squad->ColorR : 0);
    (host ? record.HostColorG : record.GuestColorG) = number(squad ? side.squad->ColorG : 0);
    (host ? record.HostColorB : record.GuestColorB) = number(squad ? side.squad->ColorB : 0);
}

}  // namespace

void RecordBattleSide(RequestContext& context, const storage::MatchRow& match, const ReportedSide& reported) {
    storage::BattleStore battles(context.database);
    auto row = battles.Load(match.matchId).value_or(storage::BattleRow{});
    protocol::BattleHistoryData record;
    if (!row.record.empty()) record = io::ParseRecord<protocol::BattleHistoryData>(row.record, "battle");
    // A row can exist before any report, for a replay named early, so an empty hostId marks the
    // first report rather than a missing row.
    const bool firstReport = row.hostId.empty();
    const bool host = reported.host;
    const std::string& rivalId = host ? match.guestId : match.hostId;
    // match predates this report, so a result already present for the rival means that their half
    // holds their own report and must not be overwritten.
    const bool rivalReported = !(host ? match.guestResult : match.hostResult).empty();

    if (firstReport) {
        record.MatchID = match.matchId;
        record.GameMode = reported.gameMode;
        record.GameSubMode = match.gameSubMode.empty() ? "NONE" : match.gameSubMode;
        record.Arena = context.player.info.CurrentArena;
        record.HostID = match.hostId;
        record.GuestID = match.guestId;
        record.MatchTimeStamp = context.nowMs;
        // A replay named before the first report stays only when a participant stored it.
        auto replay = record.ReplayUploadID.empty() ? std::nullopt : battles.Replay(record.ReplayUploadID);
        if (!replay || (replay->owner != match.hostId && replay->owner != match.guestId))
            record.ReplayUploadID = protocol::kNoReplay;
    }
    // The caller's side, as it stood before this battle's trophies.
    const std::int32_t before = context.player.info.Ranking - reported.rankingReward;
    // With a reward of 30 and a ranking of 1030 now, the record gets 1000.
    Write(record, host, FromState(context.player, before));
    (host ? record.HostVictoryPoints : record.GuestVictoryPoints) = reported.stars;
    (host ? record.HostRankingReward : record.GuestRankingReward) = reported.rankingReward;
    (host ? record.HostSimID : record.GuestSimID) = reported.simId;

    // These values stand in until the rival's own report replaces them. The two sim ids are 0 and
    // 1, so the rival's is the complement of the caller's.
    if (!rivalReported) {
        (host ? record.GuestVictoryPoints : record.HostVictoryPoints) = reported.rivalStars;
        (host ? record.GuestSimID : record.HostSimID) = 1 - reported.simId;
        if (rivalId.find("BOT") != std::string::npos) {
            // MakeBot works from the ranking it is given, so it gets the caller's trophies from
            // before the battle.
            protocol::PlayerInfo asBefore = context.player.info;
            asBefore.Ranking = before;
            auto bot = MakeBot(context.config, asBefore, rivalId);
            Write(record, !host,
                  Side{bot.RivalNickName, bot.RivalRanking, bot.RivalLevel, bot.RivalBattleUnits, nullptr});
        } else if (auto rival = ReadPlayer(context, rivalId)) {
            Write(record, !host, FromState(*rival, rival->info.Ranking));
        }
    }
    row.matchId = match.matchId;
    // Storing hostId is what makes the next report count as a later one.
    row.hostId = match.hostId;
    row.guestId = match.guestId;
    row.gameMode = record.GameMode;
    row.arena = record.Arena;
    // A negative ranking counts as 0, so 1000 and -5 score 1000.
    row.score = std::max(0, record.HostRanking) + std::max(0, record.GuestRanking);
    row.replayId = record.ReplayUploadID;
    row.createdMs = record.MatchTimeStamp;
    row.record = io::RecordToText(record);
    battles.Save(row);
}

}  // namespace ombrel::server
