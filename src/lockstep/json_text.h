#pragma once
// A small JSON reader and writer for the lock-step layer's own documents (replays), which must
// build with nothing but the standard library.
//
// Numbers are whole 64-bit integers: nothing the layer writes has a fraction, and a fraction in
// input is an error. The reader refuses deep nesting and malformed text with a message giving the
// offset, and never reads past the end.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lockstep/result.h"

namespace ombrel::lockstep::json {

struct Value;
using Array = std::vector<Value>;
using Object = std::map<std::string, Value, std::less<>>;

struct Value {
    std::variant<std::nullptr_t, bool, std::int64_t, std::string, Array, Object> Data;

    bool IsNull() const { return std::holds_alternative<std::nullptr_t>(Data); }
    const bool* AsBool() const { return std::get_if<bool>(&Data); }
    const std::int64_t* AsInt() const { return std::get_if<std::int64_t>(&Data); }
    const std::string* AsString() const { return std::get_if<std::string>(&Data); }
    const Array* AsArray() const { return std::get_if<Array>(&Data); }
    const Object* AsObject() const { return std::get_if<Object>(&Data); }
    // A member of an object; null when this is no object or has no such member.
    const Value* Find(std::string_view key) const;
};

Result<Value> Parse(std::string_view text);
// Compact text, members in key order.
std::string Write(const Value& value);

}  // namespace ombrel::lockstep::json
