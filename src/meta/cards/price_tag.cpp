/*
 * Finds a price widget's icon and amount among its direct children and fills them, so a caller
 * only passes the widget; every call looks the two up again and throws when either is missing.
 */
#include "meta/cards/price_tag.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_error.h"
#include "meta/cards/widget_places.h"

namespace ombrel::cards {
namespace {

template <typename T>
T* FirstChild(const ui::Widget& price) {
    for (const auto& child : price.Children()) {
        if (auto* part = dynamic_cast<T*>(child.get())) return part;
    }
    return nullptr;
}

}  // namespace

PriceParts PriceOf(ui::Widget& price) {
    auto* icon = FirstChild<ui::Image>(price);
    auto* amount = FirstChild<ui::Label>(price);
    if (!icon || !amount)
        throw ui::LayoutError("'" + price.Name() + "' is not a price: it needs an icon and an amount");
    return {*icon, *amount};
}

// The parts are looked up before anything is written, so a widget that is not a price throws and
// keeps its look.
void ShowPrice(ui::Widget& price, protocol::E_Currencies currency, std::int64_t amount,
               std::optional<std::int64_t> owned) {
    const PriceParts parts = PriceOf(price);
    parts.icon.sprite =
        currency == protocol::E_Currencies::SOFT_CURRENCY ? "currency/gold" : "currency/cores";
    // ShowPriceText may have hidden the icon on this same widget, so it is switched on again.
    parts.icon.SetActive(true);
    parts.amount.SetText(GroupedNumber(amount));
    // Holding exactly the amount counts as enough: 100 owned against 100 reads white, 99 reads
    // kPriceShort.
    if (owned) parts.amount.color = *owned < amount ? kPriceShort : glm::vec4(1.0f);
}

void ShowPriceText(ui::Widget& price, std::string text) {
    const PriceParts parts = PriceOf(price);
    parts.icon.SetActive(false);
    parts.amount.SetText(std::move(text));
}

}  // namespace ombrel::cards
