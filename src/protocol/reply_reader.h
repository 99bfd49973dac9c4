#pragma once
// A reply carries its record under the event's reply key: {"BattleResultData": {...}}. Reading
// one names the event in any fault, and a missing key is a fault like any other, never an empty
// record; writing one puts the record under the same key.

#include "core/io/json_mapping.h"
#include "protocol/event_schema.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace ombrel::protocol {

inline std::string_view RequireReplyKey(std::string_view eventKey) {
    auto key = ReplyKeyOf(eventKey);
    if (!key) throw std::invalid_argument("the event " + std::string(eventKey) + " answers with no record");
    return *key;
}

// `reply` is the reply's data object; twins are the caller's to fill, as each call says.
template <class Record>
Record ReadReply(const io::JsonIn& reply, std::string_view eventKey) {
    return io::ReadRecord<Record>(reply.Get(RequireReplyKey(eventKey)));
}

template <class Record>
io::JsonDocument WriteReply(std::string_view eventKey, const Record& record) {
    io::JsonDocument document;
    io::WriteJson(document.Out().Member(RequireReplyKey(eventKey)), record);
    return document;
}

}  // namespace ombrel::protocol
