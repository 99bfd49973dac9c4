#pragma once
// An effect made of several particle systems that play as one: an explosion's flash, sparks and
// smoke. Effects are data, XML files under assets/effects/ (see docs/effects.md), read by the
// effect library.

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/render/sprite_library.h"

namespace ombrel::render {

class EffectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ParticleEffect {
public:
    explicit ParticleEffect(std::vector<ParticleSystem> systems) : systems_(std::move(systems)) {}

    void Play();
    void Stop(bool clear = false);
    void Clear();
    void Restart();
    bool IsPlaying() const;  // any part still emitting or with particles alive
    // Tints the start colour of every part.
    void SetStartColor(Color color);

    void Update(float seconds, const glm::mat4& owner);
    void AppendTo(EffectList& list) const;

    std::span<ParticleSystem> Systems() { return systems_; }

private:
    std::vector<ParticleSystem> systems_;
};

// Reads an effect document; sprites are found in `sprites`. Errors name `source`.
std::vector<EmitterSettings> ParseEffect(std::string_view document, const std::string& source,
                                         SpriteLibrary& sprites);

class EffectLibrary {
public:
    EffectLibrary(std::filesystem::path root, SpriteLibrary& sprites)
        : root_(std::move(root)), sprites_(sprites) {}

    // A new, stopped instance of the named effect. Throws EffectError naming the file.
    ParticleEffect Make(std::string_view name);
    bool Exists(std::string_view name) const;

private:
    const std::vector<EmitterSettings>& Load(std::string_view name);

    std::filesystem::path root_;
    SpriteLibrary& sprites_;
    std::map<std::string, std::vector<EmitterSettings>, std::less<>> loaded_;
    uint32_t seed_ = 1;
};

}  // namespace ombrel::render
