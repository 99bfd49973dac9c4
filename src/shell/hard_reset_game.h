#pragma once
// The restart: it brings the game back to its start scene with a clean state, after an error the
// player retries, a change of language or account, a login the server ended, the end of a season,
// or a pause of 3 minutes or more.
//
// However often it is asked for in a frame (some screens ask every frame), a restart runs once,
// at the end of the frame that asked, never inside the caller's own callback: it lets the battle
// stop its runner and leave its room, drops the backend client with every reply still waiting,
// silences the music, ends every tween, puts the time scale back, sends the objects kept across
// scenes away and stills the old scene; 0.1 s later the start scene loads and its chain runs again.
// The stores, the audio manager and the platform services stay.

#include "core/callback_list.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::shell {

class HardResetGame : public engine::Component {
public:
    static constexpr double kLongPauseSeconds = 180.0;
    static constexpr float kResumeDelaySeconds = 1.0f;
    static constexpr float kReloadDelaySeconds = 0.1f;

    void Configure(const engine::Fields& fields) override;

    static void RestartGame();
    static bool Restarting();
    static int RestartCount();
    // Raised at the start of a restart, before anything is torn down: a running battle stops its
    // runner and leaves its room here.
    static CallbackList<>& BeforeRestart();

    bool RestartPending() const { return restarting_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Paused();
    void Resumed();

    std::vector<std::string> objectsToDestroy_;
    std::optional<std::int64_t> pauseDate_;
    bool paused_ = false;
    bool restarting_ = false;
    bool wasAway_ = false;
};

}  // namespace ombrel::shell
