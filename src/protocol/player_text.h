#pragma once
// What players may type into squad names, descriptions and chat: letters, digits, '-', white
// space and punctuation, never symbols ('<', '>', '+', '$', '=', '|', ...), emoji or control
// characters. Input fields filter as the player types; the server checks the whole text again,
// since a typed filter is no guarantee of what arrives.

#include <cstddef>
#include <optional>
#include <string_view>

namespace ombrel::protocol {

bool IsPermittedTextCharacter(char32_t c);

// The number of characters of a well-formed UTF-8 text whose every character is permitted, or
// nothing when a byte sequence is malformed or a character is refused.
std::optional<std::size_t> PermittedTextLength(std::string_view text);

// A text of `minCharacters` to `maxCharacters` permitted characters.
bool IsPermittedText(std::string_view text, std::size_t minCharacters, std::size_t maxCharacters);

}  // namespace ombrel::protocol
