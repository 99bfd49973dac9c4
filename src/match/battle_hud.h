#pragma once
// What the battle asks of its heads-up display: the card hand, energy, stars, clock, banners,
// chat bubbles and the result screen. The battle manager drives the display through this face
// only, so the battle runs, and is tested, with any display or none (bot training has none).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "protocol/battle_replies.h"
#include "protocol/shared_enums.h"
#include "sim/battle_enums.h"

namespace ombrel::match {

// The centre banners; each shows the text "BattleTexts/" + its name.
enum class E_BattleTexts : std::int32_t {
    None,
    Start_Tutorial,
    Start,
    Time,
    Energy,
    Over,
    Megabot,
    Overtime,
    NoEnergyRegen
};
BOOST_DESCRIBE_ENUM(E_BattleTexts, None, Start_Tutorial, Start, Time, Energy, Over, Megabot, Overtime,
                    NoEnergyRegen)

struct VersusPlayers {
    std::string localNickname;
    std::int32_t localRanking = 0;
    std::int32_t localLevel = 0;
    std::string rivalNickname;
    std::int32_t rivalRanking = 0;
    std::int32_t rivalLevel = 0;
};

struct ResultScreenData {
    protocol::E_GameResults result = protocol::E_GameResults::NONE;
    std::string localNickname;
    std::int32_t localStars = 0;
    std::string rivalNickname;
    std::int32_t rivalStars = 0;
    std::int32_t cups = kNoCups;  // kNoCups: no trophy change to show
    std::int32_t coins = 0;
    protocol::E_ChestType chest = protocol::E_ChestType::NONE;

    static constexpr std::int32_t kNoCups = -999;
};

class BattleHud {
public:
    virtual ~BattleHud() = default;

    virtual void InitUI() = 0;
    virtual void ShowGameplayGUIPanels(bool show, bool animated) = 0;
    virtual void SetButtonContinueCallback(std::function<void()> onContinue) = 0;
    virtual void EnableTurretButton(sim::E_TurretLoc location, bool enable) = 0;
    // The played card leaves the hand at once, before the battle has accepted it.
    virtual void ReplaceActiveDeckUnit(std::string_view unitID) = 0;
    virtual void UpdateClientHealth(bool localSide, std::int32_t amount) = 0;
    virtual void AddEnergyBars(std::int32_t amount, bool keepProgress) = 0;
    virtual void RemoveEnergyBars(std::int32_t amount) = 0;
    virtual void SetEnergyx2() = 0;
    virtual void OvertimeEnergyRegen() = 0;
    virtual void ShowScreenText(E_BattleTexts text) = 0;
    virtual void MatchStarted() = 0;
    virtual void MatchEnded() = 0;
    virtual void Overtime() = 0;
    virtual void AddScorePoint(bool localSide) = 0;
    virtual void ShowVersus(const VersusPlayers& players, std::function<void()> onFinished) = 0;
    virtual void ShowChatMessage(std::int32_t player, std::int32_t messageID) = 0;
    virtual void ForceCloseChat() = 0;
    virtual void HideChatButton() = 0;
    virtual bool IsChatOpen() const = 0;
    virtual std::int32_t ChatButtonCount() const = 0;
    virtual void HideReplayPanel() = 0;
    virtual bool HasResultScreen() const = 0;
    virtual void ShowResults(const ResultScreenData& data) = 0;
    virtual bool MatchTimerRunning() const = 0;
    // The battle was held for `seconds`; the shown clock waits as long.
    virtual void HoldMatchTimer(float /*seconds*/) {}
    // The battle has this many seconds left of its current period; the shown clock keeps with it.
    virtual void FollowMatchTimer(float /*battleSecondsLeft*/) {}
    virtual std::int32_t MatchSecondsLeft() const = 0;
    // The horde special-unit panel holds this card.
    virtual bool HordePanelContains(std::string_view unitID) const = 0;
    // Leaves a battle whose map is loading or loaded, back to the menus.
    virtual void BackToMenu() = 0;

    // The tutorial's hold on the hand: card buttons 0 to 3, dragging and tapping, turret buttons.
    virtual void EnableCardButton(int index, bool enable) = 0;
    virtual void BlockUnitDragging(bool block) = 0;
    virtual void BlockUnitTapping(bool block) = 0;
    virtual void EnableTurretButtonHidden(sim::E_TurretLoc location, bool enable) = 0;
};

}  // namespace ombrel::match
