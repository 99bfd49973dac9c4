/*
 * Keeps one record per season: Has tells whether a season is already written, Record adds it if
 * not, and Records lists them all by season number.
 */
#include "server/storage/season_hall_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/VariadicBind.h>

namespace ombrel::server::storage {

bool SeasonHallStore::Has(std::int32_t season) {
    // Asked before every request.
    auto query = db_.Reused("SELECT 1 FROM season_hall WHERE season = ?");
    query->bind(1, season);
    // The answer is whether a row came back; the lease then resets the statement for the next
    // request.
    return query->executeStep();
}

bool SeasonHallStore::Record(std::int32_t season, const std::string& record) {
    SQLite::Statement insert(db_.Handle(),
                             "INSERT OR IGNORE INTO season_hall (season, record) VALUES (?, ?)");
    SQLite::bind(insert, season, record);
    // Counts 0 when the season was already there, its first record left untouched.
    return insert.exec() == 1;
}

std::vector<SeasonHallStore::Entry> SeasonHallStore::Records() {
    SQLite::Statement query(db_.Handle(), "SELECT season, record FROM season_hall ORDER BY season");
    std::vector<Entry> records;
    while (query.executeStep())
        records.push_back({query.getColumn(0).getInt(), query.getColumn(1).getString()});
    return records;
}

}  // namespace ombrel::server::storage
