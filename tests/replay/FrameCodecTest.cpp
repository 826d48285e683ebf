/*
 * Tests the byte form of recorded frames and state digests by encoding and decoding them again,
 * and by feeding the decoder bytes it must refuse. A frame is stored relative to the one before
 * it, so encoder and decoder carry state and must see the same frames in the same order from the
 * first one on. The decoder also takes a format number, and for format 1 it works out the typed
 * text from the keys that went down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ReplayTestSupport.h"
#include "framework/KeyCodes.h"
#include "replay/FrameCodec.h"

namespace {

using ReplayTest::SameFrame;

// Sends the frames through one encoder and one decoder, as a recording does; a new pair per frame
// would never test the dependence on the previous frame. On a decoding error the result is shorter
// than the input, which is why callers compare the sizes before the frames.
std::vector<FrameRecord> RoundTrip(const std::vector<FrameRecord>& frames) {
    FrameEncoder encoder;
    std::vector<uint8_t> bytes;
    for (const FrameRecord& frame : frames) {
        // Encode appends, so the frames lie in the buffer back to back with nothing added between
        // them here.
        encoder.Encode(frame, bytes);
    }
    FrameDecoder decoder;
    ByteReader in(bytes);
    std::vector<FrameRecord> decoded;
    FrameRecord frame;
    while (!in.AtEnd()) {
        if (!decoder.Decode(in, frame)) {
            ADD_FAILURE() << "frame " << decoded.size() + 1 << " does not decode";
            // After a failed frame the reader's position means nothing, so going on would only
            // pile up false errors.
            break;
        }
        decoded.push_back(frame);
    }
    return decoded;
}

TEST(FrameCodecTest, EveryFrameComesBackAsItWasRecorded) {
    const std::vector<FrameRecord> frames = ReplayTest::SomeFrames(200);
    const std::vector<FrameRecord> decoded = RoundTrip(frames);
    ASSERT_EQ(decoded.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(SameFrame(decoded[i], frames[i])) << "frame " << i + 1;
    }
}

// Values a live manager can give that the short forms do not hold: they must come back bit
// for bit all the same.
TEST(FrameCodecTest, ValuesOutsideTheShortFormsComeBackBitForBit) {
    FrameRecord first;
    first.screenWidth = 1024;
    first.screenHeight = 768;
    first.input.mousePosition = KRN::Point(-3.25f, 599.5f);  // a scaled full-screen picture
    // -0.0f equals 0.0f under ==, so only a comparison of the bits can tell whether the sign
    // survived.
    first.input.mouseMovement = KRN::Vector(12.0f, -0.0f);   // a warp in between
    first.input.toggles = KRN::InputFrame::kCapsLock | KRN::InputFrame::kScrollLock;
    first.input.typed = {{0x41, 0x00E9}, {0xBA, 0x1F600}};
    KRN::ControllerInput pad;
    pad.connected = true;
    pad.leftStick = KRN::Vector(0.123456f, -1.0f);
    pad.rightStick = KRN::Vector(-0.0f, 0.999f);
    pad.trigger = 0.5f;
    pad.dPad = 15;
    // The highest and the lowest of 32 bits, to show that neither end is cut off.
    pad.buttonsDown = 0x80000001u;
    // The pad sits second, behind a controller with default values, so its place in the list has
    // to survive too.
    first.input.controllers = {KRN::ControllerInput{}, pad};
    FrameRecord second = first;
    second.input.mousePosition = KRN::Point(999999.0f, 0.0f);
    // Here the movement is exactly the step from the last position; in the first frame it is not.
    // Both kinds must come back.
    second.input.mouseMovement = second.input.mousePosition - first.input.mousePosition;
    // The list gets shorter between frames, so the decoder has to drop the pad it remembers.
    second.input.controllers.resize(1);
    // Fits into 32 bits only when unsigned; a signed value would end at 2147483647.
    second.elapsedMilliseconds = 4000000000u;
    FrameRecord third = second;
    third.input.mousePosition = KRN::Point(-999999.0f, 12.0f);
    third.input.mouseMovement = third.input.mousePosition - second.input.mousePosition;
    third.screenWidth = 1;
    third.screenHeight = 65535;

    const std::vector<FrameRecord> frames = {first, second, third};
    const std::vector<FrameRecord> decoded = RoundTrip(frames);
    ASSERT_EQ(decoded.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(SameFrame(decoded[i], frames[i])) << "frame " << i + 1;
    }
}

TEST(FrameCodecTest, AFrameWithoutChangesCostsOneByte) {
    std::vector<FrameRecord> frames = ReplayTest::SomeFrames(2);
    frames[1] = frames[0];
    // The second frame repeats the first in everything else, so there is no change left to write.
    frames[1].focusLost = false;
    FrameEncoder encoder;
    std::vector<uint8_t> bytes;
    encoder.Encode(frames[0], bytes);
    // The first frame has nothing to refer to and costs more; taking its size away leaves the cost
    // of the repeat alone.
    const size_t first = bytes.size();
    encoder.Encode(frames[1], bytes);
    EXPECT_EQ(bytes.size() - first, 1u);
}

// Bytes no encoder writes, each after a frame that sets the scene: a decoder that took them
// would hand the game NaNs, impossible sticks or sizes.
TEST(FrameCodecTest, FramesOutsideTheLimitsAreRefused) {
    // Gives the raw bytes of a float, so that rows can hold values such as NaN or infinity in the
    // middle of a frame.
    const auto floatBits = [](float value) {
        std::vector<uint8_t> bytes;
        ByteWriter(bytes).FloatBits(value);
        return bytes;
    };
    const auto join = [](std::vector<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row names the rule it breaks. In "seventeen controllers", for example, the byte after
    // the flags is the count, and 0x11 is 17.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"an unknown flag", {0x80, 0x08}},
        {"nothing after the flags", {0x01}},
        {"a mouse at NaN", join({{0x02, 0x01}, floatBits(nan), {0x00}})},
        {"a mouse far off every screen", join({{0x02, 0x01}, floatBits(2.0e6f), {0x00}})},
        {"a movement of infinity", join({{0x20}, floatBits(INFINITY), floatBits(0.0f)})},
        {"more key changes than keys", {0x04, 0x81, 0x02}},
        {"a character past Unicode", {0x08, 0x01, 0x41, 0x80, 0x80, 0xC4, 0x00}},
        {"seventeen controllers", {0x10, 0x11}},
        {"an unknown controller field", {0x10, 0x01, 0x40}},
        {"a stick past its end", {0x10, 0x01, 0x02, 0xA4, 0x7D, 0x00}},
        {"a stick's float past its end", join({{0x10, 0x01, 0x02, 0x02}, floatBits(1.5f), {0x00}})},
        {"a d-pad with a fifth direction", {0x10, 0x01, 0x10, 0x10}},
        {"a window byte saying nothing", {0x80, 0x01, 0x00}},
        {"a screen without width", {0x80, 0x01, 0x02, 0x00, 0x10}},
        {"a screen wider than any", {0x80, 0x01, 0x02, 0x80, 0x80, 0x04, 0x10}},
        {"a fourth lock key", {0x80, 0x02, 0x08}},
        {"a digest with too many parts", join({{0x40}, std::vector<uint8_t>(8, 0), {0x20}})},
        {"typed text without a key press", {0x80, 0x04, 0x00}},
        {"more typed text than a frame holds", {0x80, 0x04, 0x81, 0x02}},
        {"a typed character past Unicode", {0x80, 0x04, 0x01, 0x41, 0x80, 0x80, 0xC4, 0x00}},
        {"a varint running past 64 bits", {0x81, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x7F}},
    };
    // A new decoder per row keeps the state of one refused frame from deciding the next. Decode
    // returns no reason, so the row's text is what tells which limit was missed.
    for (const auto& test : cases) {
        FrameDecoder decoder;
        ByteReader in(test.bytes);
        FrameRecord frame;
        EXPECT_FALSE(decoder.Decode(in, frame)) << test.what;
    }
}

// Format 1 carried no typed text: its frames read as the key presses their edges show, which
// is all the game of that format could tell of a frame; its decoder takes no typed text.
TEST(FrameCodecTest, AFormatOneFrameTypesTheKeysThatWentDownInIt) {
    FrameRecord first;
    // Four keys go down, but only two are expected as typed: the mouse button and the general
    // Shift code are left out, while 'A' and the left Shift stay.
    first.input.SetKeyDown(KRN::Keys::LeftMouse, true);
    first.input.SetKeyDown('A', true);
    first.input.SetKeyDown(KRN::Keys::LeftShift, true);
    first.input.SetKeyDown(KRN::Keys::Shift, true);
    first.input.typed = {{'A', 'A'}};
    FrameRecord second = first;
    // 'A' goes up and Backspace goes down. The Shift keys are still held and must not be typed a
    // second time.
    second.input.SetKeyDown('A', false);
    second.input.SetKeyDown(KRN::Keys::Backspace, true);
    second.input.typed.clear();
    // Nothing changes in the third frame, so a decoder that confused held keys with new presses
    // would fail here.
    FrameRecord third = second;
    FrameEncoder encoder;
    std::vector<uint8_t> bytes;
    for (const FrameRecord* frame : {&first, &second, &third}) {
        // No frame here has typedText set, so the encoder writes nothing that a format 1 decoder
        // refuses.
        encoder.Encode(*frame, bytes);
    }
    FrameDecoder decoder(1);
    ByteReader in(bytes);
    const std::vector<std::vector<KRN::TypedKey>> expected = {
        {{'A', 'A'}, {KRN::Keys::LeftShift, 0}}, {{KRN::Keys::Backspace, 0}}, {}};
    for (const std::vector<KRN::TypedKey>& typedText : expected) {
        // The record is new for each frame; what is remembered between frames lives in the
        // decoder.
        FrameRecord frame;
        ASSERT_TRUE(decoder.Decode(in, frame));
        EXPECT_EQ(frame.input.typedText, typedText);
    }

    // One typed key after the flags: the count 1, then key 0x41, which is 'A', with the character
    // 0x61, which is 'a'.
    const std::vector<uint8_t> typedFrame = {0x80, 0x04, 0x01, 0x41, 0x61};
    FrameRecord frame;
    ByteReader formatTwo(typedFrame);
    ASSERT_TRUE(FrameDecoder(2).Decode(formatTwo, frame));
    EXPECT_EQ(frame.input.typedText, (std::vector<KRN::TypedKey>{{'A', 'a'}}));
    // Reading moves a ByteReader forward, so the same bytes need a second one.
    ByteReader formatOne(typedFrame);
    EXPECT_FALSE(FrameDecoder(1).Decode(formatOne, frame));
}

TEST(FrameCodecTest, DigestsComeBackWithTheirParts) {
    StateDigest digest = ReplayTest::SomeDigest(0xDEADBEEF);
    // With 300 bytes this part is longer than a length of one byte could say.
    digest.entries.push_back({StateDigest::Part::PlayerCharacter, std::vector<uint8_t>(300, 7)});
    // The total covers the entries, so it has to be computed again after one is added.
    digest.total = StateDigest::Total(digest.entries);
    std::vector<uint8_t> bytes;
    ByteWriter out(bytes);
    WriteDigest(out, digest);
    ByteReader in(bytes);
    StateDigest read;
    ASSERT_TRUE(ReadDigest(in, read));
    // The reader must stop exactly where the writer did, or whatever follows a digest in a frame
    // would be misread.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(read, digest);
}

}  // namespace
