/*
 * Turns the battle's display calls into plain state a test can read: the overrides with bodies
 * here set a flag, count, sum or append, and several queries give fixed answers. Deal takes the
 * deck and the world, and the private slot methods take a slot index. Fields start at zero, false
 * or empty and no body in this header resets them, so two battles run on one instance would add
 * up. Results and versus start out empty, which lets a test wait until one holds a value.
 */
#pragma once
// A plain stand-in for the battle's display, enough for a journey: four card buttons whose taps
// and drags go to the battle input as the real hand's do, a turret button per own spot, a result
// panel with a Continue button, and a record of what the battle asked of the display.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "engine/ui/canvas.h"
#include "match/battle_hud.h"

namespace ombrel::engine {
class World;
}
namespace ombrel::ui {
class Button;
class Interface;
class Label;
}  // namespace ombrel::ui

namespace ombrel::match::testing {

class TestHud final : public BattleHud {
public:
    TestHud(ui::Interface& interface, ui::UiServices services);

    // The cards in hand and their queue, in deck order; the world whose battle input they feed.
    void Deal(const std::vector<std::string>& deck, engine::World& world);

    void InitUI() override { ++inits; }
    void ShowGameplayGUIPanels(bool show, bool animated) override;
    // Replaces whatever callback was held before; storing it does not run it.
    void SetButtonContinueCallback(std::function<void()> onContinue) override {
        onContinue_ = std::move(onContinue);
    }
    void EnableTurretButton(sim::E_TurretLoc location, bool enable) override;
    void ReplaceActiveDeckUnit(std::string_view unitID) override;
    // The conditional picks the field itself, not a copy, so amounts add up per side: 30 and then
    // 20 for the local side leave localHealthLost at 50 and rivalHealthLost untouched.
    void UpdateClientHealth(bool localSide, std::int32_t amount) override {
        (localSide ? localHealthLost : rivalHealthLost) += amount;
    }
    // Keeps a plain net sum with no cap or floor: adding 3 and removing 5 leaves -2. The second
    // argument is ignored.
    void AddEnergyBars(std::int32_t amount, bool) override { energy += amount; }
    void RemoveEnergyBars(std::int32_t amount) override { energy -= amount; }
    void SetEnergyx2() override { doubleEnergy = true; }
    void OvertimeEnergyRegen() override {}
    void ShowScreenText(E_BattleTexts text) override { banners.push_back(text); }
    void MatchStarted() override { timerRunning = true; }
    void MatchEnded() override { timerRunning = false; }
    void Overtime() override { overtime = true; }
    void AddScorePoint(bool localSide) override { (localSide ? localStars : rivalStars) += 1; }
    void ShowVersus(const VersusPlayers& players, std::function<void()> onFinished) override;
    void ShowChatMessage(std::int32_t player, std::int32_t messageID) override {
        chats.push_back({player, messageID});
    }
    void ForceCloseChat() override {}
    void HideChatButton() override {}
    bool IsChatOpen() const override { return false; }
    std::int32_t ChatButtonCount() const override { return 6; }
    void HideReplayPanel() override {}
    bool HasResultScreen() const override { return true; }
    void ShowResults(const ResultScreenData& data) override;
    bool MatchTimerRunning() const override { return timerRunning; }
    // Stays 0 even while MatchTimerRunning answers true, so the time left cannot be read from this
    // display.
    std::int32_t MatchSecondsLeft() const override { return 0; }
    bool HordePanelContains(std::string_view) const override { return false; }
    void BackToMenu() override { ++backToMenu; }
    void EnableCardButton(int index, bool enable) override;
    void BlockUnitDragging(bool block) override { dragBlocked = block; }
    void BlockUnitTapping(bool block) override { tapBlocked = block; }
    // Goes through the same path as the visible variant, so a test cannot tell the two calls
    // apart.
    void EnableTurretButtonHidden(sim::E_TurretLoc location, bool enable) override {
        EnableTurretButton(location, enable);
    }

    // The checked access throws for a slot outside the hand; a negative slot becomes a huge index
    // and throws too. The reference points into the hand, so copy the name before anything changes
    // the cards.
    const std::string& CardInSlot(int slot) const { return hand_.at(static_cast<std::size_t>(slot)); }

    int inits = 0;
    int backToMenu = 0;
    bool panelsShown = false;
    bool timerRunning = false;
    bool doubleEnergy = false;
    bool overtime = false;
    bool dragBlocked = false;
    bool tapBlocked = false;
    int energy = 0;
    int localStars = 0, rivalStars = 0;
    int localHealthLost = 0, rivalHealthLost = 0;
    std::vector<E_BattleTexts> banners;
    std::vector<std::pair<int, int>> chats;
    std::vector<std::string> played;
    std::optional<ResultScreenData> results;
    std::optional<VersusPlayers> versus;

private:
    void Tapped(int slot);
    void Dragged(int slot);
    void Label(int slot);

    // Held by reference, so the interface must outlive this object.
    ui::Interface& interface_;
    ui::Canvas canvas_;
    ui::Button* cards_[4] = {};
    ui::Label* names_[4] = {};
    ui::Button* turrets_[2] = {};
    ui::Widget* resultPanel_ = nullptr;
    std::vector<std::string> hand_;
    std::deque<std::string> queue_;
    engine::World* world_ = nullptr;
    std::function<void()> onContinue_;
    // Declared last and therefore destroyed first, while the canvas, hand and callback still
    // exist. Keep new members above it to preserve that order.
    Lifetime life_;
};

}  // namespace ombrel::match::testing
