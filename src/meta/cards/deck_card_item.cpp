/*
 * Draws one unit's card in the deck menu and turns its clicks into calls on the deck. The
 * constructor finds the card's parts by name and hooks its four buttons; SetUnitData then redraws
 * the card from the player's record, and SelectCard switches the highlight and its buttons. The
 * two share selected_, which keeps the level hidden when a selected card is redrawn, and
 * isUpgradeable, which the redraw works out and the upgrade lesson reads, so a redraw has to come
 * before a selection.
 */
#include "meta/cards/deck_card_item.h"

#include "backend/backend_manager.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/viewport_3d.h"
#include "meta/cards/card_look.h"
#include "meta/cards/deck_menu_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/unit_info_gui.h"

namespace ombrel::cards {
namespace {

// Bottom edges of the selection highlight inside the card.
constexpr float kButtonsBottom = 5.0f;
constexpr float kLoneInfoBottom = 85.0f;

// Throws on a missing part, so a layout that lacks one fails when the card is built and the stored
// pointers need no later null checks.
template <class T = ui::Widget>
T* Part(ui::Widget& root, std::string_view name) {
    T* found = root.Find<T>(name);
    if (found == nullptr) throw std::logic_error("a deck card has no part named " + std::string(name));
    return found;
}

}  // namespace

DeckCardItem::DeckCardItem(DeckMenuGUI& deck, ui::Widget& root, const protocol::UnitData& unit)
    : CardItem(root, unit, true), deck_(deck) {
    button_ = dynamic_cast<ui::Button*>(root_);
    if (button_ == nullptr) throw std::logic_error("a deck card's root is its button");
    root_->SetName("Card_" + unit.ID);
    frame_ = Part<ui::Image>(root, "FrameImage");
    portrait_ = Part<ui::Viewport3D>(root, "CardImage");
    initial_ = Part<ui::Label>(root, "CardInitial");
    cost_ = Part<ui::Label>(root, "CostText");
    level_ = Part<ui::Label>(root, "LevelText");
    levelBar_ = Part<ui::Image>(root, "LevelBar");
    barText_ = Part<ui::Label>(root, "LevelBarProgressText");
    locked_ = Part<ui::Label>(root, "LockedText");
    levelContainer_ = Part(root, "LevelContainer");
    newMark_ = Part(root, "DeckCardNewImage");
    selectedGO_ = Part(root, "CardSelectedGO");
    upgradeMark_ = Part(root, "UpgradeIconImage");
    useButton_ = Part(root, "UseButton");
    swapButton_ = Part(root, "SwapButton");
    useButton_->SetName("Use_" + unit.ID);
    swapButton_->SetName("Swap_" + unit.ID);
    infoButton_ = Part<ui::Button>(root, "InfoButton");
    infoText_ = Part(*infoButton_, "Label");
    upgradeGold_ = Part(*infoButton_, "UpgradeGoldImage");
    upgradeCost_ = Part<ui::Label>(*infoButton_, "UpgradeCostText");
    shine_ = Part(*infoButton_, "ButtonShine");
    shineSelection_ = Part(*infoButton_, "ButtonShineSelection");
    infoButton_->SetName("Info_" + unit.ID);
    // The handlers capture this but are tied to the deck's life, so the item must live as long as
    // the deck's buttons can be pressed.
    infoButton_->onClick.Add(deck_.Life(), [this] { OpenUnitInfo(); });
    button_->onClick.Add(deck_.Life(), [this] { SelectEvent(); });
    dynamic_cast<ui::Button&>(*useButton_).onClick.Add(deck_.Life(), [this] { UseCard(); });
    dynamic_cast<ui::Button&>(*swapButton_).onClick.Add(deck_.Life(), [this] { SwapButtonAction(); });
    selectedGO_->rect.scale = {0, 0};
    selectedGO_->SetActive(false);
}

void DeckCardItem::SetUnitData(bool, std::int32_t) {
    SetUnitData();
}

void DeckCardItem::ShowUpgradePrice(std::int32_t gold, bool shortOfGold) {
    // A negative price means no offer and brings back the plain info button; a price of 0 is still
    // an offer.
    const bool offered = gold >= 0;
    infoButton_->sprite = offered ? "ui/button_green" : "ui/button_blue";
    infoText_->SetActive(!offered);
    upgradeGold_->SetActive(offered);
    upgradeCost_->SetActive(offered);
    shine_->SetActive(offered);
    shineSelection_->SetActive(offered);
    if (!offered) return;
    upgradeCost_->SetText(std::to_string(gold));
    upgradeCost_->color = shortOfGold ? glm::vec4(1, 0.36f, 0.36f, 1) : glm::vec4(1);
}

void DeckCardItem::SetUnitData() {
    const protocol::PlayerUnitData* owned =
        Services().player ? Services().player->GetPlayerUnitData(unit_->ID) : nullptr;
    CardItem::SetUnitData(false, -1);
    // Cleared first, so neither the early return below nor a card that is no longer offered keeps
    // an old price.
    ShowUpgradePrice(-1, false);
    cost_->SetText(std::to_string(unit_->EnergyCost));
    newMark_->SetActive(owned != nullptr && owned->IsNew);
    if (owned == nullptr) {
        levelContainer_->SetActive(false);
        level_->SetActive(false);
        locked_->SetActive(true);
        // For a player in arena 3, a missing unit from arena 5 names its arena, while one from
        // arena 2 reads as not found.
        locked_->SetText(unit_->Arena > PlayerArena()
                             ? Text("CardsTexts/arena") + " " + std::to_string(unit_->Arena)
                             : Text("CardsTexts/not_found"));
        return;
    }
    locked_->SetActive(false);
    level_->SetActive(!selected_);
    // justUpgraded hides the level container for a single redraw and is then used up.
    levelContainer_->SetActive(!justUpgraded && !selected_);
    justUpgraded = false;
    const auto* meta = Services().meta;
    const std::int32_t maxLevel = meta ? meta->MaxUnitLevel : 0;
    std::int32_t needed = -1, gold = -1;
    if (meta != nullptr) {
        try {
            needed = meta->GetUpgradeCost(unit_->RarityEnum, owned->UnitLevel);
            gold = meta->GetGoldCost(unit_->RarityEnum, owned->UnitLevel);
        } catch (const std::out_of_range&) {
            // A level outside the cost tables counts as the highest one. Both values are reset
            // because the first call may have succeeded before the second threw.
            needed = gold = -1;
        }
    }
    level_->SetText(Text("MainMenusTexts/level") + " " + std::to_string(owned->UnitLevel));
    level_->color = RarityColour(unit_->RarityEnum);
    const bool atMax = needed < 0 || owned->UnitLevel >= maxLevel;
    // On the last step the count stops at what is needed: with a highest level of 10, a level 9
    // unit with 70 of 50 cards reads 50/50, while at level 8 it would read 70/50.
    const std::int32_t shown =
        !atMax && owned->UnitLevel + 1 == maxLevel ? std::min(owned->UnitAmount, needed) : owned->UnitAmount;
    if (atMax) {
        levelBar_->SetFillAmount(1);
        barText_->SetText("MAX");
    } else {
        // 30 of 50 cards fill 0.6 of the bar; a need of 0 fills it completely instead of dividing
        // by zero.
        levelBar_->SetFillAmount(needed > 0 ? std::min(1.0f, static_cast<float>(owned->UnitAmount) / needed)
                                            : 1.0f);
        barText_->SetText(std::to_string(shown) + "/" + std::to_string(needed));
    }
    const bool offered = !atMax && owned->UnitAmount >= needed;
    levelBar_->color = atMax ? BarColour(2) : BarColour(offered ? 1 : 0);
    // The mark asks only for enough cards, so it can show while isUpgradeable is false.
    upgradeMark_->SetActive(offered);
    const std::int32_t soft = Services().player->playerInfo ? Services().player->playerInfo->SoftCurrency : 0;
    // Enough cards but too little gold is not counted as ready.
    isUpgradeable = offered && gold >= 0 && soft >= gold;
    if (offered && gold >= 0) ShowUpgradePrice(gold, soft < gold);
}

void DeckCardItem::SelectCard(bool selected) {
    selected_ = selected;
    // The card upgrade lesson leads from the card to its info button and back to the card.
    const auto* player = Services().player;
    if (player != nullptr && player->playerInfo && player->playerInfo->TutorialUnitUpgradeStep == 1) {
        if (!selected) {
            PointTutorialHandAtUpgradeableCard();
        } else if (isUpgradeable) {
            PointTutorialHand("Info_" + Id(), 30, 50);
        } else {
            PointTutorialHand("");
        }
    }
    const bool owned = Owned();
    // Use is offered only for an owned card that has no place yet, neither in the active deck nor
    // as a turret. A turret outside the active deck therefore gets neither button.
    const bool use =
        owned && !deck_.InActiveDeck(Id()) && !deck_.IsTopTurret(Id()) && !deck_.IsBotTurret(Id());
    const bool swap = deck_.InActiveDeck(Id());
    useButton_->SetActive(use);
    swapButton_->SetActive(swap);
    // With the info button alone the highlight's edge rises above the card's bar.
    glm::vec2 low = selectedGO_->rect.OffsetMin();
    low.y = !use && !swap ? kLoneInfoBottom : kButtonsBottom;
    selectedGO_->rect.SetOffsets(low, selectedGO_->rect.OffsetMax());
    levelContainer_->SetActive(owned && !selected);
    level_->SetActive(owned && !selected);
    root_->sortOrder = selected ? std::optional<int>(30) : std::nullopt;
    engine::Tweens& tweens = deck_.Tweening();
    // A quick second tap can catch a pulse half done, so running tweens are stopped and the card's
    // scale is set outright before anything new starts.
    tweens.Kill(selectedGO_);
    tweens.Kill(root_);
    if (selected) {
        selectedGO_->SetActive(true);
        root_->rect.scale = {1, 1};
        ui::Widget* root = root_;
        tweens.NewSequence(deck_)
            .Append(tweens.Scale(deck_, *selectedGO_, {1, 1}, 0.05f))
            .Append(tweens.PunchScale(deck_, *root_, glm::vec2(0.15f), 0.1f, 10, 1))
            .AppendCallback([root] {
                root->rect.scale = {1, 1};
            });
    } else {
        selectedGO_->rect.scale = {0, 0};
        selectedGO_->SetActive(false);
        root_->rect.scale = {1, 1};
    }
}

void DeckCardItem::SelectEvent() {
    // A tap never selects an unowned card; it goes straight to the info.
    if (!Owned()) {
        OpenUnitInfo();
        return;
    }
    deck_.SelectEvent(*this);
}

void DeckCardItem::OpenUnitInfo() {
    deck_.cardBeingUsed = deck_.turretBeingUsed = false;
    // Refused only when the unit is unowned and its arena lies ahead of the player's; an unowned
    // one from a reached arena still opens.
    if (!Owned() && unit_->Arena > CurrentPlayerArena()) {
        ShowMessage("LOCKED_UNIT", {std::to_string(unit_->Arena)});
        return;
    }
    auto* screen = Screens().unitInfo;
    if (screen == nullptr) return;
    const bool inDeck = deck_.InActiveDeck(Id()) || deck_.IsTopTurret(Id()) || deck_.IsBotTurret(Id());
    // Stays empty for a card that is in the deck or not owned, so the pop-up receives no use
    // action.
    std::function<void()> use;
    if (Owned() && !inDeck) use = [this] { UseCard(); };
    screen->OpenPopUp(inDeck ? UnitInfoGUI::E_UnitInfoFrom::DECK : UnitInfoGUI::E_UnitInfoFrom::COLLECTION,
                      Id(), deck_.BrowsingList(), std::move(use));
    if (Owned() && Services().player->UnitIsNew(Id())) {
        // Looked at once, a card is no longer new; the server is told without waiting.
        if (auto* record = Services().player->GetPlayerUnitData(Id())) record->IsNew = false;
        newMark_->SetActive(false);
        if (Services().backend) Services().backend->UpdateUnitNovelty(Id(), nullptr);
    }
}

// Shared by the use button and the info pop-up, so both take the same path through the deck.
void DeckCardItem::UseCard() {
    deck_.UseCard(*this);
}

void DeckCardItem::SwapButtonAction() {
    PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    deck_.SelectCard("none");
    deck_.StartSwapingDeckCard(Id());
}

}  // namespace ombrel::cards
