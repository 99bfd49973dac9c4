/*
 * Reads and checks the whole layout data during construction, so a bad layout fails at load and
 * Apply only has to pick from ready arrays. Apply can be called again whenever the shape class
 * changes, as it sets every value it controls afresh.
 */
#include "battleview/hud/hud_screen_shape.h"

#include "engine/ui/layout_attributes.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/widget.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace ombrel::battleview::hud {

HudScreenShape::HudScreenShape(const HudContext& hud)
    : hud_(hud),
      cards_(&hud.Get<ui::Widget>("CardsPanelContainer")),
      energy_(&hud.Get<ui::Widget>("EnergyPanelContainer")),
      cardsScales_(Scales("CardsContainerScales")),
      energyScales_(Scales("EnergyContainerScales")) {
    for (int i = 0; i < kClasses; ++i) {
        anchors_[static_cast<std::size_t>(i)] = &hud.Get<ui::Widget>("CardsContainerPos" + std::to_string(i));
    }
}

// Reads words separated by white space and throws unless there are exactly five positive numbers.
std::array<float, HudScreenShape::kClasses> HudScreenShape::Scales(std::string_view value) const {
    const std::string text = hud_.layout.Text(value);
    std::istringstream words(text);
    std::vector<float> read;
    bool readable = true;
    for (std::string word; words >> word;) {
        const auto number = ui::ParseNumber(word);
        readable = readable && number && *number > 0;
        // A word that is no number is stored as 0 to keep the count going; the flag already
        // ensures the list is rejected.
        read.push_back(number.value_or(0));
    }
    if (!readable || read.size() != kClasses) {
        throw ui::LayoutError(hud_.layout.File() + ": the value " + std::string(value) +
                              " needs five positive scales, one per screen shape: " + text);
    }
    std::array<float, kClasses> scales{};
    std::copy(read.begin(), read.end(), scales.begin());
    return scales;
}

void HudScreenShape::Apply(int shapeClass) {
    // Class 7 is treated as 4 and class -1 as 0, so the index always fits the arrays.
    const auto k = static_cast<std::size_t>(std::clamp(shapeClass, 0, kClasses - 1));
    cards_->rect.scale = glm::vec2(cardsScales_[k]);
    energy_->rect.scale = glm::vec2(energyScales_[k]);
    // The anchor's position is copied as it stands, not converted as PositionOnto does, so hand
    // and anchors need the same parent and anchoring.
    cards_->rect.position = anchors_[k]->rect.position;
    for (std::size_t i = 0; i < anchors_.size(); ++i)
        anchors_[i]->SetActive(i == k);
}

}  // namespace ombrel::battleview::hud
