#pragma once
// A sound as a recipe: voices (an oscillator or noise, shaped by an envelope and a filter, swept
// in pitch) placed in time, and sequences of notes that become voices. Recipes are XML files under
// assets/sounds/ (see docs/sounds.md); the synthesiser turns them into samples.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::audio {

class SoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.6f;  // level held after the decay, 0..1
    float release = 0.08f;
};

struct Voice {
    Wave wave = Wave::Sine;
    float start = 0;      // seconds from the start of the sound
    float length = 0.2f;  // seconds before the release begins
    float frequency = 440;
    float endFrequency = 440;  // the pitch glides there over the voice's length
    float gain = 1;
    float pan = 0;  // -1 left to 1 right
    Envelope envelope;
    FilterKind filter = FilterKind::None;
    float cutoff = 2000;
    float endCutoff = 2000;
    float resonance = 0.5f;  // 0..1
};

struct SoundRecipe {
    std::string name;
    std::vector<Voice> voices;
    float volume = 0.8f;  // the loudest sample, as a share of full scale
    bool loop = false;    // music: the tail wraps round to the start so the loop has no seam
    float length = 0;     // of a loop, in seconds; 0 for as long as the voices ring
};

// The frequency of a note name such as "A4" (440 Hz), "C#5" or "Eb3".
std::optional<float> NoteFrequency(std::string_view note);

// Errors name `source` and the element at fault.
SoundRecipe ParseSoundRecipe(std::string_view document, const std::string& source);
SoundRecipe LoadSoundRecipe(const std::filesystem::path& file);

}  // namespace ombrel::audio
