#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/platform/OutputFile.h"
#include "replay/FrameCodec.h"
#include "replay/RecordingFormat.h"

// Writes a recording. Frames gather in a block that is sealed (its check sum added) and
// written with each state digest, so at most a second of play waits in memory; a crash signal
// seals and writes the waiting frames too, so a crashed game leaves a recording of everything
// up to the crash. One writer at a time takes the crash signal.
class RecordingWriter {
public:
    RecordingWriter() = default;
    // Without Finish the recording is left as a crash leaves it: without its end block.
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Creates the file. False when it cannot, `error` saying why.
    [[nodiscard]] bool Open(const std::string& path, std::string& error);
    // Writes the header; from here on a crash signal seals the waiting frames.
    bool Begin(const RecordingHeader& header);
    // Adds a frame; a write that fails (a full disk) ends the recording there.
    void AddFrame(const FrameRecord& frame);
    // Writes the waiting frames and the end block, and closes the file.
    bool Finish(const RecordingEnd& end);

    uint64_t FrameCount() const { return frameCount; }
    // A write failed: the file holds the frames before it.
    bool Failed() const { return failed; }

    // The frames' blocks may hold this much.
    static constexpr size_t kBlockCapacity = 64 * 1024;

private:
    static void SealOnCrash();
    // Seals the waiting frames into a block and writes it.
    bool WriteBlock(uint8_t tag, const uint8_t* payload, size_t length);
    void SealFrames();

    KRN::Platform::OutputFile file;
    FrameEncoder encoder;
    std::vector<uint8_t> scratch;
    // The open block's frames; only whole frames count (`committed`), so a crash signal that
    // arrives while a frame is being added seals the ones before it.
    std::array<uint8_t, kBlockCapacity> block{};
    std::atomic<size_t> committed{0};
    std::atomic<bool> writing{false};
    uint64_t frameCount = 0;
    bool failed = false;

    static std::atomic<RecordingWriter*> crashWriter;
};
