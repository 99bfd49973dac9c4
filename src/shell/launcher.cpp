/*
 * Drives start-up as a chain in which a reply handler either sends the next request or stops, so
 * later steps can read what earlier ones left in the stores of GameServices. OnStart only prepares
 * the session, the log and the screen; RunGame begins the chain. Reply callbacks are tied to
 * Life(), and both ways of logging in meet in OnUserAuthenticated. The loading bar runs on a timed
 * tween of its own, until OnUpdate sees the menus loaded, fills the bar and lets their scene open.
 */
#include "shell/launcher.h"

#include "core/io/json_value.h"
#include "core/log.h"
#include "data/dynamic_data.h"
#include "data/unit_asset_builder.h"
#include "engine/runtime.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_load.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/settings/settings.h"
#include "engine/text/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/label.h"
#include "platform/services/games_sign_in.h"
#include "platform/services/link_opener.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/client_version.h"
#include "shell/debug_console.h"
#include "shell/error_pop_up.h"
#include "shell/game_services.h"
#include "shell/hard_reset_game.h"
#include "shell/loading_screen_gui.h"
#include "shell/match_launch.h"
#include "shell/text_format.h"

#include <vector>

namespace ombrel::shell {
namespace {

std::string Term(std::string_view key) {
    return engine::Localization::Instance().Get(key);
}

// Copies a JSON list into the vector form that the meta and unit parsers take, in the same order;
// an empty list gives an empty vector.
std::vector<io::JsonIn> Elements(const io::JsonIn& list) {
    std::vector<io::JsonIn> out;
    for (std::size_t i = 0; i < list.Size(); ++i)
        out.push_back(list.At(i));
    return out;
}

// Looked up on each use and not to be stored: a restart renews the backend, and a kept reference
// would still mean the old one.
backend::BackendManager& Backend() {
    return GameServices::Instance().Backend();
}

}  // namespace

void Launcher::Configure(const engine::Fields& fields) {
    Screen::Configure(fields);
    // The present member values serve as fallbacks, so without these fields the versions stay
    // "1.0.0" and "1".
    clientVersion_ = fields.Text("ClientVersion", clientVersion_);
    simVersion_ = fields.Text("SimVersion", simVersion_);
    developmentBuild_ = fields.Bool("DevelopmentBuild");
    botTraining_ = fields.Bool("BOT_TRAINING");
    skipTutorial_ = fields.Bool("skipTutorial");
    forceTutorial_[0] = fields.Bool("ForceTutorial1");
    forceTutorial_[1] = fields.Bool("ForceTutorial2");
    forceTutorial_[2] = fields.Bool("ForceTutorial3");
    loadIntoUnitVisor_ = fields.Bool("LoadIntoUnitVisor");
}

void Launcher::OnWake() {
    Screen::OnWake();
    ReplaceInPlace();
    // OnStart writes through this pointer, so it has to be set during waking.
    versionText_ = &Get<ui::Label>("VersionText");
    Get<ui::Widget>("MainCanvas").SetActive(false);
}

void Launcher::OnDestroy() {
    LeavePlace();
    Screen::OnDestroy();
}

// Not a plain getter: each call reads the current screen size and also sends an analytics event,
// which is why OnStart calls it after StartAnalytics.
ScreenShape Launcher::GetAspectRatio() const {
    const glm::ivec2 size = GetWorld().Input().ScreenSize();
    const ScreenShape shape = ScreenShapeOf(static_cast<float>(size.x), static_cast<float>(size.y));
    AnalyticsManager::sendEvent("APP_SET_ASPECT_RATIO",
                                {{"width/height", AnalyticsManager::Text(shape.ratio)},
                                 {"rate", AnalyticsManager::Text(shape.rate)},
                                 {"rateString", std::string(shape.label)}});
    return shape;
}

void Launcher::OnStart() {
    // Only the shown copy is changed: "1,2,0" appears as "v 1.2.0", while clientVersion_ keeps its
    // commas for the session and the version check.
    std::string shown = clientVersion_;
    for (char& c : shown) {
        if (c == ',') c = '.';
    }
    // The label is decoration, so a failure to set it is logged and start-up goes on.
    try {
        versionText_->SetText("v " + shown);
    } catch (const std::exception&) {
        log::Error("Error trying to set client version text");
    }
    AnalyticsManager::StartAnalytics();

    auto& services = GameServices::Instance();
    auto& session = services.Session();
    services.Runtime().SetTargetFrameRate(60);
    session.DevelopmentBuild = developmentBuild_ || services.DevelopmentBuild();
    // Outside development builds the minimum is Warning, so the Info lines that trace the chain's
    // progress are dropped and only its warnings and errors remain.
    log::SetMinimumLevel(session.DevelopmentBuild ? log::Level::Debug : log::Level::Warning);
    if (session.DevelopmentBuild) DebugConsole::Initialize(GetWorld());
    session.aspectRatio = GetAspectRatio().rate;
    // This flag is only ever raised here, never lowered, so a session that already has it keeps
    // it.
    if (botTraining_ || services.BotTrainingRun()) session.IS_BOT_TRAINING = true;
}

void Launcher::ShowMainCanvas() {
    Get<ui::Widget>("MainCanvas").SetActive(true);
}

void Launcher::RunGame() {
    Backend().Init(
        backend::ReplyCallback<bool>(Life(), [this](bool available) { OnBackendAvailableCheck(available); }));
    if (botTraining_ || GameServices::Instance().BotTrainingRun())
        GameServices::Instance().Session().IS_BOT_TRAINING = true;
    // The music tracks are long to make: begun now, beside the downloads, they are ready when the
    // menus or the first battle open, rather than held up behind a full loading bar.
    for (auto music : {protocol::E_BackgroundMusic::BG_MENU, protocol::E_BackgroundMusic::BG_BATTLE,
                       protocol::E_BackgroundMusic::BG_SUDDENDEATH})
        AudioManager::Instance().PrepareBackground(music);
    // The tween reads its starting value through the getter, so the amount must be back at 0
    // before the tween is made.
    loadAmount_ = 0;
    // The bar shows time, not downloads: it climbs to 95 in 2 seconds and stands there however
    // long the requests take. The last 5 are left for OnUpdate, which sets 100 when the menus are
    // ready.
    loadTween_ = Tweening().To<float>(
        *this, engine::PropertyKey::Of(this, "load"), [this] { return loadAmount_; },
        [this](float v) { SetLoadAmount(v); }, kLoadTweenTarget, kLoadTweenSeconds);
}

// Static, so a pop-up's button can call it without holding a launcher. It starts the whole game
// again instead of repeating the failed request, so no step has to cope with being run twice in
// one chain.
void Launcher::RetryConnect() {
    HardResetGame::RestartGame();
}

void Launcher::LaunchStore() {
    auto& services = GameServices::Instance();
    services.Links().OpenWeb(services.Addresses().storePage);
}

// Does nothing when no tween is running, so both the battle path and the menus path may call it.
void Launcher::StopLoading() {
    if (loadTween_.IsActive()) loadTween_.Kill();
}

// The fraction is kept in loadAmount_ for the tween to read, but the screen gets whole numbers cut
// downwards: 94.9 shows as 94. Without a loading screen the amount is still stored.
void Launcher::SetLoadAmount(float amount) {
    loadAmount_ = amount;
    if (auto* loading = LoadingScreenGUI::Find()) loading->SetLoadAmount(static_cast<int>(amount));
}

void Launcher::OnBackendAvailableCheck(bool available) {
    if (!available) {
        log::Error("The backend service is unavailable");
        ShowNumberedError(StartUpError::Unavailable);
        return;
    }
    // Only a stored value of exactly 1 picks the games service; any other goes straight to the
    // device login.
    if (engine::Settings::Instance().GetInt("autologin_google") == 1) {
        AndroidLogin();
        return;
    }
    Backend().DeviceAuth(GameServices::Instance().DeviceId(),
                         backend::ReplyCallback<bool>(Life(), [this](bool ok) { OnUserAuthenticated(ok); }));
}

void Launcher::AndroidLogin() {
    log::Info("AndroidLogin()");
    GameServices::Instance().SignIn().Authenticate(Tie(
        Life(),
        [this](bool response, const std::string& error) { OnAndroidUserAuthenticated(response, error); }));
}

void Launcher::OnAndroidUserAuthenticated(bool response, const std::string& error) {
    StartRoutine(AfterGamesSignIn(response, error));
}

// The error text is taken by value because the routine goes on after the sign-in callback has
// returned; a reference to the callback's string could be dead after the wait.
engine::Routine Launcher::AfterGamesSignIn(bool response, std::string error) {
    co_await engine::WaitUnscaledSeconds{static_cast<float>(kGamesSignInWaitSeconds)};
    auto& services = GameServices::Instance();
    // Read after the wait, not before it, so the account is the one the service names once the
    // pause is over.
    const auto& account = services.SignIn().Account();
    backend::ReplyCallback<bool> authenticated(Life(), [this](bool ok) { OnUserAuthenticated(ok); });
    // A positive response is not enough, since the service may name no account. Either failure
    // falls through to the device login, so a failed games sign-in does not stop the chain. The
    // callback is moved away only on the branch that returns, and is still whole for the fallback.
    if (response && account) {
        // The display name, the server code and the token stay out of the log.
        log::Info("The local user is signed in to the games service as " + account->userId);
        Backend().AndroidAuth(*account, std::move(authenticated), services.DeviceId());
        co_return;
    }
    log::Info("Games service sign-in failed: " +
              (response ? std::string("the service named no account") : error));
    Backend().DeviceAuth(services.DeviceId(), std::move(authenticated));
}

void Launcher::OnUserAuthenticated(bool successAuth) {
    if (successAuth) {
        Backend().GetServerVersion(backend::ReplyCallback<backend::ServerVersion>(
            Life(), [this](const backend::ServerVersion& version) { OnServerVersionReceived(version); }));
    } else {
        Backend().SendEmailError("OnUserAuthenticated", "Auth device", false);
        ShowNumberedError(StartUpError::Authentication);
    }
    // Sent for success and failure alike, with the result as its parameter.
    AnalyticsManager::sendEvent("APP_USER_AUTHENTICATED",
                                {{"Authenticated", AnalyticsManager::Text(successAuth)}});
}

void Launcher::OnServerVersionReceived(const backend::ServerVersion& version) {
    auto& session = GameServices::Instance().Session();
    // Stored before the checks, so the session knows both versions even when the chain stops at
    // one of the pop-ups below.
    session.ClientVersion = clientVersion_;
    session.SimVersion = simVersion_;
    // The version is tested before maintenance: an outdated client is sent to the store even while
    // the server is down, since waiting would not help it. Its button opens the store page and the
    // chain ends here.
    if (IsOlderVersion(clientVersion_, version.minClientVersion)) {
        AnalyticsManager::sendEvent("APP_UPDATE_NEEDED");
        ErrorPopUp::Instance().ShowPopUp(
            Term("ErrorTexts/version"), Term("ErrorTexts/version_message"), Term("ErrorTexts/update"),
            [this] { LaunchStore(); }, false);
        return;
    }
    if (version.maintenance) {
        log::Info("Server under manteinance with " + std::to_string(version.maintenanceHours) +
                  " hours left.");
        ErrorPopUp::Instance().ShowPopUp(
            Term("ErrorTexts/maintenance"),
            FormatText(Term("ErrorTexts/mantenance_message"), {std::to_string(version.maintenanceHours)}),
            Term("ErrorTexts/retry"), [] { RetryConnect(); }, false);
        return;
    }
    Backend().GetGameMetaData(backend::ReplyCallback<backend::Document>(
        Life(), [this](const backend::Document& d) { OnMetaDataReceived(d); }));
}

// For a request that came back without a document: the report goes out under the name of the step,
// and the player sees the numbered error.
void Launcher::ReportAndShow(std::string_view from, std::string_view text, StartUpError code) {
    Backend().SendEmailError(from, text, false);
    ShowNumberedError(code);
}

// The configuration comes first among the downloads because later steps depend on it:
// OnUnitsReceived takes its defaults from it, and the player's state is applied together with it.
void Launcher::OnMetaDataReceived(const backend::Document& document) {
    if (!document) {
        log::Error("Error Getting Game Metadata");
        ReportAndShow("OnMetaDataReceived", "Error getting Game MetaData...", StartUpError::MetaData);
        return;
    }
    log::Info("Game meta-data received");
    // A parsing error returns before the next request is sent, so the units are never built on a
    // half-read configuration. The later steps follow the same pattern.
    try {
        GameServices::Instance().Meta().ParseGameMetaData(Elements(document->Root()));
    } catch (const std::exception& error) {
        Backend().SendEmailError("OnMetaDataReceived",
                                 std::string("Error Parsing Game_Meta_Data...\n") + error.what(), true);
        return;
    }
    Backend().GetChestsRatesData(backend::ReplyCallback<backend::Document>(
        Life(), [this](const backend::Document& d) { OnChestsRatesDataReceived(d); }));
}

void Launcher::OnChestsRatesDataReceived(const backend::Document& document) {
    if (!document) {
        log::Error("Error Getting Chests Rates Metadata");
        ReportAndShow("OnChestsRatesDataReceived", "Error getting ChestRates...", StartUpError::ChestRates);
        return;
    }
    try {
        GameServices::Instance().Meta().ParseChestsRatesData(document->Root());
    } catch (const std::exception& error) {
        Backend().SendEmailError("OnChestsRatesDataReceived",
                                 std::string("Error Parsing ChestsRatesData...\n") + error.what(), true);
        return;
    }
    Backend().GetGameUnits(backend::ReplyCallback<backend::Document>(
        Life(), [this](const backend::Document& d) { OnUnitsReceived(d); }));
}

void Launcher::OnUnitsReceived(const backend::Document& document) {
    if (!document) {
        log::Error("Error getting UnitsData...");
        ReportAndShow("OnUnitsReceived", "Error getting UnitsData...", StartUpError::Units);
        return;
    }
    log::Info("Unit catalogue received");
    auto& services = GameServices::Instance();
    try {
        // Without a general configuration the built-in defaults stand; with one, its values
        // replace them before any unit is made.
        data::UnitAssetDefaults defaults;
        if (services.Meta().GeneralGameConfig)
            defaults = data::UnitAssetDefaults::From(*services.Meta().GeneralGameConfig);
        // The store outlives a restart, so it is emptied first, or entries from an earlier
        // catalogue could remain beside the new ones.
        services.Units().ClearDictionaries();
        services.Units().InitUnitsData(Elements(document->Root()), defaults);
    } catch (const std::exception& error) {
        Backend().SendEmailError("OnUnitsReceived",
                                 std::string("Error Parsing Units_Data...\n") + error.what(), true);
        return;
    }
    Backend().GetEventsDynamicData(backend::ReplyCallback<backend::Document>(
        Life(), [this](const backend::Document& d) { OnDynamicDataReceived(d); }));
}

void Launcher::OnDynamicDataReceived(const backend::Document& document) {
    if (!document) {
        log::Error("Error getting DynamicData...");
        ReportAndShow("OnDynamicDataReceived", "Error getting DynamicData...", StartUpError::DynamicData);
        return;
    }
    log::Info("Player state received");
    auto& services = GameServices::Instance();
    try {
        data::ApplyDynamicData(document->Root(), services.Player(), services.Meta());
    } catch (const std::exception& error) {
        Backend().SendEmailError("OnDynamicDataReceived", error.what(), true);
        return;
    }
    // Checked before AllDataLoaded, so no scene begins to load for a banned player. The button
    // quits, as a restart would only lead back here.
    if (services.Player().playerInfo && services.Player().playerInfo->Banned) {
        ErrorPopUp::Instance().ShowPopUp(
            Term("ErrorTexts/banned"), Term("ErrorTexts/banned_message"), Term("ErrorTexts/close"),
            [] { GameServices::Instance().Quit(); }, false);
        return;
    }
    AllDataLoaded();
}

void Launcher::AllDataLoaded() {
    auto& services = GameServices::Instance();
    AnalyticsManager::sendEvent("APP_BACKEND_LOADED");
    log::Info("PLAYER COUNTRY> " + services.Player().playerInfo->Country);
    // Unlike the download steps, a failure here is reported and start-up carries on to the menus
    // or the battle.
    try {
        services.Resources().ClearDictionaries();
        services.Resources().InitLoadResources(
            services.Meta(), [&services](std::string_view path) { return services.SpriteExists(path); });
    } catch (const std::exception& error) {
        Backend().SendEmailError("AllDataLoaded", error.what(), false);
    }
    // The first match wins. With skipTutorial and ForceTutorial1 both set, the menus open. With
    // only ForceTutorial2 set, a player at step 3 is sent to battle again, and to the first one,
    // since the three flags are treated alike. With none set, step 0 means the tutorial and any
    // other step the menus.
    if (skipTutorial_) {
        StartLoadingMenus();
    } else if (forceTutorial_[0] || forceTutorial_[1] || forceTutorial_[2]) {
        StartLoadingGameplay();
    } else if (services.Player().playerInfo->TutorialStep != 0) {
        StartLoadingMenus();
    } else {
        AnalyticsManager::sendEvent("APP_LOAD_TUTORIAL1");
        StartLoadingGameplay();
    }
}

void Launcher::StartLoadingGameplay() {
    // Needed before the launch: this path makes no asyncSceneLoad_, so OnUpdate would return early
    // and never stop the tween.
    StopLoading();
    if (LaunchFirstTutorialBattle(Term("TutorialsTexts/trainer"))) return;
    // A game without battles yet still reaches its menus.
    StartLoadingMenus();
}

void Launcher::StartLoadingMenus() {
    // Both conditions must hold, so the field has no effect in a session that is not a development
    // build.
    if (loadIntoUnitVisor_ && GameServices::Instance().Session().DevelopmentBuild) {
        if (auto* loading = LoadingScreenGUI::Find()) loading->SetActive(false);
        GetWorld().LoadScene("UnitVisor");
        return;
    }
    asyncSceneLoad_ = GetWorld().LoadSceneInBackground("Menus");
    // Holds the finished scene back, so that it opens only when OnUpdate has stopped the tween and
    // filled the bar.
    asyncSceneLoad_->AllowActivation(false);
}

void Launcher::OnUpdate() {
    // Idle before the menus are asked for, and again once activation is allowed, so the closing
    // steps below run once per load.
    if (!asyncSceneLoad_ || asyncSceneLoad_->ActivationAllowed()) return;
    if (asyncSceneLoad_->Failed()) {
        const std::string error = asyncSceneLoad_->Error();
        // The error text is copied out before the handle is dropped. With the handle gone, the
        // next frame returns at the top instead of raising the pop-up again, and MenusLoading()
        // turns false.
        asyncSceneLoad_.reset();
        Backend().SendEmailError("StartLoadingMenus", error, false);
        // The menus cannot open: say so with a retry rather than leave the bar standing.
        ErrorPopUp::Instance().ShowPopUp(
            Term("ErrorTexts/critical"), Term("ErrorTexts/critical_message"), Term("ErrorTexts/retry"),
            [] { RetryConnect(); }, false);
        return;
    }
    // Activation is still held back, so 0.9 is taken as loaded: 0.85 returns and waits for another
    // frame, 0.9 goes on.
    if (asyncSceneLoad_->Progress() < 0.9f) return;
    // The tween has to end before 100 is set, or its next step could pull the bar back to 95 or
    // less.
    StopLoading();
    if (auto* loading = LoadingScreenGUI::Find()) loading->SetLoadAmount(100);
    Backend().PlayerEnterExitGame(false);
    asyncSceneLoad_->AllowActivation(true);
}

// Codes 103 to 106 share one text and differ only in the number put into it: StartUpError::Units
// gives the access error with 105.
void Launcher::ShowNumberedError(StartUpError code) {
    std::string term;
    switch (code) {
        case StartUpError::Unavailable:
            term = "ErrorTexts/unavailable_message";
            break;
        case StartUpError::Authentication:
            term = "ErrorTexts/auth_error";
            break;
        default:
            term = "ErrorTexts/access_error";
            break;
    }
    ErrorPopUp::Instance().ShowPopUp(
        Term("ErrorTexts/error"), FormatText(Term(term), {std::to_string(static_cast<int>(code))}),
        Term("ErrorTexts/retry"), [] { RetryConnect(); }, false);
}

}  // namespace ombrel::shell
