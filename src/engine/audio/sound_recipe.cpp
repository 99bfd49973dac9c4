/*
 * Reads a sound recipe from XML and checks it before anything is synthesised. LoadSoundRecipe
 * reads the file, ParseSoundRecipe finds the <sound> element, and RecipeReader walks its children
 * into one flat list of voices. Sequences are expanded here, so the synthesiser sees only voices.
 * The first problem met throws a SoundError, and no partial recipe is returned.
 */
#include "engine/audio/sound_recipe.h"

#include <cctype>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

#include "core/file_text.h"

namespace ombrel::audio {

namespace {

// Carries the source name through the reading so that Fail can put it, with the element, in front
// of every complaint. The read methods return only values that passed their checks.
class RecipeReader {
public:
    explicit RecipeReader(std::string source) : source_(std::move(source)) {}

    [[noreturn]] void Fail(const pugi::xml_node& e, const std::string& what) const {
        throw SoundError(source_ + ": <" + e.name() + ">: " + what);
    }

    // One number, or two for a value that glides from the first to the second.
    std::pair<float, float> Pair(const pugi::xml_node& e, const char* name, float fallback) const {
        const auto a = e.attribute(name);
        // An absent attribute takes the fallback for both ends, so nothing glides; one that is
        // present but has no leading number is an error.
        if (!a) return {fallback, fallback};
        std::istringstream in(a.value());
        float first = 0, second = 0;
        if (!(in >> first)) Fail(e, std::string(name) + " is not a number");
        // A failed read leaves 0 in second, so it is set again: "800 200" gives 800 and 200, while
        // "440" gives 440 twice.
        if (!(in >> second)) second = first;
        return {first, second};
    }

    // Takes the first number of the attribute and checks it against both limits, which are
    // themselves allowed. The fallback goes through the same check, so a default outside the
    // limits would reject every recipe that leaves the attribute out.
    float Number(const pugi::xml_node& e, const char* name, float fallback, float low, float high) const {
        const float value = Pair(e, name, fallback).first;
        if (value < low || value > high) {
            Fail(e, std::string(name) + " must lie between " + Text(low) + " and " + Text(high));
        }
        return value;
    }

    Voice ReadVoice(const pugi::xml_node& e) const {
        // Starts from the defaults in Voice; the envelope and resonance fields are passed back as
        // their own fallbacks, so those defaults live in one place.
        Voice v;
        static const std::pair<std::string_view, Wave> waves[] = {{"sine", Wave::Sine},
                                                                  {"square", Wave::Square},
                                                                  {"saw", Wave::Saw},
                                                                  {"triangle", Wave::Triangle},
                                                                  {"noise", Wave::Noise}};
        const std::string_view wave = e.attribute("wave").as_string("sine");
        bool known = false;
        for (const auto& [name, kind] : waves) {
            if (name == wave) {
                v.wave = kind;
                known = true;
            }
        }
        if (!known) Fail(e, "wave must be sine, square, saw, triangle or noise");
        v.start = Number(e, "start", 0, 0, 600);
        v.length = Number(e, "length", 0.2f, 0, 600);
        const auto [f0, f1] = Pair(e, "freq", 440);
        // Zero must be refused because the synthesiser divides the end frequency by the start
        // frequency to make the glide.
        if (f0 <= 0 || f1 <= 0 || f0 > 20000 || f1 > 20000) Fail(e, "freq must lie between 0 and 20000");
        v.frequency = f0;
        v.endFrequency = f1;
        v.gain = Number(e, "gain", 1, 0, 4);
        v.pan = Number(e, "pan", 0, -1, 1);
        v.envelope.attack = Number(e, "attack", v.envelope.attack, 0, 60);
        v.envelope.decay = Number(e, "decay", v.envelope.decay, 0, 60);
        v.envelope.sustain = Number(e, "sustain", v.envelope.sustain, 0, 1);
        v.envelope.release = Number(e, "release", v.envelope.release, 0, 60);
        const std::string_view filter = e.attribute("filter").as_string("none");
        if (filter == "lowpass")
            v.filter = FilterKind::LowPass;
        else if (filter == "highpass")
            v.filter = FilterKind::HighPass;
        else if (filter == "bandpass")
            v.filter = FilterKind::BandPass;
        else if (filter != "none")
            Fail(e, "filter must be lowpass, highpass, bandpass or none");
        const auto [c0, c1] = Pair(e, "cutoff", 2000);
        // The cutoff glides by the same kind of ratio, so zero is refused here too.
        if (c0 <= 0 || c1 <= 0) Fail(e, "cutoff must be above 0");
        v.cutoff = c0;
        v.endCutoff = c1;
        v.resonance = Number(e, "resonance", v.resonance, 0, 1);
        return v;
    }

    // A sequence plays its notes one step apart; "-" is a rest.
    void ReadSequence(const pugi::xml_node& e, std::vector<Voice>& voices) const {
        // The sequence element is read as a voice first, so its wave, gain, envelope and filter
        // apply to each note; only start and frequency are replaced.
        const Voice pattern = ReadVoice(e);
        const float step = Number(e, "step", 0.25f, 0.001f, 60);
        std::istringstream notes(e.attribute("notes").value());
        int index = 0;
        // The index advances for rests as well, since continue still runs the loop's increment.
        // With start 1 and step 0.25, "A4 - C5" places its notes at 1.0 and 1.5 seconds.
        for (std::string note; notes >> note; ++index) {
            if (note == "-") continue;
            const auto frequency = NoteFrequency(note);
            if (!frequency) Fail(e, "\"" + note + "\" is not a note (write A4, C#5, Eb3 or -)");
            Voice v = pattern;
            v.start = pattern.start + step * static_cast<float>(index);
            // Both ends get the same pitch, so a note holds steady whatever glide the element's
            // freq describes.
            v.frequency = v.endFrequency = *frequency;
            voices.push_back(v);
        }
        // Counts rests too: a sequence of rests alone gets past this check but adds no voices, and
        // Read refuses the recipe if nothing else does.
        if (index == 0) Fail(e, "a sequence needs notes");
    }

    SoundRecipe Read(const pugi::xml_node& root) const {
        SoundRecipe recipe;
        recipe.name = root.attribute("name").value();
        recipe.volume = Number(root, "volume", recipe.volume, 0, 1);
        recipe.loop = root.attribute("loop").as_bool(false);
        recipe.length = Number(root, "length", 0, 0, 600);
        // The synthesiser folds the sound at this length, so a loop cannot do without it.
        if (recipe.loop && recipe.length <= 0) Fail(root, "a loop needs its length");
        for (const auto& child : root.children()) {
            const std::string_view tag = child.name();
            // Text between elements is skipped, while an element with an unknown tag is an error,
            // so a misspelt tag does not silently drop a voice.
            if (child.type() != pugi::node_element) continue;
            if (tag == "voice")
                recipe.voices.push_back(ReadVoice(child));
            else if (tag == "sequence")
                ReadSequence(child, recipe.voices);
            else
                Fail(child, "is not a voice or a sequence");
        }
        if (recipe.voices.empty()) Fail(root, "a sound needs at least one voice");
        return recipe;
    }

private:
    // Streaming keeps the limits short in messages: 600 prints as "600", where std::to_string
    // would give "600.000000".
    static std::string Text(float value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    std::string source_;
};

}  // namespace

// Accepts a letter in either case, an optional # or lower-case b, and exactly one octave digit;
// anything else gives nullopt rather than an exception, so the caller can word the error.
std::optional<float> NoteFrequency(std::string_view note) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) return std::nullopt;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitones[letter - 'A'];
    size_t at = 1;
    if (note[at] == '#') {
        ++semitone;
        ++at;
    } else if (note[at] == 'b') {
        --semitone;
        ++at;
    }
    // The length is tested first, so for "A#" the test stops before reading past the end of the
    // text.
    if (at + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[at]))) return std::nullopt;
    const int octave = note[at] - '0';
    // Octaves turn over at C. A4 gives 5 * 12 + 9 = 69, the 440 Hz reference, and C#5 gives 73,
    // four semitones higher, about 554 Hz. A flat may drop below its octave: Cb4 gives 59, the
    // same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

SoundRecipe ParseSoundRecipe(std::string_view document, const std::string& source) {
    pugi::xml_document xml;
    const auto result = xml.load_buffer(document.data(), document.size());
    if (!result) throw SoundError(source + ": not readable XML (" + result.description() + ")");
    const auto root = xml.child("sound");
    if (!root) throw SoundError(source + ": the document has no <sound> element");
    return RecipeReader(source).Read(root);
}

SoundRecipe LoadSoundRecipe(const std::filesystem::path& file) {
    // An unreadable file is reported here, apart from the XML errors, which come from the parser
    // with the same path as their source.
    const std::optional<std::string> text = ReadWholeFile(file);
    if (!text) throw SoundError("The sound file " + file.string() + " cannot be read.");
    return ParseSoundRecipe(*text, file.string());
}

}  // namespace ombrel::audio
