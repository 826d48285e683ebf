// Every sound file the game loads exists and decodes through the game's own sound-file reader,
// in the group its kind plays in, long enough for its use, neither clipping nor silent, and
// every looped sound closes its loop without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "framework/sdl/SoundFile.h"

namespace {

// Both folders end in a slash because file names are appended as they stand; an effect's name may
// itself include a subfolder, as in WinLoose/loss.wav.
const std::string kEffects = std::string(TARNHOLM_SOURCE_DIR) + "/resources/audio/Sound Effects/";
const std::string kMusic = std::string(TARNHOLM_SOURCE_DIR) + "/resources/audio/Background Music/";

struct Effect {
    const char* name;
    bool loops;            // played with looping true, or held while a button is down
    float minimumSeconds;  // must last at least as long as what it accompanies
};

// GoogleTest finds this overload through the type's namespace and prints the file name for a
// parameter; without it a failure would show the struct's raw bytes.
void PrintTo(const Effect& effect, std::ostream* out) {
    *out << effect.name;
}

// Each row becomes a test of its own, and a row with loops set also goes through the seam check.
// Names must stay distinct once the extension is gone, as they name the tests.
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

// The part of a name before its first space, dot or bracket becomes the test name and must be
// unique: a second track starting with Town and a space would clash.
const char* const kAllTracks[] = {
    "Main Menu Music.xwm",
    "Vacquero (Walking Music).xwm",
    "Petticoat-Waltz (town music).xwm",
    "Town Music 1.xwm",
    "Six-Shooter.xwm",
    "In-the-Vortex (fight music).xwm",
    "Credits Music.xwm",
};

using KRN::KRN_IMPLEMENTATION::DecodedSound;
using KRN::KRN_IMPLEMENTATION::SoundFile;
using KRN::KRN_IMPLEMENTATION::SoundFileError;
using KRN::KRN_IMPLEMENTATION::SoundFileType;

// Serves both as the rate sounds are decoded to and as the rate the files must be stored at;
// Seconds relies on the former.
constexpr int kMixerRate = 44100;

// Reads two bytes, low one first: 0x44 0xAC gives 0xAC44, which is 44100. Needs at + 1 to lie
// inside bytes.
uint16_t U16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
// The upper half is widened before the shift, since a uint16_t promoted to int and shifted by 16
// could run into the sign bit.
uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(U16(bytes, at)) | static_cast<uint32_t>(U16(bytes, at + 2)) << 16;
}

// Reads and decodes the file through the game's own sound-file reader.
bool Load(const std::string& path, SoundFile& file, DecodedSound& sound) {
    SoundFileError error;
    if (!KRN::KRN_IMPLEMENTATION::ReadSoundFile(path, file, error)) {
        // Records the reader's reason here and returns false; fatal ASSERT macros cannot be used
        // in a function that returns a value, so callers assert on the result.
        ADD_FAILURE() << path << ": " << error.reason;
        return false;
    }
    if (!KRN::KRN_IMPLEMENTATION::DecodeSoundFile(file, kMixerRate, sound, error)) {
        ADD_FAILURE() << path << " does not decode: " << error.reason;
        return false;
    }
    return true;
}

float Peak(const DecodedSound& sound) {
    float peak = 0.0f;
    for (const float sample : sound.samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// A sound off the centre line clicks wherever it starts or stops abruptly (a pause, a stop,
// a voice cut short) and wastes headroom; every channel's mean must stay near zero.
void ExpectNoDcOffset(const DecodedSound& sound, const std::string& name) {
    constexpr double kLargestOffset = 0.005;
    const size_t channels = static_cast<size_t>(sound.channels);
    for (size_t c = 0; c < channels; ++c) {
        // Summed in double: a minute of music adds 2,646,000 samples per channel, where float
        // rounding would pile up.
        double sum = 0.0;
        // Samples are interleaved, so in a stereo sound channel 1 is read at 1, 3, 5 and so on.
        for (size_t i = c; i < sound.samples.size(); i += channels) {
            sum += sound.samples[i];
        }
        const double mean = sum / static_cast<double>(sound.FrameCount());
        EXPECT_LT(std::fabs(mean), kLargestOffset) << name << " channel " << c << " sits at " << mean;
    }
}

// Right only for sounds decoded at kMixerRate, as Load does: 88200 frames are 2 seconds.
double Seconds(const DecodedSound& sound) {
    return static_cast<double>(sound.FrameCount()) / kMixerRate;
}

// A loop's seam is a click when the jump from its last frame to its first is larger than
// nearly every step the sound takes between neighbouring samples.
void ExpectSeamless(const DecodedSound& sound, const std::string& name) {
    const size_t channels = static_cast<size_t>(sound.channels);
    const size_t frames = sound.FrameCount();
    // Gives the ranking below at least 1000 steps to work on. A failure ends this helper alone;
    // the calling test goes on.
    ASSERT_GT(frames, 1000u);
    std::vector<float> steps;
    steps.reserve(frames);
    for (size_t c = 0; c < channels; ++c) {
        steps.clear();
        for (size_t i = 1; i < frames; ++i) {
            steps.push_back(
                std::fabs(sound.samples[i * channels + c] - sound.samples[(i - 1) * channels + c]));
        }
        // The step that about 99.9 % of the others do not exceed: 44100 frames give 44099 steps
        // and index 44054, which leaves 44 ranked above it. Taking the very largest step instead
        // would let a single sharp click in the sound hide a bad seam.
        const auto rank = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000);
        std::nth_element(steps.begin(), rank, steps.end());
        const float usualLargest = *rank;
        // The step from the last frame back to the first, which is not among the collected ones.
        const float seam = std::fabs(sound.samples[c] - sound.samples[(frames - 1) * channels + c]);
        EXPECT_LE(seam, usualLargest) << name << " channel " << c;
    }
}

class EffectFile : public ::testing::TestWithParam<Effect> {};
class LoopedEffect : public ::testing::TestWithParam<Effect> {};

// GoogleTest accepts only letters, digits and underscores here, so the extension is cut and other
// characters are replaced: WinLoose/loss.wav becomes WinLoose_loss.
std::string TestName(const ::testing::TestParamInfo<Effect>& info) {
    std::string name = info.param.name;
    name = name.substr(0, name.rfind('.'));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Filtered from the full table, so setting loops in a row is enough to have its seam checked.
std::vector<Effect> LoopedEffects() {
    std::vector<Effect> looped;
    std::copy_if(std::begin(kAllEffects), std::end(kAllEffects), std::back_inserter(looped),
                 [](const Effect& effect) { return effect.loops; });
    return looped;
}

TEST_P(EffectFile, IsLevelledPcmWave) {
    const Effect& effect = GetParam();
    SoundFile file;
    DecodedSound sound;
    ASSERT_TRUE(Load(kEffects + effect.name, file, sound));
    EXPECT_EQ(file.type, SoundFileType::Wave) << "effects play in the effects group";
    // Stored as the mixer plays it, so loading converts nothing.
    EXPECT_EQ(U16(file.format, 0), KRN::KRN_IMPLEMENTATION::kFormatPcm);
    // Offsets follow the standard wave format header: format tag at 0, channel count at 2, samples
    // per second at 4, bits per sample at 14.
    EXPECT_EQ(U32(file.format, 4), static_cast<uint32_t>(kMixerRate));
    EXPECT_EQ(U16(file.format, 14), 16);
    EXPECT_TRUE(sound.channels == 1 || sound.channels == 2);

    EXPECT_GE(Seconds(sound), effect.minimumSeconds);
    const float peak = Peak(sound);
    EXPECT_LT(peak, 0.995f) << "clips";
    EXPECT_GT(peak, 0.25f) << "too quiet to hear over the music";
    ExpectNoDcOffset(sound, effect.name);
}

TEST_P(LoopedEffect, LoopsWithoutAClick) {
    const Effect& effect = GetParam();
    SoundFile file;
    DecodedSound sound;
    ASSERT_TRUE(Load(kEffects + effect.name, file, sound));
    ExpectSeamless(sound, effect.name);
}

INSTANTIATE_TEST_SUITE_P(AllEffects, EffectFile, ::testing::ValuesIn(kAllEffects), TestName);
INSTANTIATE_TEST_SUITE_P(Loops, LoopedEffect, ::testing::ValuesIn(LoopedEffects()), TestName);

class MusicFile : public ::testing::TestWithParam<const char*> {};

// Unlike the effects, tracks are stored compressed, so level, offset and seam are judged on the
// decoded samples, and each track must pass the seam check.
TEST_P(MusicFile, IsAStereoXwmaLoopOfAMinuteOrMore) {
    const std::string name = GetParam();
    SoundFile file;
    DecodedSound sound;
    ASSERT_TRUE(Load(kMusic + name, file, sound));
    EXPECT_EQ(file.type, SoundFileType::Xwma) << "music plays in the music group";
    EXPECT_EQ(U16(file.format, 0), KRN::KRN_IMPLEMENTATION::kFormatWmaV2);
    EXPECT_EQ(U32(file.format, 4), static_cast<uint32_t>(kMixerRate));
    EXPECT_EQ(sound.channels, 2);
    EXPECT_GE(Seconds(sound), 60.0);
    EXPECT_LE(Seconds(sound), 180.0);
    const float peak = Peak(sound);
    EXPECT_LT(peak, 0.995f) << "clips";
    EXPECT_GT(peak, 0.3f) << "too quiet";
    ExpectSeamless(sound, name);
    ExpectNoDcOffset(sound, name);
}

INSTANTIATE_TEST_SUITE_P(AllTracks, MusicFile, ::testing::ValuesIn(kAllTracks),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // Cuts at the first space, dot or bracket; hyphens then turn into
                             // underscores, so In-the-Vortex (fight music).xwm becomes
                             // In_the_Vortex.
                             name = name.substr(0, name.find_first_of(" .("));
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace
