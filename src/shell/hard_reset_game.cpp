/*
 * Keeps the restart's state in one record for the whole process, so a request outlives the scene
 * object that made it. RestartGame raises a flag and starts a routine, which waits for the end of
 * the frame, tears down, waits again and loads the start scene. The component hands its object
 * names to the record when it starts, and asks for a restart itself when the player comes back
 * after a long absence.
 */
#include "shell/hard_reset_game.h"

#include "core/clock.h"
#include "core/log.h"
#include "engine/runtime.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "platform/services/games_sign_in.h"
#include "shell/audio_manager.h"
#include "shell/game_services.h"

#include <sstream>

namespace ombrel::shell {
namespace {

struct RestartState {
    bool requested = false;
    int count = 0;
    std::vector<std::string> objectsToDestroy;
    Lifetime life;  // the restart's own routines, which outlive every scene object
};

RestartState& State() {
    static RestartState state;
    return state;
}

engine::Routine RunRestart();

// BeforeRestart is raised first, while its listeners still find the old backend and filled stores;
// the steps after it clear or replace those.
void TearDown() {
    auto& services = GameServices::Instance();
    auto& world = services.Runtime().GetWorld();
    HardResetGame::BeforeRestart().Invoke();
    if (services.SignIn().SignedIn()) services.SignIn().SignOut();
    services.Units().ClearDictionaries();
    services.Resources().ClearDictionaries();
    services.RenewBackend();
    if (auto* audio = AudioManager::Find()) audio->StopPlayingBackground();
    world.Tweening().KillAll();
    world.SetTimeScale(1.0f);
    for (const auto& name : State().objectsToDestroy) {
        if (auto* object = world.KeptScene().Find(name, engine::Include::Hidden)) object->Destroy();
    }
    // The old scene goes quiet at once; it is swapped out when the start scene loads.
    auto& active = world.ActiveScene();
    // When the kept scene is itself the active one its roots stay on, or objects meant to last
    // would be switched off.
    if (&active != &world.KeptScene()) {
        for (std::size_t i = 0; i < active.RootCount(); ++i)
            active.Root(i).SetActive(false);
    }
}

engine::Routine RunRestart() {
    co_await engine::WaitEndOfFrame{};
    log::Info("Restarting the game");
    TearDown();
    co_await engine::WaitUnscaledSeconds{HardResetGame::kReloadDelaySeconds};
    // The flag drops only after the delay, so requests made during it are still refused; a later
    // one begins a new restart.
    State().requested = false;
    ++State().count;
    GameServices::Instance().Runtime().GetWorld().LoadScene("Launcher");
}

}  // namespace

void HardResetGame::Configure(const engine::Fields& fields) {
    std::istringstream names(fields.Text("ObjectsToDestroy"));
    // White space separates the names: "A B" gives two entries, so a listed name must hold no
    // space.
    for (std::string name; names >> name;)
        objectsToDestroy_.push_back(name);
}

CallbackList<>& HardResetGame::BeforeRestart() {
    static CallbackList<> list;
    return list;
}

bool HardResetGame::Restarting() {
    return State().requested;
}
int HardResetGame::RestartCount() {
    return State().count;
}

void HardResetGame::RestartGame() {
    auto& state = State();
    if (state.requested || !GameServices::Exists()) return;
    state.requested = true;
    GameServices::Instance().Runtime().GetWorld().Routines().Start(state.life, RunRestart());
}

void HardResetGame::OnStart() {
    // A start scene that starts is the end of any restart: one still marked as asked for belongs
    // to a game that closed before its start scene came back, and must not refuse this game's.
    State().requested = false;
    State().objectsToDestroy = objectsToDestroy_;
    GetWorld().KeepAcrossScenes(Object());
}

void HardResetGame::OnUpdate() {
    const auto& input = GetWorld().Input();
    const bool away = !input.Focused() || input.Paused();
    if (away && !wasAway_) Paused();
    if (!away && wasAway_) Resumed();
    wasAway_ = away;
}

void HardResetGame::Paused() {
    paused_ = true;
    pauseDate_ = Clock::Current().UtcMilliseconds();
    // Leaving again within the resume delay cancels the restart that was waiting, because its
    // tween is owned by this.
    Tweening().Kill(this);
    restarting_ = false;
}

void HardResetGame::Resumed() {
    if (!paused_) return;
    paused_ = false;
    const std::int64_t now = Clock::Current().UtcMilliseconds();
    if (!pauseDate_ || restarting_) return;
    // An absence of 179,999 ms gives 179.999 and returns; 180,000 ms gives 180.0 and goes on to
    // the restart.
    if (static_cast<double>(now - *pauseDate_) / 1000.0 < kLongPauseSeconds) return;
    restarting_ = true;
    Tweening()
        .Call(engine::TweenOwner(Life(), this), kResumeDelaySeconds, [] { RestartGame(); })
        .SetUnscaled();
}

}  // namespace ombrel::shell
