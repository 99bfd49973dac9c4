/*
 * Runs the deck page: makes a tile per collectable unit, lays the tiles out as deck cards, turrets
 * and collection, and turns taps into deck changes. PlaceTiles rebuilds the layout from the stored
 * deck, while replacing or swapping a card edits the tile lists directly, reports to the backend
 * and animates the move. UseCard or StartSwapingDeckCard sets a mode flag and cardBeingUsedId, and
 * the next tap, arriving in SelectEvent, finishes or cancels that mode. OnWake must fetch the
 * widgets before MyAwake builds the tiles. A switch of deck is sent after a delay, or sooner when
 * the page is disabled or the game loses focus.
 */
#include "meta/cards/deck_menu_gui.h"

#include "backend/backend_manager.h"
#include "data/unit_db.h"
#include "engine/random.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/unit_info_gui.h"
#include "meta/cards/widget_places.h"
#include "shell/main_menu_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ombrel::cards {
namespace {

// How long after the last deck switch the choice is sent.
constexpr float kDeckSaveDelay = 0.75f;
// Seconds of unscaled time that must build up before the tiles get new random angles. The leftover
// is dropped, so at 60 frames a second (about 0.017 each) the angles change on every second frame.
constexpr double kShakeRate = 0.025;
// Two tiles trading places slide across in a blink: felt more than seen.
constexpr float kCrossMoveSeconds = 0.05f;
// The height the deck area is drawn for; the body never draws it smaller than it fits.
constexpr float kBodyDesignHeight = 880.0f;

// May be null, so callers test the result; the tiles on the page still move when there is no
// backend to tell.
backend::BackendManager* Backend() {
    return Services().backend;
}

}  // namespace

DeckMenuGUI::DeckMenuGUI() : ui::Screen("cards/deck_page.xml") {}
DeckMenuGUI::~DeckMenuGUI() = default;

void DeckMenuGUI::OnWake() {
    ui::Screen::OnWake();
    deckTiles_ = &Get<ui::Widget>("DeckTiles");
    collectionContent_ = &Get<ui::Widget>("CollectionContent");
    averageCostText_ = &Get<ui::Label>("AverageCostText");
    currentDeckText_ = &Get<ui::Label>("CurrentDeckText");
    cardsQtyText_ = &Get<ui::Label>("CardsQtyText");
    filterText_ = &Get<ui::Label>("FilterText");
    filterArrow_ = &Get<ui::Widget>("FilterAscDescImage");
    notification_ = &Get<ui::Widget>("DeckNotificationImage");
    notificationText_ = &Get<ui::Label>("DeckNotificationText");
    Screens().deck = this;
}

void DeckMenuGUI::OnStart() {
    MyAwake();
}

void DeckMenuGUI::OnDisable() {
    // A switch of deck in the last moments is sent before the page goes.
    UpdatePlayerDeck();
    ui::Screen::OnDisable();
}

void DeckMenuGUI::OnDestroy() {
    // Another deck page may have registered itself by now, and its entry must survive this page's
    // end.
    if (Screens().deck == this) Screens().deck = nullptr;
    ui::Screen::OnDestroy();
}

void DeckMenuGUI::MyAwake() {
    // Leaving before inited is set means a call made too early does no harm and a later one can
    // still do the work. Once it has succeeded, further calls return here, which keeps tiles and
    // button handlers from being added twice.
    if (inited || !Services().Ready() || !Services().player->playerUnits) return;
    inited = true;
    Get<ui::Button>("PrevDeckButton").onClick.Add(Life(), [this] { SwitchDeck(true); });
    Get<ui::Button>("NextDeckButton").onClick.Add(Life(), [this] { SwitchDeck(false); });
    Get<ui::Button>("SwapTurretButton").onClick.Add(Life(), [this] { SwapTurrets(); });
    Get<ui::Button>("FilterButton").onClick.Add(Life(), [this] { ChangeFilter(); });
    // The tiles must exist before the notification is counted, because the count runs over
    // deckItems.
    InitializeDeck();
    UpdateNotificationText();
    // A deck chosen in the last moments before the game goes to the background, or closes, is
    // sent at once rather than left to a delay that may never run.
    auto& input = GetWorld().Input();
    input.pauseChanged.Add(Life(), [this](bool paused) {
        if (paused) UpdatePlayerDeck();
    });
    input.focusChanged.Add(Life(), [this](bool focused) {
        if (!focused) UpdatePlayerDeck();
    });
    input.quitRequested.Add(Life(), [this] { UpdatePlayerDeck(); });
    if (auto* hub = shell::MainMenuController::Find()) {
        hub->onDeckSelectionCleared.Add(Life(), [this] { SelectCard("none"); });
        hub->onUnselectEverything.Add(Life(), [this] { ClearModes(); });
    }
}

// Gives null for an index outside the stored decks, which PlaceTiles treats as an empty deck. The
// pointer reaches into the store's own list, so use it at once and do not keep it.
protocol::PlayerDeck* DeckMenuGUI::Deck(int index) const {
    auto* units = Services().player->playerUnits.get();
    if (units == nullptr || index < 0 || static_cast<std::size_t>(index) >= units->Decks.size())
        return nullptr;
    return &units->Decks[static_cast<std::size_t>(index)];
}

// Looks at the ordinary cards only; turrets are kept in their own list and have their own tests.
bool DeckMenuGUI::InActiveDeck(const std::string& id) const {
    return std::any_of(deckItemsInDeck.begin(), deckItemsInDeck.end(),
                       [&](const DeckCardItem* t) { return t->Id() == id; });
}
bool DeckMenuGUI::IsTopTurret(const std::string& id) const {
    return !turretsInDeck.empty() && turretsInDeck[0]->Id() == id;
}
bool DeckMenuGUI::IsBotTurret(const std::string& id) const {
    return turretsInDeck.size() > 1 && turretsInDeck[1]->Id() == id;
}

DeckCardItem* DeckMenuGUI::Tile(const std::string& id) const {
    for (const auto& tile : deckItems)
        if (tile->Id() == id) return tile.get();
    return nullptr;
}

// Lists deck cards first, then turrets, then the unlocked collection in its current sort order.
// Locked units are left out.
std::vector<std::string> DeckMenuGUI::BrowsingList() const {
    std::vector<std::string> ids;
    for (const DeckCardItem* t : deckItemsInDeck)
        ids.push_back(t->Id());
    for (const DeckCardItem* t : turretsInDeck)
        if (t != nullptr) ids.push_back(t->Id());
    for (const DeckCardItem* t : unlockedDeckItems)
        ids.push_back(t->Id());
    return ids;
}

void DeckMenuGUI::InitializeDeck() {
    activeDeck = Services().player->playerUnits->ActiveDeckID;
    for (const protocol::UnitData& unit : Services().units->UnitsData()) {
        // A unit that is not collectable gets no tile, so Tile() finds nothing for its id and it
        // is missing from the total shown in cardsQtyText_.
        if (!unit.Collectable) continue;
        ++collectableUnits;
        ui::Widget& root = collectionContent_->Add(GetLayout().Instantiate("DeckCard"));
        deckItems.push_back(std::make_unique<DeckCardItem>(*this, root, unit));
        deckItems.back()->SetUnitData();
    }
    PlaceTiles(true);
}

// Puts every tile where the stored deck says: its cards by place, its turrets, the rest in the
// collection. The store is the one source of which card is where.
void DeckMenuGUI::PlaceTiles(bool instant) {
    deckItemsInDeck.clear();
    turretsInDeck.clear();
    unlockedDeckItems.clear();
    lockedDeckItems.clear();
    // The index is read from activeDeck, so SwitchDeck has to change that before it calls here.
    const protocol::PlayerDeck* deck = Deck(activeDeck);
    std::vector<DeckCardItem*> places(kDeckCards, nullptr);
    DeckCardItem *top = nullptr, *bot = nullptr;
    for (const auto& tile : deckItems) {
        // A tween still running would go on writing to the tile after the resets below, so it is
        // stopped first.
        Tweening().Kill(&tile->Root());
        tile->Root().rect.rotation = glm::vec3(0);
        tile->Root().rect.scale = {1, 1};
        bool placed = false;
        if (deck != nullptr) {
            for (std::size_t p = 0; p < deck->DeckUnits.size() && p < places.size(); ++p) {
                // A tile takes the first free place that holds its id and stops there. If the
                // stored deck named one unit twice, the second place would find no tile and be
                // left out.
                if (deck->DeckUnits[p] == tile->Id() && places[p] == nullptr) {
                    places[p] = tile.get();
                    placed = true;
                    break;
                }
            }
            // The placed flag keeps a tile to a single spot: one already laid as a card is not
            // used as a turret, and an id stored as both turrets goes to the top only.
            if (!placed && deck->TopTurret == tile->Id() && top == nullptr) top = tile.get(), placed = true;
            if (!placed && deck->BotTurret == tile->Id() && bot == nullptr) bot = tile.get(), placed = true;
        }
        if (!placed) (tile->Owned() ? unlockedDeckItems : lockedDeckItems).push_back(tile.get());
    }
    // Places without a tile are skipped, so an index in deckItemsInDeck is also the number of the
    // marker the tile is drawn at.
    for (DeckCardItem* tile : places)
        if (tile != nullptr) deckItemsInDeck.push_back(tile);
    for (std::size_t p = 0; p < deckItemsInDeck.size(); ++p)
        PutInDeck(*deckItemsInDeck[p], static_cast<int>(p));
    if (top) PutTurret(*top, 0);
    if (bot) PutTurret(*bot, 1);
    lackingCards = kDeckCards - static_cast<std::int32_t>(deckItemsInDeck.size());
    // Decks count from 0 in the store and from 1 on screen: activeDeck 0 reads "1".
    currentDeckText_->SetText(std::to_string(activeDeck + 1));
    const auto owned = Services().player->playerUnits->UnlockedUnits.size();
    cardsQtyText_->SetText(std::to_string(owned) + "/" + std::to_string(collectableUnits));
    SetAverageCost();
    SortCards(instant);
}

// Copies anchors and position from a named marker widget of the layout, so the layout alone
// decides where deck places are. A marker has to exist for every place number passed in by
// PutInDeck and PutTurret.
void DeckMenuGUI::PlaceAt(DeckCardItem& tile, const std::string& marker) {
    const ui::RectTransform& spot = Get<ui::Widget>(marker).rect;
    ui::RectTransform& rect = tile.Root().rect;
    tile.Root().SetParent(*deckTiles_);
    rect.anchorMin = spot.anchorMin;
    rect.anchorMax = spot.anchorMax;
    rect.pivot = {0.5f, 0.5f};
    rect.position = spot.position;
}

void DeckMenuGUI::PutInDeck(DeckCardItem& tile, int place) {
    PlaceAt(tile, "DeckPlace" + std::to_string(place));
    tile.Root().rect.scale = {1, 1};
}

// Place 0 is the top turret and 1 the bottom. The tile is written into turretsInDeck as well as
// moved, so a caller that still needs the previous occupant must save its pointer first.
void DeckMenuGUI::PutTurret(DeckCardItem& tile, int place) {
    PlaceAt(tile, "TurretPlace" + std::to_string(place));
    tile.Root().rect.scale = {1, 1};
    if (turretsInDeck.size() <= static_cast<std::size_t>(place))
        turretsInDeck.resize(static_cast<std::size_t>(place) + 1, nullptr);
    turretsInDeck[static_cast<std::size_t>(place)] = &tile;
}

// Gives the centre of a cell, counted from the collection's top left corner with y going down as
// negative. With 4 columns, index 5 is column 1, row 1, so the result is (1.5 * cellX, -1.5 *
// cellY). The column count is held to at least 1 because it divides the index.
glm::vec2 DeckMenuGUI::CollectionPosition(std::size_t index) {
    const auto columns = static_cast<std::size_t>(std::max(1.0f, GetLayout().Number("collectionColumns")));
    const float cellX = GetLayout().Number("collectionCellX"), cellY = GetLayout().Number("collectionCellY");
    const auto column = static_cast<float>(index % columns), row = static_cast<float>(index / columns);
    return {cellX * (column + 0.5f), -cellY * (row + 0.5f)};
}

void DeckMenuGUI::SortCards(bool instant) {
    auto keys = [](const DeckCardItem* tile) {
        // A unit the player does not own has no record and sorts as level 0.
        const auto* owned = Services().player->GetPlayerUnitData(tile->Id());
        return SortKeys{tile->Unit().EnergyCost, static_cast<std::int32_t>(tile->Unit().RarityEnum),
                        tile->Unit().Arena, owned ? owned->UnitLevel : 0};
    };
    SortCollection(unlockedDeckItems, currentFilter, true, keys);
    SortCollection(lockedDeckItems, currentFilter, false, keys);
    filterText_->SetText(Text(FilterTerm(currentFilter)));
    filterArrow_->rect.rotation = glm::vec3(0, 0, FilterDescending(currentFilter) ? 180.0f : 0.0f);
    EnableControls(false);
    // An earlier sort may still have its re-enabling call pending. Without the kill it would turn
    // the controls back on while the tiles of this sort are moving.
    controlsTween.Kill();
    controlsTween = Tweening().Call(*this, 0.15f, [this] { EnableControls(true); });
    // The index runs on from the first list into the second, so locked tiles follow directly after
    // the unlocked ones, sharing a row if the last one is not full.
    std::size_t index = 0;
    for (auto* list : {&unlockedDeckItems, &lockedDeckItems}) {
        for (DeckCardItem* tile : *list) {
            ui::Widget& root = tile->Root();
            if (root.Parent() != collectionContent_) {
                root.SetParent(*collectionContent_);
                // A position left over from another parent means nothing here, so a newly arrived
                // tile starts at its target cell instead of sliding in from a stray point.
                root.rect.position = CollectionPosition(index);
            }
            root.rect.anchorMin = root.rect.anchorMax = {0, 1};
            root.rect.pivot = {0.5f, 0.5f};
            Tweening().Kill(&root);
            // Killing the tweens may have stopped a Punch halfway, so the scale is put back to
            // normal.
            root.rect.scale = {1, 1};
            const glm::vec2 to = CollectionPosition(index++);
            if (instant) {
                root.rect.position = to;
            } else {
                Tweening().Move(*this, root, to, 0.15f);
            }
        }
    }
    const auto columns = static_cast<std::size_t>(std::max(1.0f, GetLayout().Number("collectionColumns")));
    // Rounds up so that a part-filled row counts: 9 tiles in 4 columns give (9 + 3) / 4 = 3 rows.
    const std::size_t rows = (index + columns - 1) / columns;
    collectionContent_->rect.size.y =
        GetLayout().Number("collectionCellY") * static_cast<float>(rows) + 40.0f;
}

void DeckMenuGUI::ChangeFilter() {
    PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    // The filter cycles through the values 0 to 7 and then starts again at 0.
    currentFilter = (currentFilter + 1) % 8;
    SortCards(false);
}

void DeckMenuGUI::EnableControls(bool enable) {
    for (const char* name : {"PrevDeckButton", "NextDeckButton", "FilterButton", "SwapTurretButton"})
        Get<ui::Button>(name).interactable = enable;
    // Cards on their way to new places are not scrolled away under the player's finger.
    Get<ui::ScrollView>("CollectionScroll").draggable = enable;
}

// Only one tile is selected at a time. The old one is let go first; if it is also the one asked
// for, nothing is selected again, so a second tap on a tile unselects it. The id "none" only
// clears the selection.
void DeckMenuGUI::SelectCard(const std::string& id) {
    DeckCardItem* was = selectedCard;
    if (was != nullptr) {
        was->SelectCard(false);
        selectedCard = nullptr;
    }
    if (id == "none" || (was != nullptr && was->Id() == id)) return;
    if (DeckCardItem* tile = Tile(id)) {
        selectedCard = tile;
        tile->SelectCard(true);
        PlayUISound(protocol::E_UISound::UNIT_SELECTED);
    }
}

// Leaves cardBeingUsedId alone on purpose of its callers: SelectEvent clears the modes first, and
// ReplaceCard and FinishSwapingDeckCard then still read that id.
void DeckMenuGUI::ClearModes() {
    cardBeingUsed = turretBeingUsed = cardBeingSwaped = false;
}

void DeckMenuGUI::Cancel() {
    SelectCard("none");
    ClearModes();
}

// Decides a tap by the mode that is waiting, with swapping tested first. A swap accepts only
// another ordinary card of the deck. A card or turret being put in replaces a tapped one of its
// own kind that is in the deck, while a tap on one in the collection drops the mode and selects
// that instead. The wrong kind, or the very tile being used, cancels. With no mode waiting, the
// tap is a plain selection.
void DeckMenuGUI::SelectEvent(DeckCardItem& x) {
    const std::string& id = x.Id();
    const bool inDeck = InActiveDeck(id);
    const bool top = IsTopTurret(id), bot = IsBotTurret(id);
    if (cardBeingSwaped) {
        if (turretBeingUsed || x.IsTurret() || !inDeck || id == cardBeingUsedId) return Cancel();
        ClearModes();
        return FinishSwapingDeckCard(x);
    }
    if (cardBeingUsed) {
        if (x.IsTurret() || id == cardBeingUsedId) return Cancel();
        ClearModes();
        if (inDeck) return ReplaceCard(x, true, false);
        return SelectCard(id);
    }
    if (turretBeingUsed) {
        if (!x.IsTurret() || id == cardBeingUsedId) return Cancel();
        ClearModes();
        if (top || bot) return ReplaceCard(x, false, top);
        return SelectCard(id);
    }
    SelectCard(id);
}

void DeckMenuGUI::UseCard(DeckCardItem& tile) {
    if (auto* info = Screens().unitInfo) info->OpenAnimation(false);
    cardBeingUsedId = tile.Id();
    PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    // With a free place in the deck the card goes in at once. Otherwise, and for every turret, a
    // mode is set and the next tap names the tile to be replaced.
    if (lackingCards > 0 && !tile.IsTurret()) {
        PlaceCardWhenEmpty(false);
        return;
    }
    SelectCard("none");
    (tile.IsTurret() ? turretBeingUsed : cardBeingUsed) = true;
}

void DeckMenuGUI::StartSwapingDeckCard(const std::string& id) {
    cardBeingSwaped = true;
    cardBeingUsedId = id;
}

void DeckMenuGUI::PlaceCardWhenEmpty(const std::string& unitId, bool inAllDecks) {
    cardBeingUsedId = unitId;
    PlaceCardWhenEmpty(inAllDecks);
}

void DeckMenuGUI::PlaceCardWhenEmpty(bool /*addingInAllDecksForTutorial*/) {
    DeckCardItem* tile = Tile(cardBeingUsedId);
    // Does nothing when the deck is full, the unit has no tile, or the card is already in the
    // deck; the last test keeps a repeated call from adding it twice.
    if (lackingCards < 1 || tile == nullptr || InActiveDeck(tile->Id())) return;
    // Taken before the tile is appended, so it is the new tile's own index: with 5 cards in the
    // deck the new one goes to place 5.
    const int place = static_cast<int>(deckItemsInDeck.size());
    deckItemsInDeck.push_back(tile);
    std::erase(unlockedDeckItems, tile);
    SelectCard("none");
    PutInDeck(*tile, place);
    Punch(*tile);
    if (auto* backend = Backend()) backend->UpdatePlayerDeckUnits(tile->Id(), activeDeck, place);
    SetAverageCost();
    ClearModes();
    // Keeps lackingCards equal to kDeckCards less the size of deckItemsInDeck, as PlaceTiles set
    // it.
    --lackingCards;
    sortTween.Kill();
    sortTween = Tweening().Call(*this, 0.06f, [this] { SortCards(false); });
}

// Two tiles that changed places slide across to them from where they stood, and the page's
// controls come back once the second has arrived. Each tile's new place is the other's old one.
void DeckMenuGUI::CrossMove(DeckCardItem& p, glm::vec2 pWas, DeckCardItem& q, glm::vec2 qWas) {
    // The deck area may be drawn scaled down, so the way back is measured in each new parent.
    auto slide = [this](DeckCardItem& tile, glm::vec2 was, glm::vec2 now) {
        ui::Widget& root = tile.Root();
        const glm::vec2 rest = root.rect.position;
        // Only the difference of the two points is used, since the position itself is relative to
        // the anchors. If a parent is drawn at half size, 60 canvas units become 120 local ones,
        // and a tile resting at x = 200 that came from the left starts at 80.
        if (const ui::Widget* parent = root.Parent())
            root.rect.position = rest + parent->CanvasToLocal(was) - parent->CanvasToLocal(now);
        return Tweening().Move(*this, root, rest, kCrossMoveSeconds);
    };
    slide(p, pWas, qWas);
    // The watch lets the callback see whether the page is still alive before it touches the
    // buttons.
    slide(q, qWas, pWas).OnComplete([this, watch = Life().Watch()] {
        if (watch.Alive()) EnableControls(true);
    });
}

void DeckMenuGUI::Punch(DeckCardItem& tile) {
    Tweening().PunchScale(*this, tile.Root(), glm::vec2(0.15f), 0.2f, 10, 1);
}

void DeckMenuGUI::ReplaceCard(DeckCardItem& outgoing, bool card, bool top) {
    DeckCardItem* incoming = Tile(cardBeingUsedId);
    if (incoming == nullptr) return Cancel();
    PlayUISound(protocol::E_UISound::UNIT_SWAP);
    // Both points are read before either tile changes parent, since CrossMove needs where they
    // stood.
    const glm::vec2 incomingWas = CanvasPoint(incoming->Root()), outgoingWas = CanvasPoint(outgoing.Root());
    auto at = std::find(unlockedDeckItems.begin(), unlockedDeckItems.end(), incoming);
    // The outgoing tile takes over the incoming one's entry in the collection list, so the list
    // neither loses nor doubles a tile before the next sort.
    if (at != unlockedDeckItems.end()) *at = &outgoing;
    const glm::vec2 collectionPlace = incoming->Root().rect.position;
    if (card) {
        const auto place = static_cast<int>(
            std::find(deckItemsInDeck.begin(), deckItemsInDeck.end(), &outgoing) - deckItemsInDeck.begin());
        deckItemsInDeck[static_cast<std::size_t>(place)] = incoming;
        PutInDeck(*incoming, place);
        if (auto* backend = Backend()) backend->UpdatePlayerDeckUnits(incoming->Id(), activeDeck, place);
    } else {
        const int place = top ? 0 : 1;
        PutTurret(*incoming, place);
        if (auto* backend = Backend()) backend->UpdatePlayerDeckTurrets(incoming->Id(), activeDeck, place);
    }
    outgoing.Root().SetParent(*collectionContent_);
    outgoing.Root().rect.position = collectionPlace;
    outgoing.Root().rect.scale = {1, 1};
    // The outgoing tile may have been caught mid-wobble, and ShakeCardsInDeck straightens only
    // tiles still in the deck, so its angle is reset here.
    outgoing.Root().rect.rotation = incoming->Root().rect.rotation = glm::vec3(0);
    CrossMove(*incoming, incomingWas, outgoing, outgoingWas);
    Punch(*incoming);
    SelectCard("none");
    SetAverageCost();
    ClearModes();
    sortTween.Kill();
    // The wait of 0.06 seconds is a little longer than kCrossMoveSeconds, so the slide is over
    // before SortCards kills the tweens of collection tiles and moves them itself.
    sortTween = Tweening().Call(*this, 0.06f, [this] { SortCards(false); });
}

// Expects both tiles to be ordinary cards of the active deck, because their places are used as
// indices. The collection and the average cost stay as they are, since the deck holds the same
// cards afterwards.
void DeckMenuGUI::FinishSwapingDeckCard(DeckCardItem& other) {
    DeckCardItem* first = Tile(cardBeingUsedId);
    if (first == nullptr) return;
    PlayUISound(protocol::E_UISound::UNIT_SWAP);
    auto placeOf = [this](DeckCardItem* t) {
        return static_cast<int>(std::find(deckItemsInDeck.begin(), deckItemsInDeck.end(), t) -
                                deckItemsInDeck.begin());
    };
    // Both places are looked up before either is overwritten. With first at 2 and other at 5,
    // other goes to 2 and first to 5, and the backend is told the new places.
    const int i = placeOf(first), j = placeOf(&other);
    const glm::vec2 firstWas = CanvasPoint(first->Root()), otherWas = CanvasPoint(other.Root());
    EnableControls(false);
    deckItemsInDeck[static_cast<std::size_t>(i)] = &other;
    deckItemsInDeck[static_cast<std::size_t>(j)] = first;
    PutInDeck(other, i);
    PutInDeck(*first, j);
    CrossMove(*first, firstWas, other, otherWas);
    Punch(other);
    Punch(*first);
    if (auto* backend = Backend()) backend->SwapPlayerDeckUnits(activeDeck, first->Id(), j, other.Id(), i);
    cardBeingSwaped = false;
    SendAttributionEvent("BotSwap");
}

void DeckMenuGUI::SwapTurrets() {
    if (turretsInDeck.size() < 2 || turretsInDeck[0] == nullptr || turretsInDeck[1] == nullptr) return;
    PlayUISound(protocol::E_UISound::UNIT_SWAP);
    // PutTurret overwrites the list entries, so both pointers are held here before the exchange.
    DeckCardItem* oldTop = turretsInDeck[0];
    DeckCardItem* oldBot = turretsInDeck[1];
    const glm::vec2 topWas = CanvasPoint(oldTop->Root()), botWas = CanvasPoint(oldBot->Root());
    EnableControls(false);
    PutTurret(*oldBot, 0);
    PutTurret(*oldTop, 1);
    CrossMove(*oldTop, topWas, *oldBot, botWas);
    Punch(*oldTop);
    Punch(*oldBot);
    if (auto* backend = Backend()) {
        backend->UpdatePlayerDeckTurrets(oldBot->Id(), activeDeck, 0);
        backend->UpdatePlayerDeckTurrets(oldTop->Id(), activeDeck, 1);
    }
    SendAttributionEvent("BotSwap");
}

void DeckMenuGUI::SwitchDeck(bool prev) {
    PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    const int decks = static_cast<int>(Services().player->playerUnits->Decks.size());
    if (decks == 0) return;
    // Adding the deck count before subtracting keeps the result from going negative: with 5 decks,
    // going back from 0 gives (0 + 5 - 1) % 5 = 4.
    activeDeck = prev ? (activeDeck + decks - 1) % decks : (activeDeck + 1) % decks;
    SendAnalytics("DECK_CHANGE_DECK", {{"Deck_Number", std::to_string(activeDeck)}});
    // A selection or a waiting mode belongs to the deck being left, so it is dropped before the
    // tiles are laid out again.
    Cancel();
    PlaceTiles(true);
    Services().player->playerUnits->ActiveDeckID = activeDeck;
    // Each switch restarts the delay, so several quick taps on the arrows lead to one message
    // carrying the last deck chosen.
    updateDeckTween.Kill();
    deckChanged = true;
    updateDeckTween = Tweening().Call(*this, kDeckSaveDelay, [this] { UpdatePlayerDeck(); }).SetUnscaled();
}

// Called from the delay, from OnDisable and from the pause, focus and quit handlers. The flag lets
// the first of them send and makes the others do nothing until the deck is switched again.
void DeckMenuGUI::UpdatePlayerDeck() {
    if (!deckChanged) return;
    deckChanged = false;
    updateDeckTween.Kill();
    if (auto* backend = Backend()) backend->UpdatePlayerActiveDeck(activeDeck);
}

void DeckMenuGUI::SetAverageCost() {
    // The count of cards is the divisor below, so a deck without cards shows a fixed text, even if
    // it has turrets.
    if (deckItemsInDeck.empty()) {
        averageCostText_->SetText("0.0");
        return;
    }
    // The turrets add to the sum but not to the count, the way the deck's cost is rated.
    std::int32_t sum = 0;
    // Four cards of cost 3 with turrets of cost 5 and 3 sum to 20, and 20 / 4 is shown as "5.0".
    for (const DeckCardItem* t : deckItemsInDeck)
        sum += t->Unit().EnergyCost;
    for (const DeckCardItem* t : turretsInDeck)
        if (t != nullptr) sum += t->Unit().EnergyCost;
    char text[16];
    std::snprintf(text, sizeof text, "%.1f",
                  static_cast<double>(sum) / static_cast<double>(deckItemsInDeck.size()));
    averageCostText_->SetText(text);
}

// Redraws the tiles after the player's record has changed and sorts the collection anew, as a unit
// may have moved from locked to unlocked. The deck and turret lists are kept as they are, not read
// again from the store.
void DeckMenuGUI::UpdateDeckCardsData() {
    if (!inited) return;
    for (const auto& tile : deckItems)
        tile->SetUnitData();
    unlockedDeckItems.clear();
    lockedDeckItems.clear();
    for (const auto& tile : deckItems) {
        if (InActiveDeck(tile->Id()) || IsTopTurret(tile->Id()) || IsBotTurret(tile->Id())) continue;
        (tile->Owned() ? unlockedDeckItems : lockedDeckItems).push_back(tile.get());
    }
    const auto owned = Services().player->playerUnits->UnlockedUnits.size();
    cardsQtyText_->SetText(std::to_string(owned) + "/" + std::to_string(collectableUnits));
    SortCards(false);
}

// Returns the tile itself, searching the deck's cards in order and then its turrets; the
// collection is not searched. Null when none is marked.
DeckCardItem* DeckMenuGUI::GetUpgradeableUnitSlotName() const {
    for (const auto* list : {&deckItemsInDeck, &turretsInDeck}) {
        for (DeckCardItem* tile : *list)
            if (tile != nullptr && tile->isUpgradeable) return tile;
    }
    return nullptr;
}

void PointTutorialHandAtUpgradeableCard() {
    DeckMenuGUI* deck = Screens().deck;
    DeckCardItem* tile = deck != nullptr ? deck->GetUpgradeableUnitSlotName() : nullptr;
    if (tile != nullptr) PointTutorialHand(tile->Root().Name());
}

// Counts upgradeable tiles over the whole page, collection included, and hides the mark at zero.
void DeckMenuGUI::UpdateNotificationText() {
    const auto count =
        std::count_if(deckItems.begin(), deckItems.end(), [](const auto& t) { return t->isUpgradeable; });
    notification_->SetActive(count > 0);
    notificationText_->SetText(std::to_string(count));
}

void DeckMenuGUI::OnUpdate() {
    // The scene holds a deck page for each screen shape and the hub drops all but one of them, so
    // the page the other screens reach is the one still running.
    if (Screens().deck != this && !Object().DestroyPending()) Screens().deck = this;
    FitBody();
    if (inited) ShakeCardsInDeck();
}

// The page is designed for a 16:9 canvas. A wider window's canvas is shorter, so the body shrinks
// until it fits between the bars; a taller one lets the collection grow downwards instead.
void DeckMenuGUI::FitBody() {
    ui::Widget& body = Get<ui::Widget>("DeckBody");
    if (body.Parent() == nullptr) return;
    const float top = GetLayout().Number("bodyTop"), bottom = GetLayout().Number("bodyBottom");
    const float room = body.Parent()->LocalRect().Height() - top - bottom;
    // On a window too low for the bars there is no room at all, and going on would give a zero or
    // negative scale that is then divided by.
    if (room <= 0) return;
    const float scale = std::min(1.0f, room / kBodyDesignHeight);
    body.rect.scale = glm::vec2(scale);
    // With room 660 the scale is 0.75 and the height stays 880, which draws as 660. With room 1100
    // the scale stops at 1 and the height grows to 1100.
    body.rect.size.y = std::max(kBodyDesignHeight, room / scale);
}

void DeckMenuGUI::ShakeCardsInDeck() {
    const bool cards = cardBeingUsed || cardBeingSwaped;
    if (!cards && !turretBeingUsed) {
        // The tiles are straightened once after a mode ends, and the flag saves doing it again on
        // every idle frame.
        if (!fixedCardRotations) {
            for (DeckCardItem* t : deckItemsInDeck)
                t->Root().rect.rotation = glm::vec3(0);
            for (DeckCardItem* t : turretsInDeck)
                if (t != nullptr) t->Root().rect.rotation = glm::vec3(0);
            fixedCardRotations = true;
        }
        return;
    }
    fixedCardRotations = false;
    shakeTime += Time().unscaledDelta;
    if (shakeTime < kShakeRate) return;
    shakeTime = 0;
    auto wobble = [](DeckCardItem* t) {
        t->Root().rect.rotation = glm::vec3(0, 0, engine::Random::Range(-2.0f, 2.0f));
    };
    if (cards) {
        for (DeckCardItem* t : deckItemsInDeck)
            if (t->Id() != cardBeingUsedId) wobble(t);
    } else {
        for (DeckCardItem* t : turretsInDeck)
            if (t != nullptr) wobble(t);
    }
}

}  // namespace ombrel::cards
