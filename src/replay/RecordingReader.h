#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "replay/FrameCodec.h"
#include "replay/RecordingFormat.h"

// A recording read whole and checked: the magic, the format version, every block's check sum
// and every frame decoded within the format's limits, before a window opens.
struct Recording {
    // The format it was written in, which its frames are read by.
    uint16_t formatVersion = RecordingFormat::kVersion;
    RecordingHeader header;
    // The frame blocks' payloads, one after another (frames never straddle blocks).
    std::vector<uint8_t> frameBytes;
    uint64_t frameCount = 0;
    uint64_t digestCount = 0;
    // None when the game stopped while recording (a crash): the frames up to it are whole.
    std::optional<RecordingEnd> end;
};

struct RecordingReadResult {
    std::optional<Recording> recording;
    // Why it was refused, as the end of a sentence: "it is not a Tarnholm recording".
    std::string error;
};

RecordingReadResult ReadRecording(std::span<const uint8_t> bytes);

// Hands out a checked recording's frames in order.
class RecordedFrames {
public:
    explicit RecordedFrames(const Recording& recording)
        : reader(recording.frameBytes), decoder(recording.formatVersion) {}
    // False after the last frame.
    bool Next(FrameRecord& frame) { return !reader.AtEnd() && decoder.Decode(reader, frame); }

private:
    ByteReader reader;
    FrameDecoder decoder;
};
