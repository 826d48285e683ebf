// What --record costs a frame, and how big a minute of play gets: frames as a player makes
// them (the mouse moving every frame, keys going down and up every few frames, a controller
// stick drifting), encoded and written through the recording writer to a file, with a state
// digest of the shipped game's size every 60 frames; and how fast a replay reads them back.
// The counters give the bytes a minute of play takes at 60 frames a second.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "replay/RecordingReader.h"
#include "replay/RecordingWriter.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

// About what the game's digest holds in a running game: the random state, the screen's name,
// the choices, five buckets and the player's character.
StateDigest GameSizedDigest(uint32_t frame) {
    StateDigest digest;
    digest.entries.push_back({StateDigest::Part::RandomState,
                              {static_cast<uint8_t>(frame), static_cast<uint8_t>(frame >> 8), 0x12, 0x34}});
    const std::string screen = "GameplayState (tutorial step 2)";
    digest.entries.push_back({StateDigest::Part::Screen, std::vector<uint8_t>(screen.begin(), screen.end())});
    const std::string choices = "class \"Gunslinger\", difficulty 0";
    digest.entries.push_back(
        {StateDigest::Part::Choices, std::vector<uint8_t>(choices.begin(), choices.end())});
    digest.entries.push_back({StateDigest::Part::Entities, std::vector<uint8_t>(1 + 5 * 10, 0x5A)});
    digest.entries.push_back({StateDigest::Part::PlayerCharacter, std::vector<uint8_t>(17, 0x33)});
    digest.total = StateDigest::Total(digest.entries);
    return digest;
}

// A minute of busy play: the player never lets go of the mouse.
std::vector<FrameRecord> BusyMinute() {
    std::vector<FrameRecord> frames;
    FrameRecord frame;
    frame.screenWidth = 800;
    frame.screenHeight = 600;
    frame.input.controllers.resize(1);
    frame.input.controllers[0].connected = true;
    for (uint32_t i = 1; i <= kFramesPerMinute; ++i) {
        frame.elapsedMilliseconds = i % 3 == 0 ? 16 : 17;
        const KRN::Point before = frame.input.mousePosition;
        frame.input.mousePosition =
            KRN::Point(static_cast<float>(400 + (i * 7) % 300), static_cast<float>(300 + (i * 3) % 200));
        frame.input.mouseMovement = frame.input.mousePosition - before;
        frame.input.SetKeyDown('W', (i / 20) % 2 == 0);
        frame.input.SetKeyDown('D', (i / 45) % 3 == 0);
        frame.input.SetKeyDown(0x01, (i / 30) % 4 == 0);
        // As the input manager shapes sticks: whole thousandths.
        frame.input.controllers[0].leftStick = KRN::Vector(static_cast<float>(i % 1000) * 0.001f, 0.0f);
        frame.digest.reset();
        if (i % RecordingFormat::kDigestInterval == 0) {
            frame.digest = GameSizedDigest(i);
        }
        frames.push_back(frame);
    }
    return frames;
}

std::string BenchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

void RecordFrames(benchmark::State& state) {
    const std::vector<FrameRecord> frames = BusyMinute();
    const std::string path = BenchFile("tarnholm-bench-record.tnr");
    RecordingHeader header;
    header.gameVersion = "Tarnholm bench";
    uintmax_t bytes = 0;
    for (auto _ : state) {
        RecordingWriter writer;
        std::string error;
        if (!writer.Open(path, error) || !writer.Begin(header)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (const FrameRecord& frame : frames) {
            writer.AddFrame(frame);
        }
        RecordingEnd end;
        end.frameCount = frames.size();
        writer.Finish(end);
        bytes = std::filesystem::file_size(path);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.size()));
    state.counters["bytes_per_minute"] = static_cast<double>(bytes);
    state.counters["us_per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(frames.size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
    std::filesystem::remove(path);
}
BENCHMARK(RecordFrames)->Unit(benchmark::kMillisecond);

void ReadMinute(benchmark::State& state) {
    const std::vector<FrameRecord> frames = BusyMinute();
    const std::string path = BenchFile("tarnholm-bench-read.tnr");
    {
        RecordingWriter writer;
        std::string error;
        RecordingHeader header;
        if (!writer.Open(path, error) || !writer.Begin(header)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (const FrameRecord& frame : frames) {
            writer.AddFrame(frame);
        }
        RecordingEnd end;
        end.frameCount = frames.size();
        writer.Finish(end);
    }
    std::vector<uint8_t> bytes(std::filesystem::file_size(path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    const size_t read = file != nullptr ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
    if (file != nullptr) {
        std::fclose(file);
    }
    std::filesystem::remove(path);
    if (read != bytes.size()) {
        state.SkipWithError("cannot read the recording back");
        return;
    }
    for (auto _ : state) {
        RecordingReadResult result = ReadRecording(bytes);
        RecordedFrames stream(*result.recording);
        FrameRecord frame;
        size_t count = 0;
        while (stream.Next(frame)) {
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.size()));
}
BENCHMARK(ReadMinute)->Unit(benchmark::kMillisecond);

}  // namespace
