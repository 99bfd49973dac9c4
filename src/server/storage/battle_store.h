#pragma once
// Finished battles as players look back on them: one record per match, filled side by side as
// each participant reports the result (the first report also writes down the opponent as they
// stood), with the replay's upload id once it is announced. The lists read the indexed columns;
// the record itself is kept as the JSON the game downloads. Call inside Database::Transact.

#include "server/storage/database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::server::storage {

struct BattleRow {
    std::string matchId;
    std::string hostId;  // empty while only the replay is known
    std::string guestId;
    std::string gameMode;
    std::int32_t arena = 0;
    std::int32_t score = 0;  // both players' trophies: the replay TV shows the best first
    std::string replayId;    // "0" until a replay is announced
    std::int64_t createdMs = 0;
    std::string record;  // the BattleHistoryData as JSON
};

struct ReplayOwner {
    std::string owner;
    std::string matchId;
};

class BattleStore {
public:
    explicit BattleStore(Database& db) : db_(db) {}

    std::optional<BattleRow> Load(const std::string& matchId);
    void Save(const BattleRow& row);  // inserts or replaces
    // A player's recorded battles, newest first; only friendly ones when asked.
    std::vector<BattleRow> ForPlayer(const std::string& userId, bool friendlyOnly, int limit);
    // An arena's best recorded battles with a replay, of the modes given.
    std::vector<BattleRow> BestWithReplay(std::int32_t arena, const std::vector<std::string>& modes,
                                          int limit);
    // Who stored a replay, and for which match.
    std::optional<ReplayOwner> Replay(const std::string& uploadId);

private:
    Database& db_;
};

}  // namespace ombrel::server::storage
