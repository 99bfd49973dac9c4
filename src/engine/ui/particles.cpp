/*
 * Simulates and draws a fixed pool of motes, where a life of 0 marks a free slot. Tick feeds
 * clamped time to Advance, which ages and moves the living, frees the expired and then spawns what
 * the rate owes. Paint only reads the pool, working out each mote's opacity from its age.
 */
#include "engine/ui/particles.h"

#include "engine/random.h"
#include "engine/ui/painter.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace ombrel::ui {
namespace {

constexpr std::size_t kDefaultCapacity = 48;
// Long steps (a hitch, a warm start) are taken in slices so motes are born spread out in time.
constexpr float kLongestStep = 1.0f / 30.0f;

}  // namespace

Particles::Particles(std::string name) : Widget(std::move(name)) {
    SetCapacity(kDefaultCapacity);
}

void Particles::SetCapacity(std::size_t count) {
    pool_.assign(count, Mote{});
    owed_ = 0;
}

// With prewarm on, this restarts the motes and simulates the longest lifetime at once, so life,
// rate and the other settings must be in place before the call.
void Particles::SetEmissionArea(glm::vec2 size) {
    area_ = glm::max(size, glm::vec2(0.0f));
    if (!prewarm) return;
    Clear();
    Advance(std::max(life.x, life.y));
}

// An upper bound from the fastest velocity on each axis: drift (0, 30) with wander 10 gives (10,
// 40), about 41.2 units per second, or roughly 206 units over 5 seconds.
float Particles::MaxDrift() const {
    const glm::vec2 fastest = glm::abs(drift) + glm::vec2(std::abs(wander));
    return glm::length(fastest) * std::max(life.x, life.y);
}

std::size_t Particles::AliveCount() const {
    return static_cast<std::size_t>(
        std::count_if(pool_.begin(), pool_.end(), [](const Mote& m) { return m.life > 0; }));
}

void Particles::Clear() {
    std::fill(pool_.begin(), pool_.end(), Mote{});
    owed_ = 0;
}

void Particles::Spawn() {
    auto free = std::find_if(pool_.begin(), pool_.end(), [](const Mote& m) { return m.life <= 0; });
    if (free == pool_.end()) return;  // the pool is full: this mote is simply not born
    Mote& m = *free;
    m.position = {engine::Random::Range(-0.5f, 0.5f) * area_.x, engine::Random::Range(-0.5f, 0.5f) * area_.y};
    m.velocity =
        drift + glm::vec2(engine::Random::Range(-wander, wander), engine::Random::Range(-wander, wander));
    m.size = engine::Random::Range(moteSize.x, moteSize.y);
    m.age = 0;
    // A mote lives at least a moment, so its slot reads as taken.
    m.life = std::max(engine::Random::Range(std::min(life.x, life.y), std::max(life.x, life.y)), 0.001f);
}

void Particles::Advance(float seconds) {
    while (seconds > 0) {
        const float step = std::min(seconds, kLongestStep);
        seconds -= step;
        for (Mote& m : pool_) {
            if (m.life <= 0) continue;
            m.age += step;
            if (m.age >= m.life) {
                m = Mote{};
                continue;
            }
            m.position += m.velocity * step;
        }
        // Fractions of a birth carry over: a rate of 10 adds a third of a mote per 1/30 s slice,
        // so about every third slice spawns one. Newborns first move in the next slice.
        owed_ += std::max(rate, 0.0f) * step;
        // The debt is paid even when the pool is full, so missed births do not pile up and burst
        // out later.
        for (; owed_ >= 1.0f; owed_ -= 1.0f)
            Spawn();
    }
}

void Particles::Tick(float dt) {
    // A frame that took very long (the window was dragged) does not flood the screen.
    Advance(std::clamp(dt, 0.0f, 0.25f));
}

float Particles::Opacity(const Mote& m) const {
    if (fade <= 0) return 1.0f;
    // The nearer end of life decides: at age 0.25 of 4 with fade 1, in is 0.25 and out 3.75,
    // giving 0.25. A life shorter than twice the fade never reaches full opacity.
    const float in = m.age / fade, out = (m.life - m.age) / fade;
    return std::clamp(std::min(in, out), 0.0f, 1.0f);
}

void Particles::Paint(Painter& painter, float opacity) const {
    ImageDraw draw;
    draw.transform = ToCanvas();
    draw.sprite = sprite;
    const glm::vec2 centre = LocalRect().Center();
    for (const Mote& m : pool_) {
        if (m.life <= 0) continue;
        const float a = color.a * opacity * Opacity(m);
        if (a <= 0.001f) continue;
        // Positions are relative to the widget's centre, and half the size is taken off to centre
        // the sprite on the mote.
        draw.rect = Rect::FromSize(centre + m.position - glm::vec2(m.size * 0.5f), glm::vec2(m.size));
        draw.color = {color.r, color.g, color.b, a};
        painter.Image(draw);
    }
}

}  // namespace ombrel::ui
