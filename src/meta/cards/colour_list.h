#pragma once
// A designer's list of colours, written in a layout value as "#RRGGBB" words parted by blanks
// (rarity colours, bar colours). An index past the list, or a word that is no colour, is white.

#include <glm/vec4.hpp>

#include <string_view>
#include <vector>

namespace ombrel::cards {

class ColourList {
public:
    explicit ColourList(std::string_view words);
    glm::vec4 At(int index) const;
    std::size_t Size() const { return colours_.size(); }

private:
    std::vector<glm::vec4> colours_;
};

}  // namespace ombrel::cards
