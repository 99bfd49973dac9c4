#pragma once
// The server's catalogue of events: for each event key, its attributes and their kinds, and for
// the events that answer with a record, the key under which the reply carries it. The game's
// calls build their requests directly (event_request.h); this table is what the server accepts
// and what a typed request is checked against. Keys keep their case ("GetGameMetaData").

#include "protocol/event_request.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace ombrel::protocol {

enum class AttributeKind { Number, Text };

struct EventAttributeDef {
    std::string_view name;
    AttributeKind kind;
};

struct EventSchema {
    std::string_view key;
    std::span<const EventAttributeDef> attributes;
};

// The defined keys in character-code order.
std::span<const EventSchema> EventSchemas();
const EventSchema* FindEventSchema(std::string_view key);

// Keys the game sends that have no entry in the catalogue (their attributes are the calls').
std::span<const std::string_view> UncataloguedEventKeys();

// The reply key under which an event's answer carries its record ("BattleResultData" for
// "PLAYER_BATTLE_ENDED"); nothing for events answered without a record.
std::optional<std::string_view> ReplyKeyOf(std::string_view eventKey);

enum class EventVariant { Plain, Challenge };

// A request checked against the catalogue: only the key's own attributes, each of its own kind,
// may be set; anything else is a programming error (std::invalid_argument).
class TypedEventRequest {
public:
    TypedEventRequest(std::string_view key, EventVariant variant = EventVariant::Plain);

    template <std::integral I>
    requires(!std::is_same_v<I, bool>) TypedEventRequest& Set(std::string_view attribute, I value) {
        return SetNumber(attribute, static_cast<std::int64_t>(value));
    }
    TypedEventRequest& Set(std::string_view attribute, std::string value);
    TypedEventRequest& SetChallengeInstanceId(std::string id);

    const EventRequest& Request() const { return request_; }
    EventVariant Variant() const { return variant_; }

private:
    TypedEventRequest& SetNumber(std::string_view attribute, std::int64_t value);
    const EventAttributeDef& Expect(std::string_view attribute, AttributeKind kind) const;

    const EventSchema* schema_;
    EventVariant variant_;
    EventRequest request_;
};

}  // namespace ombrel::protocol
