#include "framework/sdl/Mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace KRN::KRN_IMPLEMENTATION;
using KRN::AudioGroup;

namespace {

// A sound whose sample i is (i + 1) / 100 on the left and the negative on the right, so the
// output shows exactly which frame a voice played.
std::shared_ptr<const DecodedSound> Ramp(size_t frames, int channels) {
    auto sound = std::make_shared<DecodedSound>();
    sound->sampleRate = 44100;
    sound->channels = channels;
    for (size_t i = 0; i < frames; ++i) {
        const float value = static_cast<float>(i + 1) / 100.0f;
        sound->samples.push_back(value);
        if (channels == 2) {
            sound->samples.push_back(-value);
        }
    }
    return sound;
}

std::vector<float> MixFrames(Mixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(Mixer, PlaysQueuedBuffersThenFallsSilent) {
    Mixer mixer(44100);
    const Mixer::VoiceId voice = mixer.CreateVoice(Ramp(3, 2), AudioGroup::SoundEffects);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(MixFrames(mixer, 2), std::vector<float>(4, 0.0f))
        << "a new voice is stopped and has nothing queued";

    ASSERT_TRUE(mixer.Submit(voice));
    ASSERT_TRUE(mixer.Submit(voice));
    ASSERT_TRUE(mixer.Start(voice));
    EXPECT_EQ(mixer.QueuedBuffers(voice), 2);
    // Two buffers back to back, then silence; the queue empties as each one ends.
    const std::vector<float> out = MixFrames(mixer, 8);
    const std::vector<float> expected = {0.01f, -0.01f, 0.02f, -0.02f, 0.03f, -0.03f, 0.01f, -0.01f,
                                         0.02f, -0.02f, 0.03f, -0.03f, 0.0f,  0.0f,   0.0f,  0.0f};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    }
    EXPECT_EQ(mixer.QueuedBuffers(voice), 0);
}

TEST(Mixer, StopKeepsThePlaceAndStartResumesThere) {
    Mixer mixer(44100);
    const Mixer::VoiceId voice = mixer.CreateVoice(Ramp(10, 1), AudioGroup::SoundEffects);
    ASSERT_TRUE(mixer.Submit(voice));
    ASSERT_TRUE(mixer.Start(voice));
    MixFrames(mixer, 4);
    ASSERT_TRUE(mixer.Stop(voice));
    EXPECT_EQ(MixFrames(mixer, 3), std::vector<float>(6, 0.0f));
    EXPECT_EQ(mixer.Position(voice), 4u);
    ASSERT_TRUE(mixer.Start(voice));
    const std::vector<float> out = MixFrames(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], 0.05f) << "resumes with the fifth frame";
    EXPECT_FLOAT_EQ(out[1], 0.05f) << "mono plays on both sides";

    mixer.Stop(voice);
    mixer.Advance(100);
    EXPECT_EQ(mixer.Position(voice), 5u) << "a stopped voice does not run on in silence either";
    mixer.Start(voice);
    mixer.Advance(5);
    EXPECT_EQ(mixer.QueuedBuffers(voice), 0) << "Advance plays out the buffer without output";
}

TEST(Mixer, ScalesByVoiceAndGroupVolumeAndClips) {
    Mixer mixer(44100);
    const Mixer::VoiceId effect = mixer.CreateVoice(Ramp(50, 1), AudioGroup::SoundEffects);
    const Mixer::VoiceId music = mixer.CreateVoice(Ramp(50, 1), AudioGroup::Music);
    for (Mixer::VoiceId voice : {effect, music}) {
        mixer.Submit(voice);
        mixer.Start(voice);
    }
    mixer.SetVoiceVolume(effect, 0.5f);
    mixer.SetGroupVolume(AudioGroup::Music, 0.25f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume(AudioGroup::Music), 0.25f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume(AudioGroup::SoundEffects), 1.0f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.01f * 0.5f + 0.01f * 0.25f);

    mixer.SetGroupVolume(AudioGroup::SoundEffects, 0.0f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.02f * 0.25f) << "only the music group is heard";

    mixer.SetGroupVolume(AudioGroup::SoundEffects, 1.0f);
    mixer.SetGroupVolume(AudioGroup::Music, 1.0f);
    mixer.SetVoiceVolume(effect, 40.0f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 1.0f) << "the sum is clipped to full scale";
}

TEST(Mixer, ReusesSlotsOfDestroyedVoices) {
    Mixer mixer(44100);
    const Mixer::VoiceId first = mixer.CreateVoice(Ramp(4, 1), AudioGroup::SoundEffects);
    const Mixer::VoiceId second = mixer.CreateVoice(Ramp(4, 1), AudioGroup::SoundEffects);
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    mixer.DestroyVoice(first);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    EXPECT_FALSE(mixer.Submit(first));
    EXPECT_EQ(mixer.QueuedBuffers(first), 0);
    EXPECT_EQ(mixer.CreateVoice(Ramp(4, 1), AudioGroup::Music), first);
    EXPECT_EQ(mixer.CreateVoice(nullptr, AudioGroup::Music), 0u);
    EXPECT_NE(second, first);
}
