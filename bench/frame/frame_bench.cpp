// What a crowded battle costs the client at 1280 x 720: sixty units fighting, each a view with its
// model, display and weapons, following a running battle. Prints "name value" lines: the CPU time
// of one frame's own work (views, events, effects, animation; the battle's ticks and the
// rasteriser excluded), the battle's ticks per frame on their own, the draw calls of the board's
// scene, the resident memory and the frames per second with the software rasteriser drawing it.

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "battleview/battle_stage.h"
#include "engine/render/window.h"
#include "lockstep/local_runner.h"
#include "sim/battle_simulation.h"
#include "sim/frame.h"

namespace {

using namespace ombrel;
using Steady = std::chrono::steady_clock;

double Milliseconds(Steady::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        std::getline(status, key);
    }
    return 0;
}

int LiveUnits(const lockstep::Runner& runner) {
    int live = 0;
    for (const auto& unit : static_cast<const sim::Frame&>(runner.VerifiedFrame()).Entities().Units) {
        live += unit.header.IsActive() && unit.view.Id != 0;
    }
    return live;
}

}  // namespace

int main() {
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    render::WindowOptions options;
    options.hidden = true;
    options.size = {1280, 720};
    render::Window window(options);
    battleview::testing::Stage stage;
    stage.Graphics().StartDrawing();
    stage.AddBoard();

    auto config = battleview::testing::Config(7, 600, "ONLINE_BOT");
    config.k_energyRegenTime = lockstep::FP::FromDouble(0.02);
    lockstep::StartParameters start;
    start.Config = config.ToByteArray();
    auto runner =
        lockstep::LocalRunner::Create(sim::BattleSimulation::Factory(stage.Cards().assets), start, {}, 0);
    if (!runner) {
        std::fprintf(stderr, "the battle did not start\n");
        return 1;
    }
    stage.Updater().Bind(runner->get());
    std::vector<battleview::testing::Play> play{battleview::testing::Play(1u, 2),
                                                battleview::testing::Play(2u, 2)};
    constexpr int kUnits = 60;
    int frames = 0;
    while (LiveUnits(**runner) < kUnits && frames < 60 * 60) {
        for (int p = 0; p < 2; ++p) {
            if (auto command = play[static_cast<std::size_t>(p)].Next(p))
                static_cast<void>((*runner)->SendCommand(p, *command));
        }
        (*runner)->RunTicks(1);
        stage.Frame();
        ++frames;
    }

    constexpr int kMeasured = 120;
    double frameMs = 0, tickMs = 0, drawnMs = 0;
    int calls = 0, units = 0;
    const glm::ivec2 size = window.DrawableSize();
    for (int frame = 0; frame < kMeasured + 10; ++frame) {
        const auto begin = Steady::now();
        (*runner)->RunTicks(1);
        const auto ticked = Steady::now();
        stage.Frame();
        const auto updated = Steady::now();
        stage.Graphics().DrawCameras(size);
        glFinish();
        window.Present();
        const auto drawn = Steady::now();
        if (frame < 10) continue;  // the first frames fill the atlas and compile shaders
        tickMs += Milliseconds(ticked - begin);
        frameMs += Milliseconds(updated - ticked);
        drawnMs += Milliseconds(drawn - ticked);
        calls = stage.Graphics().Stats().drawCalls;
        units = LiveUnits(**runner);
    }
    std::printf("frame_units %d\n", units);
    std::printf("frame_cpu_ms %.3f\n", frameMs / kMeasured);
    std::printf("frame_sim_tick_ms %.3f\n", tickMs / kMeasured);
    std::printf("frame_draw_calls %d\n", calls);
    std::printf("client_rss_mb %.1f\n", ResidentMegabytes());
    std::printf("software_fps %.1f\n", 1000.0 * kMeasured / drawnMs);
    return 0;
}
