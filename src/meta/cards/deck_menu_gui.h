#pragma once
// The deck page: every collectable unit as a card, the active deck of eight cards and two
// turrets, and the ways to change it: put a collection card into the deck (into its first empty
// place, or in place of a deck card the player then taps), exchange two deck cards, exchange the
// turrets, step through the player's decks, and sort the collection. Every change is sent to the
// server at once and shown at once; the choice of active deck is sent after a quiet moment, and
// at the latest when the page goes away, so a quick run through the decks sends one request.

#include "data/player_db.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"
#include "meta/cards/deck_card_item.h"
#include "meta/cards/deck_sorting.h"
#include "shell/menu_screen.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ombrel::protocol {
struct PlayerDeck;
}
namespace ombrel::ui {
class Button;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::cards {

class DeckMenuGUI : public ui::Screen, public shell::MenuScreen, public data::DeckPlacementListener {
public:
    static constexpr int kDeckCards = 8;

    DeckMenuGUI();
    explicit DeckMenuGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}
    ~DeckMenuGUI() override;

    // shell::MenuScreen
    std::string_view HubName() const override { return "DeckMenuGUI"; }
    void MyAwake(shell::MainMenuController&) override { MyAwake(); }
    void Refresh() override { UpdateDeckCardsData(); }

    void MyAwake();
    void InitializeDeck();
    void SelectCard(const std::string& id);
    void SelectEvent(DeckCardItem& tile);
    void UseCard(DeckCardItem& tile);
    void StartSwapingDeckCard(const std::string& id);
    void PlaceCardWhenEmpty(bool addingInAllDecksForTutorial);
    void PlaceCardWhenEmpty(const std::string& unitId, bool inAllDecks) override;
    void SwapTurrets();
    void SwitchDeck(bool prev);
    void UpdatePlayerDeck();
    void SetAverageCost();
    void UpdateDeckCardsData();
    void UpdateNotificationText();
    void ChangeFilter();
    void SortCards(bool instant);

    // Read by the tiles.
    int ActiveDeck() const { return activeDeck; }
    bool InActiveDeck(const std::string& id) const;
    bool IsTopTurret(const std::string& id) const;
    bool IsBotTurret(const std::string& id) const;
    std::int32_t LackingCards() const { return lackingCards; }
    DeckCardItem* Tile(const std::string& id) const;
    const std::vector<DeckCardItem*>& DeckItemsInDeck() const { return deckItemsInDeck; }
    const std::vector<DeckCardItem*>& TurretsInDeck() const { return turretsInDeck; }
    const std::vector<DeckCardItem*>& UnlockedDeckItems() const { return unlockedDeckItems; }
    const std::vector<DeckCardItem*>& LockedDeckItems() const { return lockedDeckItems; }
    DeckCardItem* SelectedCard() const { return selectedCard; }
    // The cards the information pop-up steps through: the deck, its turrets, then the owned
    // cards of the collection in their order.
    std::vector<std::string> BrowsingList() const;
    // The first deck card, else the first turret, that can be upgraded now: where the card
    // upgrade lesson points.
    DeckCardItem* GetUpgradeableUnitSlotName() const;
    int CurrentFilter() const { return currentFilter; }

    bool cardBeingUsed = false, turretBeingUsed = false, cardBeingSwaped = false;
    std::string cardBeingUsedId;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    protocol::PlayerDeck* Deck(int index) const;
    void FitBody();
    void Cancel();
    void ClearModes();
    void ReplaceCard(DeckCardItem& outgoing, bool card, bool top);
    void FinishSwapingDeckCard(DeckCardItem& other);
    void PlaceTiles(bool instant);
    void PlaceAt(DeckCardItem& tile, const std::string& marker);
    void PutInDeck(DeckCardItem& tile, int place);
    void PutTurret(DeckCardItem& tile, int place);
    glm::vec2 CollectionPosition(std::size_t index);
    void EnableControls(bool enable);
    void ShakeCardsInDeck();
    void Punch(DeckCardItem& tile);
    void CrossMove(DeckCardItem& p, glm::vec2 pWas, DeckCardItem& q, glm::vec2 qWas);

    std::vector<std::unique_ptr<DeckCardItem>> deckItems;
    std::vector<DeckCardItem*> deckItemsInDeck, turretsInDeck, unlockedDeckItems, lockedDeckItems;
    DeckCardItem* selectedCard = nullptr;
    int activeDeck = 0;
    std::int32_t lackingCards = 0;
    std::int32_t collectableUnits = 0;
    int currentFilter = 0;
    bool deckChanged = false;
    bool inited = false;
    engine::Tween updateDeckTween, sortTween, controlsTween;
    double shakeTime = 0;
    bool fixedCardRotations = true;

    ui::Widget *deckTiles_ = nullptr, *collectionContent_ = nullptr;
    ui::Label *averageCostText_ = nullptr, *currentDeckText_ = nullptr, *cardsQtyText_ = nullptr,
              *filterText_ = nullptr;
    ui::Widget* filterArrow_ = nullptr;
    ui::Widget* notification_ = nullptr;
    ui::Label* notificationText_ = nullptr;
};

}  // namespace ombrel::cards
