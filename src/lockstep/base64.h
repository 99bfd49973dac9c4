#pragma once
// Base64 (the standard alphabet with padding) for byte strings inside text documents.
// Decoding is strict: wrong length, foreign characters and misplaced padding are errors.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lockstep/result.h"

namespace ombrel::lockstep {

std::string EncodeBase64(std::span<const std::uint8_t> bytes);
Result<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

}  // namespace ombrel::lockstep
