// The mixer's cost per second of audio with 32 voices sounding at once (one iteration is one
// second of audio; the budget is 1 % of it, 10 ms), also with one of them a music track
// streamed as the game plays it (decoded, converted to a 48 kHz device's rate, mixed), and the
// cost of loading a one-minute track (the budget is 0.5 s): the shipped music when it is
// there, and one minute of WAVE at the mixer's rate and at half of it. For music, also what
// loading a track without decoding it costs, what a loaded track keeps in memory, and what
// starting and stopping one costs the game thread.
//
//   build/release/bench/bench_audio_mixer
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "framework/sdl/AudioManager.h"
#include "framework/sdl/Mixer.h"
#include "framework/sdl/MusicStream.h"
#include "framework/sdl/SoundFile.h"

using namespace KRN::KRN_IMPLEMENTATION;

namespace {

constexpr int kRate = 44100;
// What the device asks for in one callback.
constexpr size_t kBlockFrames = 512;

std::shared_ptr<const DecodedSound> Noise(int channels, size_t frames, uint32_t seed) {
    auto sound = std::make_shared<DecodedSound>();
    sound->sampleRate = kRate;
    sound->channels = channels;
    sound->samples.resize(frames * static_cast<size_t>(channels));
    for (float& sample : sound->samples) {
        seed = seed * 214013u + 2531011u;
        sample = static_cast<float>((seed >> 16) & 0x7FFF) / 32768.0f - 0.5f;
    }
    return sound;
}

void MixThirtyTwoVoicesForOneSecond(benchmark::State& state) {
    Mixer mixer(kRate);
    // Half mono effects, half stereo music-like voices, all longer than the second mixed.
    std::vector<std::shared_ptr<const DecodedSound>> sounds = {Noise(1, 3 * kRate, 1),
                                                               Noise(2, 3 * kRate, 2)};
    for (int i = 0; i < 32; ++i) {
        const Mixer::VoiceId voice =
            mixer.CreateVoice(sounds[i % 2], i % 2 ? KRN::AudioGroup::Music : KRN::AudioGroup::SoundEffects);
        mixer.Submit(voice);
        mixer.Submit(voice);
        mixer.SetVoiceVolume(voice, 0.03f);
        mixer.Start(voice);
    }
    std::vector<float> block(kBlockFrames * Mixer::kChannels);
    for (auto _ : state) {
        // Keep every voice sounding, as looping does in the game.
        for (Mixer::VoiceId voice = 1; voice <= 32; ++voice) {
            if (mixer.QueuedBuffers(voice) < 2) {
                mixer.Submit(voice);
            }
        }
        for (size_t done = 0; done < static_cast<size_t>(kRate); done += kBlockFrames) {
            mixer.Mix(block.data(), kBlockFrames);
        }
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MixThirtyTwoVoicesForOneSecond)->Unit(benchmark::kMillisecond);

const std::string kMusicFolder = std::string(TARNHOLM_SOURCE_DIR) + "/resources/audio/Background Music/";
const std::string kMenuMusic = kMusicFolder + "Main Menu Music.xwm";

std::shared_ptr<const CompressedSound> ReadMusic(const std::string& path) {
    SoundFile file;
    SoundFileError error;
    auto packets = std::make_shared<CompressedSound>();
    if (!ReadSoundFile(path, file, error) || !PrepareCompressedSound(std::move(file), *packets, error)) {
        return nullptr;
    }
    return packets;
}

// As MixThirtyTwoVoicesForOneSecond, with one voice a streamed music track; the stream is
// decoded here, between blocks, so its whole cost is counted on one thread.
void MixThirtyOneVoicesAndStreamedMusicForOneSecond(benchmark::State& state) {
    const int rate = static_cast<int>(state.range(0));
    const std::shared_ptr<const CompressedSound> music = ReadMusic(kMenuMusic);
    if (!music) {
        state.SkipWithError("cannot read the main menu music");
        return;
    }
    Mixer mixer(rate);
    std::vector<std::shared_ptr<const DecodedSound>> sounds = {Noise(1, 3 * kRate, 1),
                                                               Noise(2, 3 * kRate, 2)};
    std::vector<Mixer::VoiceId> effects;
    for (int i = 0; i < 31; ++i) {
        const Mixer::VoiceId voice = mixer.CreateVoice(sounds[i % 2], KRN::AudioGroup::SoundEffects);
        mixer.Submit(voice);
        mixer.Submit(voice);
        mixer.SetVoiceVolume(voice, 0.03f);
        mixer.Start(voice);
        effects.push_back(voice);
    }
    auto stream = std::make_shared<MusicStream>(music, rate, true);
    const Mixer::VoiceId track = mixer.CreateVoice(stream, KRN::AudioGroup::Music);
    mixer.Submit(track);
    mixer.Submit(track);
    mixer.Start(track);
    std::vector<float> block(kBlockFrames * Mixer::kChannels);
    for (auto _ : state) {
        for (const Mixer::VoiceId voice : effects) {
            if (mixer.QueuedBuffers(voice) < 2) {
                mixer.Submit(voice);
            }
        }
        if (mixer.QueuedBuffers(track) < 2) {
            mixer.Submit(track);
        }
        for (size_t done = 0; done < static_cast<size_t>(rate); done += kBlockFrames) {
            stream->Produce();
            mixer.Mix(block.data(), kBlockFrames);
        }
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(MixThirtyOneVoicesAndStreamedMusicForOneSecond)
    ->Arg(44100)
    ->Arg(48000)
    ->Unit(benchmark::kMillisecond);

// Heap bytes in use: what loaded sounds keep, whichever pages the allocator reuses for them.
size_t HeapBytesInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What the seven tracks keep in memory once the game has loaded them, each as the audio
// manager holds it (the budget is about 1 MB a track), against decoding them whole.
void ResidentMusic(benchmark::State& state) {
    const char* const tracks[] = {"Credits Music.xwm",
                                  "In-the-Vortex (fight music).xwm",
                                  "Main Menu Music.xwm",
                                  "Petticoat-Waltz (town music).xwm",
                                  "Town Music 1.xwm",
                                  "Six-Shooter.xwm",
                                  "Vacquero (Walking Music).xwm"};
    double perTrack = 0.0;
    double decodedPerTrack = 0.0;
    for (auto _ : state) {
        KRN::KRN_IMPLEMENTATION::AudioManager audio(KRN::KRN_IMPLEMENTATION::AudioManager::Output::Manual);
        audio.Initialize();
        const size_t before = HeapBytesInUse();
        size_t decodedBytes = 0;
        for (const char* track : tracks) {
            if (!audio.LoadAudio((kMusicFolder + track).c_str()).IsValid()) {
                state.SkipWithError("a track did not load");
                return;
            }
        }
        perTrack = static_cast<double>(HeapBytesInUse() - before) / std::size(tracks);
        state.PauseTiming();
        for (const char* track : tracks) {
            DecodedSound sound;
            SoundFileError error;
            if (LoadSoundFile(kMusicFolder + track, kRate, sound, error)) {
                decodedBytes += sound.samples.size() * sizeof(float);
            }
        }
        decodedPerTrack = static_cast<double>(decodedBytes) / std::size(tracks);
        state.ResumeTiming();
        audio.Terminate();
    }
    state.counters["resident_MB_per_track"] = perTrack / 1e6;
    state.counters["decoded_MB_per_track"] = decodedPerTrack / 1e6;
}
BENCHMARK(ResidentMusic)->Unit(benchmark::kMillisecond)->Iterations(1);

// Starting a loaded track and stopping it again, as the game thread pays for it (the decoding
// happens on the decoder thread).
void StartAndStopATrack(benchmark::State& state) {
    KRN::KRN_IMPLEMENTATION::AudioManager audio(KRN::KRN_IMPLEMENTATION::AudioManager::Output::Manual);
    audio.Initialize();
    const KRN::AudioHandle track = audio.LoadAudio(kMenuMusic.c_str());
    if (!track.IsValid()) {
        state.SkipWithError("cannot load the main menu music");
        return;
    }
    for (auto _ : state) {
        KRN::VoiceHandle voice = audio.PlayAudio(track, true);
        audio.StopVoice(voice);
        audio.Update();
    }
    audio.Terminate();
}
BENCHMARK(StartAndStopATrack)->Unit(benchmark::kMicrosecond);

std::string WriteMinuteOfWave(int rate) {
    const size_t frames = static_cast<size_t>(rate) * 60;
    std::vector<uint8_t> bytes;
    auto u16 = [&](uint32_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    const uint32_t dataSize = static_cast<uint32_t>(frames * 4);
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    u32(36 + dataSize);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    u16(1);
    u16(2);
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 4);
    u16(4);
    u16(16);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    u32(dataSize);
    for (size_t i = 0; i < frames; ++i) {
        const auto value = static_cast<int16_t>(
            12000.0 * std::sin(2.0 * std::numbers::pi * 220.0 * static_cast<double>(i) / rate));
        u16(static_cast<uint16_t>(value));
        u16(static_cast<uint16_t>(value));
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tarnholm-bench-minute-" + std::to_string(rate) + ".wav"))
            .string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file != nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

void LoadTrack(benchmark::State& state, const std::string& path) {
    double seconds = 0.0;
    for (auto _ : state) {
        DecodedSound sound;
        SoundFileError error;
        if (!LoadSoundFile(path, kRate, sound, error)) {
            state.SkipWithError(("cannot load " + path + ": " + error.reason).c_str());
            return;
        }
        seconds = static_cast<double>(sound.FrameCount()) / kRate;
        benchmark::DoNotOptimize(sound.samples.data());
    }
    state.counters["track_seconds"] = seconds;
}

void RegisterLoads() {
    for (int rate : {kRate, kRate / 2}) {
        const std::string path = WriteMinuteOfWave(rate);
        benchmark::RegisterBenchmark(("LoadMinuteOfWave/" + std::to_string(rate) + "Hz").c_str(),
                                     [path](benchmark::State& state) { LoadTrack(state, path); })
            ->Unit(benchmark::kMillisecond);
    }
    const std::filesystem::path music =
        std::filesystem::path(TARNHOLM_SOURCE_DIR) / "resources/audio/Background Music";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(music, error)) {
        if (entry.path().extension() == ".xwm") {
            const std::string path = entry.path().string();
            benchmark::RegisterBenchmark(("DecodeWholeMusic/" + entry.path().filename().string()).c_str(),
                                         [path](benchmark::State& state) { LoadTrack(state, path); })
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("LoadMusicAsPackets/" + entry.path().filename().string()).c_str(),
                                         [path](benchmark::State& state) {
                                             for (auto _ : state) {
                                                 benchmark::DoNotOptimize(ReadMusic(path));
                                             }
                                         })
                ->Unit(benchmark::kMillisecond);
        }
    }
}

const bool registered = (RegisterLoads(), true);

}  // namespace
