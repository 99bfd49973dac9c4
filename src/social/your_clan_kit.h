#pragma once
// What the files of the own squad's screen share: the running game's services, a translated
// text, the clock, the button click, the player's own id, squad and rank, and the filter of the
// screen's text fields.

#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ombrel::protocol {
struct PlayerSquad;
}
namespace ombrel::shell {
class GameServices;
}

namespace ombrel::social::your_clan {

inline constexpr glm::vec4 kWhite{1.0f};

std::string Term(std::string_view key);
shell::GameServices& Services();
std::int64_t Now();
void PlayClick();
const std::string& OwnId();
protocol::PlayerSquad* Squad();
int OwnRank();
// A typed character: letters, digits, '-', spaces and punctuation, up to the field's limit.
std::function<char32_t(std::string_view, std::size_t, char32_t)> Filter(std::size_t limit);

}  // namespace ombrel::social::your_clan
