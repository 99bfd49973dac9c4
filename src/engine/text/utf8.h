#pragma once
// UTF-8 decoding for text that comes from files, players and the network. Broken sequences become
// U+FFFD one byte at a time, so a bad name shows a mark instead of swallowing what follows.

#include <string>
#include <string_view>

namespace ombrel::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace ombrel::text
