/*
 * Runs the hand as views of one card set: cards_ owns the buttons, while hand_ and queue_ hold
 * plain pointers to them and exchange one card per play. The constructor builds the turret buttons
 * and blank cards at scale zero, and SetupUnitsBottomBar then gives them units and deals them.
 * Step does nothing until the first UpdateUIButtons call, which the deal makes; from then on it
 * passes the energy values to cards and turrets. ReplaceActiveDeckUnit rotates a played card to
 * the back of the queue.
 */
#include "battleview/hud/gameplay_gui_cards_manager.h"

#include "battleview/hud/card_deal.h"
#include "battleview/hud/gameplay_gui_energy_manager.h"
#include "core/log.h"
#include "data/game_constants.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "engine/ui/widget.h"

#include <algorithm>
#include <stdexcept>

namespace ombrel::battleview::hud {

using sim::E_TurretLoc;

namespace {

// Order matters: index i is paired with location i + 1 in the constructor, so a name moved here
// would bind its widget to another spot.
constexpr std::array<const char*, 4> kTurretNames{"RivalTurretTop", "RivalTurretBot", "LocalTurretTop",
                                                  "LocalTurretBot"};

// Without a session or a readable id the seed falls back to 0, so the deal still goes ahead and
// comes out the same for a deck of the same size.
std::int32_t MatchSeed(const data::SessionPersistentData* session) {
    if (!session) return 0;
    try {
        return data::MatchRandomSeed(session->MATCH_ID);
    } catch (const std::invalid_argument&) {
        log::Warning("The match id '" + session->MATCH_ID + "' holds no seed; the hand is dealt with seed 0");
        return 0;
    }
}

// The active deck, or nothing when the player's cards have not arrived or name no such deck.
std::vector<protocol::DeckUnit> ActiveDeck(const data::PlayerDB* player) {
    if (!player || !player->playerUnits) return {};
    try {
        return player->GetPlayerDeckUnits();
    } catch (const std::logic_error& error) {
        log::Warning(std::string("The battle HUD has no deck: ") + error.what());
        return {};
    }
}

}  // namespace

GameplayGUICardsManager::GameplayGUICardsManager(const HudContext& hud,
                                                 const GameplayGUIEnergyManager& energy,
                                                 std::function<bool()> chatOpen)
    : hud_(hud),
      energy_(energy),
      cardsParent_(&hud.Get<ui::Widget>("CardsParent")),
      dragParent_(&hud.Get<ui::Widget>("DraggingCardParent")),
      nextUnitPos_(&hud.Get<ui::Widget>("NextUnitPos")),
      nextCardScaleMultiplier_(hud.Number("nextCardScaleMultiplier")),
      waitTimeForNextCard_(hud.Number("waitTimeForNextCard")) {
    for (std::size_t i = 0; i < unitPos_.size(); ++i)
        unitPos_[i] = &hud.Get<ui::Widget>("UnitPos" + std::to_string(i));
    for (std::size_t i = 0; i < turrets_.size(); ++i) {
        turrets_[i] = std::make_unique<BaseTurretButton>(hud, hud.Get<ui::Widget>(kTurretNames[i]),
                                                         static_cast<E_TurretLoc>(i + 1), chatOpen);
    }
    CreateCards();
}

void GameplayGUICardsManager::CreateCards() {
    // Bot training gets no cards, so cards_ stays empty and a later deal stops at its warning.
    if (hud_.Mode() == protocol::E_GameMode::BOT_TRAINING) return;
    const std::size_t count = ActiveDeck(hud_.services.player).size();
    for (std::size_t i = 0; i < count; ++i) {
        auto widget = hud_.layout.Instantiate("HudCard");
        ui::Widget& root = cardsParent_->Add(std::move(widget));
        root.rect.scale = glm::vec2(0);
        auto card = std::make_unique<UnitButton>(hud_, root);
        card->SetParents(*cardsParent_, *dragParent_);
        undealt_.push_back(card.get());
        cards_.push_back(std::move(card));
    }
}

BaseTurretButton& GameplayGUICardsManager::TurretButton(E_TurretLoc location) const {
    const int index = static_cast<int>(location) - 1;
    if (index < 0 || index >= static_cast<int>(turrets_.size()))
        throw std::out_of_range("no turret button there");
    return *turrets_[static_cast<std::size_t>(index)];
}

namespace {

// Puts a card where a place marker of the bar stands.
void MoveTo(ui::Widget& card, const ui::Widget& place) {
    card.rect.anchorMin = place.rect.anchorMin;
    card.rect.anchorMax = place.rect.anchorMax;
    card.rect.pivot = place.rect.pivot;
    card.rect.position = place.rect.position;
}

}  // namespace

void GameplayGUICardsManager::PlaceInHand(UnitButton& card, int slot) {
    card.cardPos = slot;
    card.Root().SetName("UnitButton" + std::to_string(slot));
    MoveTo(card.Root(), *unitPos_[static_cast<std::size_t>(slot)]);
    card.Root().rect.scale = glm::vec2(1);
}

void GameplayGUICardsManager::PlaceInQueue(UnitButton& card, float scale) {
    MoveTo(card.Root(), *nextUnitPos_);
    card.Root().rect.scale = glm::vec2(scale);
}

// Expects hand_ and queue_ to be empty, since dealt cards are appended to both.
void GameplayGUICardsManager::SetupUnitsBottomBar(bool randomize) {
    const auto* player = hud_.services.player;
    const std::vector<protocol::DeckUnit> deck = ActiveDeck(player);
    if (deck.empty() || cards_.empty()) {
        log::Warning("The battle HUD has no deck to deal");
        return;
    }
    // The deck is read again here and may differ in length from the one the cards were made for;
    // the smaller count keeps every dealt index valid in both.
    const std::size_t count = std::min(deck.size(), cards_.size());
    for (std::size_t i = 0; i < count; ++i)
        cards_[i]->SetUnitPortrait(deck[i].DeckIUnitID);

    const Deal deal = DealDeck(static_cast<int>(count), data::GameConstants::k_activeDeckUnits, randomize,
                               randomize ? MatchSeed(hud_.services.session) : 0);
    for (std::size_t slot = 0; slot < deal.hand.size(); ++slot) {
        UnitButton& card = *cards_[static_cast<std::size_t>(deal.hand[slot])];
        PlaceInHand(card, static_cast<int>(slot));
        card.SetCardHidden(false);
        hand_.push_back(&card);
    }
    for (int index : deal.queue) {
        UnitButton& card = *cards_[static_cast<std::size_t>(index)];
        // Only the first queued card finds the queue empty and is shown at the next-card scale;
        // the rest wait at scale zero.
        PlaceInQueue(card, queue_.empty() ? nextCardScaleMultiplier_ : 0.0f);
        card.SetCardHidden(true);
        queue_.push_back(&card);
    }
    undealt_.clear();

    // Both sides' buttons of a spot show the same turret; only the viewing side's pair is shown.
    {
        const std::string bottom = player->GetPlayerTurretUnit(E_TurretLoc::LOCAL_BOT).DeckIUnitID;
        const std::string top = player->GetPlayerTurretUnit(E_TurretLoc::LOCAL_TOP).DeckIUnitID;
        TurretButton(E_TurretLoc::LOCAL_BOT).SetUnitPortrait(bottom);
        TurretButton(E_TurretLoc::RIVAL_BOT).SetUnitPortrait(bottom);
        TurretButton(E_TurretLoc::LOCAL_TOP).SetUnitPortrait(top);
        TurretButton(E_TurretLoc::RIVAL_TOP).SetUnitPortrait(top);
    }
    UpdateUIButtons(energy_.Energy(), energy_.FillAmount(), false);
}

void GameplayGUICardsManager::Step() {
    if (isInitialised_) UpdateUIButtons(energy_.Energy(), energy_.FillAmount(), true);
}

void GameplayGUICardsManager::UpdateUIButtons(int energy, float fillAmount, bool withAnim) {
    if (blockingDrag_) BlockUnitDragging(true);
    if (blockingTap_) BlockUnitTapping(true);
    isInitialised_ = true;
    for (const auto& card : cards_)
        card->UpdateUIButton(energy, fillAmount, withAnim);
    for (const auto& turret : turrets_)
        turret->UpdateUIButton(energy, fillAmount);
}

// Updates hand and queue at once and leaves only the slide for later. With hand A B C D and queue
// E F G H, playing B gives A E C D and F G H B. An id that is not in the hand, or an empty queue,
// changes nothing.
void GameplayGUICardsManager::ReplaceActiveDeckUnit(const std::string& unitId) {
    const auto played =
        std::find_if(hand_.begin(), hand_.end(), [&](UnitButton* c) { return c->UnitId() == unitId; });
    if (played == hand_.end() || queue_.empty()) return;
    UnitButton& card = **played;
    const int slot = card.cardPos;
    const glm::vec2 target = unitPos_[static_cast<std::size_t>(slot)]->rect.position;

    // Running tweens are stopped first, or they could go on changing the card after it is put in
    // the queue.
    hud_.Tweens().Kill(&card.Root());
    card.Root().alpha = 1;
    PlaceInQueue(card, 0);
    card.SetCardHidden(true);
    card.Root().SetName("UnitButtonHidden");
    hand_.erase(played);
    queue_.push_back(&card);

    UnitButton& next = *queue_.front();
    queue_.erase(queue_.begin());
    next.cardPos = slot;
    next.Root().SetName("UnitButton" + std::to_string(slot));
    // The hand is one card short here, so inserting at the slot number restores slot order; for
    // slot 3 that is the end of the three cards left.
    hand_.insert(hand_.begin() + std::min<std::ptrdiff_t>(slot, static_cast<std::ptrdiff_t>(hand_.size())),
                 &next);
    next.Root().SetAsLastSibling();
    // The played card was queued before the head was taken, so there is a front even if the queue
    // held a single card.
    PlaceInQueue(*queue_.front(), nextCardScaleMultiplier_);

    ui::Widget* entering = &next.Root();
    UnitButton* nextCard = &next;
    hud_.Tweens().Call(hud_.owner, 1.0f, [this, entering, nextCard, target] {
        // The travel takes what the wait leaves of one second, so a wait of 0.4 gives 0.6. The
        // card stays hidden until the scaling completes.
        const float travel = 1.0f - waitTimeForNextCard_;
        hud_.Tweens().Move(hud_.owner, *entering, target, travel);
        hud_.Tweens().Scale(hud_.owner, *entering, glm::vec2(1), travel).OnComplete([nextCard] {
            nextCard->SetCardHidden(false);
        });
    });
}

// The flag is the button's new active state, so true shows it and false hides it; NONE is ignored.
void GameplayGUICardsManager::DisableTurretButton(E_TurretLoc turret, bool enable) {
    if (turret == E_TurretLoc::NONE) return;
    TurretButton(turret).Root().SetActive(enable);
}

void GameplayGUICardsManager::DisableAllTurretButtons() {
    for (const auto& turret : turrets_)
        turret->Root().SetActive(false);
}

// With no cards, a block stays pending in the flag and UpdateUIButtons tries it again. Once
// applied, the flag is cleared, so later refreshes do not block the cards again after a release.
void GameplayGUICardsManager::BlockUnitDragging(bool block) {
    blockingDrag_ = block;
    if (cards_.empty()) return;
    for (const auto& card : cards_)
        card->SetBlockDragging(block);
    blockingDrag_ = false;
}

void GameplayGUICardsManager::BlockUnitTapping(bool block) {
    blockingTap_ = block;
    if (cards_.empty()) return;
    for (const auto& card : cards_)
        card->SetBlockTapping(block);
    blockingTap_ = false;
}

}  // namespace ombrel::battleview::hud
