/*
 * Runs one timer for the latest request and drives an overlay from it. Adding a request restarts
 * the timer, and the frame update advances it and switches the overlay on at the limit. From then
 * on the blink keeps itself going, because the end of each cycle calls the show method again.
 * Removing a request clears the timer, hides the overlay and kills the fades.
 */
#include "shell/connection_error_screen_gui.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "shell/analytics_manager.h"

namespace ombrel::shell {

void ConnectionErrorScreenGUI::OnWake() {
    Screen::OnWake();
    // A second start scene brought its own copy: the one already in service stays.
    if (!TakePlace()) return;
    // A duplicate never gets this far and keeps null widget pointers, so OnUpdate tests this flag
    // before anything that would use them.
    inService_ = true;
    noSignalBG_ = &Get<ui::Image>("NoSignalBG");
    noSignalImage_ = &Get<ui::Widget>("NoSignalImage");
    // Taken before the first show, because ShowErrorConnection overwrites the widget's colour and
    // needs this copy to restore it.
    startColor_ = noSignalBG_->color;
    noSignalBG_->SetActive(false);
    GetWorld().KeepAcrossScenes(Object());
}

void ConnectionErrorScreenGUI::OnDestroy() {
    LeavePlace();
    Screen::OnDestroy();
}

void ConnectionErrorScreenGUI::AddRequest(std::int32_t id) {
    errorRequest_ = ServerRequest{id, 0};
}

void ConnectionErrorScreenGUI::RemoveRequest(std::int32_t) {
    errorRequest_.reset();
    if (showingError_) ShowErrorConnection(false, true);
}

void ConnectionErrorScreenGUI::OnUpdate() {
    if (!inService_ || !errorRequest_) return;
    // Unscaled, so the wait still counts while game time is slowed or stopped.
    errorRequest_->RequestTime += Time().unscaledDelta;
    if (errorRequest_->RequestTime >= errorReqsTime && !showingError_) {
        const std::string& scene = GetWorld().ActiveScene().Name();
        ShowErrorConnection(true, scene == "Launcher" || scene == "Menus");
    }
}

void ConnectionErrorScreenGUI::ShowErrorConnection(bool error, bool withBg) {
    showingError_ = error;
    noSignalBG_->SetActive(error);
    noSignalBG_->color = withBg ? startColor_ : glm::vec4(0.0f);
    if (!error) {
        AnalyticsManager::sendEvent("APP_BACKEND_RECOVER");
        Tweening().Kill(noSignalImage_);
        return;
    }
    AnalyticsManager::sendEvent("APP_BACKEND_DELAY");
    Blink(withBg);
}

void ConnectionErrorScreenGUI::Blink(bool withBg) {
    noSignalImage_->alpha = 1.0f;
    Tweening()
        .Fade(*this, *noSignalImage_, 0.0f, 0.5f)
        .SetEase(engine::Ease::InCubic)
        .SetUnscaled()
        .OnComplete([this, withBg] {
            Tweening()
                .Fade(*this, *noSignalImage_, 1.0f, 0.5f)
                .SetEase(engine::Ease::OutCubic)
                .SetUnscaled()
                .OnComplete([this, withBg] {
                    // Two fades of 0.5 s make a cycle of one second. The flag is read again here
                    // because the overlay may have been hidden meanwhile.
                    if (showingError_) ShowErrorConnection(true, withBg);
                });
        });
}

}  // namespace ombrel::shell
