/*
 * Shows and hides the loading screen by fading a black veil and two content groups, and draws
 * progress as a percentage and a bar. SetActive first finishes the tweens of the change before,
 * then fills the slots of tweens_ anew, so quick calls do not leave two fades at odds. The tweens
 * are unscaled, so a stopped time scale cannot freeze the screen half faded.
 */
#include "shell/loading_screen_gui.h"

#include "core/log.h"
#include "engine/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/text/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "shell/hard_reset_game.h"

#include <stdexcept>

namespace ombrel::shell {

// For callers that need the screen to exist; those that can do without it use Find and test for
// null.
LoadingScreenGUI& LoadingScreenGUI::Instance() {
    auto* instance = Find();
    if (!instance) throw std::logic_error("the start scene makes the loading screen; none exists yet");
    return *instance;
}

void LoadingScreenGUI::OnWake() {
    Screen::OnWake();
    ReplaceInPlace();
    blackBg_ = &Get<ui::Image>("BlackBg");
    loadingBar_ = &Get<ui::Image>("LoadingBar");
    loadingText_ = &Get<ui::Label>("LoadingText");
    loadingWaitText_ = &Get<ui::Label>("LoadingWaitText");
    canvasGroups_ = {&Get<ui::Widget>("Artwork"), &Get<ui::Widget>("Progress")};
}

void LoadingScreenGUI::OnStart() {
    GetWorld().KeepAcrossScenes(Object());
    tweens_.assign(canvasGroups_.size() + 4, engine::Tween{});
    tips_ = engine::Localization::Instance().TermsOf("TipsTexts");
    SetWaitText();
}

void LoadingScreenGUI::OnDestroy() {
    LeavePlace();
    Screen::OnDestroy();
}

void LoadingScreenGUI::SetWaitText() {
    if (tips_.empty()) {
        tip_.clear();
        loadingWaitText_->SetText("");
        return;
    }
    // The result indexes tips_, so this counts on Range leaving out its upper bound: with 5 tips
    // it must give 0 to 4.
    const int index = engine::Random::Range(0, static_cast<int>(tips_.size()));
    tip_ = engine::Localization::Instance().Get("TipsTexts/" + tips_[static_cast<std::size_t>(index)]);
    loadingWaitText_->SetText("<mark=#00000099 padding=\"15,15,10,10\"><font=title>" + tip_ +
                              "</font></mark>");
}

void LoadingScreenGUI::CompleteSlots() {
    for (auto& tween : tweens_) {
        if (tween.IsActive()) tween.Complete();
        tween = engine::Tween{};
    }
}

void LoadingScreenGUI::SetActive(bool active) {
    // SetActive may be called before OnStart has sized the slots.
    if (tweens_.empty()) tweens_.assign(canvasGroups_.size() + 4, engine::Tween{});
    CompleteSlots();
    showing_ = active;
    const float alpha = active ? 1.0f : 0.0f;
    tweens_[0] = Tweening().Fade(*this, *blackBg_, alpha, kVeilFadeSeconds).SetUnscaled();
    for (std::size_t i = 0; i < canvasGroups_.size(); ++i) {
        tweens_[i + 1] = Tweening().Fade(*this, *canvasGroups_[i], alpha, kContentFadeSeconds).SetUnscaled();
    }
    // With two groups there are 6 slots: the veil in 0, the groups in 1 and 2, and the delayed
    // calls of a hide in 3 to 5, so this is 3.
    const std::size_t last = tweens_.size() - 3;
    if (active) {
        // Touches are blocked at once when showing, but when hiding only after the content has
        // faded, so none reach the scene beneath too early.
        blackBg_->SetCatchesPointer(true);
        blackBg_->blocksPointer = true;
        Object().SetActive(true);
        SetLoadAmount(0);
        loadingWaitText_->SetActive(true);
        return;
    }
    tweens_[last] =
        Tweening().Call(*this, kVeilFadeSeconds, [this] { Object().SetActive(false); }).SetUnscaled();
    tweens_[last + 1] = Tweening().Call(*this, kVeilFadeSeconds, [this] { SetLoadAmount(0); }).SetUnscaled();
    tweens_[last + 2] = Tweening()
                            .Call(*this, kContentFadeSeconds,
                                  [this] {
                                      blackBg_->SetCatchesPointer(false);
                                      blackBg_->blocksPointer = false;
                                  })
                            .SetUnscaled();
    // Kept out of the slots, so a new SetActive does not finish it early. If the screen is shown
    // again before it fires, showing_ is true and the tip being read stays.
    Tweening()
        .Call(*this, kVeilFadeSeconds,
              [this] {
                  if (!showing_) SetWaitText();
              })
        .SetUnscaled();
}

void LoadingScreenGUI::SetLoadAmount(int load) {
    // No range check is made: 47 gives "47%" and a fill of 0.47, and callers must stay within 0 to
    // 100.
    loadAmount_ = load;
    try {
        loadingText_->SetText(std::to_string(load) + "%");
        loadingBar_->SetFillAmount(static_cast<float>(load) / 100.0f);
    } catch (const std::exception&) {
        log::Error("Error trying to set load ammount");
        HardResetGame::RestartGame();
    }
}

}  // namespace ombrel::shell
