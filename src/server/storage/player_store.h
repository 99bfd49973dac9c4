#pragma once
// Accounts and player documents. An account ties a hashed device secret to a user id; a player
// row keeps the player's whole state as one JSON document, beside the few columns that
// leaderboards and searches look up through indexes. Call inside Database::Transact.

#include "server/storage/database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::server::storage {

struct PlayerRow {
    std::string userId;
    std::string nickname;
    std::int32_t ranking = 0;
    std::string country;
    std::string document;
    std::string friendTag;  // name, "#" and four digits; the name may be the default one
    std::int32_t hordeWave = 0;
    // Drawn afresh by every write of the row; a copy with the stored revision holds the stored
    // document. Set by the store: a row handed in to be written keeps it unread.
    std::int64_t revision = 0;
};

class PlayerStore {
public:
    explicit PlayerStore(Database& db) : db_(db) {}

    std::optional<std::string> FindUserByDevice(const std::vector<unsigned char>& deviceHash);
    void CreateAccount(const std::string& userId, const std::vector<unsigned char>& deviceHash,
                       std::int64_t nowMs);

    std::optional<PlayerRow> LoadPlayer(const std::string& userId);
    // The row without its document, which is left empty: the columns and the revision.
    std::optional<PlayerRow> LoadPlayerColumns(const std::string& userId);
    // The writes return the row's new revision.
    std::int64_t SavePlayer(const PlayerRow& row);  // inserts or replaces
    // Replaces `stored`, as loaded in this transaction, with `row`, writing only what changed.
    std::int64_t UpdatePlayer(const PlayerRow& stored, const PlayerRow& row);
    // Replaces the document alone, the columns beside it staying as they are.
    std::int64_t UpdateDocument(const std::string& userId, const std::string& document);
    bool NicknameTaken(const std::string& nickname, const std::string& exceptUserId);
    // The player who holds a friend tag, whether or not they chose their name.
    std::optional<std::string> FindUserByFriendTag(const std::string& tag);
    bool FriendTagTaken(const std::string& tag, const std::string& exceptUserId);
    std::int64_t PlayerCount();
    // The players whose documents say they are in the game or in a battle.
    std::vector<std::string> PlayersMarkedPresent();

    // A leaderboard's rows with their documents (for squads and passes), best first: by trophies
    // or by the horde wave reached; `score` is the ordering figure.
    struct Standing {
        std::string userId;
        std::string nickname;
        std::int32_t score = 0;
        std::string document;
    };
    enum class Order { Ranking, HordeWave };
    std::vector<Standing> Standings(Order order, const std::optional<std::string>& country, int limit);

private:
    Database& db_;
};

}  // namespace ombrel::server::storage
