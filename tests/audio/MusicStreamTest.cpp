// Music is decoded while it plays, on the decoder thread, into a short ring: played through
// the real audio manager and mixer as a device pulls it (blocks of odd sizes, Update between
// them as the frame loop calls it), a track must sound exactly as if it had been decoded
// whole — across its loop seam, through a pause, and when another track takes over mid-fade.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "framework/sdl/AudioManager.h"
#include "framework/sdl/Mixer.h"
#include "framework/sdl/SoundFile.h"

namespace {

using KRN::AudioGroup;
using KRN::AudioHandle;
using KRN::VoiceHandle;
using KRN::KRN_IMPLEMENTATION::DecodedSound;
using KRN::KRN_IMPLEMENTATION::Mixer;
using KRN::KRN_IMPLEMENTATION::SoundFileError;
using Manager = KRN::KRN_IMPLEMENTATION::AudioManager;

const std::string kFixtures = std::string(TARNHOLM_FIXTURE_DIR) + "/audio/";
const std::string kMusic = std::string(TARNHOLM_SOURCE_DIR) + "/resources/audio/Background Music/";
// A stereo sine loop of 22,528 frames at 44.1 kHz with no seam of its own.
const std::string kLoop = kFixtures + "loop440-stereo.xwm";

size_t RampFrames(int rate) {
    return static_cast<size_t>(std::lround(rate * Mixer::kRampSeconds));
}

// Renders `frames` frames in blocks of `block` (the last one shorter), with the manager's
// Update after each block.
std::vector<float> Play(Manager& audio, size_t frames, size_t block) {
    std::vector<float> out;
    out.reserve(2 * frames);
    std::vector<float> piece(2 * block);
    while (out.size() < 2 * frames) {
        const size_t count = std::min(block, frames - out.size() / 2);
        EXPECT_TRUE(audio.Render(piece.data(), count));
        out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(2 * count));
        EXPECT_TRUE(audio.Update());
    }
    return out;
}

DecodedSound DecodeWhole(const std::string& path, int rate) {
    DecodedSound sound;
    SoundFileError error;
    EXPECT_TRUE(KRN::KRN_IMPLEMENTATION::LoadSoundFile(path, rate, sound, error))
        << path << ": " << error.reason;
    return sound;
}

// The sample of a stereo (or mono) decoded sound repeated end to end.
float Repeated(const DecodedSound& sound, size_t frame, int channel) {
    const size_t at = frame % sound.FrameCount();
    return sound.samples[at * static_cast<size_t>(sound.channels) +
                         static_cast<size_t>(std::min(channel, sound.channels - 1))];
}

// The longest run of frames, from `from` on, in which both channels are below 1e-4.
size_t LongestQuietRun(const std::vector<float>& stereo, size_t from) {
    size_t longest = 0;
    size_t run = 0;
    for (size_t frame = from; frame < stereo.size() / 2; ++frame) {
        const bool quiet = std::fabs(stereo[2 * frame]) < 1e-4f && std::fabs(stereo[2 * frame + 1]) < 1e-4f;
        run = quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The largest step between neighbouring samples of one channel in [from, to).
float LargestStep(const std::vector<float>& samples, size_t channels, size_t channel, size_t from,
                  size_t to) {
    float largest = 0.0f;
    for (size_t frame = std::max<size_t>(from, 1); frame < to && frame < samples.size() / channels; ++frame) {
        largest = std::max(largest, std::fabs(samples[frame * channels + channel] -
                                              samples[(frame - 1) * channels + channel]));
    }
    return largest;
}

struct SeamCase {
    int rate;
    size_t block;
};

void PrintTo(const SeamCase& c, std::ostream* out) {
    *out << c.rate << " Hz in blocks of " << c.block;
}

class LoopedMusic : public ::testing::TestWithParam<SeamCase> {};

TEST_P(LoopedMusic, PlaysThroughItsLoopSeamWithoutAGapOrAJump) {
    const SeamCase& c = GetParam();
    Manager audio(Manager::Output::Manual, c.rate);
    ASSERT_TRUE(audio.Initialize());
    const AudioHandle track = audio.LoadAudio(kLoop.c_str());
    ASSERT_TRUE(track.IsValid());
    ASSERT_TRUE(audio.PlayAudio(track, true).IsValid());

    const DecodedSound whole = DecodeWhole(kLoop, c.rate);
    const size_t pass = whole.FrameCount();
    const std::vector<float> out = Play(audio, pass * 7 / 2, c.block);
    const size_t ramp = RampFrames(c.rate);
    EXPECT_LT(LongestQuietRun(out, ramp), 4u);
    // No step larger than the sound itself takes: a gap, a repeat or a skip would show.
    for (size_t channel = 0; channel < 2; ++channel) {
        const float usual = LargestStep(whole.samples, 2, channel, 0, pass);
        EXPECT_LE(LargestStep(out, 2, channel, ramp, out.size() / 2), usual * 1.1f + 0.002f)
            << "channel " << channel;
    }
    if (c.rate == 44100) {
        // Without rate conversion, every pass is exactly the whole decoded sound.
        size_t mismatches = 0;
        for (size_t frame = ramp; frame < out.size() / 2; ++frame) {
            mismatches += out[2 * frame] != Repeated(whole, frame, 0) ||
                          out[2 * frame + 1] != Repeated(whole, frame, 1);
        }
        EXPECT_EQ(mismatches, 0u);
    }
    EXPECT_TRUE(audio.Terminate());
}

std::vector<SeamCase> AllSeamCases() {
    std::vector<SeamCase> cases;
    for (int rate : {44100, 48000}) {
        for (size_t block : {317u, 1021u, 2999u}) {
            cases.push_back({rate, block});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rates, LoopedMusic, ::testing::ValuesIn(AllSeamCases()),
                         [](const ::testing::TestParamInfo<SeamCase>& info) {
                             return std::to_string(info.param.rate) + "Hz_" +
                                    std::to_string(info.param.block);
                         });

TEST(StreamedMusic, AShippedTrackRunsThroughItsSeamAsIfDecodedWhole) {
    const std::string path = kMusic + "Main Menu Music.xwm";
    for (int rate : {44100, 48000}) {
        SCOPED_TRACE(rate);
        Manager audio(Manager::Output::Manual, rate);
        ASSERT_TRUE(audio.Initialize());
        ASSERT_TRUE(audio.PlayAudio(audio.LoadAudio(path.c_str()), true).IsValid());
        const DecodedSound whole = DecodeWhole(path, rate);
        const size_t pass = whole.FrameCount();
        const std::vector<float> out = Play(audio, pass + rate, 1021);
        const size_t ramp = RampFrames(rate);
        EXPECT_LT(LongestQuietRun(out, ramp), 32u);
        for (size_t channel = 0; channel < 2; ++channel) {
            const float usual = LargestStep(whole.samples, 2, channel, 0, pass);
            EXPECT_LE(LargestStep(out, 2, channel, pass - rate, pass + rate), usual * 1.1f)
                << "channel " << channel;
        }
        if (rate == 44100) {
            size_t mismatches = 0;
            for (size_t frame = pass - rate; frame < pass + rate; ++frame) {
                mismatches += out[2 * frame] != Repeated(whole, frame, 0);
            }
            EXPECT_EQ(mismatches, 0u) << "the second before and after the seam";
        }
        EXPECT_TRUE(audio.Terminate());
    }
}

TEST(StreamedMusic, PausingAndResumingContinuesTheTrackWhereItFellSilent) {
    Manager audio(Manager::Output::Manual, 44100);
    ASSERT_TRUE(audio.Initialize());
    const VoiceHandle voice = audio.PlayAudio(audio.LoadAudio(kLoop.c_str()), true);
    const DecodedSound whole = DecodeWhole(kLoop, 44100);
    const size_t ramp = RampFrames(44100);
    Play(audio, 20000, 735);
    ASSERT_TRUE(audio.PauseVoice(voice, true));
    const std::vector<float> paused = Play(audio, 44100, 735);  // a second behind the pause menu
    EXPECT_EQ(LongestQuietRun(paused, ramp + 1), 44100 - ramp - 1) << "silent once faded out";
    EXPECT_TRUE(audio.IsVoiceValid(voice));

    ASSERT_TRUE(audio.PauseVoice(voice, false));
    const std::vector<float> resumed = Play(audio, 3 * ramp, 735);
    // Where it fell silent (give or take the frame the fade's rounding ends on), exactly.
    bool found = false;
    for (size_t at = 20000 + ramp - 1; at <= 20000 + ramp + 1 && !found; ++at) {
        bool same = true;
        for (size_t frame = ramp; frame < 3 * ramp && same; ++frame) {
            same = resumed[2 * frame] == Repeated(whole, at + frame, 0);
        }
        found = same;
    }
    EXPECT_TRUE(found) << "the resumed track is not the paused one, from where it stopped";
    EXPECT_LE(LargestStep(resumed, 2, 0, 0, 3 * ramp),
              LargestStep(whole.samples, 2, 0, 0, whole.FrameCount()));
    EXPECT_TRUE(audio.Terminate());
}

TEST(StreamedMusic, SwitchingTracksMidFadeHandsOverWithoutAClickOrAGap) {
    // As the game does: the music group's volume rises a step a frame; half way up, another
    // track starts in place of the first and the fade begins again.
    constexpr size_t kFrame = 735;  // one frame of a 60 Hz loop
    Manager audio(Manager::Output::Manual, 48000);
    ASSERT_TRUE(audio.Initialize());
    const AudioHandle first = audio.LoadAudio(kLoop.c_str());
    const AudioHandle second = audio.LoadAudio((kMusic + "Six-Shooter.xwm").c_str());
    ASSERT_TRUE(first.IsValid() && second.IsValid());
    std::vector<float> out;
    std::vector<float> piece(2 * kFrame);
    AudioHandle playing = first;
    audio.PlayAudio(playing, true);
    int fade = 0;
    size_t switchedAt = 0;
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 50) {
            audio.StopAudio(playing);
            playing = second;
            audio.PlayAudio(playing, true);
            fade = 0;
            switchedAt = out.size() / 2;
        }
        fade = std::min(fade + 1, 100);
        audio.SetMasterVolume(AudioGroup::Music, fade);
        ASSERT_TRUE(audio.Render(piece.data(), kFrame));
        out.insert(out.end(), piece.begin(), piece.end());
        ASSERT_TRUE(audio.Update());
    }
    EXPECT_FALSE(audio.IsAudioPlaying(first));
    EXPECT_TRUE(audio.IsAudioPlaying(second));
    // At these levels any cut shows as a step far above the music's own.
    EXPECT_LT(LargestStep(out, 2, 0, switchedAt - kFrame, switchedAt + 4 * kFrame), 0.02f);
    // The new track is heard from its first frames on, growing with the fade.
    double late = 0.0;
    for (size_t frame = out.size() / 2 - kFrame; frame < out.size() / 2; ++frame) {
        late += std::fabs(out[2 * frame]);
    }
    EXPECT_GT(late / kFrame, 0.01);
    EXPECT_LT(LongestQuietRun(out, switchedAt + 2 * kFrame), 64u);
    EXPECT_TRUE(audio.Terminate());
}

TEST(StreamedMusic, AStandardXwmaPlaysAsItDecodesWhole) {
    const std::string path = kFixtures + "standard-tone440.xwm";
    Manager audio(Manager::Output::Manual, 44100);
    ASSERT_TRUE(audio.Initialize());
    const VoiceHandle voice = audio.PlayAudio(audio.LoadAudio(path.c_str()), false);
    ASSERT_TRUE(voice.IsValid());
    const DecodedSound whole = DecodeWhole(path, 44100);
    const std::vector<float> out = Play(audio, whole.FrameCount() + 1000, 997);
    size_t mismatches = 0;
    for (size_t frame = RampFrames(44100); frame < whole.FrameCount(); ++frame) {
        mismatches += out[2 * frame] != whole.samples[2 * frame];
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_FALSE(audio.IsVoiceValid(voice)) << "it ended with its table's length";
    EXPECT_TRUE(audio.Terminate());
}

TEST(StreamedMusic, AOneShotTrackPlaysOutThroughTheDummyDeviceAndIsReaped) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        Manager audio;
        ASSERT_TRUE(audio.Initialize());
        ASSERT_TRUE(audio.HasDevice());
        const VoiceHandle voice =
            audio.PlayAudio(audio.LoadAudio((kFixtures + "short-mono.xwm").c_str()), false);
        ASSERT_TRUE(voice.IsValid());
        for (int wait = 0; wait < 400 && audio.IsVoiceValid(voice); ++wait) {
            SDL_Delay(5);
            ASSERT_TRUE(audio.Update());
        }
        EXPECT_FALSE(audio.IsVoiceValid(voice)) << "the 0.1 s track never ended";
        EXPECT_TRUE(audio.Terminate());
    }
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

}  // namespace
