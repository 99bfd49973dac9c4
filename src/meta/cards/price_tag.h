#pragma once
// Fills a price laid out from the card kit's Price: the icon of its currency beside the amount, the
// pair centred on its button. The amount turns red while the player holds less than it asks.

#include "protocol/shared_enums.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace ombrel::ui {
class Image;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::cards {

// The colour of an amount the player cannot pay.
inline constexpr glm::vec4 kPriceShort{1.0f, 0.36f, 0.36f, 1.0f};

struct PriceParts {
    ui::Image& icon;
    ui::Label& amount;
};

// The icon and amount of a price; a widget that holds no image and label fails with its name.
PriceParts PriceOf(ui::Widget& price);

// Shows `amount` of gold or cores. With `owned` the amount reads white, or red when it is more than
// the player holds; without, it keeps the colour its layout gives it.
void ShowPrice(ui::Widget& price, protocol::E_Currencies currency, std::int64_t amount,
               std::optional<std::int64_t> owned = std::nullopt);

// Shows a price that is only a text (a store price in the player's money), without an icon.
void ShowPriceText(ui::Widget& price, std::string text);

}  // namespace ombrel::cards
