#pragma once
// The device identity is a player's only credential. It is stored as its SHA-256 digest, so the
// database never holds the secret itself, and it is never written to a log.

#include <string>
#include <string_view>
#include <vector>

namespace ombrel::server {

std::vector<unsigned char> HashDeviceSecret(std::string_view deviceId);

// A fresh random identifier: `prefix` and `hexDigits` upper-case hexadecimal digits.
std::string RandomId(std::string_view prefix, int hexDigits);

}  // namespace ombrel::server
