#pragma once
// The start scene's launcher: it brings the game from a cold start to the menus, or a new player
// into the first tutorial battle. It applies the game settings, waits for consent, starts the
// backend client, logs the player in, checks the client's version against the server, downloads
// the game configuration and the player's state in a fixed order, and loads the menus in the
// background. Every step is the callback of the step before, only one request is ever in flight,
// nothing is retried by itself, and every failure ends in a pop-up whose retry restarts the game.

#include "backend/backend_manager.h"
#include "engine/scene/singleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"
#include "shell/screen_shape.h"

#include <memory>
#include <optional>
#include <string>

namespace ombrel::engine {
class SceneLoad;
}
namespace ombrel::ui {
class Label;
}

namespace ombrel::shell {

// The numbered start-up errors shown in the error pop-up's text.
enum class StartUpError {
    Unavailable = 101,
    Authentication = 102,
    MetaData = 103,
    ChestRates = 104,
    Units = 105,
    DynamicData = 106
};

class Launcher : public ui::Screen, public engine::Singleton<Launcher> {
public:
    static constexpr double kGamesSignInWaitSeconds = 0.8;
    static constexpr float kLoadTweenSeconds = 2.0f;
    static constexpr float kLoadTweenTarget = 95.0f;

    void Configure(const engine::Fields& fields) override;

    void RunGame();
    static void RetryConnect();
    void LaunchStore();
    void StopLoading();
    void SetLoadAmount(float amount);
    ScreenShape GetAspectRatio() const;

    // The chain, in order.
    void OnBackendAvailableCheck(bool available);
    void AndroidLogin();
    void OnAndroidUserAuthenticated(bool response, const std::string& error);
    void OnUserAuthenticated(bool successAuth);
    void OnServerVersionReceived(const backend::ServerVersion& version);
    void OnMetaDataReceived(const backend::Document& document);
    void OnChestsRatesDataReceived(const backend::Document& document);
    void OnUnitsReceived(const backend::Document& document);
    void OnDynamicDataReceived(const backend::Document& document);
    void AllDataLoaded();
    void StartLoadingGameplay();
    void StartLoadingMenus();

    // Consent given: the start screen shows and the chain may begin.
    void ShowMainCanvas();

    const std::string& ClientVersion() const { return clientVersion_; }
    bool MenusLoading() const { return asyncSceneLoad_ != nullptr; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ShowNumberedError(StartUpError code);
    void ReportAndShow(std::string_view from, std::string_view text, StartUpError code);
    engine::Routine AfterGamesSignIn(bool response, std::string error);

    std::string clientVersion_ = "1.0.0";
    std::string simVersion_ = "1";
    bool developmentBuild_ = false;
    bool botTraining_ = false;
    bool skipTutorial_ = false;
    bool forceTutorial_[3] = {false, false, false};
    bool loadIntoUnitVisor_ = false;

    ui::Label* versionText_ = nullptr;
    std::shared_ptr<engine::SceneLoad> asyncSceneLoad_;
    engine::Tween loadTween_;
    float loadAmount_ = 0;
};

}  // namespace ombrel::shell
