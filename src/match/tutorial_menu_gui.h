#pragma once
// The home page's training progress: one marker for each training battle, lit as the battles are
// won. The marker of the battle just won flickers before it settles, and the end of the training
// brings the "training complete" line in. The hub of the menus drives it.

#include <functional>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/routine.h"
#include "engine/ui/screen.h"
#include "shell/menu_screen.h"

namespace ombrel::ui {
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::match {

class TutorialMenuGUI final : public ui::Screen, public shell::TutorialProgressView {
public:
    static constexpr float kFlickerStartDelay = 2.0f;
    static constexpr float kSettleAlpha = 0.45f;
    static constexpr float kSettleSeconds = 1.25f;
    static constexpr float kFinishedDelay = 3.0f;
    static constexpr float kCompletedTextDelay = 1.25f;

    void Show(bool show) override;
    void ShowTutorialMenuStatus() override;
    void ShowCurrentStage(int currentTutoStep);
    void TutorialStageCompleted() override;
    void AddStageCompleted(int currentTutoStep);
    void TutorialFinished(std::function<void()> done) override;
    void TutorialFinishedAnimation(std::function<void()> done);

    std::size_t StageCount() const { return stageCompletedImages_.size(); }
    const ui::Image& Stage(std::size_t index) const { return *stageCompletedImages_.at(index); }
    const ui::Label& CompletedText() const { return *completedText_; }
    bool Shown() const;

protected:
    void OnWake() override;

private:
    engine::Routine Flicker(ui::Image& image);
    int TutorialStep() const;

    ui::Widget* tutorialContainer_ = nullptr;
    ui::Label* completedText_ = nullptr;
    std::vector<ui::Image*> stageCompletedImages_;
    float tutorialCompletedAnimationTime_ = 0.6f;
    float flickersDelay_ = 0.08f;
    float minFlickerAlpha_ = 0.15f;
    float maxFlickerAlpha_ = 1.0f;
    int flickeringRepetitions_ = 8;
    glm::vec4 completedColor_{0.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace ombrel::match
