/*
 * Bars, discs and numbers are all composed of flat billboards added to one effect list. A caller
 * first gets a MarkFrame from CurrentMarkFrame and draws only if that returned true, then passes
 * it to the drawing functions, which shift their pieces along its right and up axes. The camera
 * behind those axes is cached between calls.
 */
#include "battleview/views/world_marks.h"

#include <algorithm>

#include "battleview/battle_context.h"
#include "engine/render/camera_view.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

engine::Handle<render::CameraView> mainCamera;

// Segments a to g: top, upper right, lower right, bottom, lower left, upper left, middle.
constexpr unsigned char kDigitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void Segment(const MarkFrame& frame, glm::vec3 centre, glm::vec2 size, render::Color color) {
    frame.list->Billboard(centre, size, 0, frame.solid, color, render::Blend::Alpha);
}

}  // namespace

bool CurrentMarkFrame(engine::World& world, MarkFrame& out) {
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics == nullptr) return false;
    // The cached camera is looked up again when it is gone, switched off or belongs to another
    // world.
    if (!mainCamera || !mainCamera->ActiveAndEnabled() || &mainCamera->GetWorld() != &world) {
        mainCamera = world.FindFirst<render::CameraView>();
    }
    if (!mainCamera) return false;
    out.list = &graphics->FrameEffects(0);
    out.right = mainCamera->Object().Right();
    out.up = mainCamera->Object().Up();
    out.solid = graphics->EffectSprite("ui/swatch");
    out.round = graphics->EffectSprite("ui/dot");
    return true;
}

void DrawBar(const MarkFrame& frame, glm::vec3 centre, float width, float height, float fill,
             render::Color back, render::Color front) {
    frame.list->Billboard(centre, {width, height}, 0, frame.solid, back, render::Blend::Alpha);
    // The border is 18% of the height on every side. For width 2, height 0.5 and fill 0.5 it is
    // 0.09, and the front piece is 0.91 wide and 0.32 high.
    const float inset = height * 0.18f;
    const float inner = (width - 2 * inset) * std::clamp(fill, 0.0f, 1.0f);
    if (inner <= 0) return;
    // Billboards are placed by their centre, so the front starts from the inner left edge and
    // moves right by half its own width; this keeps the left end fixed as the fill changes.
    const glm::vec3 left = centre - frame.right * (width * 0.5f - inset);
    frame.list->Billboard(left + frame.right * (inner * 0.5f), {inner, height - 2 * inset}, 0, frame.solid,
                          front, render::Blend::Alpha);
}

void DrawDisc(const MarkFrame& frame, glm::vec3 centre, float diameter, render::Color color) {
    frame.list->Billboard(centre, {diameter, diameter}, 0, frame.round, color, render::Blend::Alpha);
}

void DrawNumber(const MarkFrame& frame, std::string_view text, glm::vec3 centre, float height,
                render::Color color) {
    const float w = height * 0.55f, t = height * 0.14f, gap = height * 0.2f;
    const float advance = w + gap;
    // Starts half the total advance to the left. At height 1 the advance is 0.75, so the first of
    // three characters sits 0.75 left of the centre.
    glm::vec3 at = centre - frame.right * (advance * static_cast<float>(text.size() - 1) * 0.5f);
    for (char c : text) {
        const glm::vec3 r = frame.right, u = frame.up;
        const float h2 = height * 0.5f, w2 = w * 0.5f;
        unsigned char bits = 0;
        if (c >= '0' && c <= '9') bits = kDigitSegments[c - '0'];
        // Bit 6 is the middle segment. A plus is drawn directly as two crossing strokes and sets
        // no bits; any other character stays blank but still takes up its space.
        if (c == '-') bits = 0x40;
        if (c == '+') {
            Segment(frame, at, {w, t}, color);
            Segment(frame, at, {t, w}, color);
        }
        // The order must match the bits of kDigitSegments: 7 is 0x07, which lights entries 0, 1
        // and 2, the top and both right strokes.
        const glm::vec3 pos[7] = {at + u * (h2 - t * 0.5f),
                                  at + r * (w2 - t * 0.5f) + u * (h2 * 0.5f),
                                  at + r * (w2 - t * 0.5f) - u * (h2 * 0.5f),
                                  at - u * (h2 - t * 0.5f),
                                  at - r * (w2 - t * 0.5f) - u * (h2 * 0.5f),
                                  at - r * (w2 - t * 0.5f) + u * (h2 * 0.5f),
                                  at};
        for (int s = 0; s < 7; ++s) {
            if ((bits & (1u << s)) == 0) continue;
            // Top, bottom and middle lie flat at full character width; the other four stand
            // upright at half the height.
            const bool across = s == 0 || s == 3 || s == 6;
            Segment(frame, pos[s], across ? glm::vec2(w, t) : glm::vec2(t, h2), color);
        }
        at += r * advance;
    }
}

}  // namespace ombrel::battleview
