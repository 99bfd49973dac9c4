#pragma once
// A reply's script data holds its answer under one key: {"<key>": <answer>}.

#include "core/io/json_mapping.h"

#include <string>
#include <string_view>

namespace ombrel::server {

inline std::string WrapJson(std::string_view key, std::string_view rawJson) {
    std::string text = "{\"";
    text += key;  // keys are the game's own constants, never player text
    text += "\":";
    text += rawJson;
    text += "}";
    return text;
}

template <class Record>
std::string WrapRecord(std::string_view key, const Record& record) {
    return WrapJson(key, io::RecordToText(record));
}

}  // namespace ombrel::server
