/*
 * Makes a log line from a reply by working on a copy, so the caller's reply stays as it came. The
 * copy is walked from the root through objects and arrays, and a value is replaced either because
 * of its key or because its own text begins like an address.
 */
#include "backend/reply_log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace ombrel::backend {
namespace {

constexpr std::string_view kHidden = "(hidden)";

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// A part matches anywhere in the key, in either case: "UploadUrl" is caught by "url".
bool SecretKey(std::string_view key) {
    static constexpr std::array<std::string_view, 6> kParts = {"token",    "url",      "address",
                                                               "authcode", "password", "secret"};
    const std::string lower = Lower(key);
    return std::any_of(kParts.begin(), kParts.end(),
                       [&](std::string_view part) { return lower.find(part) != std::string::npos; });
}

bool AddressText(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const std::string lower = Lower(value.get_ref<const std::string&>().substr(0, 8));
    for (std::string_view scheme : {"http://", "https://", "ws://", "wss://"})
        if (lower.starts_with(scheme)) return true;
    return false;
}

void Blank(nlohmann::json& value) {
    if (value.is_object()) {
        for (auto& [key, member] : value.items()) {
            // A matching key hides its whole subtree, while a null stays visible as null.
            if (SecretKey(key) && !member.is_null()) {
                member = kHidden;
            } else {
                Blank(member);
            }
        }
    } else if (value.is_array()) {
        for (auto& item : value)
            Blank(item);
    } else if (AddressText(value)) {
        value = kHidden;
    }
}

}  // namespace

std::string ReplyForLog(const nlohmann::json& reply) {
    nlohmann::json copy = reply;
    Blank(copy);
    // Invalid UTF-8 is replaced, as dump would otherwise throw.
    return copy.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace ombrel::backend
