/*
 * Connects the battle code to the engine, the shell and the player's services by filling shared
 * tables: battle services, friendly-match hooks, view context and HUD links. Requests from the
 * match logic go through adapters for display, board and shell, which look up their target at the
 * time of the call and mostly do nothing if it is absent. Requests from the HUD travel the other
 * way, through lambdas into the interaction manager, the battle runner and the audio. The
 * constructor fills the tables, then registers a scene handler and a per-frame step that binds the
 * views to the running battle. The tables point into one Parts object, so the destructor ends the
 * battle and empties them before Parts goes.
 */
#include "app/battle_wiring.h"

#include <array>
#include <limits>
#include <string>

#include "backend/backend_manager.h"
#include "battleview/battle_context.h"
#include "battleview/camera/gameplay_camera.h"
#include "battleview/fx/game_fx_manager.h"
#include "battleview/fx/path_marker_trail.h"
#include "battleview/fx/spell.h"
#include "battleview/hud/gameplay_gui_manager.h"
#include "battleview/hud/hud_services.h"
#include "battleview/views/entity_view_updater.h"
#include "battleview/views/player_base.h"
#include "battleview/views/unit_view_factory.h"
#include "battleview/views/units_event_handler.h"
#include "core/enum_names.h"
#include "core/lifetime.h"
#include "data/unit_pictures.h"
#include "engine/render/camera_view.h"
#include "engine/render/graphics.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/settings/settings.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "lockstep/replay_runner.h"
#include "match/agent_parameters.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/chat_event_handler.h"
#include "match/game_play_interaction_manager.h"
#include "match/game_play_manager.h"
#include "match/match_launcher.h"
#include "match/player_client.h"
#include "platform/rooms/websocket_room_client.h"
#include "platform/server_address.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/error_pop_up.h"
#include "shell/game_services.h"
#include "shell/loading_screen_gui.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "shell/messaging_gui.h"
#include "social/social_services.h"

namespace ombrel::app {

namespace {

using battleview::hud::GameplayGUIManager;

// The HUD facade of the running battle scene, if it has one with its panels.
GameplayGUIManager* Hud(engine::World& world) {
    // Hidden objects are searched too, so a HUD that is switched off can still be told to show
    // itself. One without panels counts as absent, which leaves callers a single null check.
    GameplayGUIManager* hud = world.FindFirst<GameplayGUIManager>(engine::Include::Hidden);
    return hud != nullptr && hud->HasPanels() ? hud : nullptr;
}

// Null either when no object has this name or when the object has no CameraView. The result is not
// kept, because a scene change can replace the camera.
render::CameraView* BattleCamera(engine::World& world) {
    engine::SceneObject* camera = world.Find("Main Camera");
    return camera != nullptr ? camera->Get<render::CameraView>() : nullptr;
}

// May be null; callers test it and let the sound drop.
shell::AudioManager* Audio() {
    return shell::AudioManager::Find();
}

// For callers that pass localization keys and not finished text, such as the error pop-up below.
std::string Term(std::string_view term) {
    return engine::Localization::Instance().Get(term);
}

// The battle's display: the HUD facade of the battle scene.
class HudFace final : public match::BattleHud {
public:
    // Keeps the world and not the HUD. The HUD comes and goes with its scene and is searched for
    // again in each call, so this adapter can live through scene changes without a dangling
    // pointer.
    explicit HudFace(engine::World& world) : world_(world) {}

    void InitUI() override {
        if (auto* hud = Hud(world_)) hud->InitUI();
    }
    void ShowGameplayGUIPanels(bool show, bool animated) override {
        if (auto* hud = Hud(world_)) hud->ShowGameplayGUIPanels(show, animated);
    }
    void SetButtonContinueCallback(std::function<void()> onContinue) override {
        if (auto* hud = Hud(world_)) hud->SetButtonContinueCallback(std::move(onContinue));
    }
    void EnableTurretButton(sim::E_TurretLoc location, bool enable) override {
        if (auto* hud = Hud(world_)) hud->EnableTurretButton(location, enable);
    }
    void ReplaceActiveDeckUnit(std::string_view unitID) override {
        if (auto* hud = Hud(world_)) hud->ReplaceActiveDeckUnit(std::string(unitID));
    }
    void UpdateClientHealth(bool localSide, std::int32_t amount) override {
        if (auto* hud = Hud(world_)) hud->UpdateClientHealth(localSide, amount);
    }
    void AddEnergyBars(std::int32_t amount, bool keepProgress) override {
        if (auto* hud = Hud(world_)) hud->AddEnergyBars(amount, keepProgress);
    }
    void RemoveEnergyBars(std::int32_t amount) override {
        if (auto* hud = Hud(world_)) hud->RemoveEnergyBars(amount);
    }
    void SetEnergyx2() override {
        if (auto* hud = Hud(world_)) hud->EnergyManager().SetEnergyx2();
    }
    void OvertimeEnergyRegen() override {
        if (auto* hud = Hud(world_)) hud->EnergyManager().OvertimeEnergyRegen();
    }
    void ShowScreenText(match::E_BattleTexts text) override {
        // None stands for no text at all. Without this test its enum name would be handed to the
        // HUD like the name of a real text.
        if (text == match::E_BattleTexts::None) return;
        if (auto* hud = Hud(world_)) hud->ShowScreenText(EnumName(text));
    }
    void MatchStarted() override {
        if (auto* hud = Hud(world_)) hud->MatchStarted();
    }
    void MatchEnded() override {
        if (auto* hud = Hud(world_)) hud->MatchEnded();
    }
    void Overtime() override {
        if (auto* hud = Hud(world_)) hud->Overtime();
    }
    void AddScorePoint(bool localSide) override {
        if (auto* hud = Hud(world_)) hud->AddScorePoint(localSide);
    }
    void ShowVersus(const match::VersusPlayers& players, std::function<void()> onFinished) override {
        auto* hud = Hud(world_);
        if (hud == nullptr) {
            // With no HUD there is no introduction to wait for, so the continuation runs at once,
            // inside this call. Dropping it would leave a caller that waits for the end of the
            // introduction stuck. The test matters because calling an empty std::function throws.
            if (onFinished) onFinished();
            return;
        }
        hud->VersusManager().ShowVersus(players.localNickname, players.localRanking, players.localLevel,
                                        players.rivalNickname, players.rivalRanking, players.rivalLevel,
                                        std::move(onFinished));
    }
    void ShowChatMessage(std::int32_t player, std::int32_t messageID) override {
        if (auto* hud = Hud(world_)) hud->ShowChatMessage(player, messageID);
    }
    // Acts only while the chat reports itself open, so a call on a closed chat starts no
    // animation.
    void ForceCloseChat() override {
        if (auto* hud = Hud(world_); hud != nullptr && hud->ChatManager().opened)
            hud->ChatManager().OpenAnimation(true);
    }
    void HideChatButton() override {
        if (auto* hud = Hud(world_)) hud->ChatManager().ChatButton().SetActive(false);
    }
    bool IsChatOpen() const override {
        auto* hud = Hud(world_);
        return hud != nullptr && hud->ChatManager().opened;
    }
    // Read from the class and not from an instance, so the answer is the same when no HUD is in
    // the scene.
    std::int32_t ChatButtonCount() const override {
        return battleview::hud::GameplayGUIChatManager::kTextMessages;
    }
    void HideReplayPanel() override {
        if (auto* hud = Hud(world_)) hud->ReplayPanelContainer().SetActive(false);
    }
    // ShowResults silently does nothing without a HUD, so a caller that must react to the missing
    // screen has to ask here first.
    bool HasResultScreen() const override { return Hud(world_) != nullptr; }
    void ShowResults(const match::ResultScreenData& data) override {
        if (auto* hud = Hud(world_)) {
            hud->ResultManager().ShowResults(data.result, data.localNickname, data.localStars,
                                             data.rivalNickname, data.rivalStars, data.cups, data.coins,
                                             data.chest);
        }
    }
    bool MatchTimerRunning() const override {
        auto* hud = Hud(world_);
        return hud != nullptr && hud->TimerRunning();
    }
    void HoldMatchTimer(float seconds) override {
        if (auto* hud = Hud(world_)) hud->HoldMatchTimer(seconds);
    }
    void FollowMatchTimer(float battleSecondsLeft) override {
        if (auto* hud = Hud(world_)) hud->FollowMatchTimer(battleSecondsLeft);
    }
    // Zero is also the answer when there is no HUD, so it does not prove by itself that the time
    // has run out.
    std::int32_t MatchSecondsLeft() const override {
        auto* hud = Hud(world_);
        return hud != nullptr ? hud->MatchSecondsLeft() : 0;
    }
    bool HordePanelContains(std::string_view unitID) const override {
        auto* hud = Hud(world_);
        return hud != nullptr && hud->SpecialUnitsManager().ContainsId(std::string(unitID));
    }
    void BackToMenu() override {
        // With a HUD the whole way out is left to it, and the return keeps the fallback below from
        // running as well. Without one the battle is shut down first and the menu scene requested
        // after that.
        if (auto* hud = Hud(world_)) return hud->BackToMenu();
        match::BattleRunner::Instance().Shutdown();
        world_.LoadScene("Menus");
    }
    // Indexes outside the hand are ignored. With four buttons, 0 to 3 work, -1 stops at the first
    // test and 4 at the size test. The cast to size_t comes after the sign test, so it never sees
    // a negative number.
    void EnableCardButton(int index, bool enable) override {
        auto* hud = Hud(world_);
        if (hud == nullptr || index < 0) return;
        const auto& hand = hud->CardsManager().SelectableUnitButtons();
        if (static_cast<std::size_t>(index) < hand.size())
            hand[static_cast<std::size_t>(index)]->Root().interactable = enable;
    }
    void BlockUnitDragging(bool block) override {
        if (auto* hud = Hud(world_)) hud->CardsManager().BlockUnitDragging(block);
    }
    void BlockUnitTapping(bool block) override {
        if (auto* hud = Hud(world_)) hud->CardsManager().BlockUnitTapping(block);
    }
    // Takes the same path as EnableTurretButton; this display makes no difference between the two
    // requests.
    void EnableTurretButtonHidden(sim::E_TurretLoc location, bool enable) override {
        EnableTurretButton(location, enable);
    }

private:
    // A reference, so the world must outlive this adapter. Parts takes it from the runtime.
    engine::World& world_;
};

// The board's presentation: camera, bases, drop pods, spells, flashes and the lane preview.
class BoardFace final : public match::BattleBoard {
public:
    explicit BoardFace(engine::World& world) : world_(world) {}

    void PlayCamAnim(bool reverse) override {
        if (auto* camera = battleview::GameplayCamera::Find(world_)) camera->PlayCamAnim(reverse);
    }
    void ShakeCamera(float seconds, float strength, int vibrato) override {
        if (auto* camera = battleview::GameplayCamera::Find(world_))
            camera->ShakeCamera(seconds, strength, vibrato);
    }
    void BaseDestroyed(match::E_Owner side) override {
        if (auto* base = Base(side)) base->BaseDestroyed();
    }
    void DestroyPlayerTurret(sim::E_TurretLoc location, match::E_Owner side) override {
        // The cast carries the bare number from match::E_Owner to protocol::E_Owner. Both enums
        // must give a side the same value; reordering one of them would still compile but address
        // the wrong side.
        if (auto* base = Base(side))
            base->DestroyPlayerTurret(location, static_cast<protocol::E_Owner>(side));
    }
    void InitDropPod(bool nearSide, glm::vec3 landing) override {
        const char* name = nearSide ? "drop_pod" : "drop_pod_red";
        // A world without this template shows no pod; Instantiate is reached only with a name that
        // is known to exist.
        if (!world_.HasTemplate(name)) return;
        engine::SceneObject& pod = world_.Instantiate(name);
        if (auto* drop = pod.Get<battleview::DropPod>()) drop->InitDropPod(landing);
    }
    // True means that a spell was set up and spawned at the position. False means that no view
    // could be made for the ID, or that the view is not a spell; in both cases nothing is left on
    // the board.
    bool InitSpell(std::string_view unitID, std::int32_t player, glm::vec3 position) override {
        engine::SceneObject* view = battleview::MakeUnitView(world_, unitID);
        if (view == nullptr) return false;
        auto* spell = view->Get<battleview::Spell>();
        if (spell == nullptr) {
            // The view already exists in the world here, so it has to be removed again or it would
            // stay behind as a stray object.
            view->Destroy();
            return false;
        }
        spell->InitSpell(player);
        spell->Spawn(position, 0);
        return true;
    }
    void SpawnFlash(bool ownSide, glm::vec3 position) override {
        battleview::GameFXManager::Instance(world_).ActiveOneShotFX(
            ownSide ? protocol::E_OneShotFX::FX_BlueSpawn : protocol::E_OneShotFX::FX_RedSpawn, position, 1);
    }
    // Only the side reaches the trail, as a number that must mean the same in both enums, as in
    // DestroyPlayerTurret.
    void InitPathMarker(glm::vec3, match::E_Owner side) override {
        if (auto* trail = Trail()) trail->InitPathMarker(static_cast<protocol::E_Owner>(side));
    }
    void RestartPath() override {
        if (auto* trail = Trail()) trail->RestartPath();
    }
    void StopPath() override {
        if (auto* trail = Trail()) trail->Disable();
    }

private:
    battleview::PlayerBase* Base(match::E_Owner side) const {
        // Only RIVAL selects the rival's base; any other owner value falls to LocalBase. Hidden
        // bases are found too. The result is null if the object is missing or has no PlayerBase.
        engine::SceneObject* base =
            world_.Find(side == match::E_Owner::RIVAL ? "RivalBase" : "LocalBase", engine::Include::Hidden);
        return base != nullptr ? base->Get<battleview::PlayerBase>() : nullptr;
    }
    battleview::PathMarkerTrail* Trail() const {
        // Hidden objects count, so a trail that is not visible at the moment can still be found
        // and started again.
        return world_.FindFirst<battleview::PathMarkerTrail>(engine::Include::Hidden);
    }

    engine::World& world_;
};

// The shell around the battle: loading screen, audio, pop-ups and toasts, and the hub's search.
class ShellFace final : public match::MatchShell {
public:
    // This adapter holds no state. Each target is fetched at the time of the call, so it does not
    // matter whether the screen existed when the tables were filled.
    void ShowLoadingScreen(bool show) override {
        if (auto* loading = shell::LoadingScreenGUI::Find()) loading->SetActive(show);
    }
    void SetLoadingProgress(std::int32_t percent) override {
        if (auto* loading = shell::LoadingScreenGUI::Find()) loading->SetLoadAmount(percent);
    }
    // The sound methods that follow have the same body, but the enum type of the argument tells
    // PlayOneShot which family of sounds is meant. Converting to a plain number would lose that.
    void PlayUISound(protocol::E_UISound sound, float volume) override {
        if (auto* audio = Audio()) audio->PlayOneShot(sound, volume);
    }
    void PlayGenericSound(protocol::E_GenericSFX sound, float volume) override {
        if (auto* audio = Audio()) audio->PlayOneShot(sound, volume);
    }
    void PlaySpawnSound(protocol::E_SpawnSFX sound, float volume) override {
        if (auto* audio = Audio()) audio->PlayOneShot(sound, volume);
    }
    void PlayStinger(protocol::E_StingerMusic stinger, float volume) override {
        if (auto* audio = Audio()) audio->PlayOneShot(stinger, volume);
    }
    void PlayMusic(protocol::E_BackgroundMusic music, bool loop) override {
        if (auto* audio = Audio()) audio->PlayBackground(music, loop, false);
    }
    void StopMusic() override {
        if (auto* audio = Audio()) audio->StopPlayingBackground();
    }
    void FadeMusic(bool up, float seconds) override {
        if (auto* audio = Audio()) audio->switchMusicVolume(up, seconds);
    }
    // Title, text and button are localization keys and are translated here, unlike the text of
    // ShowToast, which is shown as given.
    void ShowErrorPopUp(std::string_view titleTerm, std::string_view textTerm, std::string_view buttonTerm,
                        std::function<void()> onButton) override {
        if (auto* popUp = shell::ErrorPopUp::Find()) {
            popUp->ShowPopUp(Term(titleTerm), Term(textTerm), Term(buttonTerm), std::move(onButton), false);
        } else if (onButton) {
            // With no pop-up to press, the button's action runs at once, so an error flow that
            // continues in the callback does not stall. The callback is still intact here, because
            // only the other branch moves from it.
            onButton();
        }
    }
    void ShowToast(std::string_view text) override {
        if (auto* messaging = shell::MessagingGUI::Find()) messaging->ShowMessageCustom(std::string(text));
    }
    void ShowDeckCardsToast() override { shell::MessagingGUI::ShowMessage(shell::E_Messages::DECKCARDS); }
    void PointTutorialHand(const std::string& widget, float xOffset, float yOffset) override {
        if (auto* hub = shell::MainMenuController::Find())
            hub->onTutorialHandPoint.Invoke(widget, glm::vec2(xOffset, yOffset));
    }
    void SearchingForOpponent() override {
        if (auto* hub = shell::MainMenuController::Find()) hub->SearchingForOpponent();
    }
    void CancelSearch() override {
        if (auto* hub = shell::MainMenuController::Find()) hub->CancelSearch();
    }
    void BlockNavigation(bool block, bool withButton) override {
        if (auto* hub = shell::MainMenuController::Find())
            hub->MainMenuScroll().BlockNavigation(block, withButton);
    }
    // The mode is fixed to FRIENDLY; the caller only chooses between a friend and a squad.
    void FriendlyRoomCreated(bool fromSquad, const std::string& friendID,
                             const std::string& matchID) override {
        // A friend is sent the invitation; a squad gets the challenge posted in its chat.
        social::FriendlyRoomCreated(fromSquad, friendID, protocol::E_GameMode::FRIENDLY, matchID);
    }
};

// The room service meets only logged-in players: the client greets it with the login's ticket.
std::unique_ptr<platform::rooms::RoomClient> MakeRoomClient(const std::string& serverUrl,
                                                            shell::GameServices& services) {
    const std::optional<platform::ServerAddress> address = platform::ParseServerAddress(serverUrl);
    // A server address that cannot be parsed gives no client, and the battle services then carry a
    // null room pointer.
    if (!address) return nullptr;
    // The ticket is fetched when the client asks for it and not when the client is built, so it
    // comes from the backend and login of that moment. The lambda refers to the services, which
    // must outlive the client.
    return platform::rooms::MakeWebSocketRoomClient(*address,
                                                    [&services] { return services.Backend().RoomTicket(); });
}

class AnalyticsFace final : public backend::AnalyticsListener {
public:
    // The properties are copied one by one into the container type that the shell's analytics
    // expects.
    void SendEvent(const std::string& name, const Properties& properties) override {
        shell::AnalyticsManager::sendEvent(
            name, shell::AnalyticsManager::Properties(properties.begin(), properties.end()));
    }
    void SetCustomId(const std::string& userId) override { shell::AnalyticsManager::SetCustomID(userId); }
    // The status sent is always Complete, so this should be called once a progression has been
    // reached and not when it begins.
    void Progression(const std::string& progression) override {
        shell::AnalyticsManager::GameAnalyticProgression(progression, shell::ProgressionStatus::Complete);
    }
};

// Plays a sound given by its name. E decides in which family the name is looked up, and a name
// that E does not contain is ignored without a message, as is any sound while there is no audio
// manager.
template <DescribedEnum E>
void PlayNamed(std::string_view name, float volume) {
    shell::AudioManager* audio = Audio();
    if (audio == nullptr) return;
    if (const std::optional<E> sound = EnumFromName<E>(name)) audio->PlayOneShot(*sound, volume);
}

}  // namespace

// Owns what the shared tables point at. The HUD links and the registered handlers also hold its
// address, so a Parts must stay where it was created and must not be copied or moved.
struct BattleWiring::Parts {
    engine::Runtime& runtime;
    render::Graphics& graphics;
    shell::GameServices& services;
    // Members are initialised in the order of their declaration, whatever the order in the
    // constructor's list. The runtime must therefore stay declared above the two adapters that ask
    // it for the world.
    HudFace hud{runtime.GetWorld()};
    BoardFace board{runtime.GetWorld()};
    ShellFace shell;
    AnalyticsFace analytics;
    data::UnitPictures pictures;
    battleview::hud::HudServices hudServices;
    // Passed along with both handlers that the BattleWiring constructor registers. They refer to
    // this Parts and must not run once it is gone.
    Lifetime life;

    // Owned here, while the battle services only get the raw pointer. Null when the server address
    // could not be parsed.
    std::unique_ptr<platform::rooms::RoomClient> rooms;
    PortraitTexture portraits;

    Parts(engine::Runtime& r, render::Graphics& g, shell::GameServices& s, const std::string& serverUrl,
          PortraitTexture p)
        : runtime(r),
          graphics(g),
          services(s),
          rooms(MakeRoomClient(serverUrl, s)),
          portraits(std::move(p)) {}

    engine::World& World() { return runtime.GetWorld(); }

    void FillBattleServices() {
        match::BattleServices& battle = match::BattleServices::Current();
        // Starting from an empty table makes sure that no pointer from an earlier wiring survives
        // in a field that is not set below.
        battle = match::BattleServices{};
        battle.backend = &services.Backend();
        battle.player = &services.Player();
        battle.meta = &services.Meta();
        battle.units = &services.Units();
        battle.session = &services.Session();
        battle.graphics = &graphics;
        battle.analytics = &analytics;
        battle.hud = &hud;
        battle.board = &board;
        battle.shell = &shell;
        battle.rooms = rooms.get();
    }

    // The friends screen challenges and accepts through the launcher of the running game.
    static void FillFriendlyLaunch() {
        social::FriendlyLaunch& friendly = social::Friendly();
        // These hooks capture nothing and look for the launcher when they are called. It may not
        // exist yet at this point, since it is created when the Launcher scene arrives.
        friendly.create = [](const std::string& friendId, const std::string& friendNick, bool fromSquad) {
            if (auto* launcher = match::MatchLauncher::Find())
                launcher->CreateFriendlyMatch(friendId, friendNick, fromSquad);
        };
        friendly.join = [](const std::string& roomName) {
            if (auto* launcher = match::MatchLauncher::Find()) launcher->ConnectToFriendlyMatch(roomName);
        };
        friendly.reset = [] {
            if (auto* launcher = match::MatchLauncher::Find()) launcher->ResetLaunchState();
        };
    }

    void FillViewContext() {
        battleview::BattleContext& context = battleview::BattleContext::Current();
        // Cleared first for the same reason as the battle services: fields not set here must not
        // keep old values.
        context = battleview::BattleContext{};
        context.units = &services.Units();
        context.meta = &services.Meta();
        context.session = &services.Session();
        context.graphics = &graphics;
        // Views name a sound by folder and text, and the folder picks the enum that is searched.
        // With folder Attack the name is looked up in E_AttackSFX only, so a name that exists just
        // in E_ImpactSFX plays nothing.
        context.playSound = [](battleview::SoundFolder folder, std::string_view name, float volume) {
            switch (folder) {
                case battleview::SoundFolder::Spawn:
                    return PlayNamed<protocol::E_SpawnSFX>(name, volume);
                case battleview::SoundFolder::Attack:
                    return PlayNamed<protocol::E_AttackSFX>(name, volume);
                case battleview::SoundFolder::Impact:
                    return PlayNamed<protocol::E_ImpactSFX>(name, volume);
                case battleview::SoundFolder::Generic:
                    return PlayNamed<protocol::E_GenericSFX>(name, volume);
                case battleview::SoundFolder::UI:
                    return PlayNamed<protocol::E_UISound>(name, volume);
            }
        };
    }

    void FillHudServices() {
        battleview::hud::HudServices& table = hudServices;
        table.player = &services.Player();
        table.units = &services.Units();
        // Only the address is handed over. The pictures are still empty here and are loaded when
        // an arena scene arrives.
        table.pictures = &pictures;
        table.resources = &services.Resources();
        table.meta = &services.Meta();
        table.session = &services.Session();
        table.portraitTexture = portraits;
        // The stored number works as an off switch: 1 means no music, and any other value, 0
        // included, counts as on.
        table.musicOn = [] { return engine::Settings::Instance().GetInt("Music") != 1; };
        battleview::hud::HudLinks& links = table.links;
        // The links that capture this reach the world and its managers when they are called, so
        // they follow scene changes. They are valid only as long as this Parts exists.
        links.unitButtonAction = [this](const std::string& id) {
            match::GamePlayInteractionManager::Instance(World()).UnitButtonAction(id);
        };
        links.unitBeginDrag = [this](const std::string& id) {
            match::GamePlayInteractionManager::Instance(World()).UnitBeginDrag(id);
        };
        links.baseTurretAction = [this](const std::string& id, sim::E_TurretLoc location) {
            match::GamePlayInteractionManager::Instance(World()).BaseTurretAction(id, location);
        };
        links.blockCamera = [this](bool blocked) {
            auto* camera = battleview::GameplayCamera::Find(World());
            // The camera may be there without a handler, so both are tested before the flag is
            // set.
            if (camera != nullptr && camera->Handler() != nullptr) camera->Handler()->blockCam = blocked;
        };
        links.dropSurfaceAt = [this](glm::vec2 pixels) { return DropSurfaceAt(pixels); };
        links.worldToViewport = [this](glm::vec3 point) -> std::optional<glm::vec2> {
            render::CameraView* camera = BattleCamera(World());
            if (camera == nullptr) return std::nullopt;
            const glm::vec3 v = camera->WorldToViewport(point, World().Input().ScreenSize());
            // A depth of zero or less is taken as level with or behind the camera. Its x and y
            // could still look like a valid screen position, so no point is returned and the HUD
            // can leave the element out.
            if (v.z <= 0) return std::nullopt;
            return glm::vec2(v.x, v.y);
        };
        links.starAnchor = [this](int boardSide, int star) -> std::optional<glm::vec3> {
            // A side's stars rise out of the base it hit, spread along the base's width, and fly
            // from there to the scorer's count.
            engine::SceneObject* base =
                World().Find(boardSide == 0 ? "RivalBase" : "LocalBase", engine::Include::Hidden);
            if (base == nullptr) return std::nullopt;
            // Star 1 sits in the middle of the base, star 0 is 2.5 units to one side along z and
            // star 2 is 2.5 units to the other. All of them start 3.5 units above the base's
            // position.
            return base->Position() + glm::vec3(0, 3.5f, 2.5f * static_cast<float>(star - 1));
        };
        links.localPlayerIndex = [] { return match::BattleRunner::Instance().OwnIndex(); };
        links.sendChatMessage = [this](int messageId) {
            if (auto* chat = World().FindFirst<match::ChatEventHandler>()) chat->SendChatMessage(messageId);
        };
        // The speed applies to replays only. The cast gives null both when no battle is running
        // and when the runner is of another kind, so a live battle keeps its pace.
        links.setReplaySpeed = [](float speed) {
            if (auto* replay =
                    dynamic_cast<lockstep::ReplayRunner*>(match::BattleRunner::Instance().Current()))
                replay->SetPlaybackSpeed(speed);
        };
        links.playUISound = [](protocol::E_UISound sound, float volume) {
            if (auto* audio = Audio()) audio->PlayOneShot(sound, volume);
        };
        links.playStinger = [](protocol::E_StingerMusic stinger, float volume) {
            if (auto* audio = Audio()) audio->PlayOneShot(stinger, volume);
        };
        links.playGenericSound = [](protocol::E_GenericSFX sound, float volume) {
            if (auto* audio = Audio()) audio->PlayOneShot(sound, volume);
        };
        links.playBackground = [](protocol::E_BackgroundMusic music, bool loop) {
            if (auto* audio = Audio()) audio->PlayBackground(music, loop, false);
        };
        links.stopMusic = [] {
            if (auto* audio = Audio()) audio->StopPlayingBackground();
        };
        links.switchMusicVolume = [](bool on, float seconds) {
            if (auto* audio = Audio()) audio->switchMusicVolume(on, seconds);
        };
        // Asks the services for the backend on each call, so a backend that was replaced in the
        // meantime is picked up without any refresh.
        links.playerEnterExitBattle = [this](bool isExit) {
            services.Backend().PlayerEnterExitBattle(isExit);
        };
        links.useSpecialUnit = [this](int slot) { services.Backend().UseSpecialUnit(slot, {}); };
        links.showLoadingScreen = [] {
            if (auto* loading = shell::LoadingScreenGUI::Find()) loading->SetActive(true);
        };
        links.shutdownBattle = [] { match::BattleRunner::Instance().Shutdown(); };
        links.loadMainMenu = [] {
            if (auto* manager = match::GamePlayManager::Find()) manager->LoadMainMenu();
        };
        links.loadScene = [this](std::string_view scene) { World().LoadScene(scene); };
        // Comes last, so the table is complete before the HUD can reach it. What is installed is
        // the address of a member, which is why the destructor has to install null.
        battleview::hud::HudServices::Install(&hudServices);
    }

    // Tells what lies under a screen position while a card is dragged, by casting a ray from the
    // battle camera. None means no camera or nothing hit, Cancel the area tagged for calling the
    // drop off, and Drop any other hit.
    battleview::hud::DropSurface DropSurfaceAt(glm::vec2 pixels) {
        render::CameraView* camera = BattleCamera(World());
        if (camera == nullptr) return battleview::hud::DropSurface::None;
        const render::Ray ray = camera->ScreenRay(pixels, World().Input().ScreenSize());
        constexpr float kNoLimit = std::numeric_limits<float>::max();
        // The two layer masks are joined with a bitwise or, so a hit on either drop layer counts
        // and objects on other layers do not get in the way of the ray.
        const auto hit =
            graphics.Raycast(ray, kNoLimit,
                             render::LayerMask(match::GamePlayInteractionManager::kDropAreaLayer) |
                                 render::LayerMask(match::GamePlayInteractionManager::kDropAreaExtraLayer));
        if (!hit) return battleview::hud::DropSurface::None;
        // A hit may come without an object. It then has no tag to compare and counts as a normal
        // drop area.
        if (hit->object != nullptr && hit->object->Tag() == "CancelDrop")
            return battleview::hud::DropSurface::Cancel;
        return battleview::hud::DropSurface::Drop;
    }

    // The combat rewards the battle's views hand out go to the learning agents of the two clients.
    static battleview::RewardSink AgentRewards() {
        battleview::RewardSink sink;
        // Client 0 is the local player and any other number the rival. The manager and the agent
        // are looked up for each reward, and the reward is dropped if either is missing.
        sink.give = [](int client, float amount) {
            match::GamePlayManager* manager = match::GamePlayManager::Find();
            if (manager == nullptr) return;
            match::PlayerClient* agent = client == 0 ? manager->LocalClient() : manager->RivalClient();
            if (agent != nullptr) agent->AddReward(amount);
        };
        // Each return must have the type float, because the lambda's return type is deduced from
        // all of them; a plain 0.0 at the end would not compile.
        sink.amount = [](battleview::AgentReward kind) {
            using R = battleview::AgentReward;
            using P = match::AgentParameters;
            switch (kind) {
                case R::OWN_UNIT_DESTROY:
                    return P::OWN_UNIT_DESTROY;
                case R::ENEMY_UNIT_DESTROY:
                    return P::ENEMY_UNIT_DESTROY;
                case R::MAKE_DAMAGE:
                    return P::MAKE_DAMAGE;
                case R::MAKE_BUFFED:
                    return P::MAKE_BUFFED;
                case R::FAIL_SPELL:
                    return P::FAIL_SPELL;
                case R::DAMAGE_SPELL:
                    return P::DAMAGE_SPELL;
            }
            // Reached only by a value outside the listed kinds, which is worth no reward. Leaving
            // out a default label lets compilers warn when a new kind is not handled.
            return 0.0f;
        };
        return sink;
    }

    // Once a frame: the services that a new backend replaces, and the views of the running battle.
    void Follow() {
        // Stands before the early return below, so the pointer is also kept current in scenes that
        // have no entity views, such as the menus.
        match::BattleServices::Current().backend = &services.Backend();
        engine::World& world = World();
        auto* views = battleview::EntityViewUpdater::Find(world);
        if (views == nullptr) return;
        // An empty give function marks a handler that has not been served yet. Each handler thus
        // gets its sink once, and a new one from a later scene gets it on the first frame it is
        // seen.
        if (auto* units = battleview::UnitsEventHandler::Find(world);
            units != nullptr && !units->rewards.give) {
            units->rewards = AgentRewards();
        }
        const lockstep::Runner* running = match::BattleRunner::Instance().Current();
        // Bind runs only when the runner changes: a battle of 600 frames with one runner is bound
        // once. A null runner is passed on too, so the views let go of a battle that has ended.
        if (views->Runner() != running) views->Bind(running);
    }
};

BattleWiring::BattleWiring(engine::Runtime& runtime, render::Graphics& graphics,
                           shell::GameServices& services, const std::string& serverUrl,
                           PortraitTexture portraits)
    : parts_(std::make_unique<Parts>(runtime, graphics, services, serverUrl, std::move(portraits))) {
    // The handlers below capture this reference. It names the object on the heap and not a local
    // variable, so it stays valid after the constructor returns.
    Parts& p = *parts_;
    p.FillBattleServices();
    Parts::FillFriendlyLaunch();
    p.FillViewContext();
    p.FillHudServices();
    // Card pictures are read when a battle scene arrives: the catalogue is loaded by then.
    runtime.GetWorld().sceneLoaded.Add(p.life, [&p](engine::Scene& scene) {
        // The launcher comes with the start scene and stays for the whole run; a restart begins
        // with no launch under way.
        if (scene.Name() == "Launcher") {
            // The first arrival of the scene finds no launcher and creates it; a later arrival
            // finds the existing one and only resets it, so there are never two from here.
            if (match::MatchLauncher* launcher = match::MatchLauncher::Find()) {
                launcher->ResetLaunchState();
            } else {
                p.World().Create("MatchLauncher").Add<match::MatchLauncher>();
            }
            return;
        }
        // Other scenes, such as the menus, leave the pictures as they are.
        if (!match::MatchLauncher::IsArenaName(scene.Name())) return;
        p.pictures.Load(p.services.Units(),
                        [&p](std::string_view path) { return p.services.SpriteExists(path); });
    });
    // Follow needs nothing from the input; the stage only supplies the moment in the frame at
    // which it runs.
    runtime.pointerStage.Add(p.life, [&p](engine::input::Input&) { p.Follow(); });
}

// The battle is shut down first, while the tables it may still use are filled. Then each table is
// emptied, so nothing can reach the adapters, the HUD table or the room client through them. Parts
// itself is destroyed only after this body, when the members go; clearing the tables any later
// would leave them with dangling pointers.
BattleWiring::~BattleWiring() {
    match::BattleRunner::Instance().Shutdown();
    social::Friendly() = social::FriendlyLaunch{};
    battleview::hud::HudServices::Install(nullptr);
    battleview::BattleContext::Current() = battleview::BattleContext{};
    match::BattleServices::Current() = match::BattleServices{};
}

}  // namespace ombrel::app
