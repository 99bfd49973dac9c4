// Looking back at battles: the player's own history, another player's friendly battles, one
// battle by id, the replay TV's best battles of every arena, and the replay a participant stored.

#include "core/io/json_mapping.h"
#include "protocol/battle_replies.h"
#include "server/game_config.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/reply_wrap.h"
#include "server/request_error.h"
#include "server/storage/battle_store.h"

#include <algorithm>
#include <cctype>

namespace ombrel::server {
namespace {

constexpr int kHistoryLength = 25;
constexpr int kBestPerArena = 10;
constexpr std::size_t kLongestId = 96;
constexpr std::size_t kLongestVersion = 32;

// Ids travel as attributes only; they are never paths, but must still be plain.
bool IsPlain(std::string_view text, std::size_t longest) {
    if (text.empty() || text.size() > longest) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

std::string IdAttribute(RequestContext& context, std::string_view name) {
    std::string id = context.Text(name);
    if (!IsPlain(id, kLongestId))
        throw BadRequest(std::string(name) + " is 1 to 96 letters, digits, '-', '_' or '.'");
    return id;
}

protocol::BattleHistoryData RecordOf(const storage::BattleRow& row) {
    return io::ParseRecord<protocol::BattleHistoryData>(row.record, "battle");
}

std::string History(const std::vector<storage::BattleRow>& rows) {
    protocol::PlayerBattlesOutputData reply;
    for (const auto& row : rows)
        reply.PlayerBattlesHistory.push_back(RecordOf(row));
    return WrapRecord("PlayerBattlesOutputData", reply);
}

std::string OwnBattles(RequestContext& context) {
    return History(storage::BattleStore(context.database).ForPlayer(context.userId, false, kHistoryLength));
}

std::string FriendlyBattles(RequestContext& context) {
    std::string player = IdAttribute(context, "PLAYER_ID");
    return History(storage::BattleStore(context.database).ForPlayer(player, true, kHistoryLength));
}

std::string BattleData(RequestContext& context) {
    std::string id = IdAttribute(context, "BATTLE_ID");
    auto row = storage::BattleStore(context.database).Load(id);
    if (!row || row->hostId.empty()) throw Refused("no such battle");
    protocol::GetBattleOutputData reply;
    reply.BattleData = RecordOf(*row);
    return WrapRecord("GetBattleOutputData", reply);
}

// The best recorded battles with a replay, one list per arena from arena 0, the battles of the
// most trophies first. Friendly battles stay between friends.
std::string BestBattles(RequestContext& context) {
    storage::BattleStore battles(context.database);
    const std::vector<std::string> modes = {"ONLINE", "ONLINE_BOT", "ONLINE_EVENT", "ONLINE_EVENT_BOT"};
    protocol::OmbrelTVOutputData reply;
    for (std::size_t arena = 0; arena < context.config.arenas.size(); ++arena) {
        protocol::BestArenaBattles best;
        for (const auto& row : battles.BestWithReplay(static_cast<std::int32_t>(arena), modes, kBestPerArena))
            best.TopBattles.push_back(RecordOf(row));
        reply.ArenaBattles.push_back(std::move(best));
    }
    return WrapRecord("OmbrelTVOutputData", reply);
}

std::string ReplayCheck(RequestContext& context) {
    std::string id = IdAttribute(context, "MATCH_ID");
    auto row = storage::BattleStore(context.database).Load(id);
    const bool uploaded = row && row->replayId != protocol::kNoReplay && !row->replayId.empty();
    return WrapJson("ReplayUploadCheck",
                    uploaded ? R"({"ReplayUploaded":true})" : R"({"ReplayUploaded":false})");
}

// A participant names the replay they stored; the first one named is the battle's.
std::string ReplayUploaded(RequestContext& context) {
    std::string uploadId = IdAttribute(context, "UPLOAD_ID");
    std::string matchId = IdAttribute(context, "MATCH_ID");
    std::string version = context.Text("SIM_VERSION");
    if (!IsPlain(version, kLongestVersion)) throw BadRequest("SIM_VERSION is a plain version text");
    storage::BattleStore battles(context.database);
    auto replay = battles.Replay(uploadId);
    if (!replay || replay->owner != context.userId || replay->matchId != matchId)
        throw Refused("the caller stored no such replay of this match");
    auto row = battles.Load(matchId).value_or(storage::BattleRow{});
    protocol::BattleHistoryData record;
    if (!row.record.empty()) record = RecordOf(row);
    if (!row.hostId.empty() && row.hostId != context.userId && row.guestId != context.userId)
        throw Refused("the caller did not play this match");
    if (!record.ReplayUploadID.empty() && record.ReplayUploadID != protocol::kNoReplay) return "{}";
    // Until the result is reported the record holds only the replay; the report fills the rest.
    record.MatchID = matchId;
    record.ReplayUploadID = uploadId;
    record.SimVersion = version;
    row.matchId = matchId;
    row.replayId = uploadId;
    if (row.createdMs == 0) row.createdMs = context.nowMs;
    row.record = io::RecordToText(record);
    battles.Save(row);
    return "{}";
}

}  // namespace

void AddHistoryHandlers(HandlerTable& table) {
    table.Add("GET_PLAYER_BATTLES", OwnBattles);
    table.Add("GET_PLAYER_BATTLES_TOURNA", FriendlyBattles);
    table.Add("GET_BATTLE_DATA", BattleData);
    table.Add("GET_TOP_BATTLES", BestBattles);
    table.Add("CHECK_REPLAY_UPLOAD", ReplayCheck);
    table.Add("SET_MATCHREPLAY_UPLOADID", ReplayUploaded);
}

}  // namespace ombrel::server
