/*
 * Checks sound from recipe text to playback: note names and recipe errors, the samples the
 * synthesizer makes, the library that keeps finished sounds, and the mixer that plays them. Most
 * recipes come from the game's asset folder, so a change to those files can break these tests.
 * Samples are 16-bit with two to a frame, and the tests read them directly. The mixer test changes
 * an environment variable for a while and puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/sound_library.h"

namespace ombrel::audio {
namespace {

const std::filesystem::path kSounds = std::filesystem::path(OMBREL_ASSET_DIR) / "sounds";

int Peak(const Pcm& pcm) {
    int peak = 0;
    // Widened to int before taking the size, since the magnitude of -32768 does not fit in 16
    // bits.
    for (int16_t s : pcm.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SoundRecipeTest, NotesAndErrors) {
    EXPECT_NEAR(*NoteFrequency("A4"), 440, 1e-3f);
    // C5 lies three semitones above A4: 440 times 2 to the power 3/12 is about 523.25.
    EXPECT_NEAR(*NoteFrequency("C5"), 523.25f, 0.01f);
    // C sharp and D flat are two names of one pitch.
    EXPECT_NEAR(*NoteFrequency("C#5"), *NoteFrequency("Db5"), 1e-3f);
    EXPECT_NEAR(*NoteFrequency("A3"), 220, 1e-3f);
    // In turn: a letter that is no note, a missing octave, an octave of two digits, no letter at
    // all, and stray characters.
    for (const char* bad : {"H4", "A", "A44", "-", "c#x"})
        EXPECT_FALSE(NoteFrequency(bad)) << bad;

    struct Case {
        const char* document;
        const char* mentions;
    };
    const Case cases[] = {
        {"<sound/>", "at least one voice"},
        {R"(<sound><voice wave="piano"/></sound>)", "wave must be"},
        {R"(<sound><voice freq="0"/></sound>)", "freq must"},
        {R"(<sound><voice sustain="2"/></sound>)", "sustain must lie between 0 and 1"},
        {R"(<sound><sequence notes="A4 X9"/></sound>)", "\"X9\" is not a note"},
        {R"(<sound loop="true"><voice/></sound>)", "a loop needs its length"},
        {R"(<sound><drum/></sound>)", "is not a voice"},
        {"<noise/>", "no <sound>"},
    };
    for (const auto& c : cases) {
        try {
            ParseSoundRecipe(c.document, "sounds/broken.xml");
            // Reached only when a broken recipe was accepted.
            ADD_FAILURE() << c.document;
        } catch (const SoundError& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
            // The message must also name the file, which the parser knows only from its second
            // argument.
            EXPECT_NE(std::string(error.what()).find("sounds/broken.xml"), std::string::npos) << error.what();
        }
    }
}

TEST(SynthesizerTest, SoundsAreLevelledUnclippedAndStartAndEndInSilence) {
    for (const char* name : {"ui/BUTTON_PRESSED", "impact/BOMB_SMALL", "music/ST_RESULT_WIN"}) {
        const SoundRecipe recipe = LoadSoundRecipe(kSounds / (std::string(name) + ".xml"));
        const Pcm pcm = Synthesize(recipe);
        // The loudest sample is set by the recipe's volume alone: a volume of 0.5 would peak near
        // 16384, whatever voices are mixed.
        EXPECT_NEAR(Peak(pcm), recipe.volume * 32767, 2) << name;
        EXPECT_LE(std::abs(pcm.samples.front()), 200) << name;
        // With two samples to a frame, size minus 2 is the first channel of the last frame.
        // Starting and ending near zero avoids a click.
        EXPECT_LE(std::abs(pcm.samples[pcm.samples.size() - 2]), 200) << name;
        EXPECT_GT(pcm.Seconds(), 0.05f) << name;
        EXPECT_EQ(Synthesize(recipe).samples, pcm.samples) << name << " must come out the same every time";
    }
}

TEST(SynthesizerTest, PitchGlidesAndVoicesWaitForTheirStart) {
    const SoundRecipe recipe = ParseSoundRecipe(
        R"(<sound volume="0.5"><voice wave="sine" start="0.5" freq="200 800" length="1" attack="0" decay="0" sustain="1" release="0.01"/></sound>)",
        "glide");
    // A low rate keeps the sums simple: 8000 frames a second, with the voice silent until 0.5 s
    // and gliding until 1.5 s.
    const Pcm pcm = Synthesize(recipe, 8000);
    auto crossings = [&](float from, float to) {
        int count = 0;
        for (size_t f = static_cast<size_t>(from * 8000) + 1; f < static_cast<size_t>(to * 8000); ++f) {
            // Counts changes of sign in the first channel. A silent stretch stays at "not
            // negative" and counts none, while a sine changes sign twice in each cycle.
            count += (pcm.samples[(f - 1) * 2] < 0) != (pcm.samples[f * 2] < 0);
        }
        return count;
    };
    EXPECT_EQ(crossings(0, 0.49f), 0);
    // Early in the glide the tone is near 200 Hz, late near 800 Hz: four times the crossings.
    const int early = crossings(0.5f, 0.6f), late = crossings(1.4f, 1.5f);
    // The glide climbs 600 Hz in a second, so its first tenth averages 230 Hz, which makes about
    // 46 crossings.
    EXPECT_NEAR(early, 2 * 0.1 * 230, 8);
    // The last tenth averages about 770 Hz, or 154 crossings, clear of three times 46.
    EXPECT_GT(late, early * 3);
}

TEST(SynthesizerTest, LoopsWrapTheirTailToTheStart) {
    const SoundRecipe recipe = LoadSoundRecipe(kSounds / "music" / "BG_MENU.xml");
    const Pcm pcm = Synthesize(recipe);
    // The length is exactly the recipe's, with no frames added for the release; what rings on is
    // mixed into the start instead.
    EXPECT_EQ(pcm.Frames(), static_cast<size_t>(recipe.length * 44100));
    // The pad's release rings past the end, so the loop's first samples are not silent.
    int early = 0;
    for (size_t i = 0; i < 200; ++i)
        early = std::max(early, std::abs(static_cast<int>(pcm.samples[i])));
    EXPECT_GT(early, 50);
}

TEST(SoundLibraryTest, ATrackPreparedAheadIsTheOneGetWouldMakeAndIsMadeOnce) {
    SoundLibrary library(kSounds);
    // Asking twice for one track, for a missing sound and for a path that leaves the folder must
    // all pass without throwing here. Get reports the last two further down.
    library.Prepare("music/BG_MENU");
    library.Prepare("music/BG_MENU");
    library.Prepare("ui/none");  // left for Get to report
    library.Prepare("../sounds/ui/BUTTON_PRESSED");
    const Sound& music = library.Get("music/BG_MENU");
    // Preparing ahead must not change the result: the samples equal those synthesized on the spot.
    EXPECT_EQ(music.Samples().samples,
              Synthesize(LoadSoundRecipe(kSounds / "music" / "BG_MENU.xml")).samples);
    // The same address, not merely equal samples: the sound is made once and references to it stay
    // good.
    EXPECT_EQ(&library.Get("music/BG_MENU"), &music);
    library.Prepare("music/BG_MENU");  // already made: nothing begins
    EXPECT_EQ(&library.Get("music/BG_MENU"), &music);
    EXPECT_THROW(library.Get("ui/none"), SoundError);
    EXPECT_THROW(library.Get("../sounds/ui/BUTTON_PRESSED"), SoundError);
}

TEST(MixerTest, PlaysOnTheDummyDeviceAndStaysSilentWithout) {
    SoundLibrary library(kSounds);
    {
        Mixer mixer;
        ASSERT_TRUE(mixer.Audible()) << "the test harness sets SDL_AUDIODRIVER=dummy";
        const Sound& click = library.Get("ui/BUTTON_PRESSED");
        mixer.PlayOneShot(click, 0.5f);
        // Declared after the mixer, so it is destroyed first; the music has been stopped by then.
        const Sound music(Synthesize(LoadSoundRecipe(kSounds / "music" / "BG_MENU.xml")));
        mixer.PlayMusic(music, 0.5f);
        EXPECT_TRUE(mixer.MusicPlaying());
        mixer.StopMusic();
        EXPECT_FALSE(mixer.MusicPlaying());
    }
    EXPECT_THROW(library.Get("ui/none"), SoundError);
    EXPECT_THROW(library.Get("../sounds/ui/BUTTON_PRESSED"), SoundError);

    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the text getenv points to. After that,
    // previous is only compared with null.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("SDL_AUDIODRIVER", "no_such_device", 1);
    {
        Mixer silent;
        EXPECT_FALSE(silent.Audible());
        const Sound click(Synthesize(LoadSoundRecipe(kSounds / "ui" / "BUTTON_PRESSED.xml")));
        silent.PlayOneShot(click);
        // Without a device, playing must be harmless and the music must not claim to be running.
        silent.PlayMusic(click);
        EXPECT_FALSE(silent.MusicPlaying());
    }
    // A variable that was unset is removed again rather than left empty, so later tests find the
    // environment as it was.
    if (previous != nullptr)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace ombrel::audio
