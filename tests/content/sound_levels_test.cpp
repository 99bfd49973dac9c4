// Renders every sound and music recipe the game ships and measures it: the loudest sample sits at the
// recipe's level with headroom to spare, one-shots start and end in silence, the families sit at
// comparable loudness, and a looping track runs over its seam without a click or a dip.

#include "engine/audio/sound_recipe.h"
#include "engine/audio/synthesizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ombrel::content {
namespace {

namespace fs = std::filesystem;
constexpr int kRate = 44100;

struct Measure {
    int peak = 0;
    double rmsDb = 0;  // over the sounding part, below full scale
    int edge = 0;      // the larger of the first and last sample
};

double Db(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9) / 32767.0);
}

Measure Take(const audio::Pcm& pcm) {
    Measure m;
    double sum = 0;
    std::size_t sounding = 0;
    for (const int16_t s : pcm.samples) {
        const int a = std::abs(static_cast<int>(s));
        m.peak = std::max(m.peak, a);
        if (a > 30) {
            sum += double(s) * s;
            ++sounding;
        }
    }
    m.rmsDb = Db(std::sqrt(sum / double(std::max<std::size_t>(sounding, 1))));
    const auto& s = pcm.samples;
    m.edge = std::max(
        {std::abs(int(s[0])), std::abs(int(s[1])), std::abs(int(s[s.size() - 2])), std::abs(int(s.back()))});
    return m;
}

// The level, in decibels, of one channel's frames [from, to).
double WindowDb(const audio::Pcm& pcm, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t f = from; f < to; ++f)
        sum += double(pcm.samples[f * 2]) * pcm.samples[f * 2];
    return Db(std::sqrt(sum / double(to - from)));
}

TEST(SoundLevels, EveryRecipeIsLevelledUnclippedAndLoopsCleanly) {
    const fs::path root = fs::path(OMBREL_ASSET_DIR) / "sounds";
    std::map<std::string, std::vector<double>> loudness;                    // by folder
    std::map<std::string, std::map<std::vector<int>, std::string>> shapes;  // by folder
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".xml") continue;
        const std::string folder = fs::relative(entry.path().parent_path(), root).generic_string();
        const std::string name = folder + "/" + entry.path().stem().string();
        SCOPED_TRACE(name);
        const audio::SoundRecipe recipe = audio::LoadSoundRecipe(entry.path());
        const audio::Pcm pcm = audio::Synthesize(recipe, kRate);
        ASSERT_GT(pcm.Frames(), 100u);
        const Measure m = Take(pcm);
        ++count;
        EXPECT_NEAR(m.peak, recipe.volume * 32767, 3) << "levelled to its recipe's volume";
        EXPECT_LE(recipe.volume, 0.9f) << "leave headroom: sounds overlap on one source";
        EXPECT_GE(recipe.volume, 0.3f);
        loudness[folder].push_back(m.rmsDb);
        // Two cards that land or fire alike cannot be told apart by ear: each sound of a family is its
        // own, whatever its level.
        std::vector<int> shape;
        for (std::size_t f = 0; f < pcm.Frames(); f += 7)
            shape.push_back(pcm.samples[f * 2] * 64 / std::max(m.peak, 1));
        const auto [twin, fresh] = shapes[folder].emplace(std::move(shape), name);
        EXPECT_TRUE(fresh) << "sounds the same as " << twin->second;
        if (!recipe.loop) {
            EXPECT_LE(m.edge, 200) << "a one-shot starts and ends in silence";
            continue;
        }
        // Over the seam: the step from the last frame to the first is no larger than the track's
        // own steps, and the level just before the seam matches the level just after it.
        int largestStep = 0;
        for (std::size_t f = 1; f < pcm.Frames(); ++f)
            largestStep = std::max(largestStep, std::abs(pcm.samples[f * 2] - pcm.samples[(f - 1) * 2]));
        const int seamStep = std::abs(pcm.samples[0] - pcm.samples[(pcm.Frames() - 1) * 2]);
        EXPECT_LE(seamStep, largestStep) << "a click at the seam";
        const std::size_t quarter = kRate / 4;
        const double before = WindowDb(pcm, pcm.Frames() - quarter, pcm.Frames());
        const double after = WindowDb(pcm, 0, quarter);
        EXPECT_NEAR(before, after, 6.0) << "the level dips or jumps at the seam";
        std::printf(
            "%-28s %5.1f s  peak %5.1f dBFS  rms %5.1f dBFS  seam step %5d (largest %5d)  %5.1f / %5.1f dB\n",
            name.c_str(), pcm.Seconds(), Db(m.peak), m.rmsDb, seamStep, largestStep, before, after);
    }
    EXPECT_GT(count, 150);
    // Within a family no sound drowns the others.
    for (const auto& [folder, levels] : loudness) {
        const auto [low, high] = std::ranges::minmax(levels);
        EXPECT_LE(high - low, 18.0) << folder << " spreads from " << low << " to " << high << " dBFS";
        std::printf("%-10s %3zu sounds, rms %5.1f to %5.1f dBFS\n", folder.c_str(), levels.size(), low, high);
    }
}

}  // namespace
}  // namespace ombrel::content
