/*
 * Stores squads and finds them by id, by tag or by a search over country and name. Save writes a
 * folded copy of the name beside the real one, and Search folds its text through the same Fold,
 * which is what makes letter case irrelevant. Load and Search select the same columns in the same
 * order, as ReadRow takes them by position.
 */
#include "server/storage/squad_store.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/VariadicBind.h>

#include <cctype>

namespace ombrel::server::storage {
namespace {

SquadRow ReadRow(SQLite::Statement& query) {
    return SquadRow{query.getColumn(0).getString(), query.getColumn(1).getString(),
                    query.getColumn(2).getString(), query.getColumn(3).getString(),
                    query.getColumn(4).getInt(),    query.getColumn(5).getInt(),
                    query.getColumn(6).getString()};
}

// The text as a LIKE pattern that matches it anywhere, literally.
std::string ContainsPattern(const std::string& text) {
    // The backslash must be escaped too, being the escape character that Search names in its SQL.
    // For example, 50%_a becomes %50\%\_a%, where only the outer two signs are wildcards.
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

}  // namespace

std::string SquadStore::Fold(std::string text) {
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative for bytes of non-ASCII text, hence the cast to unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<SquadRow> SquadStore::Load(const std::string& squadId) {
    SQLite::Statement query(db_.Handle(),
                            "SELECT squad_id, name, tag, country, ranking, members, document FROM squads "
                            "WHERE squad_id = ?");
    query.bind(1, squadId);
    if (!query.executeStep()) return std::nullopt;
    return ReadRow(query);
}

std::optional<std::string> SquadStore::FindByTag(const std::string& tag) {
    SQLite::Statement query(db_.Handle(), "SELECT squad_id FROM squads WHERE tag = ?");
    query.bind(1, tag);
    if (!query.executeStep()) return std::nullopt;
    return query.getColumn(0).getString();
}

bool SquadStore::TagTaken(const std::string& tag) {
    // Also true when the holder is the very squad being edited; to tell them apart, compare the id
    // that FindByTag returns.
    return FindByTag(tag).has_value();
}

void SquadStore::Save(const SquadRow& row) {
    SQLite::Statement upsert(
        db_.Handle(),
        "INSERT INTO squads (squad_id, name, name_folded, tag, country, ranking, members, document) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(squad_id) DO UPDATE SET name = excluded.name, "
        "name_folded = excluded.name_folded, tag = excluded.tag, country = excluded.country, "
        "ranking = excluded.ranking, members = excluded.members, document = excluded.document");
    // The folded name is worked out on each save, so a renamed squad is found by its new name at
    // once.
    SQLite::bind(upsert, row.squadId, row.name, Fold(row.name), row.tag, row.country, row.ranking,
                 row.members, row.document);
    upsert.exec();
}

void SquadStore::Remove(const std::string& squadId) {
    // Removing an id that is not there deletes nothing and raises no error.
    SQLite::Statement remove(db_.Handle(), "DELETE FROM squads WHERE squad_id = ?");
    remove.bind(1, squadId);
    remove.exec();
}

std::vector<SquadRow> SquadStore::Search(const std::optional<std::string>& country,
                                         const std::string& nameText, int limit) {
    std::string sql = "SELECT squad_id, name, tag, country, ranking, members, document FROM squads";
    std::vector<std::string> where;
    if (country) where.emplace_back("country = ?");
    if (!nameText.empty()) where.emplace_back("name_folded LIKE ? ESCAPE '\\'");
    // The first condition is introduced by WHERE and a second by AND; with none, the query covers
    // all squads.
    for (std::size_t i = 0; i < where.size(); ++i)
        sql += (i == 0 ? " WHERE " : " AND ") + where[i];
    sql += " ORDER BY ranking DESC, squad_id LIMIT ?";
    SQLite::Statement query(db_.Handle(), sql);
    // Values are bound in the order their conditions were added. With no country and the text Fox,
    // the pattern %fox% is 1 and the limit 2; with a country, they move to 2 and 3.
    int at = 1;
    if (country) query.bind(at++, *country);
    if (!nameText.empty()) query.bind(at++, ContainsPattern(Fold(nameText)));
    query.bind(at, limit);
    std::vector<SquadRow> rows;
    while (query.executeStep())
        rows.push_back(ReadRow(query));
    return rows;
}

}  // namespace ombrel::server::storage
