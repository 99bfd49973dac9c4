/*
 * Simulates one emitter's particles and turns them into billboards or streaks. Update stores the
 * owner's matrix, spawns what the burst and rate call for, then moves all particles and removes
 * the expired ones; AppendTo draws from that state with the same matrix. World-space particles
 * take the owner's placement and scale at birth, local ones when drawn. A negative lifetime marks
 * a particle that neither moves nor ages.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <numbers>

namespace ombrel::render {

namespace {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A particle system rarely needs more; the cap keeps a runaway rate from eating the frame.
constexpr size_t kMostParticles = 2000;

}  // namespace

ParticleSystem::ParticleSystem(EmitterSettings settings, uint32_t seed)
    : settings_(settings), random_(seed) {}

float ParticleSystem::Random(Range range) {
    std::uniform_real_distribution<float> pick(0, 1);
    return range.min + (range.max - range.min) * pick(random_);
}

// Does nothing while already emitting, so repeated calls do not repeat the burst. Restart clears
// the flag first for this reason.
void ParticleSystem::Play() {
    if (emitting_) return;
    emitting_ = true;
    burstDone_ = false;
    cycleTime_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    pending_ = 0;
}

void ParticleSystem::Restart() {
    Clear();
    emitting_ = false;
    Play();
}

// Spawns at the matrix of the last Update, or at the origin before the first one. Particles beyond
// the cap are dropped, not postponed.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && particles_.size() < kMostParticles; ++i)
        Spawn(owner_);
}

// Lifetimes are copied as given: a particle placed with the default of 1 ages out after a second,
// and only a negative lifetime makes it stay.
void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(
                                                                 std::min(particles.size(), kMostParticles)));
}

void ParticleSystem::Spawn(const glm::mat4& owner) {
    // The scale is read from the x axis alone, so an even scale is assumed.
    const float scale = glm::length(glm::vec3(owner[0]));
    constexpr float pi = std::numbers::pi_v<float>;
    // A direction on the unit sphere, or inside the cone about local up, or around the ring.
    glm::vec3 direction;
    glm::vec3 start{0};
    if (settings_.shape == EmitShape::Cone) {
        // The square root spreads directions about evenly over the cone's cap: at 25 degrees a
        // draw of 0.25 gives 12.5, leaving a quarter of them in the inner half.
        const float spread = glm::radians(settings_.coneAngle) * std::sqrt(Random({0, 1}));
        const float around = Random({0, 2 * pi});
        direction = {std::sin(spread) * std::cos(around), std::cos(spread),
                     std::sin(spread) * std::sin(around)};
        start = direction * (settings_.radius * Random({0, 1}));
    } else if (settings_.shape == EmitShape::Ring) {
        const float around = Random({0, 2 * pi});
        direction = {std::cos(around), 0, std::sin(around)};
        start = direction * settings_.radius;
    } else {
        // An even draw of height gives even cover of the sphere. The max below guards the root
        // against rounding under zero.
        const float z = Random({-1, 1});
        const float around = Random({0, 2 * pi});
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        direction = {r * std::cos(around), z, r * std::sin(around)};
        // The cube root fills the volume evenly: a draw of 0.125 starts at half the radius.
        start = direction * (settings_.radius * std::cbrt(Random({0, 1})));
    }
    Particle p;
    const float speed = Random(settings_.speed) * scale;
    // The direction is normalised because the speed already holds the scale: at scale 2 a speed of
    // 3 becomes 6, not 12.
    if (settings_.worldSpace) {
        p.position = glm::vec3(owner * glm::vec4(start, 1));
        p.velocity = glm::normalize(glm::vec3(owner * glm::vec4(direction, 0))) * speed;
    } else {
        p.position = start;
        p.velocity = direction * Random(settings_.speed);
    }
    // The floor also keeps a spawned particle from getting the negative lifetime that never ends.
    p.lifetime = std::max(0.01f, Random(settings_.lifetime));
    p.size = Random(settings_.size) * (settings_.worldSpace ? scale : 1);
    p.rotation = glm::radians(Random(settings_.rotation));
    p.spin = glm::radians(Random(settings_.spin));
    p.color = settings_.startColor;
    particles_.push_back(p);
}

void ParticleSystem::Update(float seconds, const glm::mat4& owner) {
    owner_ = owner;
    if (emitting_) {
        if (!burstDone_) {
            Emit(settings_.burst);
            burstDone_ = true;
        }
        // Fractions carry over: 30 a second at steps of 0.016 owes 0.48, 0.96, then 1.44, which
        // spawns one and keeps 0.44.
        pending_ += settings_.rate * seconds;
        const int due = static_cast<int>(pending_);
        pending_ -= static_cast<float>(due);
        Emit(due);
        cycleTime_ += seconds;
        if (cycleTime_ >= settings_.duration) {
            if (settings_.looping) {
                // Time past the end counts towards the next cycle: 1.05 of 1 second becomes 0.05.
                // The floor avoids a remainder by zero, and the new burst comes with the next
                // Update.
                cycleTime_ = std::fmod(cycleTime_, std::max(settings_.duration, 1e-3f));
                burstDone_ = false;
            } else {
                emitting_ = false;
            }
        }
    }
    // Drag 2 over 0.1 seconds keeps 0.8 of the velocity; the clamp stops a long step from
    // reversing it.
    const float keep = std::max(0.0f, 1 - settings_.drag * seconds);
    for (auto& p : particles_) {
        if (p.lifetime < 0) continue;
        p.age += seconds;
        p.velocity = p.velocity * keep + settings_.gravity * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.spin * seconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.lifetime >= 0 && p.age >= p.lifetime; });
}

void ParticleSystem::AppendTo(EffectList& list) const {
    const float ownerScale = glm::length(glm::vec3(owner_[0]));
    for (const auto& p : particles_) {
        const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0;
        const Color color = p.lifetime < 0 ? p.color : Mix(p.color, settings_.endColor, t);
        const float size =
            p.size * (1 + (settings_.endSize - 1) * t) * (settings_.worldSpace ? 1 : ownerScale);
        const glm::vec3 at = settings_.worldSpace ? p.position : glm::vec3(owner_ * glm::vec4(p.position, 1));
        // Near standstill a streak would have no length, so a billboard is drawn instead. At speed
        // 10 and size 0.5 the tail lies 1 unit behind.
        if (settings_.stretch && glm::dot(p.velocity, p.velocity) > 1e-6f) {
            const glm::vec3 tail = at - p.velocity * (0.05f + size * 0.1f);
            const StripPoint points[] = {{tail, size * 0.3f, color.WithAlpha(0)}, {at, size * 0.3f, color}};
            list.Strip(points, settings_.sprite, settings_.blend);
        } else {
            list.Billboard(at, glm::vec2(size), p.rotation, settings_.sprite, color, settings_.blend);
        }
    }
}

}  // namespace ombrel::render
