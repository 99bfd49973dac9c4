/*
 * Builds the HUD panels when the scene object wakes, then passes calls from the battle on to them.
 * A facade without a layout skips that building and keeps only a working clock, so the panel
 * pointers and context_ stay null there and most forwarding methods must not be called. After
 * waking, InitUI deals the cards and sets health and clock, MatchStarted sets things running, and
 * OnUpdate steps the moving parts each frame. BackToMenu tears the battle down and loads the menus
 * after a short delay.
 */
#include "battleview/hud/gameplay_gui_manager.h"

#include "battleview/hud/hud_screen_shape.h"
#include "core/log.h"
#include "data/game_constants.h"
#include "data/game_meta_data_db.h"
#include "data/session_persistent_data.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

#include <algorithm>
#include <cstdio>

namespace ombrel::battleview::hud {

using protocol::E_GameMode;

namespace {
constexpr float kMenusDelay = 0.5f;
// The screen density up to which the default drag threshold is used unscaled.
constexpr float kReferenceDpi = 160.0f;
}  // namespace

GameplayGUIManager::GameplayGUIManager() = default;

// Only the layout name is passed on to Screen, along with the source file and line of the original
// fields.
void GameplayGUIManager::Configure(const engine::Fields& fields) {
    layout_ = fields.Text("layout", kLayout);
    Screen::Configure(engine::Fields(fields.File(), fields.Line(), {{"layout", layout_}}));
}

GameplayGUIManager& GameplayGUIManager::Instance(engine::World& world) {
    // Hidden objects are searched too, so a facade that is switched off is found instead of being
    // doubled by an empty one.
    if (auto* found = world.FindFirst<GameplayGUIManager>(engine::Include::Hidden)) return *found;
    return world.Create("GameplayGUIManager").Add<GameplayGUIManager>();
}

HudServices& GameplayGUIManager::Services() const {
    return HudServices::Current();
}

void GameplayGUIManager::OnWake() {
    if (layout_.empty()) return;  // an empty facade: the clock state only
    Screen::OnWake();
    context_ = std::make_unique<HudContext>(HudContext{*this, GetLayout(), Services(), {}});
    // Must be set before the panels are built: those that store the context by value would
    // otherwise hold a copy without the callback. The banner object itself comes last, which is
    // why ShowScreenText tolerates its absence.
    context_->showBanner = [this](std::string_view banner) { ShowScreenText(banner); };
    const HudContext& hud = *context_;
    clock_ = MatchClock(&Get<ui::Label>("TimerClockText"));
    energy_ = std::make_unique<GameplayGUIEnergyManager>(hud);
    chat_ = std::make_unique<GameplayGUIChatManager>(hud);
    // The cards take a reference to the energy manager, so that one has to exist first. The chat
    // state is asked for through a callback and is therefore current at each query.
    cards_ = std::make_unique<GameplayGUICardsManager>(hud, *energy_, [this] { return chat_->opened; });
    panels_ = std::make_unique<GameplayGUIPanelsManager>(hud);
    health_ = std::make_unique<GameplayGUIHealthManager>(hud);
    stars_ = std::make_unique<GameplayGUIStarsManager>(hud);
    replay_ = std::make_unique<GameplayGUIReplayManager>(hud);
    events_ = std::make_unique<GameplayGUIEventsManager>(hud);
    specialUnits_ =
        std::make_unique<GameplayGUISpecialUnitsManager>(hud, Get<ui::Widget>("DraggingCardParent"));
    versus_ = std::make_unique<GameplayGUIVersusManager>(hud);
    result_ = std::make_unique<GameplayGUIResultManager>(hud);
    screenText_ = std::make_unique<ScreenText>(hud);
    replayPanel_ = &Get<ui::Widget>("ReplayPanelContainer");
    HudScreenShape(hud).Apply(Services().session ? Services().session->aspectRatio : 1);
    SetUpForMode();
}

// A replay swaps the energy and card containers for the replay controls. The exit button appears
// only in deck tests, replays and development builds.
void GameplayGUIManager::SetUpForMode() {
    const E_GameMode mode = context_->Mode();
    const bool development = Services().session && Services().session->DevelopmentBuild;
    auto& exit = Get<ui::Button>("ExitBattleButton");
    exit.SetActive(mode == E_GameMode::TEST_DECK || mode == E_GameMode::REPLAY || development);
    exit.onClick.Add(Life(), [this] { BackToMenu(); });
    const bool replay = mode == E_GameMode::REPLAY;
    Get<ui::Widget>("EnergyPanelContainer").SetActive(!replay);
    Get<ui::Widget>("CardsPanelContainer").SetActive(!replay);
    replayPanel_->SetActive(replay);
}

void GameplayGUIManager::OnEnable() {
    Screen::OnEnable();
    if (events_) events_->Enable();
}

void GameplayGUIManager::OnDisable() {
    if (events_) events_->Disable();
    Screen::OnDisable();
}

// Disabling again after OnDisable does no harm, as it resets a pointer that is already empty. The
// Screen teardown is skipped without a layout, matching OnWake, which never woke the Screen.
void GameplayGUIManager::OnDestroy() {
    if (events_) events_->Disable();
    if (!layout_.empty()) Screen::OnDestroy();
}

void GameplayGUIManager::OnUpdate() {
    // Runs before the panel check so that an empty facade's clock advances as well.
    clock_.Step(Time().time);
    if (!HasPanels()) return;
    energy_->Step();
    cards_->Step();
    specialUnits_->Step();
    result_->Step();
}

int GameplayGUIManager::MatchTimeSeconds() const {
    const auto* meta = Services().meta;
    return meta && meta->GeneralGameConfig ? meta->GeneralGameConfig->MatchTimeSeconds : 0;
}

// Needs a facade with panels, since context_ is used unchecked. Tutorials and horde keep the cards
// unshuffled, and in bot training the bottom bar is not set up here.
void GameplayGUIManager::InitUI() {
    const E_GameMode mode = context_->Mode();
    const bool shuffle = mode != E_GameMode::TUTORIAL1 && mode != E_GameMode::TUTORIAL2 &&
                         mode != E_GameMode::TUTORIAL3 && mode != E_GameMode::HORDE;
    if (mode != E_GameMode::BOT_TRAINING) cards_->SetupUnitsBottomBar(shuffle);
    const int health = data::GameConstants::k_initialPlayerHealth;
    health_->InitHealth(health, health, 0, 0);
    SetMatchTimer(MatchTimeSeconds());
    // A drag needs the same distance under the finger on dense screens as on a reference one.
    // Reckoned from the engine's own threshold, so that a second battle of the run does not grow it again.
    auto& input = GetWorld().Input();
    const float threshold = engine::input::Input::kDefaultDragThreshold;
    // At 320 dpi the threshold doubles (320 / 160); at 80 dpi the product would be half, so the
    // maximum keeps the default.
    input.SetDragThreshold(std::max(threshold, input.Dpi() * threshold / kReferenceDpi));
    char number[32];
    std::snprintf(number, sizeof number, "%g", input.DragThreshold());
    log::Info(std::string("Drag Threshold:") + number);
}

void GameplayGUIManager::ShowGameplayGUIPanels(bool show, bool animated) {
    panels_->ShowPanels(show, animated);
}
void GameplayGUIManager::ShowGameplayGUITopPanel(bool show, bool animated) {
    panels_->ShowTopPanel(show, animated);
}
void GameplayGUIManager::ShowGameplayGUIBotPanel(bool show, bool animated) {
    panels_->ShowBotPanel(show, animated);
}

void GameplayGUIManager::SetButtonContinueCallback(std::function<void()> action) {
    result_->SetButtonCallback(std::move(action));
}

// Without a begin time the empty optional travels on to StartMatchTimer, which puts the current
// engine time in its place.
void GameplayGUIManager::MatchStarted(std::optional<double> matchBeginLocalTime) {
    StartMatchTimer(MatchTimeSeconds(), matchBeginLocalTime);
    energy_->MatchStarted();
    ShowScreenText("Start");
    if (context_->Mode() == E_GameMode::HORDE) specialUnits_->StartMatch();
}

void GameplayGUIManager::MatchEnded() {
    clock_.Stop();
    // The panel check also protects context_, which is null in an empty facade; stopping the clock
    // works in both cases.
    if (HasPanels() && context_->Mode() == E_GameMode::HORDE) specialUnits_->EndMatch();
}

void GameplayGUIManager::StartMatchTimer(int totalMatchTime, std::optional<double> startTime) {
    clock_.StartMatchTimer(totalMatchTime, startTime.value_or(Time().time));
}

void GameplayGUIManager::FollowMatchTimer(double battleSecondsLeft) {
    clock_.Follow(Time().time, battleSecondsLeft);
}

void GameplayGUIManager::SetMatchTimer(int totalMatchTime) {
    clock_.SetMatchTimer(totalMatchTime);
}

// Adds 0 seconds when the metadata or its general config is absent.
void GameplayGUIManager::Overtime() {
    const auto* meta = Services().meta;
    clock_.AddSeconds(meta && meta->GeneralGameConfig ? meta->GeneralGameConfig->OvertimeSeconds : 0);
}

void GameplayGUIManager::AddEnergyBars(int amount, bool keepProgress) {
    energy_->AddEnergyBar(amount, keepProgress);
}
void GameplayGUIManager::RemoveEnergyBars(int amount) {
    energy_->RemoveEnergyBar(amount);
}
void GameplayGUIManager::AddScorePoint(bool isLocal) {
    stars_->AddStar(isLocal);
}

// The amount is the loss, not the new total: passing 100 takes 100 off, shield first.
void GameplayGUIManager::UpdateClientHealth(bool isLocal, int healthAmount) {
    health_->RemoveHealth(isLocal, healthAmount);
}

void GameplayGUIManager::EnableTurretButton(sim::E_TurretLoc turret, bool enable) {
    cards_->DisableTurretButton(turret, enable);
}

// In horde mode a special unit's id goes to the special units panel and leaves the card hand
// untouched; other ids replace a card.
void GameplayGUIManager::ReplaceActiveDeckUnit(const std::string& unitID) {
    if (context_->Mode() == E_GameMode::HORDE && specialUnits_->ContainsId(unitID)) {
        specialUnits_->Launched(unitID);
        return;
    }
    cards_->ReplaceActiveDeckUnit(unitID);
}

void GameplayGUIManager::ShowChatMessage(int player, int messageID) {
    chat_->ShowMessage(player, messageID);
}

// An unknown name is logged as a warning, while the known name "None" is dropped silently.
void GameplayGUIManager::ShowScreenText(std::string_view battleText) {
    if (!screenText_) return;
    const std::optional<ScreenText::Banner> banner = ScreenText::FromName(battleText);
    if (!banner) {
        log::Warning("No centre banner is called " + std::string(battleText));
        return;
    }
    if (*banner != ScreenText::Banner::None) screenText_->SetText(*banner);
}

// Speed and time scale go back to 1 first, so the menus do not inherit a replay's pace. The links
// are optional and each is tested before its call. The battle is shut down at once, but the scene
// change waits kMenusDelay behind the loading screen.
void GameplayGUIManager::BackToMenu() {
    HudLinks& links = Services().links;
    if (links.playerEnterExitBattle) links.playerEnterExitBattle(true);
    if (links.setReplaySpeed) links.setReplaySpeed(1);
    GetWorld().SetTimeScale(1);
    if (context_) context_->PlayUISound(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    if (links.stopMusic) links.stopMusic();
    if (links.showLoadingScreen) links.showLoadingScreen();
    if (Services().session) Services().session->LastBattleResult.LoadPending = false;
    if (links.shutdownBattle) links.shutdownBattle();
    Tweening()
        .Call(*this, kMenusDelay,
              [this] {
                  // The links are looked up afresh once the delay has passed, and the world loads
                  // the scene itself if no loader is set by then.
                  HudLinks& later = Services().links;
                  if (later.loadScene) {
                      later.loadScene("Menus");
                  } else {
                      GetWorld().LoadScene("Menus");
                  }
              })
        .SetUnscaled();
}

void GameplayGUIManager::OnMainMenuBtnPressed() {
    if (Services().links.loadMainMenu) Services().links.loadMainMenu();
}

}  // namespace ombrel::battleview::hud
