#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/InputFrame.h"
#include "replay/StateDigest.h"

// A recording of a game, as `tarnholm --record FILE` writes it and `--replay FILE` reads it:
//
//   magic (8 bytes), format version (u16), header length (varint), header, header CRC-32
//   blocks, each: tag (1 byte), payload length (varint), payload, CRC-32 of tag and payload
//
// all numbers little-endian. Frame blocks ('F') hold whole frames, each written as its change
// from the frame before (see FrameCodec.h); the end block ('E') closes a finished recording. A
// game that crashes while recording leaves every frame up to the crash in sealed blocks and
// no end block: such a recording still replays.
namespace RecordingFormat {

inline constexpr std::array<uint8_t, 8> kMagic = {0x89, 'T', 'N', 'H', 'R', 'E', 'C', '\n'};
// The format this game writes. Format 1 had no typed text in its frames: reading one, each
// frame's typed text is made from the keys that went down in it (FrameDecoder).
inline constexpr uint16_t kVersion = 2;
inline constexpr uint16_t kOldestReadableVersion = 1;

inline constexpr uint8_t kFrameBlock = 'F';
inline constexpr uint8_t kEndBlock = 'E';

// A state digest goes with every this-many frames.
inline constexpr uint64_t kDigestInterval = 60;

// Limits a reader holds every file to.
inline constexpr size_t kMaxTextLength = 256;
inline constexpr size_t kMaxOptions = 64;
inline constexpr size_t kMaxBlockLength = 1 << 20;
inline constexpr size_t kMaxControllers = 16;
inline constexpr size_t kMaxDigestEntries = 16;
inline constexpr size_t kMaxDigestEntryLength = 4096;
inline constexpr int kMaxScreenSide = 65535;
// Mouse positions are picture pixels; nothing on any screen is this far out.
inline constexpr float kMaxMouseCoordinate = 1.0e6f;
inline constexpr uint32_t kMaxCharacter = 0x10FFFF;

}  // namespace RecordingFormat

struct RecordingOption {
    std::string name;
    std::string value;
    bool operator==(const RecordingOption&) const = default;
};

struct RecordingHeader {
    // CommandLine::Version() of the game that recorded it.
    std::string gameVersion;
    uint32_t seed = 0;
    // The game's clock when Initialize read it, before the first frame.
    uint64_t startTick = 0;
    // Seconds since 1970 when the recording began.
    uint64_t recordedAt = 0;
    // The settings in force: command-line options and the player's options.
    std::vector<RecordingOption> options;

    bool operator==(const RecordingHeader&) const = default;
};

// One frame: what the game took from outside for it, and now and then the state it reached.
struct FrameRecord {
    // The game's clock advanced by this much since the frame before.
    uint32_t elapsedMilliseconds = 0;
    KRN::InputFrame input;
    // The window lost the focus just before this frame.
    bool focusLost = false;
    // The client size the game used during the frame.
    int screenWidth = 0;
    int screenHeight = 0;
    // The state after this frame (every kDigestInterval frames).
    std::optional<StateDigest> digest;
};

// How a finished recording ended.
struct RecordingEnd {
    uint64_t frameCount = 0;
    // What Game::Update returned for the last frame (0, or the quit code it asked for).
    int lastUpdateResult = 0;
    // The state after the last frame.
    std::optional<StateDigest> finalDigest;

    bool operator==(const RecordingEnd&) const = default;
};
