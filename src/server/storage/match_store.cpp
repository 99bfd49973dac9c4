/*
 * Keeps the matches table, with a statement prepared afresh by each call. Register inserts a match
 * with both results blank, SetGuest fills in who joined and the mode, and Settle writes one side's
 * result and sim id. Load reads the row back without the sim ids. The two updates report nothing:
 * for an unknown match id they change no row and raise no error.
 */
#include "server/storage/match_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/VariadicBind.h>

namespace ombrel::server::storage {

std::optional<MatchRow> MatchStore::Load(const std::string& matchId) {
    SQLite::Statement query(
        db_.Handle(),
        "SELECT host_id, guest_id, game_mode, game_submode, host_result, guest_result, created_ms "
        "FROM matches WHERE match_id = ?");
    query.bind(1, matchId);
    if (!query.executeStep()) return std::nullopt;
    // MatchRow is filled by position, so the SELECT list must keep the order of its fields after
    // matchId.
    return MatchRow{matchId,
                    query.getColumn(0).getString(),
                    query.getColumn(1).getString(),
                    query.getColumn(2).getString(),
                    query.getColumn(3).getString(),
                    query.getColumn(4).getString(),
                    query.getColumn(5).getString(),
                    query.getColumn(6).getInt64()};
}

bool MatchStore::Register(const MatchRow& row) {
    SQLite::Statement insert(
        db_.Handle(),
        "INSERT OR IGNORE INTO matches (match_id, host_id, guest_id, game_mode, game_submode, "
        "host_result, guest_result, created_ms) VALUES (?, ?, ?, ?, ?, '', '', ?)");
    SQLite::bind(insert, row.matchId, row.hostId, row.guestId, row.gameMode, row.gameSubMode, row.createdMs);
    // A taken id makes OR IGNORE skip the insert, and exec then counts 0 changed rows instead of
    // 1.
    return insert.exec() == 1;
}

void MatchStore::SetGuest(const std::string& matchId, const std::string& guestId,
                          const std::string& gameMode) {
    SQLite::Statement update(db_.Handle(),
                             "UPDATE matches SET guest_id = ?, game_mode = ? WHERE match_id = ?");
    SQLite::bind(update, guestId, gameMode, matchId);
    update.exec();
}

void MatchStore::Settle(const std::string& matchId, bool host, const std::string& result,
                        std::int64_t simId) {
    // A column name cannot be bound as a parameter, so the side picks between two fixed statements
    // whose parameters stand in the same order.
    SQLite::Statement update(
        db_.Handle(), host ? "UPDATE matches SET host_result = ?, host_sim_id = ? WHERE match_id = ?"
                           : "UPDATE matches SET guest_result = ?, guest_sim_id = ? WHERE match_id = ?");
    SQLite::bind(update, result, simId, matchId);
    update.exec();
}

}  // namespace ombrel::server::storage
