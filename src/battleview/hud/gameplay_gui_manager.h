#pragma once
// The battle HUD's one entry point. The battle manager, the player clients, the chat handler and
// the tutorial reach every HUD element through it: the card hand, the energy bar, the stars and
// the match clock, base health, quick chat, replay controls, the event counters and horde special
// units, the centre banner, the versus banner and the result screen. Each element is a panel of
// its own that the facade holds and forwards to; the facade owns the match clock, sets the HUD up
// for the game mode and offers the way out of a battle.
//
// The battle scene carries exactly one facade, whose look is the layout "hud/Hud.xml". It lives
// and dies with that scene.

#include "battleview/hud/gameplay_gui_cards_manager.h"
#include "battleview/hud/gameplay_gui_chat_manager.h"
#include "battleview/hud/gameplay_gui_energy_manager.h"
#include "battleview/hud/gameplay_gui_events_manager.h"
#include "battleview/hud/gameplay_gui_health_manager.h"
#include "battleview/hud/gameplay_gui_panels_manager.h"
#include "battleview/hud/gameplay_gui_replay_manager.h"
#include "battleview/hud/gameplay_gui_result_manager.h"
#include "battleview/hud/gameplay_gui_special_units_manager.h"
#include "battleview/hud/gameplay_gui_stars_manager.h"
#include "battleview/hud/gameplay_gui_versus_manager.h"
#include "battleview/hud/match_clock.h"
#include "battleview/hud/screen_text.h"
#include "engine/ui/screen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ombrel::engine {
class World;
}

namespace ombrel::battleview::hud {

class GameplayGUIManager : public ui::Screen {
public:
    static constexpr const char* kLayout = "hud/Hud.xml";

    GameplayGUIManager();
    void Configure(const engine::Fields& fields) override;

    // The scene's facade; a scene without one gets an empty facade on a new object
    // "GameplayGUIManager", from which only the clock state may be read.
    static GameplayGUIManager& Instance(engine::World& world);

    void InitUI();
    void ShowGameplayGUIPanels(bool show, bool animated);
    void ShowGameplayGUITopPanel(bool show, bool animated);
    void ShowGameplayGUIBotPanel(bool show, bool animated);
    void SetButtonContinueCallback(std::function<void()> action);
    // At the battle's match start; the clock starts from `matchBeginLocalTime` (engine seconds),
    // now when none is given.
    void MatchStarted(std::optional<double> matchBeginLocalTime = std::nullopt);
    void MatchEnded();
    void StartMatchTimer(int totalMatchTime, std::optional<double> startTime = std::nullopt);
    void SetMatchTimer(int totalMatchTime);
    void HoldMatchTimer(double seconds) { clock_.Hold(seconds); }
    // Once a frame with the seconds the battle has left of its current period.
    void FollowMatchTimer(double battleSecondsLeft);
    void Overtime();
    void AddEnergyBars(int amount, bool keepProgress);
    void RemoveEnergyBars(int amount);
    void AddScorePoint(bool isLocal);
    void UpdateClientHealth(bool isLocal, int healthAmount);
    void EnableTurretButton(sim::E_TurretLoc turret, bool enable);
    void ReplaceActiveDeckUnit(const std::string& unitID);
    void ShowChatMessage(int player, int messageID);
    // A centre banner by its name: "Start_Tutorial", "Start", "Time", "Energy", "Over", "Megabot",
    // "Overtime", "NoEnergyRegen". "None" and names the banner does not know show nothing.
    void ShowScreenText(std::string_view battleText);
    // Leaves the battle at once, without a result.
    void BackToMenu();
    void OnMainMenuBtnPressed();

    // The clock, read by the bots.
    bool TimerRunning() const { return clock_.timerRunning; }
    int MatchSecondsLeft() const { return clock_.matchSecondsLeft; }
    bool HasPanels() const { return energy_ != nullptr; }

    // The panels; only a facade with a layout has them.
    GameplayGUIVersusManager& VersusManager() const { return *versus_; }
    GameplayGUIResultManager& ResultManager() const { return *result_; }
    GameplayGUIEnergyManager& EnergyManager() const { return *energy_; }
    GameplayGUIPanelsManager& PanelsManager() const { return *panels_; }
    GameplayGUIHealthManager& HealthManager() const { return *health_; }
    GameplayGUIStarsManager& StarsManager() const { return *stars_; }
    GameplayGUICardsManager& CardsManager() const { return *cards_; }
    GameplayGUIChatManager& ChatManager() const { return *chat_; }
    GameplayGUIReplayManager& ReplayManager() const { return *replay_; }
    GameplayGUIEventsManager& EventsManager() const { return *events_; }
    GameplayGUISpecialUnitsManager& SpecialUnitsManager() const { return *specialUnits_; }
    ScreenText& ScreenTxt() const { return *screenText_; }
    ui::Widget& ReplayPanelContainer() const { return *replayPanel_; }

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void SetUpForMode();
    int MatchTimeSeconds() const;
    HudServices& Services() const;

    std::string layout_;
    std::unique_ptr<HudContext> context_;
    std::unique_ptr<GameplayGUIEnergyManager> energy_;
    std::unique_ptr<GameplayGUIChatManager> chat_;
    std::unique_ptr<GameplayGUICardsManager> cards_;
    std::unique_ptr<GameplayGUIPanelsManager> panels_;
    std::unique_ptr<GameplayGUIHealthManager> health_;
    std::unique_ptr<GameplayGUIStarsManager> stars_;
    std::unique_ptr<GameplayGUIReplayManager> replay_;
    std::unique_ptr<GameplayGUIEventsManager> events_;
    std::unique_ptr<GameplayGUISpecialUnitsManager> specialUnits_;
    std::unique_ptr<GameplayGUIVersusManager> versus_;
    std::unique_ptr<GameplayGUIResultManager> result_;
    std::unique_ptr<ScreenText> screenText_;
    ui::Widget* replayPanel_ = nullptr;
    MatchClock clock_;
};

}  // namespace ombrel::battleview::hud
