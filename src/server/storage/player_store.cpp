/*
 * Finds a user id by device hash, and loads, writes and searches the player rows kept under such
 * ids. UpdatePlayer chooses between the full upsert of SavePlayer and the narrower UpdateDocument;
 * both let SQLite draw the new revision and hand it back through Revision. Both loads share
 * ReadPlayer, which depends on the column order of their queries. The account lookup, the loads
 * and the player writes run on kept statements leased from Database::Reused, while the other calls
 * prepare their own.
 */
#include "server/storage/player_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/VariadicBind.h>

#include "server/storage/storage_error.h"

namespace ombrel::server::storage {
namespace {

// A write's RETURNING row; the write is made by the first step. No row: no such player.
std::int64_t Revision(SQLite::Statement& write) {
    // The upsert gives back a row whether it inserts or updates, so this throw is for
    // UpdateDocument on an unknown id. Thrown inside Transact, it also undoes the rest of that
    // transaction.
    if (!write.executeStep()) throw StorageError("the player row to write is not there");
    return write.getColumn(0).getInt64();
}

// A player's row, from a query that selects its columns in the row's order.
std::optional<PlayerRow> ReadPlayer(SQLite::Statement& query, const std::string& userId) {
    query.bind(1, userId);
    if (!query.executeStep()) return std::nullopt;
    // The strings are copied out here, so the row stays valid after the caller's lease has reset
    // the statement.
    return PlayerRow{userId,
                     query.getColumn(0).getString(),
                     query.getColumn(1).getInt(),
                     query.getColumn(2).getString(),
                     query.getColumn(3).getString(),
                     query.getColumn(4).getString(),
                     query.getColumn(5).getInt(),
                     query.getColumn(6).getInt64()};
}

}  // namespace

std::optional<std::string> PlayerStore::FindUserByDevice(const std::vector<unsigned char>& deviceHash) {
    auto query = db_.Reused("SELECT user_id FROM accounts WHERE device_hash = ?");
    // Bound by pointer and length, the hash goes in as a blob, as CreateAccount stores it. SQLite
    // holds a blob and a text unequal even when their bytes agree, so both places must bind it the
    // same way.
    query->bind(1, deviceHash.data(), static_cast<int>(deviceHash.size()));
    if (!query->executeStep()) return std::nullopt;
    return query->getColumn(0).getString();
}

void PlayerStore::CreateAccount(const std::string& userId, const std::vector<unsigned char>& deviceHash,
                                std::int64_t nowMs) {
    // A plain INSERT: a row that breaks a constraint of the table throws instead of being skipped
    // or replacing the old one.
    SQLite::Statement insert(db_.Handle(),
                             "INSERT INTO accounts (user_id, device_hash, created_ms) VALUES (?, ?, ?)");
    insert.bind(1, userId);
    insert.bind(2, deviceHash.data(), static_cast<int>(deviceHash.size()));
    insert.bind(3, static_cast<std::int64_t>(nowMs));
    insert.exec();
}

std::optional<PlayerRow> PlayerStore::LoadPlayer(const std::string& userId) {
    auto query = db_.Reused(
        "SELECT nickname, ranking, country, document, friend_tag, horde_wave, revision FROM players "
        "WHERE user_id = ?");
    return ReadPlayer(*query, userId);
}

std::optional<PlayerRow> PlayerStore::LoadPlayerColumns(const std::string& userId) {
    // The '' stands in the document's place so that ReadPlayer's column numbers still fit, and the
    // JSON is not read. A row loaded this way must not go to SavePlayer or UpdatePlayer as the row
    // to write, since its empty document would replace the stored one.
    auto query = db_.Reused(
        "SELECT nickname, ranking, country, '', friend_tag, horde_wave, revision FROM players WHERE user_id "
        "= ?");
    return ReadPlayer(*query, userId);
}

std::int64_t PlayerStore::SavePlayer(const PlayerRow& row) {
    auto upsert = db_.Reused(
        "INSERT INTO players (user_id, nickname, ranking, country, document, friend_tag, horde_wave, "
        "revision) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, random()) "
        "ON CONFLICT(user_id) DO UPDATE SET nickname = excluded.nickname, "
        "ranking = excluded.ranking, country = excluded.country, document = excluded.document, "
        "friend_tag = excluded.friend_tag, horde_wave = excluded.horde_wave, revision = excluded.revision "
        "RETURNING revision");
    // Seven values for seven marks; the eighth column is random() in the statement itself, so
    // row.revision is not used. On a conflict, excluded.revision carries that same fresh number
    // into the existing row.
    SQLite::bind(*upsert, row.userId, row.nickname, row.ranking, row.country, row.document, row.friendTag,
                 row.hordeWave);
    return Revision(*upsert);
}

std::int64_t PlayerStore::UpdatePlayer(const PlayerRow& stored, const PlayerRow& row) {
    // The document and the revision are left out of the comparison, so `stored` may come from
    // LoadPlayerColumns. A ranking that goes from 1200 to 1230 leads to the full upsert. When
    // nothing differs, the document is still written and the revision still changes.
    const bool sameColumns = stored.userId == row.userId && stored.nickname == row.nickname &&
                             stored.ranking == row.ranking && stored.country == row.country &&
                             stored.friendTag == row.friendTag && stored.hordeWave == row.hordeWave;
    if (!sameColumns) return SavePlayer(row);
    // Most requests change the document alone; leaving the other columns out of the statement
    // spares the write every index over them.
    return UpdateDocument(row.userId, row.document);
}

std::int64_t PlayerStore::UpdateDocument(const std::string& userId, const std::string& document) {
    auto update = db_.Reused(
        "UPDATE players SET document = ?, revision = random() WHERE user_id = ? RETURNING revision");
    // The marks are numbered as they appear in the SQL, so the document comes before the user id.
    SQLite::bind(*update, document, userId);
    return Revision(*update);
}

bool PlayerStore::NicknameTaken(const std::string& nickname, const std::string& exceptUserId) {
    // Leaving out exceptUserId lets a player keep or resubmit their own name without being told
    // that it is taken.
    SQLite::Statement query(db_.Handle(), "SELECT 1 FROM players WHERE nickname = ? AND user_id <> ?");
    SQLite::bind(query, nickname, exceptUserId);
    return query.executeStep();
}

std::vector<PlayerStore::Standing> PlayerStore::Standings(Order order,
                                                          const std::optional<std::string>& country,
                                                          int limit) {
    const bool horde = order == Order::HordeWave;
    // Only fixed pieces of text are joined into the SQL; the country and the limit are bound. The
    // third column is whichever figure orders the board and ends up in Standing::score. Equal
    // scores are ordered by user_id, so the board does not shuffle between calls.
    std::string sql = horde ? "SELECT user_id, nickname, horde_wave, document FROM players"
                            : "SELECT user_id, nickname, ranking, document FROM players";
    if (country) sql += " WHERE country = ?";
    // Nobody is ranked for a horde they never fought.
    if (horde) sql += country ? " AND horde_wave > 0" : " WHERE horde_wave > 0";
    sql += horde ? " ORDER BY horde_wave DESC, user_id LIMIT ?" : " ORDER BY ranking DESC, user_id LIMIT ?";
    SQLite::Statement query(db_.Handle(), sql);
    // The limit's position depends on the country: with one, the country is 1 and the limit 2;
    // without one, the limit is 1. SQLite takes a negative limit as no limit at all.
    int at = 1;
    if (country) query.bind(at++, *country);
    query.bind(at, limit);
    std::vector<Standing> rows;
    while (query.executeStep())
        rows.push_back({query.getColumn(0).getString(), query.getColumn(1).getString(),
                        query.getColumn(2).getInt(), query.getColumn(3).getString()});
    return rows;
}

std::optional<std::string> PlayerStore::FindUserByFriendTag(const std::string& tag) {
    // An empty tag would otherwise match a row whose friend_tag is stored empty, the default in
    // PlayerRow, and return some unrelated player.
    if (tag.empty()) return std::nullopt;
    // Should several rows hold the tag, the one with the lowest rowid is taken, so repeated
    // lookups agree.
    SQLite::Statement query(db_.Handle(),
                            "SELECT user_id FROM players WHERE friend_tag = ? ORDER BY rowid LIMIT 1");
    query.bind(1, tag);
    if (!query.executeStep()) return std::nullopt;
    return query.getColumn(0).getString();
}

bool PlayerStore::FriendTagTaken(const std::string& tag, const std::string& exceptUserId) {
    SQLite::Statement query(db_.Handle(), "SELECT 1 FROM players WHERE friend_tag = ? AND user_id <> ?");
    SQLite::bind(query, tag, exceptUserId);
    return query.executeStep();
}

std::vector<std::string> PlayerStore::PlayersMarkedPresent() {
    // json_extract raises an error on malformed JSON, which would end the whole query, so
    // json_valid is tested first and such rows are left out. A flag missing from the document
    // reads as NULL and does not count as set.
    SQLite::Statement query(
        db_.Handle(),
        "SELECT user_id FROM players WHERE json_valid(document) AND "
        "(json_extract(document, '$.info.Online') OR json_extract(document, '$.info.InsideMatch'))");
    std::vector<std::string> present;
    while (query.executeStep())
        present.push_back(query.getColumn(0).getString());
    return present;
}

std::int64_t PlayerStore::PlayerCount() {
    return db_.Handle().execAndGet("SELECT count(*) FROM players").getInt64();
}

}  // namespace ombrel::server::storage
