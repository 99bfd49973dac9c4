/*
 * Turns taps on two HUD buttons into a replay speed: a tap changes the stored pause flag or speed
 * step, and Apply passes the resulting speed to the optional link and to the world's time scale.
 */
#include "battleview/hud/gameplay_gui_replay_manager.h"

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <array>

namespace ombrel::battleview::hud {
namespace {

struct SpeedStep {
    float speed;
    const char* label;
};
// Array order is tap order. Entry 0 has to stay at speed 1, because currentSpeed_ starts at 1
// while the first label is taken from this entry.
constexpr std::array<SpeedStep, 4> kSteps{{{1.0f, "x1"}, {2.0f, "x2"}, {3.0f, "x3"}, {0.5f, "x0.5"}}};

}  // namespace

GameplayGUIReplayManager::GameplayGUIReplayManager(const HudContext& hud)
    : hud_(hud),
      playPauseImage_(&hud.Get<ui::Image>("PlayPauseImage")),
      speedText_(&hud.Get<ui::Label>("SpeedText")),
      playSprite_(hud.layout.Text("PlaySprite")),
      pauseSprite_(hud.layout.Text("PauseSprite")) {
    const Lifetime& life = hud.owner.Life();
    hud.Get<ui::Button>("PlayPauseButton").onClick.Add(life, [this] { PlayPause(); });
    hud.Get<ui::Button>("ReplaySpeedButton").onClick.Add(life, [this] { ChangeSpeed(); });
    playPauseImage_->sprite = playSprite_;
    speedText_->SetText(kSteps[0].label);
}

void GameplayGUIReplayManager::Apply(float speed) const {
    if (hud_.Links().setReplaySpeed) hud_.Links().setReplaySpeed(speed);
    hud_.owner.GetWorld().SetTimeScale(speed);
}

void GameplayGUIReplayManager::PlayPause() {
    paused_ = !paused_;
    playPauseImage_->sprite = paused_ ? pauseSprite_ : playSprite_;
    Apply(paused_ ? 0.0f : currentSpeed_);
}

void GameplayGUIReplayManager::ChangeSpeed() {
    // The last step wraps to the first: from index 3, (3 + 1) % 4 gives 0, so x0.5 is followed by
    // x1.
    currentSpeedStep_ = (currentSpeedStep_ + 1) % static_cast<int>(kSteps.size());
    const SpeedStep& step = kSteps[static_cast<std::size_t>(currentSpeedStep_)];
    currentSpeed_ = step.speed;
    speedText_->SetText(step.label);
    // While paused the new speed is only stored and shown; PlayPause applies it on resuming, so a
    // tap here cannot end the pause.
    if (!paused_) Apply(currentSpeed_);
}

}  // namespace ombrel::battleview::hud
