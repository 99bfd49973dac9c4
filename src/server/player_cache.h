#pragma once
// The parsed states of the players served lately, each beside the stored text it was read from or
// written as and that text's revision. Reading a player's document is most of the cost of a
// request, and a player who plays sends many requests in a row; an entry is used only while the
// stored row still has the very same revision, which every write draws afresh, so a change made
// through any other path, or a batch that never reached the disk, costs nothing worse than a fresh
// read. Bounded: the players served longest ago make room.

#include "server/player_state.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

namespace ombrel::server {

class PlayerCache {
public:
    explicit PlayerCache(std::size_t capacity) : capacity_(capacity) {}

    struct Kept {
        std::string document;
        PlayerState state;
    };
    // The state and text stored with `revision`, taken out of the cache; nothing when it holds no
    // such state.
    std::optional<Kept> Take(const std::string& userId, std::int64_t revision);
    // Keeps `state`, whose stored text is `document` under `revision`.
    void Keep(const std::string& userId, std::int64_t revision, std::string document, PlayerState state);

private:
    struct Entry {
        std::string userId;
        std::int64_t revision;
        Kept kept;
    };

    std::size_t capacity_;
    std::list<Entry> entries_;  // the most recently kept first
    std::unordered_map<std::string, std::list<Entry>::iterator> byUser_;
};

}  // namespace ombrel::server
