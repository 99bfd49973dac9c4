#pragma once
// The events the server answers, by key. A handler reads its request through the context,
// changes the caller's state, and returns the reply's script data as JSON text ("{}" for none);
// it refuses with a RequestError. Each family of events registers its handlers from a file of
// its own.

#include "server/request_context.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::server {

using Handler = std::function<std::string(RequestContext&)>;

// Answers that read nothing of the player (versions, the game's files, the clock) are served
// without touching the storage.
enum class Needs { PlayerState, Nothing };

struct HandlerEntry {
    Handler handler;
    Needs needs = Needs::PlayerState;
};

class HandlerTable {
public:
    void Add(std::string_view key, Handler handler, Needs needs = Needs::PlayerState);
    const HandlerEntry* Find(std::string_view key) const;
    // Every key answered, in character-code order.
    std::vector<std::string> Keys() const;

private:
    std::map<std::string, HandlerEntry, std::less<>> handlers_;
};

// The table with every family's handlers.
const HandlerTable& AllHandlers();

void AddStartupHandlers(HandlerTable& table);
void AddTutorialAndDeckHandlers(HandlerTable& table);
void AddBattleHandlers(HandlerTable& table);
void AddChestHandlers(HandlerTable& table);
void AddUnitHandlers(HandlerTable& table);
void AddShopHandlers(HandlerTable& table);
void AddMissionHandlers(HandlerTable& table);
void AddProgressionHandlers(HandlerTable& table);
void AddProfileHandlers(HandlerTable& table);
void AddFriendHandlers(HandlerTable& table);
void AddSquadHandlers(HandlerTable& table);
void AddLeaderboardHandlers(HandlerTable& table);
void AddHistoryHandlers(HandlerTable& table);
void AddPresenceHandlers(HandlerTable& table);

}  // namespace ombrel::server
