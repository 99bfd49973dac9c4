#pragma once
// Particles: short bright sparks, flashes and puffs. A system emits from its owner's place by
// rate or in bursts, moves its particles on the CPU and puts them into the frame's effect list.
// Play, stop, clear and restart act on the system and its children together; a view can also set
// particles one by one (a laser's row of segments), which then stay until replaced or cleared.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/effect_list.h"

namespace ombrel::render {

struct Range {
    float min = 0;
    float max = 0;
};

enum class EmitShape { Sphere, Cone, Ring };

struct EmitterSettings {
    AtlasRegion sprite;
    float duration = 1;  // seconds of emitting per cycle
    bool looping = false;
    float rate = 0;  // particles a second while emitting
    int burst = 0;   // particles at the start of each cycle
    Range lifetime{0.5f, 1};
    Range speed{1, 3};
    Range size{0.2f, 0.4f};
    Range rotation{0, 360};  // degrees at birth
    Range spin{0, 0};        // degrees a second
    float endSize = 1;       // size multiplier at the end of a particle's life
    Color startColor = colors::White;
    Color endColor = colors::White.WithAlpha(0);
    glm::vec3 gravity{0};
    float drag = 0;  // share of speed lost per second
    EmitShape shape = EmitShape::Sphere;
    float radius = 0;      // of the emitting sphere or ring
    float coneAngle = 25;  // degrees from the owner's up axis
    Blend blend = Blend::Additive;
    bool stretch = false;    // streaks along the velocity instead of round billboards
    bool worldSpace = true;  // particles stay where they were born when the owner moves
};

struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0;
    float lifetime = 1;  // a negative lifetime never ends (placed particles)
    float size = 1;
    float rotation = 0;  // radians
    float spin = 0;
    Color color = colors::White;
};

class ParticleSystem {
public:
    explicit ParticleSystem(EmitterSettings settings, uint32_t seed = 1);

    void Play();
    // Stops emitting; living particles fade out as usual unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    // Clears, goes back to the start of the cycle and plays: how pooled effects are reused.
    void Restart();
    bool IsEmitting() const { return emitting_; }
    // Emitting, or with particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }

    void SetStartColor(Color color) { settings_.startColor = color; }
    Color StartColor() const { return settings_.startColor; }
    const EmitterSettings& Settings() const { return settings_; }

    void Emit(int count);
    // Replaces every particle; placed particles live until replaced or cleared.
    void SetParticles(std::span<const Particle> particles);
    std::span<const Particle> Particles() const { return particles_; }

    // `owner` places the emitter (and, for local-space systems, the particles); its scale
    // scales sizes and speeds.
    void Update(float seconds, const glm::mat4& owner);
    void AppendTo(EffectList& list) const;

private:
    void Spawn(const glm::mat4& owner);
    float Random(Range range);

    EmitterSettings settings_;
    std::minstd_rand random_;
    std::vector<Particle> particles_;
    glm::mat4 owner_{1};
    bool emitting_ = false;
    bool burstDone_ = false;
    float cycleTime_ = 0;
    float pending_ = 0;  // fractional particles owed by the rate
};

}  // namespace ombrel::render
