/*
 * Stands in for the battle's HUD with real widgets, so a test can press and drag cards while the
 * game's calls are recorded in plain fields. Deal must come first: until it supplies the world and
 * the cards, taps and drags do nothing. From then on a gesture goes to the interaction manager as
 * a unit id, and ReplaceActiveDeckUnit swaps the played card for the next in the queue.
 */
#include "test_hud.h"

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "match/game_play_interaction_manager.h"

namespace ombrel::match::testing {

TestHud::TestHud(ui::Interface& interface, ui::UiServices services)
    : interface_(interface), canvas_("TestHud", services) {
    canvas_.order = 10;
    for (int i = 0; i < 4; ++i) {
        auto& anchor = canvas_.Add<ui::Widget>("UnitPos" + std::to_string(i));
        // Centres fall at x = -330, -110, 110 and 330, so cards 200 wide stand 20 apart, evenly
        // about the middle.
        anchor.rect.Pin({0.5f, 0}, {200, 240}, {-330.0f + 220.0f * static_cast<float>(i), 140});
        auto& button = anchor.Add<ui::Button>("UnitButton" + std::to_string(i));
        button.rect.Stretch();
        button.onClick.Add(life_, [this, i] { Tapped(i); });
        button.Events().beginDrag.Add(life_, [this, i](const ui::PointerEvent&) { Dragged(i); });
        names_[i] = &button.Add<ui::Label>("UnitName" + std::to_string(i));
        names_[i]->rect.Stretch();
        cards_[i] = &button;
    }
    const char* turretNames[2] = {"LocalTurretTop", "LocalTurretBot"};
    for (int i = 0; i < 2; ++i) {
        auto& button = canvas_.Add<ui::Button>(turretNames[i]);
        button.rect.Pin({0, 0.5f}, {160, 160}, {120, i == 0 ? 200.0f : -200.0f});
        button.SetActive(false);
        turrets_[i] = &button;
    }
    resultPanel_ = &canvas_.Add<ui::Widget>("ResultPanel");
    resultPanel_->rect.Pin({0.5f, 0.5f}, {700, 400});
    auto& proceed = resultPanel_->Add<ui::Button>("ContinueButton");
    proceed.rect.Pin({0.5f, 0.5f}, {300, 120});
    proceed.onClick.Add(life_, [this] {
        if (onContinue_) onContinue_();
    });
    resultPanel_->SetActive(false);
    interface_.Add(canvas_);
}

// The first four cards become the hand and the rest the queue: ten cards give four and six. A
// shorter deck leaves the remaining slots blank, and tapping those does nothing.
void TestHud::Deal(const std::vector<std::string>& deck, engine::World& world) {
    world_ = &world;
    hand_.assign(deck.begin(), deck.begin() + std::min<std::size_t>(4, deck.size()));
    queue_.assign(deck.begin() + static_cast<std::ptrdiff_t>(hand_.size()), deck.end());
    for (int i = 0; i < 4; ++i)
        Label(i);
}

void TestHud::Label(int slot) {
    const auto at = static_cast<std::size_t>(slot);
    if (names_[slot] != nullptr) names_[slot]->SetText(at < hand_.size() ? hand_[at] : std::string());
}

void TestHud::ShowGameplayGUIPanels(bool show, bool) {
    panelsShown = show;
}

// Locations other than the two local ones have no button here and change nothing.
void TestHud::EnableTurretButton(sim::E_TurretLoc location, bool enable) {
    if (location == sim::E_TurretLoc::LOCAL_TOP) turrets_[0]->SetActive(enable);
    if (location == sim::E_TurretLoc::LOCAL_BOT) turrets_[1]->SetActive(enable);
}

void TestHud::EnableCardButton(int index, bool enable) {
    if (index >= 0 && index < 4) cards_[index]->interactable = enable;
}

void TestHud::Tapped(int slot) {
    const auto at = static_cast<std::size_t>(slot);
    if (tapBlocked || world_ == nullptr || at >= hand_.size()) return;
    GamePlayInteractionManager::Instance(*world_).UnitButtonAction(hand_[at]);
}

// Unlike Tapped, this also refuses a card that EnableCardButton has switched off.
void TestHud::Dragged(int slot) {
    const auto at = static_cast<std::size_t>(slot);
    if (dragBlocked || world_ == nullptr || at >= hand_.size() || !cards_[slot]->interactable) return;
    GamePlayInteractionManager::Instance(*world_).UnitBeginDrag(hand_[at]);
}

// The id is recorded even when the hand does not hold it; with duplicates, the first match is
// replaced.
void TestHud::ReplaceActiveDeckUnit(std::string_view unitID) {
    played.emplace_back(unitID);
    const auto found = std::find(hand_.begin(), hand_.end(), unitID);
    if (found == hand_.end()) return;
    const auto slot = static_cast<std::size_t>(found - hand_.begin());
    // The played card is queued before the front is taken, so the queue is never empty at that
    // point. Playing b from a b c d with e f queued leaves a e c d and f b; with nothing queued, b
    // returns to its own slot.
    queue_.push_back(*found);
    *found = queue_.front();
    queue_.pop_front();
    Label(static_cast<int>(slot));
}

void TestHud::ShowVersus(const VersusPlayers& players, std::function<void()> onFinished) {
    versus = players;
    // Runs within the call, with no animation to wait for, so the caller must be ready for it
    // before ShowVersus returns.
    if (onFinished) onFinished();
}

void TestHud::ShowResults(const ResultScreenData& data) {
    results = data;
    resultPanel_->SetActive(true);
}

}  // namespace ombrel::match::testing
