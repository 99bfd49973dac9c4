#pragma once
// Just enough UTF-8 for text boxes: walking code points, counting characters and building strings.
// Malformed bytes count as one character each, so a damaged name never hangs a layout.

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrel::ui::utf8 {

// Byte length of the code point that starts at `text[at]` (1 for a malformed byte).
std::size_t SequenceLength(std::string_view text, std::size_t at);
// Decodes the code point at `at` and advances `at` past it.
char32_t Next(std::string_view text, std::size_t& at);
std::size_t Length(std::string_view text);
// Byte offset of the character with this index (the end when past it).
std::size_t Offset(std::string_view text, std::size_t characterIndex);
void Append(std::string& out, char32_t codePoint);

}  // namespace ombrel::ui::utf8
