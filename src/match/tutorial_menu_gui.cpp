/*
 * Draws training progress on widgets looked up by name in the layout. OnWake fills the widget
 * pointers and the stage list, so it has to run before anything is shown. ShowTutorialMenuStatus
 * and TutorialStageCompleted both start from the step count in the player's record: the first
 * lights the markers below it, the second runs the Flicker routine on the marker just passed.
 * TutorialFinished chains delayed tweens and carries its callback along until the text has shrunk
 * into place.
 */
#include "match/tutorial_menu_gui.h"

#include <algorithm>
#include <string>

#include "data/player_db.h"
#include "engine/random.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "match/battle_services.h"
#include "protocol/player_info.h"
#include "shell/game_services.h"

namespace ombrel::match {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

glm::vec4 WhiteWithAlpha(float alpha) {
    return {1.0f, 1.0f, 1.0f, alpha};
}

}  // namespace

void TutorialMenuGUI::OnWake() {
    ui::Screen::OnWake();
    ui::Layout& layout = GetLayout();
    tutorialContainer_ = &Get<ui::Widget>("TutorialContainer");
    completedText_ = &Get<ui::Label>("CompletedText");
    // The stages are the container's images named Stage0, Stage1, ... in the order of the battles.
    for (int i = 0;; ++i) {
        // The search ends at the first missing number, so a gap in the names would drop every
        // later stage.
        auto* stage = tutorialContainer_->Find<ui::Image>("Stage" + std::to_string(i));
        if (stage == nullptr) break;
        stageCompletedImages_.push_back(stage);
    }
    // These layout values replace the defaults set in the class.
    tutorialCompletedAnimationTime_ = layout.Number("TutorialCompletedAnimationTime");
    flickersDelay_ = layout.Number("TutorialCompletedMarkerFlickersDelay");
    minFlickerAlpha_ = layout.Number("MinFlickerAlpha");
    maxFlickerAlpha_ = layout.Number("MaxFlickerAlpha");
    flickeringRepetitions_ = static_cast<int>(layout.Number("FlickeringRepetitions"));
    completedText_->SetActive(false);
    tutorialContainer_->SetActive(false);
}

bool TutorialMenuGUI::Shown() const {
    // The pointer is null until OnWake has run, which counts as not shown.
    return tutorialContainer_ != nullptr && tutorialContainer_->Active();
}

int TutorialMenuGUI::TutorialStep() const {
    // The menus' own services hold the store; a battle's are filled only around battles.
    const data::PlayerDB* player = shell::GameServices::Exists() ? &shell::GameServices::Instance().Player()
                                                                 : BattleServices::Current().player;
    // Without a player or its record the count is 0, so no marker is lit.
    return player != nullptr && player->playerInfo ? player->playerInfo->TutorialStep : 0;
}

void TutorialMenuGUI::Show(bool show) {
    tutorialContainer_->SetActive(show);
}

void TutorialMenuGUI::ShowTutorialMenuStatus() {
    Show(true);
    ShowCurrentStage(TutorialStep());
}

void TutorialMenuGUI::ShowCurrentStage(int currentTutoStep) {
    // The last marker is lit only by its own win: the step count never reaches it here.
    const int lit =
        std::clamp(currentTutoStep, 0, std::max(0, static_cast<int>(stageCompletedImages_.size()) - 1));
    // With five markers and a step count of 3, Stage0 to Stage2 turn white; a count of 5 is held
    // to 4. Markers beyond the count keep the colour they have, as nothing here dims them.
    for (int i = 0; i < lit; ++i)
        stageCompletedImages_[static_cast<std::size_t>(i)]->color = kWhite;
}

void TutorialMenuGUI::TutorialStageCompleted() {
    AddStageCompleted(TutorialStep());
}

void TutorialMenuGUI::AddStageCompleted(int currentTutoStep) {
    // The count is one ahead of the index: a step of 3 flickers Stage2, and a step of 0 gives -1
    // and does nothing.
    const int index = currentTutoStep - 1;
    if (index < 0 || index >= static_cast<int>(stageCompletedImages_.size())) return;
    StartRoutine(Flicker(*stageCompletedImages_[static_cast<std::size_t>(index)]));
}

engine::Routine TutorialMenuGUI::Flicker(ui::Image& image) {
    co_await engine::WaitSeconds{kFlickerStartDelay};
    for (int i = 0; i < flickeringRepetitions_; ++i) {
        image.color = WhiteWithAlpha(engine::Random::Range(minFlickerAlpha_, maxFlickerAlpha_));
        co_await engine::WaitSeconds{flickersDelay_};
    }
    // Dropping to a fixed alpha gives the final fade the same start whatever the last random
    // flicker was.
    image.color = WhiteWithAlpha(kSettleAlpha);
    Tweening().Colour(*this, image, kWhite, kSettleSeconds);
}

void TutorialMenuGUI::TutorialFinished(std::function<void()> done) {
    Tweening().Call(*this, kFinishedDelay,
                    [this, done = std::move(done)]() mutable { TutorialFinishedAnimation(std::move(done)); });
}

void TutorialMenuGUI::TutorialFinishedAnimation(std::function<void()> done) {
    // The text is still inactive here, so it appears already enlarged and then shrinks to its
    // normal size.
    completedText_->rect.scale = {1.4f, 1.4f};
    completedText_->color = kWhite;
    Tweening().Call(*this, kCompletedTextDelay, [this, done = std::move(done)]() mutable {
        completedText_->SetActive(true);
        Tweening()
            .Scale(*this, *completedText_, {1.0f, 1.0f}, tutorialCompletedAnimationTime_)
            .SetEase(engine::Ease::OutExpo)
            .OnComplete([this, done = std::move(done)] {
                Tweening().Colour(*this, *completedText_, completedColor_,
                                  tutorialCompletedAnimationTime_ / 1.5f);
                // The callback runs once the scaling ends, while the colour tween has only just
                // begun.
                if (done) done();
            });
    });
}

}  // namespace ombrel::match
