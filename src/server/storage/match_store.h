#pragma once
// Registered matches and who has been paid for them. A match is registered by the player who
// creates it, joined by a human or a bot, and settled once for each participant. Call inside
// Database::Transact.

#include "server/storage/database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ombrel::server::storage {

struct MatchRow {
    std::string matchId;
    std::string hostId;
    std::string guestId;  // a human's user id, a bot id, or empty while nobody joined
    std::string gameMode;
    std::string gameSubMode;
    std::string hostResult;  // empty until settled for the host
    std::string guestResult;
    std::int64_t createdMs = 0;
};

class MatchStore {
public:
    explicit MatchStore(Database& db) : db_(db) {}

    std::optional<MatchRow> Load(const std::string& matchId);
    // False when the id is taken.
    bool Register(const MatchRow& row);
    void SetGuest(const std::string& matchId, const std::string& guestId, const std::string& gameMode);
    // Records the side's result and its index among the battle's players.
    void Settle(const std::string& matchId, bool host, const std::string& result, std::int64_t simId);

private:
    Database& db_;
};

}  // namespace ombrel::server::storage
