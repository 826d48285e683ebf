/*
 * Makes input frames for the replay tests and compares them. SomeFrames derives each frame from
 * its index and from what earlier frames left behind, with no clock or random source, so two calls
 * with the same count give equal frames and a shorter list is the beginning of a longer one. It
 * attaches a SomeDigest at each digest interval. SameFrame then tells whether a frame that went
 * through other code came back unchanged, and which parts did not.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "replay/RecordingFormat.h"

namespace ReplayTest {

// Stricter than == for zeros, as 0.0f and -0.0f differ here, and looser for NaN, which matches
// itself when the bits agree. SomeFrames puts -0.0f into a stick, so a lost sign is noticed.
inline bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Frames compared the way a replay needs them: every float by its bits.
inline ::testing::AssertionResult SameFrame(const FrameRecord& a, const FrameRecord& b) {
    const KRN::InputFrame& x = a.input;
    const KRN::InputFrame& y = b.input;
    // Collects each part that differs instead of stopping at the first, so one failure can read
    // "mouse digest".
    std::string why;
    if (a.elapsedMilliseconds != b.elapsedMilliseconds) {
        why += " elapsed";
    }
    if (x.keysDown != y.keysDown || x.toggles != y.toggles) {
        why += " keys";
    }
    if (x.typed != y.typed) {
        why += " typed";
    }
    if (x.typedText != y.typedText) {
        why += " typed text";
    }
    if (!SameBits(x.mousePosition.x, y.mousePosition.x) || !SameBits(x.mousePosition.y, y.mousePosition.y) ||
        !SameBits(x.mouseMovement.x, y.mouseMovement.x) || !SameBits(x.mouseMovement.y, y.mouseMovement.y)) {
        why += " mouse";
    }
    // The sizes are compared first because the loop below indexes both lists by the length of the
    // first.
    if (x.controllers.size() != y.controllers.size()) {
        why += " controller count";
    } else {
        for (size_t i = 0; i < x.controllers.size(); ++i) {
            const KRN::ControllerInput& p = x.controllers[i];
            const KRN::ControllerInput& q = y.controllers[i];
            if (p.connected != q.connected || !SameBits(p.leftStick.x, q.leftStick.x) ||
                !SameBits(p.leftStick.y, q.leftStick.y) || !SameBits(p.rightStick.x, q.rightStick.x) ||
                !SameBits(p.rightStick.y, q.rightStick.y) || !SameBits(p.trigger, q.trigger) ||
                p.dPad != q.dPad || p.buttonsDown != q.buttonsDown) {
                why += " controller " + std::to_string(i);
            }
        }
    }
    if (a.focusLost != b.focusLost || a.screenWidth != b.screenWidth || a.screenHeight != b.screenHeight) {
        why += " window";
    }
    if (a.digest != b.digest) {
        why += " digest";
    }
    if (why.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the frames differ in:" << why;
}

// Stores the state lowest byte first: 60 becomes 3C 00 00 00. The total is computed last, as it is
// taken over the finished entries.
inline StateDigest SomeDigest(uint32_t randomState) {
    StateDigest digest;
    digest.entries.push_back(
        {StateDigest::Part::RandomState,
         {static_cast<uint8_t>(randomState), static_cast<uint8_t>(randomState >> 8),
          static_cast<uint8_t>(randomState >> 16), static_cast<uint8_t>(randomState >> 24)}});
    digest.entries.push_back({StateDigest::Part::Screen, {'M', 'e', 'n', 'u'}});
    digest.total = StateDigest::Total(digest.entries);
    return digest;
}

// A short session as the shell records one: 800 × 600, the mouse wandering, W held for a
// while, a typed character and a word, one controller that appears and moves, a digest every 60 frames.
inline std::vector<FrameRecord> SomeFrames(size_t count) {
    std::vector<FrameRecord> frames;
    // One frame is carried through the whole loop and copied out each time. Mouse position and
    // controllers persist from frame to frame; movement, typed input and digest are reset, or
    // frame 61 would repeat the digest of frame 60.
    FrameRecord frame;
    frame.screenWidth = 800;
    frame.screenHeight = 600;
    for (size_t i = 1; i <= count; ++i) {
        // Runs 16, 16, 17, so three frames take 49 milliseconds.
        frame.elapsedMilliseconds = i % 3 == 0 ? 17 : 16;
        frame.input.mouseMovement = KRN::Vector();
        // Frame 5 puts the mouse at (105, 295) and frame 10 at (110, 290), which gives frame 10 a
        // movement of (5, -5).
        if (i % 5 == 0) {
            const KRN::Point before = frame.input.mousePosition;
            frame.input.mousePosition =
                KRN::Point(static_cast<float>(100 + i % 40), static_cast<float>(300 - i % 25));
            frame.input.mouseMovement = frame.input.mousePosition - before;
        }
        // Held from frame 21 to frame 79. `typed` repeats the key on each of those frames, while
        // `typedText` has it on frame 21 only.
        frame.input.SetKeyDown('W', i > 20 && i < 80);
        frame.input.typed.clear();
        if (i > 20 && i < 80) {
            frame.input.typed.push_back({'W', 'w'});
        }
        // Typed faster than the frames: a word with a Backspace in it, then Enter.
        frame.input.typedText.clear();
        if (i == 21) {
            frame.input.typedText = {{'W', 'w'}};
        } else if (i == 40) {
            frame.input.typedText = {{'H', 'h'}, {'X', 'x'}, {0x08, 0}, {'I', 'i'}, {0x0D, 0}};
        }
        // Connected on frame 50 and kept from then on; stick and button move from frame 51. Frame
        // 55, for example, has the stick's x at about 0.6 (55 % 7 is 6) and the button down (55 %
        // 11 is 0).
        if (i == 50) {
            frame.input.controllers.resize(1);
            frame.input.controllers[0].connected = true;
        }
        if (i > 50 && !frame.input.controllers.empty()) {
            frame.input.controllers[0].leftStick = KRN::Vector(static_cast<float>(i % 7) * 0.1f, -0.0f);
            frame.input.controllers[0].buttonsDown = i % 11 == 0 ? 1u : 0u;
        }
        frame.focusLost = i == 70;
        frame.digest.reset();
        if (i % RecordingFormat::kDigestInterval == 0) {
            frame.digest = SomeDigest(static_cast<uint32_t>(i));
        }
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace ReplayTest
