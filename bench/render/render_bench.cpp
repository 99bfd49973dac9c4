// What a crowded battle frame costs the renderer at 1280 x 720: 60 animated robots on a board
// with explosions and beams, under a HUD of panels, bars and text. Prints "name value" lines:
// the CPU time of building the frame (animation, effects, draw lists), the draw calls, and the
// frames per second when the software rasteriser draws it all.

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/beam.h"
#include "engine/render/particle_effect.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/renderer_3d.h"
#include "engine/render/window.h"
#include "engine/text/text_painter.h"

namespace {

using namespace ombrel;
using Clock = std::chrono::steady_clock;

constexpr int kUnits = 60;
// The first ten frames are drawn but not timed, which leaves 110 for the means.
constexpr int kFrames = 120;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Members are constructed in the order they are declared, and later ones take earlier ones:
// sprites need the atlas, effects the sprites, the typesetter and glyphs the fonts. Sprites and
// glyphs share the one atlas. Keep this order.
struct Battle {
    render::TextureAtlas atlas;
    render::SpriteLibrary sprites{std::filesystem::path(OMBREL_ASSET_DIR) / "sprites", atlas};
    render::ModelLibrary models{std::filesystem::path(OMBREL_ASSET_DIR) / "models"};
    render::EffectLibrary effects{std::filesystem::path(OMBREL_ASSET_DIR) / "effects", sprites};
    text::FontLibrary fonts;
    text::Typesetter typesetter{fonts};
    text::GlyphCache glyphs{fonts, atlas};
    std::vector<std::unique_ptr<render::ModelInstance>> units;
    std::vector<render::ParticleEffect> blasts;
    render::Scene3D scene;
    render::DrawList hud;

    Battle() {
        const char* kinds[] = {"robots/runner", "robots/sniper", "robots/tank"};
        for (int i = 0; i < kUnits; ++i) {
            auto unit = std::make_unique<render::ModelInstance>(models.Get(kinds[i % 3]));
            const bool own = i % 2 == 0;
            // Units stand in a slanting pattern, x from -18 to 17.4 and z from -8 to 7; unit 5 is
            // at x = -15, z = -5. Even and odd units face opposite ways.
            unit->world =
                glm::rotate(glm::translate(glm::mat4(1), glm::vec3(-18 + 0.6f * i, 0, -8 + (i * 7) % 16)),
                            glm::radians(own ? 90.0f : -90.0f), glm::vec3(0, 1, 0));
            unit->team = *render::Color::FromHex(own ? "#2F9BFF" : "#FF4B4B");
            // The same remainder picks the model, so the runners stand still while snipers and
            // tanks move.
            unit->GetAnimator().SetBool("Moving", i % 3 != 0);
            units.push_back(std::move(unit));
        }
        for (int i = 0; i < 6; ++i)
            blasts.push_back(effects.Make("FX_BlueDeadExplosion"));
        // The HUD is laid out for 1920 x 1080 and drawn at two thirds of that, so text of size 48
        // covers 32 pixels.
        glyphs.SetPixelScale(1280.0f / 1920.0f);
    }

    // Rebuilds the scene and the HUD from nothing each frame. Without the clearing, the lists
    // would grow and later frames would cost more.
    void Build(int frame, float dt) {
        scene.Clear();
        scene.background = render::Color::FromHex("#2B3F2A");
        for (auto& unit : units) {
            if (frame % 30 == 0) unit->GetAnimator().SetTrigger("Attack");
            unit->Update(dt);
            scene.Add(*unit);
        }
        for (size_t i = 0; i < blasts.size(); ++i) {
            // Staggers the restarts so that one blast starts every ten frames: blast 0 at frames 0
            // and 60, blast 1 at 50 and 110.
            if ((frame + static_cast<int>(i) * 10) % 60 == 0) blasts[i].Restart();
            blasts[i].Update(
                dt, glm::translate(glm::mat4(1), glm::vec3(-12 + 5.0f * static_cast<float>(i), 1, 0)));
            blasts[i].AppendTo(scene.effects);
        }
        for (int i = 0; i < 8; ++i) {
            render::Beam beam;
            beam.start = {-10 + 3.0f * i, 1.2f, -4};
            beam.end = {-8 + 3.0f * i, 1.2f, 4};
            beam.pulse = 0.02f * static_cast<float>(frame);
            // Looked up again for each beam, so the library's lookup is part of the build time.
            beam.sprite = sprites.GetSized("fx/glow", {64, 64}).region;
            beam.AppendTo(scene.effects);
        }
        BuildHud(frame);
    }

    // Positions are in 1920 x 1080 units with y pointing up, while sprites are asked for at the
    // scale they will have on the target.
    void BuildHud(int frame) {
        hud.Clear();
        const float scale = 1280.0f / 1920.0f;
        for (int card = 0; card < 4; ++card) {
            const render::Rect slot{560.0f + 210 * card, 20, 190, 250};
            hud.NineSlice(sprites.Get("ui/panel", scale), slot);
            hud.Image(sprites.GetSized("icons/star", glm::vec2(60 * scale)),
                      {slot.x + 65, slot.y + 120, 60, 60});
            const text::TextStyle cost{text::Face::Title, 48};
            const auto layout = typesetter.Layout(std::to_string(card + 3), cost);
            text::PaintText(hud, glyphs, layout, {slot.x + 20, slot.Top() - 10}, cost, {.outlineWidth = 4});
        }
        hud.NineSlice(sprites.Get("ui/pill", scale), {560, 290, 830, 40},
                      {.tint = *render::Color::FromHex("#0A1024")});
        // The bar is filled by clipping a full-width pill, so its shape is not squeezed: frame 25
        // shows 207.5 of 830 units, and frame 100 shows none.
        hud.PushClip({560, 290, 830.0f * static_cast<float>(frame % 100) / 100, 40});
        hud.NineSlice(sprites.Get("ui/pill", scale), {560, 290, 830, 40},
                      {.tint = *render::Color::FromHex("#2FE0FF")});
        // Must come before the clock, which would otherwise be cut off by the bar's clip.
        hud.PopClip();
        const text::TextStyle clock{text::Face::Title, 64};
        // Runs from 2:10 to 2:59 and repeats after 50 frames, so the text to lay out changes with
        // every frame.
        const auto time = typesetter.Layout("2:" + std::to_string(10 + frame % 50), clock);
        text::PaintText(hud, glyphs, time, {900, 1060}, clock, {.outlineWidth = 5});
    }
};

}  // namespace

int main() {
    // Has to happen before the window is made. A driver already chosen in the environment is kept.
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    render::WindowOptions options;
    options.hidden = true;
    options.size = {1280, 720};
    render::Window window(options);
    Battle battle;
    render::Renderer3D renderer3D(battle.atlas);
    render::Renderer2D renderer2D(battle.atlas);
    render::RenderTarget target({1280, 720});
    const render::Camera camera{{0, 48.91f, -49.71f}, render::Camera::FromEuler({45.71f, 0, 0}), 20.0f};

    double buildMs = 0, frameMs = 0;
    int drawCalls = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        const auto start = Clock::now();
        // A fixed time step, so the animation takes the same course however slow the drawing is.
        battle.Build(frame, 1.0f / 30);
        const auto built = Clock::now();
        target.Bind();
        renderer3D.Draw(battle.scene, camera, {{0, 0}, {1280, 720}});
        // Drawn after the scene so that the HUD lies on top; its 1920 x 1080 layout is mapped onto
        // the smaller target.
        renderer2D.Draw(battle.hud, {1920, 1080}, {{0, 0}, {1280, 720}});
        // Waits until the drawing is done; without it the clock could stop while work was still
        // queued.
        glFinish();
        const auto drawn = Clock::now();
        if (frame >= 10) {  // the first frames fill the atlas and compile shaders
            buildMs += Milliseconds(built - start);
            // Counted from the start of the build, so the frame time and the frames per second
            // include building as well as drawing.
            frameMs += Milliseconds(drawn - start);
        }
        // Overwritten each frame, so the printed count is the last frame's and not a mean.
        drawCalls = renderer3D.Stats().drawCalls + renderer2D.DrawCallsLastFrame();
    }
    const double measured = kFrames - 10;
    std::printf("render_build_cpu_ms %.3f\n", buildMs / measured);
    std::printf("render_draw_calls %d\n", drawCalls);
    std::printf("render_software_frame_ms %.2f\n", frameMs / measured);
    // With 5500 ms over the 110 measured frames this gives 20.
    std::printf("render_software_fps %.1f\n", 1000.0 * measured / frameMs);
    return 0;
}
