#pragma once
// Squads: one row each, the squad's whole shared state as one JSON document beside the columns
// that the lists look up (name, tag, country, trophies, members). Searches bind every value;
// a searched name is matched as plain text, its wildcards escaped. Call inside Database::Transact.

#include "server/storage/database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::server::storage {

struct SquadRow {
    std::string squadId;
    std::string name;
    std::string tag;
    std::string country;
    std::int32_t ranking = 0;
    std::int32_t members = 0;
    std::string document;
};

class SquadStore {
public:
    explicit SquadStore(Database& db) : db_(db) {}

    std::optional<SquadRow> Load(const std::string& squadId);
    std::optional<std::string> FindByTag(const std::string& tag);
    bool TagTaken(const std::string& tag);
    void Save(const SquadRow& row);  // inserts or replaces
    void Remove(const std::string& squadId);

    // Squads by trophies, best first: of one country or all, whose name holds `nameText` (any
    // letter case; empty matches every name), at most `limit`.
    std::vector<SquadRow> Search(const std::optional<std::string>& country, const std::string& nameText,
                                 int limit);

    // Lower-cases ASCII letters, the folding that names are searched by.
    static std::string Fold(std::string text);

private:
    Database& db_;
};

}  // namespace ombrel::server::storage
