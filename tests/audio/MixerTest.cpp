/*
 * Checks the mixer sample by sample, with sounds whose values count upwards, so each output value
 * tells which frame was played and at what gain. A voice is created stopped, gets buffers through
 * Submit and sounds after Start. Each Mix call moves the playing voices on, so the expected
 * numbers in a test depend on all the frames mixed before them. Stopping, destroying and changing
 * a volume glide over the two-frame ramp instead of acting at once.
 */
#include "framework/sdl/Mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace KRN::KRN_IMPLEMENTATION;
using KRN::AudioGroup;

namespace {

// At this rate a ramp from silence to full scale takes exactly two frames, so the tables
// below can spell out every sample.
constexpr int kRate = 400;

// A sound whose sample i is (i + 1) / 100 on the left and the negative on the right, so the
// output shows exactly which frame a voice played.
std::shared_ptr<const DecodedSound> Ramp(size_t frames, int channels) {
    // The sound has the mixer's own rate, so no resampling blurs the values. With two channels,
    // frame 0 is 0.01 and -0.01.
    auto sound = std::make_shared<DecodedSound>();
    sound->sampleRate = kRate;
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
    // Filled with a value no mix produces, so a frame that Mix failed to write would show.
    std::vector<float> out(frames * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

void ExpectLeft(const std::vector<float>& out, const std::vector<float>& expected) {
    // Ends the helper when the lengths differ, before the loop could read past the end.
    ASSERT_EQ(out.size(), expected.size() * 2);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << "frame " << i;
    }
}

}  // namespace

TEST(Mixer, PlaysQueuedBuffersThenFallsSilent) {
    Mixer mixer(kRate);
    ASSERT_EQ(mixer.RampFrames(), 2u);
    const Mixer::VoiceId voice = mixer.CreateVoice(Ramp(3, 2), AudioGroup::SoundEffects);
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(MixFrames(mixer, 2), std::vector<float>(4, 0.0f))
        << "a new voice is stopped and has nothing queued";

    ASSERT_TRUE(mixer.Submit(voice));
    ASSERT_TRUE(mixer.Submit(voice));
    ASSERT_TRUE(mixer.Start(voice));
    EXPECT_EQ(mixer.QueuedBuffers(voice), 2);
    // Two buffers of three frames each: the queue counts a submitted sound again each time.
    EXPECT_EQ(mixer.QueuedFrames(voice), 6u);
    // Two buffers back to back, the first frame ramped in, then silence; the queue empties as
    // each one ends.
    const std::vector<float> out = MixFrames(mixer, 8);
    // The first frame plays at half gain, 0.01 * 0.5 = 0.005, and the second at full. The second
    // buffer starts at 0.01 without a ramp, because the voice never stopped in between.
    const std::vector<float> expected = {0.005f, -0.005f, 0.02f, -0.02f, 0.03f, -0.03f, 0.01f, -0.01f,
                                         0.02f,  -0.02f,  0.03f, -0.03f, 0.0f,  0.0f,   0.0f,  0.0f};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
    }
    EXPECT_EQ(mixer.QueuedBuffers(voice), 0);
}

TEST(Mixer, RampsOutOnStopHoldsItsPlaceWhereItFellSilentAndRampsInOnStart) {
    Mixer mixer(kRate);
    const Mixer::VoiceId voice = mixer.CreateVoice(Ramp(20, 1), AudioGroup::SoundEffects);
    ASSERT_TRUE(mixer.Submit(voice));
    ASSERT_TRUE(mixer.Start(voice));
    ExpectLeft(MixFrames(mixer, 4), {0.005f, 0.02f, 0.03f, 0.04f});
    ASSERT_TRUE(mixer.Stop(voice));
    // Frame 5 at half, frame 6 silent: there it holds.
    ExpectLeft(MixFrames(mixer, 4), {0.025f, 0.0f, 0.0f, 0.0f});
    // The silent sixth frame counts as played, so the voice goes on with the seventh, 0.07, at
    // half gain: 0.035.
    EXPECT_EQ(mixer.Position(voice), 6u);
    mixer.Advance(100);
    EXPECT_EQ(mixer.Position(voice), 6u) << "a stopped voice does not run on in silence either";
    ASSERT_TRUE(mixer.Start(voice));
    const std::vector<float> out = MixFrames(mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.035f) << "resumes with the seventh frame, ramping in";
    EXPECT_FLOAT_EQ(out[1], 0.035f) << "mono plays on both sides";
    EXPECT_FLOAT_EQ(out[2], 0.08f);

    // Six frames before the stop and two after it leave 12 of the 20.
    mixer.Advance(12);
    EXPECT_EQ(mixer.QueuedBuffers(voice), 0) << "Advance plays out the buffer without output";
}

TEST(Mixer, ScalesByVoiceAndGroupVolumeGlidingToEachNewLevelAndClips) {
    Mixer mixer(kRate);
    const Mixer::VoiceId effect = mixer.CreateVoice(Ramp(500, 1), AudioGroup::SoundEffects);
    const Mixer::VoiceId music = mixer.CreateVoice(Ramp(500, 1), AudioGroup::Music);
    for (Mixer::VoiceId voice : {effect, music}) {
        mixer.Submit(voice);
        mixer.Start(voice);
    }
    // Uses up frames 1 and 2, so the next mixes play 0.03, 0.04 and so on.
    MixFrames(mixer, 2);  // both at full level now
    mixer.SetVoiceVolume(effect, 0.5f);
    mixer.SetGroupVolume(AudioGroup::Music, 0.25f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume(AudioGroup::Music), 0.25f);
    EXPECT_FLOAT_EQ(mixer.GetGroupVolume(AudioGroup::SoundEffects), 1.0f);
    // A step of at most half of full scale a frame towards each new level.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.03f * 0.5f + 0.03f * 0.5f);
    // The effect reached its 0.5 in one step. The music went from 1 to 0.5 in the frame before and
    // arrives at 0.25 only now.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.04f * 0.5f + 0.04f * 0.25f);

    mixer.SetGroupVolume(AudioGroup::SoundEffects, 0.0f);
    // Frame 5 passes while the effect glides to zero; frame 6 is the first one checked.
    MixFrames(mixer, 1);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 0.06f * 0.25f) << "only the music group is heard";

    mixer.SetGroupVolume(AudioGroup::SoundEffects, 1.0f);
    mixer.SetGroupVolume(AudioGroup::Music, 1.0f);
    mixer.SetVoiceVolume(effect, 40.0f);
    // 106 frames are gone after this. The next sample is 1.07, so the music alone already exceeds
    // full scale.
    MixFrames(mixer, 100);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1)[0], 1.0f) << "the sum is clipped to full scale";
}

TEST(Mixer, ADestroyedVoiceThatStillSoundsFadesOutAsATail) {
    Mixer mixer(kRate);
    // The test's own reference is the one that remains, so a use count above 1 means the mixer
    // still holds the sound.
    const auto sound = Ramp(10, 1);
    const Mixer::VoiceId voice = mixer.CreateVoice(sound, AudioGroup::SoundEffects);
    mixer.Submit(voice);
    mixer.Start(voice);
    MixFrames(mixer, 3);
    mixer.DestroyVoice(voice);
    EXPECT_EQ(mixer.VoiceCount(), 0u) << "the voice is gone at once";
    EXPECT_EQ(mixer.QueuedBuffers(voice), 0);
    // The tail plays on from frame 4 and fades like a stopped voice: 0.04 * 0.5 = 0.02, then
    // silence.
    ExpectLeft(MixFrames(mixer, 3), {0.02f, 0.0f, 0.0f});
    EXPECT_GT(sound.use_count(), 1) << "the tail holds the sound until released";
    // Mixing a tail to its end does not free it; the sound is let go by this call.
    mixer.ReleaseFinishedTails();
    EXPECT_EQ(sound.use_count(), 1);

    // A voice never started, or already silent, leaves no tail.
    const Mixer::VoiceId quiet = mixer.CreateVoice(sound, AudioGroup::SoundEffects);
    mixer.Submit(quiet);
    mixer.DestroyVoice(quiet);
    // No release was needed this time, as nothing had sounded that would have to fade.
    EXPECT_EQ(sound.use_count(), 1);
}

TEST(Mixer, ReusesSlotsOfDestroyedVoices) {
    Mixer mixer(kRate);
    const Mixer::VoiceId first = mixer.CreateVoice(Ramp(4, 1), AudioGroup::SoundEffects);
    const Mixer::VoiceId second = mixer.CreateVoice(Ramp(4, 1), AudioGroup::SoundEffects);
    EXPECT_EQ(mixer.VoiceCount(), 2u);
    mixer.DestroyVoice(first);
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    // Once the voice is destroyed its id is refused, until a new voice takes over the slot.
    EXPECT_FALSE(mixer.Submit(first));
    EXPECT_EQ(mixer.QueuedBuffers(first), 0);
    // The new voice gets the very same id, so a caller must forget an id when it destroys the
    // voice, or it will reach the new one.
    EXPECT_EQ(mixer.CreateVoice(Ramp(4, 1), AudioGroup::Music), first);
    // Without a sound no voice is made, and 0 is the id that stands for none.
    EXPECT_EQ(mixer.CreateVoice(std::shared_ptr<const DecodedSound>(), AudioGroup::Music), 0u);
    EXPECT_NE(second, first);
}
