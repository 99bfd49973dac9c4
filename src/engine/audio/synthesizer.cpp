/*
 * Renders each voice into one growing stereo buffer of floats, then levels the whole and converts
 * it to 16 bits. RenderVoice runs an oscillator through a filter, an envelope and a pan, and adds
 * the result to what is already there. A loop is folded onto itself before the peak is measured,
 * because the overlap can be louder than either part. No state outlives a call.
 */
#include "engine/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ombrel::audio {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
// Edges fade over two milliseconds, too short to hear as a fade and long enough to stop a click.
constexpr float kEdgeSeconds = 0.002f;

// Gives the level at t seconds: up to 1 over the attack, down to sustain over the decay, then held
// until length. The small minimums keep a zero attack, decay or release from dividing by zero.
float Envelope(const audio::Envelope& e, float t, float length) {
    float level;
    if (t < e.attack) {
        level = t / std::max(e.attack, 1e-6f);
    } else if (t < e.attack + e.decay) {
        level = 1 - (1 - e.sustain) * (t - e.attack) / std::max(e.decay, 1e-6f);
    } else {
        level = e.sustain;
    }
    if (t > length) {
        // The release starts from wherever the voice was when its length ran out.
        const float atEnd = Envelope(e, length, length + 1);
        // The inner call passes a longer length, so it skips this branch and recurses only once.
        // With the default envelope and a length of 0.055, the level there is 0.8, and halfway
        // through the release, at 0.095, it is 0.4.
        level = atEnd * std::max(0.0f, 1 - (t - length) / std::max(e.release, 1e-6f));
    }
    return level;
}

// Expects a phase from 0 up to 1 and returns a value from -1 to 1. Noise ignores the phase and
// advances the caller's state instead, so each voice keeps its own sequence.
float Oscillator(Wave wave, float phase, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase * kTwoPi);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Triangle:
            return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Noise:
            // These shifts turn zero into zero, so the state must start at some other value.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.0f - 1;
    }
    return 0;
}

// A state-variable filter: stable for any cutoff below a sixth of the sample rate.
class Filter {
public:
    float Process(FilterKind kind, float input, float cutoff, float resonance, float sampleRate) {
        if (kind == FilterKind::None) return input;
        // Capping the cutoff at a sixth of the rate keeps f at or below 2 * sin(30 degrees) = 1;
        // at 44100 Hz the cap is 7350 Hz.
        const float f =
            2 * std::sin(std::numbers::pi_v<float> * std::min(cutoff, sampleRate / 6) / sampleRate);
        const float damping = 2 * (1 - 0.95f * resonance);
        // The order matters: high uses the new low_ and the old band_, and both carry over to the
        // next sample, which is why each voice needs its own Filter.
        low_ += f * band_;
        const float high = input - low_ - damping * band_;
        band_ += f * high;
        switch (kind) {
            case FilterKind::LowPass:
                return low_;
            case FilterKind::HighPass:
                return high;
            case FilterKind::BandPass:
                return band_;
            case FilterKind::None:
                break;
        }
        return input;
    }

private:
    float low_ = 0;
    float band_ = 0;
};

void RenderVoice(const Voice& v, uint32_t seed, float sampleRate, std::vector<float>& mix) {
    const auto first = static_cast<size_t>(v.start * sampleRate);
    const float duration = v.length + v.envelope.release;
    const auto frames = static_cast<size_t>(duration * sampleRate);
    if (mix.size() < (first + frames) * 2) mix.resize((first + frames) * 2, 0);
    // Equal-power panning: the squares of the two gains add up to 1. Centre gives about 0.707 on
    // each side, and -1 gives 1 on the left and 0 on the right.
    const float left = std::cos((v.pan + 1) * std::numbers::pi_v<float> / 4);
    const float right = std::sin((v.pan + 1) * std::numbers::pi_v<float> / 4);
    float phase = 0;
    // The seed comes from the voice's place in the recipe, so two noise voices differ yet repeat
    // exactly on the next run.
    uint32_t noise = seed * 2654435761u + 1;
    Filter filter;
    for (size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        // Stops at 1, so the release rings at the final pitch; a zero length goes straight there.
        // A glide from 440 to 880 passes about 622 at its midpoint, not 660.
        const float along = v.length > 0 ? std::min(t / v.length, 1.0f) : 1.0f;
        // Pitch and cutoff glide exponentially, as the ear hears a steady sweep.
        const float frequency = v.frequency * std::pow(v.endFrequency / v.frequency, along);
        const float cutoff = v.cutoff * std::pow(v.endCutoff / v.cutoff, along);
        float sample = Oscillator(v.wave, phase, noise);
        phase += frequency / sampleRate;
        // Keeps only the fraction, as Oscillator needs, and stops a long voice from losing
        // precision in a growing phase.
        phase -= std::floor(phase);
        sample = filter.Process(v.filter, sample, cutoff, v.resonance, sampleRate);
        const float edge = std::min({1.0f, t / kEdgeSeconds, (duration - t) / kEdgeSeconds});
        sample *= Envelope(v.envelope, t, v.length) * v.gain * std::max(edge, 0.0f);
        mix[(first + i) * 2] += sample * left;
        mix[(first + i) * 2 + 1] += sample * right;
    }
}

}  // namespace

Pcm Synthesize(const SoundRecipe& recipe, int sampleRate) {
    const auto rate = static_cast<float>(sampleRate);
    std::vector<float> mix;
    for (size_t i = 0; i < recipe.voices.size(); ++i)
        RenderVoice(recipe.voices[i], static_cast<uint32_t>(i + 1), rate, mix);
    if (recipe.loop) {
        // What rings on past the loop's end plays again over its start.
        const size_t loopSamples = static_cast<size_t>(recipe.length * rate) * 2;
        // The count was doubled after truncating to whole frames, so it is even and the modulo
        // below keeps left on left and right on right. If the voices end early, the rest of the
        // loop stays silent.
        if (loopSamples > 0) {
            std::vector<float> loop(loopSamples, 0);
            for (size_t i = 0; i < mix.size(); ++i)
                loop[i % loopSamples] += mix[i];
            mix = std::move(loop);
        }
    }
    float peak = 0;
    for (float s : mix)
        peak = std::max(peak, std::abs(s));
    // Silence has no peak to divide by and stays silent. With a peak of 2 and a volume of 0.8 the
    // scale is 0.4, and the loudest sample becomes 26214.
    const float scale = peak > 0 ? recipe.volume / peak : 0;
    Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.samples.reserve(mix.size());
    for (float s : mix)
        pcm.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(s * scale, -1.0f, 1.0f) * 32767)));
    return pcm;
}

}  // namespace ombrel::audio
