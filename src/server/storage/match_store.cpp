#include "server/storage/match_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace ombrel::server::storage {

std::optional<MatchRow> MatchStore::Load(const std::string& matchId) {
    SQLite::Statement query(db_.Handle(),
                            "SELECT host_id, guest_id, game_mode, game_submode, host_result, guest_result, created_ms "
                            "FROM matches WHERE match_id = ?");
    query.bind(1, matchId);
    if (!query.executeStep()) return std::nullopt;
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
    SQLite::Statement insert(db_.Handle(),
                             "INSERT OR IGNORE INTO matches (match_id, host_id, guest_id, game_mode, game_submode, "
                             "host_result, guest_result, created_ms) VALUES (?, ?, ?, ?, ?, '', '', ?)");
    insert.bind(1, row.matchId);
    insert.bind(2, row.hostId);
    insert.bind(3, row.guestId);
    insert.bind(4, row.gameMode);
    insert.bind(5, row.gameSubMode);
    insert.bind(6, row.createdMs);
    return insert.exec() == 1;
}

void MatchStore::SetGuest(const std::string& matchId, const std::string& guestId, const std::string& gameMode) {
    SQLite::Statement update(db_.Handle(), "UPDATE matches SET guest_id = ?, game_mode = ? WHERE match_id = ?");
    update.bind(1, guestId);
    update.bind(2, gameMode);
    update.bind(3, matchId);
    update.exec();
}

void MatchStore::Settle(const std::string& matchId, bool host, const std::string& result, std::int64_t simId) {
    SQLite::Statement update(db_.Handle(),
                             host ? "UPDATE matches SET host_result = ?, host_sim_id = ? WHERE match_id = ?"
                                  : "UPDATE matches SET guest_result = ?, guest_sim_id = ? WHERE match_id = ?");
    update.bind(1, result);
    update.bind(2, simId);
    update.bind(3, matchId);
    update.exec();
}

}  // namespace ombrel::server::storage
