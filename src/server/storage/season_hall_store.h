#pragma once
// The hall of fame: for each finished season, the best players as they stood when it ended, kept
// as the record's JSON text. A season is written once; later writes of it are ignored. Call
// inside Database::Transact.

#include "server/storage/database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::server::storage {

class SeasonHallStore {
public:
    explicit SeasonHallStore(Database& db) : db_(db) {}

    bool Has(std::int32_t season);
    // Returns whether this call wrote it.
    bool Record(std::int32_t season, const std::string& record);
    struct Entry {
        std::int32_t season;
        std::string record;
    };
    // Every season's record with its number, oldest first.
    std::vector<Entry> Records();

private:
    Database& db_;
};

}  // namespace ombrel::server::storage
