/*
 * Fills a chest tooltip from named widgets under one root and shows or hides it. SetPopupData only
 * writes texts and the picture, so it does not depend on whether the tooltip is showing. The
 * static pointer is shared by the instances: OpenChestPopup sets it, and closing or destroying the
 * instance it names clears it.
 */
#include "meta/cards/mini_chest_popup.h"

#include "engine/scene/component.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "meta/cards/chest_picture.h"

namespace ombrel::cards {

MiniChestPopup* MiniChestPopup::open = nullptr;

MiniChestPopup::MiniChestPopup(engine::Component& owner, ui::Widget& root) : owner_(owner), root_(root) {
    // The x scale found here becomes the resting scale of both axes, so the root must already have
    // its layout scale when this is built.
    scaleMultiplier = root_.rect.scale.x;
    scaleSet = true;
}

MiniChestPopup::~MiniChestPopup() {
    if (open == this) open = nullptr;
}

void SetRarityRow(ui::Widget& container, ui::Label& count, std::int32_t amount) {
    container.SetActive(amount > 0);
    if (amount > 0) count.SetText("x" + std::to_string(amount));
}

void MiniChestPopup::SetPopupData(const data::ChestInfo& info, protocol::E_ChestType type, bool opened) {
    auto label = [this](std::string_view name) -> ui::Label& { return *root_.Find<ui::Label>(name); };
    label("ChestCoins").SetText(std::to_string(info.MinGold) + " - " + std::to_string(info.MaxGold));
    label("ChestCards").SetText("x" + std::to_string(info.TotalCards));
    SetRarityRow(*root_.Find("RareCardsContainer"), label("RareCardsQtyText"), info.MinRares);
    SetRarityRow(*root_.Find("EpicCardsContainer"), label("EpicCardsQtyText"), info.MinEpics);
    SetRarityRow(*root_.Find("LegenCardsContainer"), label("LegenCardsQtyText"), info.MinLegen);
    if (ui::Widget* image = root_.Find("ChestImage")) ShowChest(*image, type, opened);
}

bool MiniChestPopup::Visible() const {
    return root_.Active();
}

void MiniChestPopup::OpenChestPopup() {
    if (open != nullptr && open != this) open->CloseChestPopup();
    // A punch still running is stopped first, or it would go on changing the scale that the lines
    // below set back to rest.
    owner_.Tweening().Kill(&root_);
    if (Visible()) {
        CloseChestPopup();
        return;
    }
    root_.rect.scale = glm::vec2(scaleMultiplier);
    root_.SetActive(true);
    open = this;
    owner_.Tweening().PunchScale(owner_, root_, glm::vec2(0.15f), 0.15f, 10, 1);
}

void MiniChestPopup::CloseChestPopup() {
    owner_.Tweening().Kill(&root_);
    root_.SetActive(false);
    if (scaleSet) root_.rect.scale = glm::vec2(scaleMultiplier);
    if (open == this) open = nullptr;
}

}  // namespace ombrel::cards
