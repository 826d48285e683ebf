/*
 * Drives the audio manager mostly without a device: a manual manager hands its mixed output to the
 * test, which compares it with a computed sine, its level, its pitch or exact silence. Time passes
 * there only by rendered frames, and a voice that has played out is given up by the next Update,
 * so the order of Render and Update calls matters. A change of level takes one ramp to settle,
 * which is why many tests render kRamp frames before they measure. The device tests run in real
 * time instead and switch SDL's driver through the environment.
 */
#include "framework/sdl/AudioManager.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "SoundBytes.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/MessageBox.h"
#include "framework/sdl/Mixer.h"

using KRN::AudioGroup;
using KRN::AudioHandle;
using KRN::VoiceHandle;
using Manager = KRN::KRN_IMPLEMENTATION::AudioManager;
using KRN::KRN_IMPLEMENTATION::Mixer;

namespace {

// The sounds are written at this rate and the frame counts below assume the manager renders at it
// too, so that one rendered frame is one sample of the file.
constexpr uint32_t kRate = 44100;
// Frames a voice takes to ramp from silence to full level, or back.
const size_t kRamp = static_cast<size_t>(std::lround(kRate * Mixer::kRampSeconds));
const std::string kFixtures = std::string(TARNHOLM_FIXTURE_DIR) + "/audio/";

// Captures the debug channel and silences message boxes for one test.
class DebugCapture {
public:
    DebugCapture() {
        // The sink holds a pointer to this object, so the destructor has to take it out again
        // before the lines go away.
        KRN::Platform::SetDebugSink([this](const std::string& line) { lines.push_back(line); });
        KRN::Platform::SetMessageBoxSilenced(true);
        // The counter runs on through the whole process and also counts silenced boxes, so a test
        // looks at the difference from here.
        boxesBefore = KRN::Platform::MessageBoxCount();
    }
    ~DebugCapture() {
        KRN::Platform::SetDebugSink(nullptr);
        KRN::Platform::SetMessageBoxSilenced(false);
    }
    int Boxes() const { return KRN::Platform::MessageBoxCount() - boxesBefore; }

    // One entry for each write to the channel, so a line break written separately is an entry of
    // its own.
    std::vector<std::string> lines;

private:
    int boxesBefore = 0;
};

class ManualAudio : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(audio.Initialize());
        // A 440 Hz tone at half scale, one second; a 10 ms beep (441 frames).
        SoundBytes::WriteFile(folder.Path("tone.wav"),
                              SoundBytes::Wave16(SoundBytes::Tone(440.0, kRate, 1.0, 0.5f), 1, kRate));
        SoundBytes::WriteFile(folder.Path("beep.wav"),
                              SoundBytes::Wave16(SoundBytes::Tone(440.0, kRate, 0.01, 0.5f), 1, kRate));
    }

    AudioHandle Load(const std::string& name) { return audio.LoadAudio(folder.Path(name).c_str()); }

    // The output is interleaved stereo, two floats to a frame: out[2 * i] is the left sample of
    // frame i. The check is an EXPECT because an ASSERT cannot be used in a function that returns
    // a value.
    std::vector<float> Render(size_t frames) {
        std::vector<float> out(frames * 2);
        EXPECT_TRUE(audio.Render(out.data(), frames));
        return out;
    }

    // Declared before the manager and therefore destroyed after it, so the files outlive whatever
    // plays them.
    SoundBytes::TemporaryFolder folder;
    Manager audio{Manager::Output::Manual};
};

// The value tone.wav holds at a frame, which lets a test tell from the output where in the file a
// voice is. It fits beep.wav as well, since both begin at phase zero.
float ToneSample(size_t frame) {
    return 0.5f *
           static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(frame) / kRate));
}

}  // namespace

TEST_F(ManualAudio, LoadingANameTwiceSharesOneCountedSound) {
    AudioHandle first = Load("tone.wav");
    AudioHandle second = Load("tone.wav");
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first, second);
    // UnloadAudio clears the handle it is given, so a copy is kept to ask about the sound later.
    const AudioHandle kept = first;

    const VoiceHandle voice = audio.PlayAudio(kept, true);
    ASSERT_TRUE(audio.UnloadAudio(first));
    EXPECT_FALSE(first.IsValid()) << "the caller's handle is cleared";
    EXPECT_TRUE(audio.IsVoicePlaying(voice)) << "one unload of two keeps the sound";
    EXPECT_TRUE(audio.PlayAudio(kept, false).IsValid());

    ASSERT_TRUE(audio.UnloadAudio(second));
    EXPECT_FALSE(audio.IsVoiceValid(voice)) << "the last unload stops its voices";
    EXPECT_FALSE(audio.PlayAudio(kept, false).IsValid());
    // A handle that no longer names a sound is refused, yet it is still cleared.
    AudioHandle stale = kept;
    EXPECT_FALSE(audio.UnloadAudio(stale));
    EXPECT_FALSE(stale.IsValid());
    // Nothing was rendered while the voice lived, so no fade is left over and the output is
    // exactly zero.
    EXPECT_EQ(Render(64), std::vector<float>(128, 0.0f));
}

TEST_F(ManualAudio, AOneShotVoiceStaysValidUntilTheUpdateAfterItsLastSample) {
    const AudioHandle beep = Load("beep.wav");
    const VoiceHandle voice = audio.PlayAudio(beep, false);
    ASSERT_TRUE(voice.IsValid());
    // 200 frames here and 241 below make up the 441 frames of the beep.
    Render(200);
    ASSERT_TRUE(audio.Update());
    EXPECT_TRUE(audio.IsVoicePlaying(voice));

    Render(241);  // exactly to the last sample
    EXPECT_TRUE(audio.IsVoicePlaying(voice)) << "valid until the next Update";
    EXPECT_TRUE(audio.IsAudioPlaying(beep));
    ASSERT_TRUE(audio.Update());
    EXPECT_FALSE(audio.IsVoiceValid(voice));
    EXPECT_FALSE(audio.IsVoicePlaying(voice));
    EXPECT_FALSE(audio.IsAudioPlaying(beep));
    // StopVoice clears the handle it is given, so it gets a copy that may be changed.
    VoiceHandle stale = voice;
    EXPECT_FALSE(audio.StopVoice(stale));
}

TEST_F(ManualAudio, PausingFadesOutKeepsThePlaceAndResumingFadesInThere) {
    const AudioHandle tone = Load("tone.wav");
    const VoiceHandle voice = audio.PlayAudio(tone, true);
    // The fade in has to be over by frame 500, because the values expected below start from full
    // level.
    Render(500);
    ASSERT_TRUE(audio.PauseVoice(voice, true));
    EXPECT_FALSE(audio.IsVoicePlaying(voice));
    EXPECT_FALSE(audio.IsAudioPlaying(tone)) << "its only voice is paused";
    EXPECT_TRUE(audio.IsVoiceValid(voice));
    // It fades out over the ramp, then falls silent and stays so.
    const std::vector<float> paused = Render(1000);
    for (size_t i = 0; i < kRamp; ++i) {
        // The gain falls by 1 / kRamp a frame, from (kRamp - 1) / kRamp on the first frame to
        // exactly zero on the last.
        const float gain = static_cast<float>(kRamp - 1 - i) / static_cast<float>(kRamp);
        EXPECT_NEAR(paused[i * 2], ToneSample(500 + i) * gain, 1e-3f) << i;
    }
    EXPECT_EQ(std::vector<float>(paused.begin() + 2 * kRamp, paused.end()),
              std::vector<float>(2 * (1000 - kRamp), 0.0f));
    // An Update reaps voices that have run out; a paused one still has sound to play and must
    // survive it.
    ASSERT_TRUE(audio.Update());
    EXPECT_TRUE(audio.IsVoiceValid(voice)) << "a paused voice keeps its buffer";

    // It resumes where it fell silent (give or take the frame the fade's rounding ends on),
    // fading in: no part of the sound is skipped.
    ASSERT_TRUE(audio.PauseVoice(voice, false));
    EXPECT_TRUE(audio.IsVoicePlaying(voice));
    const std::vector<float> out = Render(3 * kRamp);
    for (size_t i = 0; i < kRamp; ++i) {
        // The sine never exceeds 0.5, so this bounds the gain itself: at frame i it may be at most
        // (i + 2) / kRamp, one frame more than an even climb.
        EXPECT_LE(std::fabs(out[i * 2]), 0.5f * static_cast<float>(i + 2) / static_cast<float>(kRamp)) << i;
    }
    size_t resumedAt = 0;
    double leastError = 1e9;
    // Tries five starting places around the expected one and keeps the one whose sine lies closest
    // to the output. Only frames after the fade in are compared, where the gain is 1.
    for (size_t at = 500 + kRamp - 2; at <= 500 + kRamp + 2; ++at) {
        double error = 0.0;
        for (size_t i = kRamp; i < 3 * kRamp; ++i) {
            error += std::fabs(out[i * 2] - ToneSample(at + i));
        }
        if (error < leastError) {
            leastError = error;
            resumedAt = at;
        }
    }
    // The place may be off by one frame either way. The search reaches one frame further on both
    // sides, so a voice that resumed too early or too late is found out here.
    EXPECT_LE(resumedAt, 500 + kRamp + 1);
    EXPECT_GE(resumedAt + 1, 500 + kRamp);
    for (size_t i = kRamp; i < 3 * kRamp; ++i) {
        EXPECT_NEAR(out[i * 2], ToneSample(resumedAt + i), 1e-4f) << i;
    }
}

TEST_F(ManualAudio, ALoopingVoiceStartsOverAfterEachEnd) {
    const AudioHandle beep = Load("beep.wav");
    VoiceHandle voice = audio.PlayAudio(beep, true);
    for (int pass = 0; pass < 3; ++pass) {
        // One render is exactly one pass of the beep. Its 441 frames hold 4.4 cycles, so a voice
        // that ran on in phase, without starting over, would not give the value of frame 300
        // again.
        const std::vector<float> out = Render(441);
        EXPECT_NEAR(out[2 * 300], ToneSample(300), 1e-4f) << "pass " << pass;
        ASSERT_TRUE(audio.Update());
        EXPECT_TRUE(audio.IsVoicePlaying(voice)) << "pass " << pass;
    }
    ASSERT_TRUE(audio.StopVoice(voice));
    EXPECT_FALSE(voice.IsValid());
    EXPECT_FALSE(audio.IsAudioPlaying(beep));

    const VoiceHandle a = audio.PlayAudio(beep, true);
    const VoiceHandle b = audio.PlayAudio(beep, false);
    Render(kRamp);
    // Stops the looping and the one-shot voice together. Their handles are invalid at once,
    // although the sound itself still needs a ramp to fade.
    EXPECT_TRUE(audio.StopAudio(beep));
    EXPECT_FALSE(audio.IsVoiceValid(a));
    EXPECT_FALSE(audio.IsVoiceValid(b));
    Render(kRamp);  // the stopped voices fade out
    EXPECT_EQ(Render(16), std::vector<float>(32, 0.0f));
}

TEST_F(ManualAudio, VolumesAreClampedPercentages) {
    // The percentage handed in and the one read back, which is held between 0 and 100.
    struct Case {
        int set;
        int read;
    };
    const Case cases[] = {{150, 100}, {-5, 0}, {37, 37}, {100, 100}, {0, 0}};
    const AudioHandle tone = Load("tone.wav");
    const VoiceHandle voice = audio.PlayAudio(tone, true);
    for (const Case& c : cases) {
        for (AudioGroup group : {AudioGroup::Music, AudioGroup::SoundEffects}) {
            ASSERT_TRUE(audio.SetMasterVolume(group, c.set));
            EXPECT_EQ(audio.GetMasterVolume(group), c.read) << c.set;
        }
        ASSERT_TRUE(audio.SetVoiceVolume(voice, c.set));
        EXPECT_EQ(audio.GetVoiceVolume(voice), c.read) << c.set;
        ASSERT_TRUE(audio.SetAudioVolume(tone, c.set));
        EXPECT_EQ(audio.GetAudioVolume(tone), c.read) << c.set;
    }
    EXPECT_EQ(audio.GetMasterVolume(static_cast<AudioGroup>(7)), 0) << "any other group is the effects group";

    // The loop left the voice at 0, so the 30 read from it below can only come from this call.
    ASSERT_TRUE(audio.SetAudioVolume(tone, 30));
    EXPECT_EQ(audio.GetVoiceVolume(voice), 30) << "applied to its live voices";
    EXPECT_EQ(audio.GetVoiceVolume(audio.PlayAudio(tone, false)), 30) << "and to new plays";
}

TEST_F(ManualAudio, FilesPlayInTheGroupOfTheirType) {
    const AudioHandle effect = Load("tone.wav");
    // No group is passed when loading or playing: the .xwm file lands in the music group and the
    // .wav file in the effects group.
    const AudioHandle music = audio.LoadAudio((kFixtures + "tone440-mono.xwm").c_str());
    ASSERT_TRUE(music.IsValid());
    audio.PlayAudio(effect, true);
    audio.PlayAudio(music, true);
    Render(4096);  // past the start of the music

    audio.SetMasterVolume(AudioGroup::Music, 0);
    // Gives the muted group one ramp to glide down before the level is measured.
    Render(kRamp);
    const std::vector<float> effectsOnly = Render(4410);
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. The 4410 frames are 0.1 s,
    // or 44 whole cycles, so no partial cycle shifts the result.
    EXPECT_NEAR(SoundBytes::Rms(effectsOnly, 0), 0.5 / std::sqrt(2.0), 0.01);
    audio.SetMasterVolume(AudioGroup::Music, 100);
    audio.SetMasterVolume(AudioGroup::SoundEffects, 0);
    Render(kRamp);
    const std::vector<float> musicOnly = Render(4410);
    // The tolerance is wider than for the effect because the codec does not give back the exact
    // samples.
    EXPECT_NEAR(SoundBytes::Rms(musicOnly, 0), 0.5 / std::sqrt(2.0), 0.03) << "the XWMA file is the music";
}

TEST_F(ManualAudio, AKnownToneComesOutAtItsPitchAndLevelThroughBothGroups) {
    struct Case {
        const char* name;
        std::string path;
        AudioGroup group;
        int masterVolume;
        int voiceVolume;
        double levelTolerance;
    };
    // Half the manager's rate and two channels, so playing it goes through resampling.
    SoundBytes::WriteFile(folder.Path("tone-22050-stereo.wav"),
                          SoundBytes::Wave16(SoundBytes::Tone(440.0, 22050, 1.0, 0.5f, 2), 2, 22050));
    const Case cases[] = {
        {"effect at full volume", folder.Path("tone.wav"), AudioGroup::SoundEffects, 100, 100, 0.002},
        {"effect at half master volume", folder.Path("tone.wav"), AudioGroup::SoundEffects, 50, 100, 0.002},
        {"resampled effect, quiet voice", folder.Path("tone-22050-stereo.wav"), AudioGroup::SoundEffects, 100,
         25, 0.002},
        {"music", kFixtures + "tone440-mono.xwm", AudioGroup::Music, 100, 100, 0.02},
        {"music at 40", kFixtures + "tone440-mono.xwm", AudioGroup::Music, 40, 100, 0.01},
        {"resampled stereo music", kFixtures + "tone440-stereo-22050.xwm", AudioGroup::Music, 80, 100, 0.02},
    };
    for (const Case& c : cases) {
        AudioHandle sound = audio.LoadAudio(c.path.c_str());
        ASSERT_TRUE(sound.IsValid()) << c.name;
        audio.SetMasterVolume(c.group, c.masterVolume);
        VoiceHandle voice = audio.PlayAudio(sound, false);
        audio.SetVoiceVolume(voice, c.voiceVolume);
        // These frames also cover the glide to the new voice volume and the fade of the voice
        // stopped in the round before.
        Render(2048);  // past the sudden start, which the lossy codec smears
        const std::vector<float> out = Render(8820);
        // The two percentages multiply: the voice at 25 gives 0.354 * 0.25, about 0.088, and the
        // music at 40 gives about 0.141.
        const double expectedLevel = 0.5 / std::sqrt(2.0) * c.masterVolume / 100.0 * c.voiceVolume / 100.0;
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_NEAR(SoundBytes::Frequency(out, channel, kRate), 440.0, 0.5) << c.name;
            EXPECT_NEAR(SoundBytes::Rms(out, channel), expectedLevel, c.levelTolerance) << c.name;
        }
        audio.StopVoice(voice);
        audio.UnloadAudio(sound);
        // Back to full volume, because the next case may use the other group and leave this one as
        // it is.
        audio.SetMasterVolume(c.group, 100);
    }
}

TEST_F(ManualAudio, AFailedLoadWritesTheLineAndShowsTheBox) {
    // A readable RIFF file whose form type is not that of a sound, so it fails for its content and
    // not for being absent.
    SoundBytes::WriteFile(folder.Path("movie.avi"),
                          SoundBytes::Riff("AVI ", {SoundBytes::Chunk("data", SoundBytes::Bytes(8, 1))}));
    struct Case {
        std::string name;
        const char* code;
    };
    const Case cases[] = {
        {folder.Path("missing.wav"), "0x80070002"},
        {folder.Path("movie.avi"), "0x8000FFFF"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the lines and the box count start from nothing.
        DebugCapture capture;
        EXPECT_FALSE(audio.LoadAudio(c.name.c_str()).IsValid());
        const std::string line =
            "!!! AudioManager::LoadAudio - failed to load audio file \"" + c.name + "\" (" + c.code + ") !!!";
        // The message and its line break reach the channel as two separate writes.
        EXPECT_EQ(capture.lines, (std::vector<std::string>{line, "\n"}));
        EXPECT_EQ(capture.Boxes(), 1);
    }

    DebugCapture capture;
    // The byte 0xFF cannot occur in UTF-8, so the name is turned down before a file is looked for.
    // Such names get a debug line but no message box.
    EXPECT_FALSE(audio.LoadAudio("bad\xFF.wav").IsValid());
    EXPECT_FALSE(audio.LoadAudio(std::string(1100, 'a').c_str()).IsValid());
    EXPECT_FALSE(audio.LoadAudio("").IsValid());
    // The cast chooses the narrow overload; a bare nullptr would fit the wide one just as well and
    // not compile.
    EXPECT_FALSE(audio.LoadAudio(static_cast<const char*>(nullptr)).IsValid());
    // Two writes each for the malformed and the over-long name; the empty and the null name fail
    // without a word.
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_EQ(capture.lines[0], "!!! AudioManager::LoadAudio - invalid filename \"bad\xFF.wav\" (0x459) !!!");
    EXPECT_EQ(capture.lines[1], "\n");
    // The channel cuts the over-long line, so only its start shows.
    EXPECT_EQ(capture.lines[2].rfind("!!! AudioManager::LoadAudio - invalid filename \"aaaa", 0), 0u);
    EXPECT_EQ(capture.Boxes(), 0);
}

TEST_F(ManualAudio, WideAndUtf8NamesAreOneKey) {
    SoundBytes::WriteFile(folder.Path("t\xC3\xB6ne.wav"),
                          SoundBytes::Wave16(SoundBytes::Tone(440.0, kRate, 0.01, 0.5f), 1, kRate));
    const std::string utf8 = folder.Path("t\xC3\xB6ne.wav");
    // The last nine bytes are the file name, in which the o with two dots takes two. The folder
    // before it is widened byte by byte, which is right only while its path is plain ASCII.
    std::wstring wide(utf8.begin(), utf8.end() - 9);
    wide += L"t\u00F6ne.wav";
    const AudioHandle fromUtf8 = audio.LoadAudio(utf8.c_str());
    ASSERT_TRUE(fromUtf8.IsValid());
    // Equal handles mean the second load found the sound already there, so both spellings lead to
    // the same key.
    EXPECT_EQ(audio.LoadAudio(wide.c_str()), fromUtf8);
}

TEST(AudioManagerLifecycle, RefusesEverythingOutsideItsRunningState) {
    SoundBytes::TemporaryFolder folder;
    SoundBytes::WriteFile(folder.Path("beep.wav"),
                          SoundBytes::Wave16(SoundBytes::Tone(440.0, kRate, 0.01, 0.5f), 1, kRate));
    // Built by hand instead of by the fixture, whose SetUp would already have initialized it.
    Manager audio(Manager::Output::Manual);
    EXPECT_FALSE(audio.Update());
    EXPECT_FALSE(audio.Terminate());
    EXPECT_FALSE(audio.LoadAudio(folder.Path("beep.wav").c_str()).IsValid());
    EXPECT_FALSE(audio.SetMasterVolume(AudioGroup::Music, 50));

    ASSERT_TRUE(audio.Initialize());
    EXPECT_FALSE(audio.Initialize());
    AudioHandle sound = audio.LoadAudio(folder.Path("beep.wav").c_str());
    const VoiceHandle voice = audio.PlayAudio(sound, true);
    EXPECT_TRUE(audio.IsVoicePlaying(voice));
    ASSERT_TRUE(audio.Terminate());

    // The states run one way: new, running, terminated. The calls below show that handles from the
    // running time are dead afterwards.
    EXPECT_FALSE(audio.Initialize()) << "a terminated manager cannot start again";
    EXPECT_FALSE(audio.IsVoiceValid(voice));
    EXPECT_FALSE(audio.PlayAudio(sound, false).IsValid());
    EXPECT_EQ(audio.GetMasterVolume(AudioGroup::Music), 0);
    EXPECT_FALSE(audio.UnloadAudio(sound));
    EXPECT_FALSE(audio.Update());
}

namespace {

// Chooses SDL's audio driver for one test and restores the previous choice.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) {
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        hadPrevious = previous != nullptr;
        // The text is copied because the setenv below may invalidate the pointer that getenv
        // returned.
        saved = hadPrevious ? previous : "";
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverOverride() {
        if (hadPrevious) {
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    // Tells a variable that was not set from one set to an empty text, so that the first is unset
    // again and not left empty.
    bool hadPrevious = false;
    std::string saved;
};

// Plays a 20 ms beep and lets Update run until the voice is reaped, for at most two seconds.
bool BeepRunsOut(Manager& audio, const std::string& path) {
    const VoiceHandle voice = audio.PlayAudio(audio.LoadAudio(path.c_str()), false);
    if (!voice.IsValid()) {
        return false;
    }
    // 400 waits of 5 ms make the two seconds. Update has to be called in the loop, since it is
    // what gives up a voice that has played out.
    for (int wait = 0; wait < 400 && audio.IsVoiceValid(voice); ++wait) {
        SDL_Delay(5);
        if (!audio.Update()) {
            return false;
        }
    }
    return !audio.IsVoiceValid(voice);
}

}  // namespace

TEST(AudioManagerDevice, PlaysThroughTheDummyDevice) {
    SoundBytes::TemporaryFolder folder;
    SoundBytes::WriteFile(folder.Path("beep.wav"),
                          SoundBytes::Wave16(SoundBytes::Tone(440.0, kRate, 0.02, 0.5f), 1, kRate));
    // Set before the manager starts, as the driver is chosen then, and declared before it, so the
    // old choice returns only after the manager is gone.
    AudioDriverOverride driver("dummy");
    DebugCapture capture;
    Manager audio;
    ASSERT_TRUE(audio.Initialize());
    EXPECT_TRUE(audio.HasDevice());
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_GT(audio.GetSampleRate(), 0);
    EXPECT_TRUE(BeepRunsOut(audio, folder.Path("beep.wav")));
    std::vector<float> ignored(8);
    // The buffer holds four stereo frames, so it is large enough and the refusal comes from the
    // output mode alone.
    EXPECT_FALSE(audio.Render(ignored.data(), 4)) << "the device mixes, not the caller";
    EXPECT_TRUE(audio.Terminate());
}

TEST(AudioManagerDevice, RunsSilentlyWithoutADevice) {
    SoundBytes::TemporaryFolder folder;
    SoundBytes::WriteFile(folder.Path("beep.wav"),
                          SoundBytes::Wave16(SoundBytes::Tone(440.0, kRate, 0.02, 0.5f), 1, kRate));
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    DebugCapture capture;
    {
        Manager audio;
        // A missing device is no failure: the manager starts, writes one line and goes on without
        // output.
        ASSERT_TRUE(audio.Initialize());
        EXPECT_FALSE(audio.HasDevice());
        ASSERT_EQ(capture.lines.size(), 1u);
        // rfind from position 0 tests only the beginning of the line, leaving the rest of its
        // wording open.
        EXPECT_EQ(capture.lines[0].rfind("!!! AudioManager::Initialize - no audio device", 0), 0u)
            << capture.lines[0];
        EXPECT_TRUE(BeepRunsOut(audio, folder.Path("beep.wav"))) << "sounds still run out in real time";
        EXPECT_EQ(audio.GetMasterVolume(AudioGroup::Music), 100);
    }
    if (previous) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

namespace {

// The largest step between neighbouring left samples.
float LargestStep(const std::vector<float>& stereo) {
    float largest = 0.0f;
    // Starts at the second frame, so that each has a neighbour before it; fewer than two frames
    // give 0.
    for (size_t frame = 1; frame < stereo.size() / 2; ++frame) {
        largest = std::max(largest, std::fabs(stereo[2 * frame] - stereo[2 * frame - 2]));
    }
    return largest;
}

}  // namespace

TEST_F(ManualAudio, NothingStartsStopsPausesOrResumesWithAClick) {
    // A low tone that begins at its peak, so a hard start or cut is a step of its full size.
    std::vector<float> peakFirst = SoundBytes::Tone(100.0, kRate, 1.0, 0.8f);
    for (size_t i = 0; i < peakFirst.size(); ++i) {
        peakFirst[i] = 0.8f * static_cast<float>(
                                  std::cos(2.0 * std::numbers::pi * 100.0 * static_cast<double>(i) / kRate));
    }
    SoundBytes::WriteFile(folder.Path("low.wav"), SoundBytes::Wave16(peakFirst, 1, kRate));
    struct Sound {
        std::string path;
        // For a sine this is about amplitude * 2 * pi * frequency / rate: 0.8 at 100 Hz gives
        // 0.0114 and 0.5 at 440 Hz gives 0.0313, each rounded up a little.
        float naturalStep;  // the largest step the sound takes by itself
    };
    const Sound sounds[] = {
        {folder.Path("low.wav"), 0.0115f},
        {kFixtures + "loop440-stereo.xwm", 0.0316f},  // music: 440 Hz at half scale
    };
    enum class Event { Start, Stop, Pause, Resume };
    for (const Sound& sound : sounds) {
        for (Event event : {Event::Start, Event::Stop, Event::Pause, Event::Resume}) {
            SCOPED_TRACE(sound.path + " event " + std::to_string(static_cast<int>(event)));
            AudioHandle handle = audio.LoadAudio(sound.path.c_str());
            VoiceHandle voice;
            std::vector<float> out;
            auto render = [&](size_t frames) {
                const std::vector<float> piece = Render(frames);
                out.insert(out.end(), piece.begin(), piece.end());
            };
            if (event == Event::Start) {
                // Some silence comes first, so the step from silence into the first sample is part
                // of what is measured.
                render(100);
                voice = audio.PlayAudio(handle, true);
                render(2000);
            } else {
                voice = audio.PlayAudio(handle, true);
                // Thrown away, to measure the event and not the start. The ten frames after it are
                // kept so that the step across the event itself counts.
                Render(5000);
                render(10);
                if (event == Event::Stop) {
                    audio.StopVoice(voice);
                } else {
                    audio.PauseVoice(voice, true);
                }
                render(2000);
                // A resume needs a pause before it, so this case measures both.
                if (event == Event::Resume) {
                    audio.PauseVoice(voice, false);
                    render(2000);
                }
            }
            // A fifth above the natural step, about 0.0138 for the low tone, where a hard cut at
            // its peak would be a step of 0.8.
            EXPECT_LE(LargestStep(out), sound.naturalStep * 1.2f);
            audio.StopAudio(handle);
            audio.UnloadAudio(handle);
            // Lets the stopped voice fade away, so the next case begins in silence.
            Render(kRamp);
        }
    }
}
