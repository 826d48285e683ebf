// The recording reader: any bytes are either refused with a reason or read whole, and every
// frame of what is read decodes again, re-encodes to the same bytes, and its digests can be
// compared in words. The frame decoder is also given the bytes as they come.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "replay/FrameCodec.h"
#include "replay/RecordingReader.h"
#include "replay/StateDigest.h"

namespace {

std::vector<uint8_t> Encode(const std::vector<FrameRecord>& frames) {
    FrameEncoder encoder;
    std::vector<uint8_t> bytes;
    for (const FrameRecord& frame : frames) {
        encoder.Encode(frame, bytes);
    }
    return bytes;
}

std::vector<FrameRecord> Decode(const std::vector<uint8_t>& bytes) {
    FrameDecoder decoder;
    ByteReader in(bytes);
    std::vector<FrameRecord> frames;
    FrameRecord frame;
    while (!in.AtEnd()) {
        if (!decoder.Decode(in, frame)) {
            __builtin_trap();
        }
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bytes as frames straight away, past the check sums that guard them in a file: the
    // decoder refuses what is not a frame, whatever it is given.
    {
        FrameDecoder decoder;
        ByteReader in(std::span(data, size));
        FrameRecord frame;
        while (!in.AtEnd() && decoder.Decode(in, frame)) {
        }
    }
    const RecordingReadResult read = ReadRecording(std::span(data, size));
    if (!read.recording) {
        if (read.error.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    const Recording& recording = *read.recording;
    std::vector<FrameRecord> frames;
    RecordedFrames stream(recording);
    FrameRecord frame;
    std::optional<StateDigest> previousDigest;
    while (stream.Next(frame)) {
        if (frame.digest) {
            if (previousDigest) {
                (void)DescribeDigestDifferences(*previousDigest, *frame.digest);
            }
            previousDigest = frame.digest;
        }
        frames.push_back(frame);
    }
    if (frames.size() != recording.frameCount) {
        __builtin_trap();
    }
    if (recording.end && recording.end->finalDigest && previousDigest) {
        (void)DescribeDigestDifferences(*recording.end->finalDigest, *previousDigest);
    }
    const std::vector<uint8_t> encoded = Encode(frames);
    if (Encode(Decode(encoded)) != encoded) {
        __builtin_trap();
    }
    return 0;
}
