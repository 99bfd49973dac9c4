#pragma once
// UTF-8 for text that comes from files, players and the network, one reading of it for the whole
// game: the typesetter, a text box's caret and a name's length all count the same characters. A
// broken sequence (cut, overlong, a surrogate, past Unicode) is one character per byte, shown as
// U+FFFD, so a bad name shows a mark instead of swallowing what follows or hanging a layout.

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrel::text {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

namespace utf8 {

// Byte length of the character that starts at `text[at]` (1 for a broken byte).
std::size_t SequenceLength(std::string_view text, std::size_t at);
// Decodes the character at `at` and advances `at` past it.
char32_t Next(std::string_view text, std::size_t& at);
std::size_t Length(std::string_view text);
// Byte offset of the character with this index (the end when past it).
std::size_t Offset(std::string_view text, std::size_t characterIndex);
void Append(std::string& out, char32_t codePoint);

}  // namespace utf8
}  // namespace ombrel::text
