/*
 * Stores a replay's bytes as a blob under its upload id and returns them unchanged, or nothing
 * when the id is unknown.
 */
#include "server/storage/replay_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/VariadicBind.h>

namespace ombrel::server::storage {

void ReplayStore::Save(const std::string& uploadId, const std::string& owner, const std::string& matchId,
                       const std::string& bytes) {
    SQLite::Statement insert(db_.Handle(),
                             "INSERT INTO replays (upload_id, owner, match_id, bytes) VALUES (?, ?, ?, ?)");
    SQLite::bind(insert, uploadId, owner, matchId);
    // Bound with its length as a blob, the data may hold zero bytes. The call above fills only the
    // first three marks.
    insert.bind(4, bytes.data(), static_cast<int>(bytes.size()));
    insert.exec();
}

std::optional<std::string> ReplayStore::Load(const std::string& uploadId) {
    SQLite::Statement query(db_.Handle(), "SELECT bytes FROM replays WHERE upload_id = ?");
    query.bind(1, uploadId);
    if (!query.executeStep()) return std::nullopt;
    const SQLite::Column column = query.getColumn(0);
    // The length is passed for the same reason, and the bytes are copied before the statement that
    // owns them goes.
    return std::string(static_cast<const char*>(column.getBlob()),
                       static_cast<std::size_t>(column.getBytes()));
}

}  // namespace ombrel::server::storage
