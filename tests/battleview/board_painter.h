/*
 * Paints the whole board again on every late update, as ground sprites in the frame effects of the
 * current BattleContext's graphics. It keeps nothing between frames, which fits Stage::Frame()
 * dropping the last frame's pieces. Without graphics in the context it paints nothing.
 */
#pragma once
// A stand-in board for pictures and benchmarks of the views, where no arena scene is loaded: the
// field, the three lanes with their junction links and the two bases, painted flat on the ground.

#include "battleview/battle_context.h"
#include "engine/render/graphics.h"
#include "engine/scene/component.h"

namespace ombrel::battleview::testing {

class BoardPainter : public engine::Component {
protected:
    void OnLateUpdate() override {
        render::Graphics* graphics = BattleContext::Current().graphics;
        if (graphics == nullptr) return;
        auto& effects = graphics->FrameEffects(0);
        const auto& solid = graphics->EffectSprite("ui/swatch");
        const auto& disc = graphics->EffectSprite("ui/dot");
        const render::Color field{0.23f, 0.36f, 0.22f, 1}, stripe{0.26f, 0.4f, 0.25f, 1},
            lane{0.62f, 0.55f, 0.4f, 1};
        for (int x = -9; x <= 9; ++x) {
            for (int z = -6; z <= 6; ++z) {
                // The field lies at -0.02, the lanes at 0 and the bases at 0.01, so layers that
                // overlap do not share a height. The remainder of a negative odd sum is -1, as for
                // x -9 and z -6, so the pattern compares with 0 and not with 1.
                effects.Ground({x * 2.0f, -0.02f, z * 2.0f}, 1.05f, 0, solid,
                               (x + z) % 2 == 0 ? field : stripe, render::Blend::Alpha);
            }
        }
        auto path = [&](glm::vec2 a, glm::vec2 b) {
            const glm::vec2 d = b - a;
            // The added 1 keeps the gap between discs under 0.8 and avoids dividing by zero when
            // both ends meet. A lane 18 long gives 22 + 1 = 23 steps, so 24 discs about 0.78
            // apart.
            const int steps = static_cast<int>(glm::length(d) / 0.8f) + 1;
            for (int i = 0; i <= steps; ++i) {
                const glm::vec2 p = a + d * (static_cast<float>(i) / static_cast<float>(steps));
                effects.Ground({p.x, 0, p.y}, 0.55f, 0, disc, lane, render::Blend::Alpha);
            }
        };
        for (float y : {-6.0f, 0.0f, 6.0f})
            path({-9, y}, {9, y});
        // Six links on the left, then the same six with x negated; change both halves together to
        // keep the board symmetrical.
        path({-11, 0}, {-9, 3});
        path({-11, 0}, {-9, -3});
        path({-9, 3}, {-9, 6});
        path({-9, -3}, {-9, -6});
        path({-9, 3}, {-3.5f, 0});
        path({-9, -3}, {-3.5f, 0});
        path({11, 0}, {9, 3});
        path({11, 0}, {9, -3});
        path({9, 3}, {9, 6});
        path({9, -3}, {9, -6});
        path({9, 3}, {3.5f, 0});
        path({9, -3}, {3.5f, 0});
        effects.Ground({-14, 0.01f, 0}, 2.6f, 0, disc, {0.18f, 0.5f, 0.95f, 1}, render::Blend::Alpha);
        effects.Ground({14, 0.01f, 0}, 2.6f, 0, disc, {0.95f, 0.28f, 0.28f, 1}, render::Blend::Alpha);
    }
};

}  // namespace ombrel::battleview::testing
