/*
 * Saves finished battles and reads them back, singly by match or as lists for a player or an
 * arena, and looks up who owns an uploaded replay. Queries on battles share one column list, which
 * the row reader takes apart by position. No transaction is opened here, so a load, a change and a
 * save belong together only if the caller wraps them in one.
 */
#include "server/storage/battle_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/VariadicBind.h>

namespace ombrel::server::storage {
namespace {

// Read fetches these by index and Save binds nine values in this order, so a column added or moved
// here must change in both.
constexpr const char* kColumns =
    "match_id, host_id, guest_id, game_mode, arena, score, replay_id, created_ms, record";

BattleRow Read(SQLite::Statement& query) {
    return BattleRow{
        query.getColumn(0).getString(), query.getColumn(1).getString(), query.getColumn(2).getString(),
        query.getColumn(3).getString(), query.getColumn(4).getInt(),    query.getColumn(5).getInt(),
        query.getColumn(6).getString(), query.getColumn(7).getInt64(),  query.getColumn(8).getString()};
}

std::vector<BattleRow> ReadAll(SQLite::Statement& query) {
    std::vector<BattleRow> rows;
    while (query.executeStep())
        rows.push_back(Read(query));
    return rows;
}

}  // namespace

std::optional<BattleRow> BattleStore::Load(const std::string& matchId) {
    SQLite::Statement query(db_.Handle(),
                            std::string("SELECT ") + kColumns + " FROM battles WHERE match_id = ?");
    query.bind(1, matchId);
    if (!query.executeStep()) return std::nullopt;
    return Read(query);
}

void BattleStore::Save(const BattleRow& row) {
    // A replace drops the old row whole and merges nothing: a caller changing one field must pass
    // the others as loaded.
    SQLite::Statement upsert(db_.Handle(), std::string("INSERT OR REPLACE INTO battles (") + kColumns +
                                               ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    SQLite::bind(upsert, row.matchId, row.hostId, row.guestId, row.gameMode, row.arena, row.score,
                 row.replayId, row.createdMs, row.record);
    upsert.exec();
}

std::vector<BattleRow> BattleStore::ForPlayer(const std::string& userId, bool friendlyOnly, int limit) {
    // ?1 is bound once and matches either side. Rows with an empty host, which hold only a replay
    // so far, are left out.
    SQLite::Statement query(db_.Handle(),
                            std::string("SELECT ") + kColumns +
                                " FROM battles WHERE (host_id = ?1 OR guest_id = ?1) AND host_id <> ''" +
                                (friendlyOnly ? " AND game_mode = 'FRIENDLY'" : "") +
                                " ORDER BY created_ms DESC, match_id LIMIT ?2");
    SQLite::bind(query, userId, limit);
    return ReadAll(query);
}

std::vector<BattleRow> BattleStore::BestWithReplay(std::int32_t arena, const std::vector<std::string>& modes,
                                                   int limit) {
    // Three modes give "?, ?, ?": the arena binds at 1, the modes at 2 to 4, the limit at 5. With
    // no modes SQLite accepts the empty list and finds nothing.
    std::string marks;
    for (std::size_t i = 0; i < modes.size(); ++i)
        marks += i == 0 ? "?" : ", ?";
    SQLite::Statement query(
        db_.Handle(),
        std::string("SELECT ") + kColumns +
            " FROM battles WHERE arena = ? AND replay_id <> '0' AND host_id <> '' AND game_mode IN (" +
            marks + ") ORDER BY score DESC, created_ms DESC LIMIT ?");
    int at = 1;
    query.bind(at++, arena);
    for (const auto& mode : modes)
        query.bind(at++, mode);
    query.bind(at, limit);
    return ReadAll(query);
}

std::optional<ReplayOwner> BattleStore::Replay(const std::string& uploadId) {
    SQLite::Statement query(db_.Handle(), "SELECT owner, match_id FROM replays WHERE upload_id = ?");
    query.bind(1, uploadId);
    if (!query.executeStep()) return std::nullopt;
    return ReplayOwner{query.getColumn(0).getString(), query.getColumn(1).getString()};
}

}  // namespace ombrel::server::storage
