/*
 * Maps event keys to their handlers and builds, on first use, the one table that holds every
 * family's events.
 */
#include "server/handlers/handler_table.h"

#include <stdexcept>

namespace ombrel::server {

void HandlerTable::Add(std::string_view key, Handler handler, Needs needs) {
    // emplace keeps the first entry when the key is taken, so the failure is raised here instead
    // of one handler silently hiding another.
    if (!handlers_.emplace(std::string(key), HandlerEntry{std::move(handler), needs}).second)
        throw std::logic_error("the event " + std::string(key) + " has two handlers");
}

const HandlerEntry* HandlerTable::Find(std::string_view key) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = handlers_.find(key);
    return it == handlers_.end() ? nullptr : &it->second;
}

std::vector<std::string> HandlerTable::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : handlers_)
        keys.push_back(key);
    return keys;
}

const HandlerTable& AllHandlers() {
    // A local static is built once, even under concurrent first calls, and is const afterwards.
    static const HandlerTable table = [] {
        HandlerTable all;
        AddStartupHandlers(all);
        AddTutorialAndDeckHandlers(all);
        AddBattleHandlers(all);
        AddChestHandlers(all);
        AddUnitHandlers(all);
        AddShopHandlers(all);
        AddMissionHandlers(all);
        AddProgressionHandlers(all);
        AddProfileHandlers(all);
        AddFriendHandlers(all);
        AddSquadHandlers(all);
        AddLeaderboardHandlers(all);
        AddHistoryHandlers(all);
        AddPresenceHandlers(all);
        return all;
    }();
    return table;
}

}  // namespace ombrel::server
