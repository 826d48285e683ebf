/*
 * Checks a whole recording held in memory and turns it into a Recording. ReadRecording goes
 * through it from front to back: magic, version, header, then blocks, testing a checksum before it
 * interprets the content behind it. Frames are decoded here only to prove they can be read and to
 * count them; their bytes are kept as they came. The first problem ends the reading with an error
 * text, and the recording is handed over only once all the bytes have passed.
 */
#include "replay/RecordingReader.h"

#include <algorithm>
#include <cstring>

#include "replay/ByteStream.h"

namespace {

using namespace RecordingFormat;

std::string AtByte(size_t position) {
    return " at byte " + std::to_string(position);
}

// Fields are read in the order they are stored. Options are appended, so `header` should come in
// empty, and bytes left over after the last option make the header invalid.
bool ReadHeader(std::span<const uint8_t> payload, RecordingHeader& header) {
    ByteReader in(payload);
    uint64_t optionCount = 0;
    if (!in.String(header.gameVersion, kMaxTextLength) || !in.U32(header.seed) || !in.U64(header.startTick) ||
        !in.U64(header.recordedAt) || !in.Varint(optionCount) || optionCount > kMaxOptions) {
        return false;
    }
    for (uint64_t i = 0; i < optionCount; ++i) {
        RecordingOption option;
        if (!in.String(option.name, kMaxTextLength) || !in.String(option.value, kMaxTextLength)) {
            return false;
        }
        header.options.push_back(std::move(option));
    }
    return in.AtEnd();
}

bool ReadEnd(std::span<const uint8_t> payload, RecordingEnd& end) {
    ByteReader in(payload);
    int64_t result = 0;
    uint8_t hasDigest = 0;
    // The result is stored as a 64-bit signed varint, so it is held to the 32-bit range before the
    // cast to int.
    if (!in.Varint(end.frameCount) || !in.Signed(result) || result < INT32_MIN || result > INT32_MAX ||
        !in.Byte(hasDigest) || hasDigest > 1) {
        return false;
    }
    end.lastUpdateResult = static_cast<int>(result);
    if (hasDigest != 0) {
        StateDigest digest;
        if (!ReadDigest(in, digest)) {
            return false;
        }
        end.finalDigest = std::move(digest);
    }
    return in.AtEnd();
}

}  // namespace

RecordingReadResult ReadRecording(std::span<const uint8_t> bytes) {
    RecordingReadResult result;
    if (bytes.empty()) {
        result.error = "it is empty";
        return result;
    }
    // The size is tested first because the comparison reads eight bytes from the front.
    if (bytes.size() < kMagic.size() || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        result.error = "it is not a Tarnholm recording";
        return result;
    }
    ByteReader in(bytes.subspan(kMagic.size()));
    // The reader starts behind the magic, so its position 0 is byte 8 of the file; the messages
    // give file positions.
    const auto offset = [&in] { return kMagic.size() + in.Position(); };

    uint16_t version = 0;
    uint64_t headerLength = 0;
    std::span<const uint8_t> headerPayload;
    uint32_t headerCrc = 0;
    if (!in.U16(version)) {
        result.error = "it is truncated: it ends inside its header";
        return result;
    }
    // Tested before anything else in the header is read, so a file in another format is reported
    // as that and not as damaged.
    if (version < kOldestReadableVersion || version > kVersion) {
        result.error = "it was recorded in format " + std::to_string(version) +
                       ", and this game reads formats " + std::to_string(kOldestReadableVersion) + " to " +
                       std::to_string(kVersion) + " only";
        return result;
    }
    // The length is compared in 64 bits before the cast to size_t, which could otherwise shorten
    // it where size_t is smaller.
    if (!in.Varint(headerLength) || headerLength > in.Remaining() ||
        !in.Bytes(static_cast<size_t>(headerLength), headerPayload) || !in.U32(headerCrc)) {
        result.error = "it is truncated: it ends inside its header";
        return result;
    }
    Recording recording;
    recording.formatVersion = version;
    if (Crc32(headerPayload) != headerCrc || !ReadHeader(headerPayload, recording.header)) {
        result.error = "it is damaged: its header fails its check";
        return result;
    }

    // One decoder serves all the blocks, because the first frame of a block is still a change from
    // the last frame of the block before.
    FrameDecoder decoder(version);
    // Running out of bytes between two blocks is a normal end: without an end block
    // `recording.end` simply stays empty.
    while (!in.AtEnd()) {
        const size_t blockStart = offset();
        if (recording.end) {
            result.error = "it is damaged: there are bytes after its end" + AtByte(blockStart);
            return result;
        }
        uint8_t tag = 0;
        uint64_t length = 0;
        std::span<const uint8_t> payload;
        uint32_t crc = 0;
        if (!in.Byte(tag) || !in.Varint(length)) {
            result.error = "it is truncated: it ends inside the block" + AtByte(blockStart);
            return result;
        }
        // Comes before the test against the remaining bytes, so an impossible tag or a length over
        // 1,048,576 is called damage rather than truncation.
        if ((tag != kFrameBlock && tag != kEndBlock) || length > kMaxBlockLength) {
            result.error = "it is damaged: the block" + AtByte(blockStart) + " is not one of a recording's";
            return result;
        }
        if (length > in.Remaining() || !in.Bytes(static_cast<size_t>(length), payload) || !in.U32(crc)) {
            result.error = "it is truncated: it ends inside the block" + AtByte(blockStart);
            return result;
        }
        // The checksum of the tag is passed on as the starting value for the payload, giving one
        // CRC over both in that order.
        if (Crc32(payload, Crc32(std::span(&tag, 1))) != crc) {
            result.error = "it is damaged: the block" + AtByte(blockStart) + " fails its check";
            return result;
        }
        if (tag == kEndBlock) {
            RecordingEnd end;
            if (!ReadEnd(payload, end)) {
                result.error = "it is damaged: its end block" + AtByte(blockStart) + " cannot be read";
                return result;
            }
            // Catches a recording that lost whole blocks, which the checksums of the remaining
            // ones cannot show.
            if (end.frameCount != recording.frameCount) {
                result.error = "it is damaged: its end counts " + std::to_string(end.frameCount) +
                               " frames, but it holds " + std::to_string(recording.frameCount);
                return result;
            }
            recording.end = std::move(end);
            continue;
        }
        // Frames must fill the payload exactly: one that runs past the end of its block fails to
        // decode.
        ByteReader frames(payload);
        while (!frames.AtEnd()) {
            FrameRecord frame;
            if (!decoder.Decode(frames, frame)) {
                // Frames are numbered from 1 in the message, so after 59 good ones the next to
                // fail is frame 60.
                result.error = "it is damaged: frame " + std::to_string(recording.frameCount + 1) +
                               " cannot be read (in the block" + AtByte(blockStart) + ")";
                return result;
            }
            ++recording.frameCount;
            recording.digestCount += frame.digest ? 1 : 0;
        }
        // Added only after all the block's frames were decoded. The payloads join into one run of
        // frames without block borders, to be decoded from the start with a new decoder of the
        // same format version.
        recording.frameBytes.insert(recording.frameBytes.end(), payload.begin(), payload.end());
    }
    result.recording = std::move(recording);
    return result;
}
