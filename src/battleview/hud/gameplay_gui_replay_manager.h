#pragma once
// Play, pause and playback speed while a replay is watched. The engine's time scale follows the
// chosen speed (0 while paused), so the whole scene, its tweens and the match clock play at it.

#include "battleview/hud/hud_context.h"

#include <string>

namespace ombrel::ui {
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::battleview::hud {

class GameplayGUIReplayManager {
public:
    explicit GameplayGUIReplayManager(const HudContext& hud);

    void PlayPause();
    void ChangeSpeed();

    bool Paused() const { return paused_; }
    float CurrentSpeed() const { return currentSpeed_; }

private:
    void Apply(float speed) const;

    HudContext hud_;
    ui::Image* playPauseImage_;
    ui::Label* speedText_;
    std::string playSprite_, pauseSprite_;
    bool paused_ = false;
    int currentSpeedStep_ = 0;
    float currentSpeed_ = 1;
};

}  // namespace ombrel::battleview::hud
