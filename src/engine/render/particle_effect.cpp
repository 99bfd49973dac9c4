/*
 * Reads effect files into emitter settings and plays the particle systems built from them as one
 * effect. EffectLibrary::Make asks Load for the settings, which come from its cache or from a file
 * through ParseEffect, and builds a new system from each. ParticleEffect then passes every call on
 * to all its systems in file order. Bad names, missing files and faulty documents end in an
 * EffectError.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

#include "core/file_text.h"

namespace ombrel::render {

void ParticleEffect::Play() {
    for (auto& s : systems_)
        s.Play();
}

void ParticleEffect::Stop(bool clear) {
    for (auto& s : systems_)
        s.Stop(clear);
}

void ParticleEffect::Clear() {
    for (auto& s : systems_)
        s.Clear();
}

void ParticleEffect::Restart() {
    for (auto& s : systems_)
        s.Restart();
}

bool ParticleEffect::IsPlaying() const {
    // Stays true after Stop while old particles fade. A placed particle with a negative lifetime
    // keeps it true until it is cleared or replaced.
    return std::any_of(systems_.begin(), systems_.end(), [](const ParticleSystem& s) { return s.IsAlive(); });
}

// Only particles born afterwards take the colour, since each copies it at birth; the end colour
// stays as it was read.
void ParticleEffect::SetStartColor(Color color) {
    for (auto& s : systems_)
        s.SetStartColor(color);
}

void ParticleEffect::Update(float seconds, const glm::mat4& owner) {
    for (auto& s : systems_)
        s.Update(seconds, owner);
}

void ParticleEffect::AppendTo(EffectList& list) const {
    for (const auto& s : systems_)
        s.AppendTo(list);
}

namespace {

// Particle sprites are small and soft; one raster size serves them all.
constexpr float kSpritePixels = 64;

// Turns one emitter element into settings. It holds the sprite library by reference and is needed
// only while ParseEffect runs.
class EffectReader {
public:
    EffectReader(std::string source, SpriteLibrary& sprites)
        : source_(std::move(source)), sprites_(sprites) {}

    [[noreturn]] void Fail(const pugi::xml_node& element, const std::string& what) const {
        throw EffectError(source_ + ": <" + element.name() + ">: " + what);
    }

    // "0.5 1" gives 0.5 to 1, "2" gives 2 to 2, and a missing attribute gives the fallback. Text
    // that does not begin with a number throws.
    Range ReadRange(const pugi::xml_node& e, const char* name, Range fallback) const {
        const auto a = e.attribute(name);
        if (!a) return fallback;
        std::istringstream in(a.value());
        Range r;
        if (!(in >> r.min)) Fail(e, std::string(name) + " is not a number or range");
        // Without this, a single "3" would become a range from 3 down to 0.
        if (!(in >> r.max)) r.max = r.min;
        return r;
    }

    float ReadNumber(const pugi::xml_node& e, const char* name, float fallback) const {
        return ReadRange(e, name, {fallback, fallback}).min;
    }

    Color ReadColor(const pugi::xml_node& e, const char* name, Color fallback) const {
        const auto a = e.attribute(name);
        if (!a) return fallback;
        const auto c = Color::FromHex(a.value());
        if (!c) Fail(e, std::string(name) + " \"" + a.value() + "\" is not a colour");
        return *c;
    }

    glm::vec3 ReadVector(const pugi::xml_node& e, const char* name) const {
        const auto a = e.attribute(name);
        if (!a) return glm::vec3(0);
        std::istringstream in(a.value());
        glm::vec3 v;
        if (!(in >> v.x >> v.y >> v.z)) Fail(e, std::string(name) + " needs three numbers");
        return v;
    }

    EmitterSettings Read(const pugi::xml_node& e) const {
        EmitterSettings s;
        const std::string sprite = e.attribute("sprite").as_string("fx/glow");
        // A sprite failure is rethrown as an EffectError, so callers handle one type and the
        // message names the document and element.
        try {
            s.sprite = sprites_.GetSized(sprite, glm::vec2(kSpritePixels)).region;
        } catch (const ImageError& error) {
            Fail(e, error.what());
        }
        s.duration = ReadNumber(e, "duration", s.duration);
        s.looping = e.attribute("loop").as_bool(false);
        s.rate = ReadNumber(e, "rate", 0);
        s.burst = e.attribute("burst").as_int(0);
        // A negative rate would drive the count of owed particles in ParticleSystem::Update below
        // zero.
        if (s.rate < 0 || s.burst < 0) Fail(e, "rate and burst cannot be negative");
        s.lifetime = ReadRange(e, "lifetime", s.lifetime);
        s.speed = ReadRange(e, "speed", s.speed);
        s.size = ReadRange(e, "size", s.size);
        s.rotation = ReadRange(e, "rotation", s.rotation);
        s.spin = ReadRange(e, "spin", s.spin);
        s.endSize = ReadNumber(e, "endSize", 1);
        s.startColor = ReadColor(e, "start", s.startColor);
        // Must follow the start colour: an emitter that sets only an orange start fades to
        // transparent orange, not to transparent white.
        s.endColor = ReadColor(e, "end", s.startColor.WithAlpha(0));
        s.gravity = ReadVector(e, "gravity");
        s.drag = ReadNumber(e, "drag", 0);
        // Unknown shapes throw, so a misspelt one does not quietly become a sphere.
        const std::string_view shape = e.attribute("shape").as_string("sphere");
        if (shape == "cone")
            s.shape = EmitShape::Cone;
        else if (shape == "ring")
            s.shape = EmitShape::Ring;
        else if (shape != "sphere")
            Fail(e, "shape must be sphere, cone or ring");
        s.radius = ReadNumber(e, "radius", 0);
        s.coneAngle = ReadNumber(e, "angle", s.coneAngle);
        const std::string_view blend = e.attribute("blend").as_string("additive");
        if (blend == "alpha")
            s.blend = Blend::Alpha;
        else if (blend != "additive")
            Fail(e, "blend must be additive or alpha");
        s.stretch = e.attribute("stretch").as_bool(false);
        // World space is the result for everything but the exact text "local", a missing attribute
        // included.
        s.worldSpace = std::string_view(e.attribute("space").as_string("world")) != "local";
        return s;
    }

private:
    std::string source_;
    SpriteLibrary& sprites_;
};

// Names are joined to the root folder, and a leading slash would replace that root while ".."
// could climb out of it. "fire/small" passes; "../small" and even "a..b" do not.
bool ValidName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

}  // namespace

std::vector<EmitterSettings> ParseEffect(std::string_view document, const std::string& source,
                                         SpriteLibrary& sprites) {
    pugi::xml_document xml;
    const auto result = xml.load_buffer(document.data(), document.size());
    if (!result) throw EffectError(source + ": not readable XML (" + result.description() + ")");
    const auto root = xml.child("effect");
    if (!root) throw EffectError(source + ": the document has no <effect> element");
    EffectReader reader(source, sprites);
    std::vector<EmitterSettings> emitters;
    for (const auto& e : root.children("emitter"))
        emitters.push_back(reader.Read(e));
    if (emitters.empty()) throw EffectError(source + ": an effect needs at least one <emitter>");
    return emitters;
}

// Loaded effects are found without touching the disk. The error code makes a failed file check
// return false instead of throwing, and a true result does not mean the file parses.
bool EffectLibrary::Exists(std::string_view name) const {
    std::error_code error;
    return loaded_.contains(name) ||
           (ValidName(name) && std::filesystem::is_regular_file(root_ / (std::string(name) + ".xml"), error));
}

// Parses each effect once. A failure throws before anything is stored, so the next call tries the
// file again. The returned reference stays valid as more effects load, because a map does not move
// its entries.
const std::vector<EmitterSettings>& EffectLibrary::Load(std::string_view name) {
    if (auto found = loaded_.find(name); found != loaded_.end()) return found->second;
    if (!ValidName(name)) throw EffectError("\"" + std::string(name) + "\" is not an effect name.");
    const auto file = root_ / (std::string(name) + ".xml");
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) throw EffectError("There is no effect " + std::string(name) + " (" + file.string() + ").");
    return loaded_.emplace(std::string(name), ParseEffect(*text, file.string(), sprites_)).first->second;
}

// Each system gets its own copy of the settings, so tinting one instance leaves the cache alone.
// Seeds run on across calls: two instances of a three-part effect get 1 to 3 and 4 to 6, and so
// differ.
ParticleEffect EffectLibrary::Make(std::string_view name) {
    std::vector<ParticleSystem> systems;
    for (const auto& settings : Load(name))
        systems.emplace_back(settings, seed_++);
    return ParticleEffect(std::move(systems));
}

}  // namespace ombrel::render
