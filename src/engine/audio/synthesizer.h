#pragma once
// Turns a sound recipe into 16-bit stereo samples, levelled so that its loudest sample sits at the
// recipe's volume: never clipped, never too quiet. Every voice starts and ends at silence, so
// nothing clicks, and the same recipe always gives the same samples.

#include <cstdint>
#include <vector>

#include "engine/audio/sound_recipe.h"

namespace ombrel::audio {

struct Pcm {
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // interleaved left, right

    size_t Frames() const { return samples.size() / 2; }
    float Seconds() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate); }
};

Pcm Synthesize(const SoundRecipe& recipe, int sampleRate = 44100);

}  // namespace ombrel::audio
