// Every sound file the game loads exists and is a RIFF file the game's reader accepts: the
// chunk rules it walks by, the format it expects per kind, and sound that neither clips nor
// is silent, with the looped effects closing their loop without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/platform/FileSystem.h"

namespace {

const std::string kEffects = std::string(TARNHOLM_SOURCE_DIR) + "/resources/audio/Sound Effects/";
const std::string kMusic = std::string(TARNHOLM_SOURCE_DIR) + "/resources/audio/Background Music/";

struct Effect {
    const char* name;
    bool loops;            // played with looping true, or held while a button is down
    float minimumSeconds;  // must last at least as long as what it accompanies
};

void PrintTo(const Effect& effect, std::ostream* out) {
    *out << effect.name;
}

const Effect kAllEffects[] = {
    {"HumanGrunt1.wav", false, 0.1f},
    {"HumanGrunt2.wav", false, 0.1f},
    {"HumanGrunt3.wav", false, 0.1f},
    {"pistol.wav", false, 0.1f},
    {"shotgun.wav", false, 0.3f},
    {"sniper.wav", false, 0.5f},
    {"thud1.wav", false, 0.05f},
    {"flameThrower.wav", true, 1.0f},
    {"chainsaw.wav", false, 0.3f},
    {"chainsawlauncher.wav", false, 0.2f},
    {"spitting.wav", false, 0.1f},
    {"stickSwinging.wav", false, 0.1f},
    {"knifeSwing.wav", false, 0.1f},
    {"knifeStab.wav", false, 0.1f},
    {"sledgeSwinging2.wav", false, 0.2f},
    {"Slash.wav", false, 0.1f},
    {"Allure.wav", false, 0.3f},
    {"Mortar.wav", false, 0.5f},
    {"Stampede.wav", true, 1.0f},
    {"rifleReloadSFX.wav", false, 0.2f},
    {"healthPickupSFX.wav", false, 0.1f},
    {"coin.wav", false, 0.2f},
    {"trick_shot.wav", false, 0.2f},
    {"blood_splosion.wav", false, 0.2f},
    {"blood_transfusion.wav", false, 0.2f},
    {"chain_lightning.wav", false, 0.2f},
    {"crit_shot.wav", false, 0.1f},
    {"dead_shield.wav", false, 0.2f},
    {"shield_full.wav", false, 0.2f},
    {"heals.wav", false, 0.2f},
    {"knockback.wav", false, 0.1f},
    {"WinLoose/loss.wav", false, 1.5f},
    {"WinLoose/loss2.wav", false, 1.5f},
    {"WinLoose/win.wav", false, 1.5f},
    {"WinLoose/win2.wav", false, 1.5f},
    {"GeigerCounterv2.wav", false, 0.5f},
    {"BearTrap.wav", false, 0.1f},
    {"pitfallCollision.wav", false, 0.2f},
    {"Ambul_sfx.wav", true, 1.0f},
    {"Storm_Lvl2.wav", true, 1.0f},
    {"revving.wav", false, 0.5f},
    {"Laser_Lvl1.wav", false, 4.0f},  // the beam lasts 4 s
    {"Laser_Lvl3.wav", false, 4.0f},
    {"Nuke_sfx.wav", false, 1.0f},
    {"Gunfire.wav", false, 0.3f},
};

const char* const kAllTracks[] = {
    "Main Menu Music.xwm",
    "Vacquero (Walking Music).xwm",
    "Petticoat-Waltz (town music).xwm",
    "Town Music 1.xwm",
    "Six-Shooter.xwm",
    "In-the-Vortex (fight music).xwm",
    "Credits Music.xwm",
};

uint32_t U32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}
uint16_t U16(const std::string& bytes, size_t at) {
    uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

struct Chunk {
    std::string tag;
    size_t offset = 0;  // of the body
    size_t size = 0;
};

// Walks the chunks as the game's reader does: by stated size, no pad bytes.
std::vector<Chunk> WalkChunks(const std::string& bytes) {
    std::vector<Chunk> chunks;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const size_t size = U32(bytes, at + 4);
        if (size > bytes.size() - at - 8) {
            ADD_FAILURE() << "chunk " << bytes.substr(at, 4) << " runs past the end";
            break;
        }
        chunks.push_back({bytes.substr(at, 4), at + 8, size});
        at += 8 + size;
    }
    return chunks;
}

std::optional<Chunk> Find(const std::vector<Chunk>& chunks, const char* tag) {
    for (const Chunk& chunk : chunks) {
        if (chunk.tag == tag) {
            return chunk;
        }
    }
    return std::nullopt;
}

struct Riff {
    std::string bytes;
    std::vector<Chunk> chunks;
    Chunk format, data;
};

// Checks what every sound file must be and returns its chunks.
std::optional<Riff> ReadRiff(const std::string& path, const char* formType) {
    std::optional<std::string> bytes = KRN::Platform::ReadWholeFile(path);
    if (!bytes) {
        ADD_FAILURE() << "missing: " << path;
        return std::nullopt;
    }
    if (bytes->size() < 12 || bytes->compare(0, 4, "RIFF") != 0 || bytes->compare(8, 4, formType) != 0) {
        ADD_FAILURE() << path << " is not RIFF " << formType;
        return std::nullopt;
    }
    EXPECT_EQ(U32(*bytes, 4), bytes->size() - 8) << path;
    Riff riff{*bytes, WalkChunks(*bytes), {}, {}};
    for (size_t i = 0; i + 1 < riff.chunks.size(); ++i) {
        EXPECT_EQ(riff.chunks[i].size % 2, 0u)
            << path << ": odd chunk " << riff.chunks[i].tag << " before the last";
    }
    const std::optional<Chunk> format = Find(riff.chunks, "fmt ");
    const std::optional<Chunk> data = Find(riff.chunks, "data");
    if (!format || !data) {
        ADD_FAILURE() << path << " lacks fmt or data";
        return std::nullopt;
    }
    EXPECT_GE(format->size, 16u) << path;
    EXPECT_LE(format->size, 40u) << path;
    EXPECT_GT(data->size, 0u) << path;
    riff.format = *format;
    riff.data = *data;
    return riff;
}

std::vector<float> Samples(const Riff& riff) {
    std::vector<float> samples(riff.data.size / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(U16(riff.bytes, riff.data.offset + 2 * i)) / 32768.0f;
    }
    return samples;
}

class EffectFile : public ::testing::TestWithParam<Effect> {};
class LoopedEffect : public ::testing::TestWithParam<Effect> {};

std::string TestName(const ::testing::TestParamInfo<Effect>& info) {
    std::string name = info.param.name;
    name = name.substr(0, name.rfind('.'));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

std::vector<Effect> LoopedEffects() {
    std::vector<Effect> looped;
    std::copy_if(std::begin(kAllEffects), std::end(kAllEffects), std::back_inserter(looped),
                 [](const Effect& effect) { return effect.loops; });
    return looped;
}

TEST_P(EffectFile, IsLevelledPcmWave) {
    const Effect& effect = GetParam();
    const std::optional<Riff> riff = ReadRiff(kEffects + effect.name, "WAVE");
    ASSERT_TRUE(riff);
    const std::string& b = riff->bytes;
    const size_t f = riff->format.offset;
    EXPECT_EQ(U16(b, f), 1) << "PCM";
    const int channels = U16(b, f + 2);
    EXPECT_TRUE(channels == 1 || channels == 2);
    EXPECT_EQ(U32(b, f + 4), 44100u);
    EXPECT_EQ(U16(b, f + 14), 16);
    EXPECT_EQ(U16(b, f + 12), channels * 2);
    ASSERT_EQ(riff->data.size % (channels * 2), 0u);

    const std::vector<float> samples = Samples(*riff);
    const float seconds = static_cast<float>(samples.size()) / static_cast<float>(channels) / 44100.0f;
    EXPECT_GE(seconds, effect.minimumSeconds);
    float peak = 0.0f;
    for (const float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    EXPECT_LT(peak, 0.995f) << "clips";
    EXPECT_GT(peak, 0.25f) << "too quiet to hear over the music";
}

// A loop's seam is a click when the jump from its last sample to its first is far larger than
// the sound's own sample-to-sample movement.
TEST_P(LoopedEffect, LoopsWithoutAClick) {
    const Effect& effect = GetParam();
    const std::optional<Riff> riff = ReadRiff(kEffects + effect.name, "WAVE");
    ASSERT_TRUE(riff);
    const int channels = U16(riff->bytes, riff->format.offset + 2);
    const std::vector<float> samples = Samples(*riff);
    const size_t frames = samples.size() / channels;
    for (int c = 0; c < channels; ++c) {
        std::vector<float> steps;
        for (size_t i = 1; i < frames; ++i) {
            steps.push_back(std::fabs(samples[i * channels + c] - samples[(i - 1) * channels + c]));
        }
        std::sort(steps.begin(), steps.end());
        const float usualLargest = steps[steps.size() * 999 / 1000];
        const float seam = std::fabs(samples[c] - samples[(frames - 1) * channels + c]);
        EXPECT_LE(seam, usualLargest) << effect.name << " channel " << c;
    }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EffectFile, ::testing::ValuesIn(kAllEffects), TestName);
INSTANTIATE_TEST_SUITE_P(Loops, LoopedEffect, ::testing::ValuesIn(LoopedEffects()), TestName);

class MusicFile : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicFile, IsWmaXwmaOfAMinuteOrMore) {
    const std::optional<Riff> riff = ReadRiff(kMusic + GetParam(), "XWMA");
    ASSERT_TRUE(riff);
    const std::string& b = riff->bytes;
    const size_t f = riff->format.offset;
    EXPECT_EQ(U16(b, f), 0x0161) << "WMA v2";
    const int channels = U16(b, f + 2);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(U32(b, f + 4), 44100u);
    const uint32_t blockAlign = U16(b, f + 12);
    ASSERT_GT(blockAlign, 0u);
    ASSERT_GE(riff->format.size, 18u);
    EXPECT_EQ(18u + U16(b, f + 16), riff->format.size) << "cbSize covers the extradata";

    const std::optional<Chunk> table = Find(riff->chunks, "dpds");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size % 4, 0u);
    ASSERT_EQ(riff->data.size % blockAlign, 0u) << "whole packets";
    const size_t packets = riff->data.size / blockAlign;
    ASSERT_EQ(table->size / 4, packets) << "one table entry per packet";
    uint32_t previous = 0;
    for (size_t i = 0; i < packets; ++i) {
        const uint32_t cumulative = U32(b, table->offset + 4 * i);
        EXPECT_GE(cumulative, previous) << "packet " << i;
        previous = cumulative;
    }
    const double seconds = previous / (2.0 * channels * 44100.0);
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 180.0);
}

INSTANTIATE_TEST_SUITE_P(AllTracks, MusicFile, ::testing::ValuesIn(kAllTracks),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find_first_of(" .("));
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace
