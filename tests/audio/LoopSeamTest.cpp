// The game's looping effects played through the real audio manager and mixer as a device
// would pull them: blocks of odd sizes, the manager's Update between blocks as the frame loop
// calls it. A loop must run from its end into its start without a silent gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "framework/sdl/AudioManager.h"

namespace {

using Manager = KRN::KRN_IMPLEMENTATION::AudioManager;

const std::string kEffects = std::string(TARNHOLM_SOURCE_DIR) + "/resources/audio/Sound Effects/";

// Quieter than any sustained sound, louder than rounding noise.
constexpr float kSilence = 1e-4f;
// A sustained sound crosses zero now and then; a run this long (about 0.7 ms) is a gap.
constexpr size_t kLongestQuietRun = 32;

// The longest run of frames in which both channels stay below kSilence, from `from` on.
size_t LongestQuietRun(const std::vector<float>& stereo, size_t from, size_t& where) {
    size_t longest = 0;
    size_t run = 0;
    for (size_t frame = from; frame < stereo.size() / 2; ++frame) {
        if (std::fabs(stereo[2 * frame]) < kSilence && std::fabs(stereo[2 * frame + 1]) < kSilence) {
            if (++run > longest) {
                longest = run;
                where = frame + 1 - run;
            }
        } else {
            run = 0;
        }
    }
    return longest;
}

struct LoopCase {
    const char* file;
    int sampleRate;
    size_t blockFrames;
};

void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << c.file << " at " << c.sampleRate << " Hz in blocks of " << c.blockFrames;
}

class LoopSeams : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopSeams, ALoopRunsIntoItsStartWithoutASilentGap) {
    const LoopCase& c = GetParam();
    Manager audio(Manager::Output::Manual, c.sampleRate);
    ASSERT_TRUE(audio.Initialize());
    ASSERT_EQ(audio.GetSampleRate(), c.sampleRate);
    const KRN::AudioHandle sound = audio.LoadAudio((kEffects + c.file).c_str());
    ASSERT_TRUE(sound.IsValid()) << c.file;
    ASSERT_TRUE(audio.PlayAudio(sound, true).IsValid());

    // Long enough for three seams of the longest of these sounds (about 4 s).
    const size_t total = static_cast<size_t>(c.sampleRate) * 13;
    std::vector<float> out;
    out.reserve(total * 2 + c.blockFrames * 2);
    std::vector<float> block(c.blockFrames * 2);
    while (out.size() < total * 2) {
        ASSERT_TRUE(audio.Render(block.data(), c.blockFrames));
        out.insert(out.end(), block.begin(), block.end());
        ASSERT_TRUE(audio.Update());
        ASSERT_TRUE(audio.IsAudioPlaying(sound));
    }
    size_t where = 0;
    // The first few milliseconds are the sound's own start.
    const size_t longest = LongestQuietRun(out, static_cast<size_t>(c.sampleRate) / 100, where);
    EXPECT_LT(longest, kLongestQuietRun) << c.file << " falls silent for " << longest << " frames at "
                                         << static_cast<double>(where) / c.sampleRate << " s";
    EXPECT_TRUE(audio.Terminate());
}

std::vector<LoopCase> AllLoopCases() {
    std::vector<LoopCase> cases;
    for (const char* file : {"flameThrower.wav", "Stampede.wav", "Ambul_sfx.wav", "Storm_Lvl2.wav"}) {
        for (int rate : {44100, 48000}) {
            for (size_t block : {317u, 1021u, 2999u}) {
                cases.push_back({file, rate, block});
            }
        }
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<LoopCase>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    std::replace_if(
        name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name + "_" + std::to_string(info.param.sampleRate) + "Hz_" +
           std::to_string(info.param.blockFrames);
}

INSTANTIATE_TEST_SUITE_P(LoopedEffects, LoopSeams, ::testing::ValuesIn(AllLoopCases()), CaseName);

}  // namespace
