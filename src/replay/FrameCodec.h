#pragma once

#include <cstdint>
#include <vector>

#include "replay/ByteStream.h"
#include "replay/RecordingFormat.h"

// One frame is written as its change from the frame before, so a frame in which nothing
// changed costs one byte. It starts with a varint of flags saying what follows, in this order:
//
//   elapsed       the elapsed milliseconds (varint), when they differ from the last frame's
//   mouse         the mouse position, each coordinate as a whole-pixel step or its float bits
//   keys          the keys that went down or up (count, then their codes)
//   typed         the characters keys type (count, then key code and character each)
//   controllers   the controllers (count, then each one's changed fields)
//   movement      the mouse movement, when it is not the step between the two positions
//   digest        the state digest after this frame
//   window        focus lost, and the client size when it changed
//   toggles       the lock keys' toggles
//   typed text    the key presses since the frame before, in order (count, then key code and
//                 character each), when there were any (from format 2)
//
// Decoding checks every value it reads against the limits in RecordingFormat.h: a frame that
// breaks one is refused, never handed to the game.
class FrameEncoder {
public:
    void Encode(const FrameRecord& frame, std::vector<uint8_t>& out);

private:
    FrameRecord previous;
};

class FrameDecoder {
public:
    explicit FrameDecoder(uint16_t formatVersion = RecordingFormat::kVersion) : version(formatVersion) {}
    // Reads the next frame; false when the bytes do not make one.
    bool Decode(ByteReader& in, FrameRecord& frame);

private:
    uint16_t version;
    FrameRecord previous;
};

void WriteDigest(ByteWriter& out, const StateDigest& digest);
bool ReadDigest(ByteReader& in, StateDigest& digest);
