#pragma once
// The common shape of a call answered with one record: read the record from its reply key, let
// the call fill twins and apply it to the store (either may throw, before the store changes or
// with the store's own all-or-nothing update), then hand the record to the caller.

#include "backend/reply_callback.h"
#include "core/io/json_mapping.h"

#include <functional>
#include <string>
#include <string_view>

namespace ombrel::backend {

template <class Record, class Apply>
auto RecordReply(std::string_view replyKey, Apply apply, ReplyCallback<bool, Record> onDone) {
    return [key = std::string(replyKey), apply, onDone](const io::JsonIn& data) -> std::function<void()> {
        Record record = io::ReadRecord<Record>(data.Get(key));
        apply(record);
        return [onDone, record] { onDone(true, record); };
    };
}

// The failure branch of such a call: the caller hears (false, an empty record).
template <class Record>
std::function<void()> EmptyRecordFailure(ReplyCallback<bool, Record> onDone) {
    return [onDone] { onDone(false, Record{}); };
}

}  // namespace ombrel::backend
