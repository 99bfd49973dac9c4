#pragma once
// Custom properties of rooms and players: a small, typed key-value table. The game publishes
// trophies and levels as integers, the deck as lists, load flags as booleans and map names as
// texts; nothing else travels. A reader asks for the type it expects and gets nothing for a
// missing key or a value of another type, so a peer's odd value never throws in a screen.

#include "protocol/room_wire.h"

#include <optional>
#include <string_view>

namespace ombrel::platform::rooms {

using PropertyValue = protocol::rooms::PropertyValue;
using Properties = protocol::rooms::Properties;

template <class T>
std::optional<T> TryGetProperty(const Properties& properties, std::string_view key) {
    auto found = properties.find(key);
    if (found == properties.end()) return std::nullopt;
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return std::nullopt;
}

// Writes every entry of `changes` over `into`.
inline void MergeProperties(Properties& into, const Properties& changes) {
    for (const auto& [key, value] : changes)
        into.insert_or_assign(key, value);
}

}  // namespace ombrel::platform::rooms
