#pragma once
// The game's rules behind the connection, with no network in sight: logins by device identity,
// and one event request at a time, each read, applied and committed in one transaction before
// its reply is made. It is called from one thread at a time; in the server that is the storage's
// thread, which gathers the transactions of many requests into one commit.

#include "protocol/envelope.h"
#include "server/game_config.h"
#include "server/handlers/handler_table.h"
#include "server/player_cache.h"
#include "server/request_context.h"
#include "server/storage/database.h"
#include "server/storage/player_store.h"

#include <cstdint>
#include <random>
#include <string>

namespace ombrel::server {

struct Login {
    std::string userId;
    std::string displayName;
    bool newPlayer = false;
    std::string loginId;
    // The login took up the one a dropped line had: the player is where the drop left them.
    bool resumed = false;
};

class GameService {
public:
    GameService(storage::Database& db, const GameConfig& config, bool sandboxStore);

    // Finds or creates the account of a device identity (at least 16 characters, at most 256).
    // `resumes`, when it names the player's current login, takes that login up again, as a game
    // does whose line dropped: it is no new start, so what only a start settles (a finished
    // season, chests left unopened) waits for the next one. Any other login is a fresh one and
    // gets a new id.
    Login Authenticate(const std::string& deviceId, const std::string& resumes = {});

    // The reply, and the messages to push to other players before it, which exist only when the
    // request's changes were committed.
    struct Served {
        protocol::wire::Reply reply;
        std::vector<Outgoing> pushes;
    };
    Served Handle(const std::string& userId, std::int64_t requestId, const protocol::EventRequest& request);

    // The player's logged-in connection has closed: the player goes offline, and the messages
    // that tell others so are returned.
    std::vector<Outgoing> Disconnected(const std::string& userId);
    // A resumed login: the player is back in the game if the drop took them out of it.
    std::vector<Outgoing> Resumed(const std::string& userId);

    // Takes out of the game, and out of their battles, the players an earlier run left marked
    // there: a server that was killed, or stopped with players connected, never saw them go.
    // Nobody is connected yet, so nobody is told. The number of players settled.
    std::size_t SettleStalePresence();

    const GameConfig& Config() const { return config_; }
    storage::Database& Database() { return db_; }

private:
    // Runs a handler on the player's stored state in one transaction.
    Served Serve(const std::string& userId, std::int64_t requestId, const protocol::EventRequest& request,
                 const Handler& handler);

    storage::Database& db_;
    storage::PlayerStore store_;
    const GameConfig& config_;
    bool sandboxStore_;
    std::mt19937_64 random_;
    PlayerCache cache_;
};

}  // namespace ombrel::server
