/*
 * Holds the start scene behind a notice and then lets the launcher go on. Both notices end in
 * StartTheGame, reached by a tap, by consent saved earlier, or by the timer of AlphaPopUp.
 */
#include "shell/privacy_pop_up.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "shell/game_services.h"
#include "shell/launcher.h"

namespace ombrel::shell {
namespace {

void StartTheGame(ui::Screen& notice) {
    if (auto* launcher = Launcher::Find()) {
        launcher->ShowMainCanvas();
        launcher->RunGame();
    }
    // The notice goes away even if no launcher was found.
    notice.SetEnabled(false);
}

}  // namespace

void PrivacyPopUp::OnWake() {
    Screen::OnWake();
    Get<ui::Button>("AcceptButton").onClick.Add(Life(), [this] { AcceptPrivacy(true); });
    Get<ui::Button>("DeclineButton").onClick.Add(Life(), [this] { AcceptPrivacy(false); });
}

void PrivacyPopUp::OnEnable() {
    // A player who consented before never sees the notice, not even in the frames before it starts.
    if (engine::Settings::Instance().GetInt("Privacy") == 1) return;
    Screen::OnEnable();
}

void PrivacyPopUp::OnStart() {
    if (engine::Settings::Instance().GetInt("Privacy") == 1) {
        // Earlier consent takes the same path as a tap on accept, so the game starts without
        // waiting.
        AcceptPrivacy(true);
        return;
    }
    waiting_ = true;
}

void PrivacyPopUp::AcceptPrivacy(bool accept) {
    waiting_ = false;
    if (!accept) {
        GameServices::Instance().Quit();
        return;
    }
    engine::Settings::Instance().SetInt("Privacy", 1);
    StartTheGame(*this);
}

void AlphaPopUp::OnWake() {
    Screen::OnWake();
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { Close(); });
}

void AlphaPopUp::OnStart() {
    // Counted from the start in unscaled time, so changes to the game's time scale do not move the
    // limit.
    startTimer_ = Time().unscaledTime;
}

void AlphaPopUp::OnUpdate() {
    if (!closed_ && Time().unscaledTime - startTimer_ > kSelfCloseSeconds) Close();
}

void AlphaPopUp::Close() {
    // The button and the timer can both get here; only the first may start the game.
    if (closed_) return;
    closed_ = true;
    StartTheGame(*this);
}

}  // namespace ombrel::shell
