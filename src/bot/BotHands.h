#pragma once

#include <array>
#include <cstdint>

#include "framework/Geometry.h"
#include "framework/InputFrame.h"

// What the bot does with the keyboard and the mouse in one frame, as the input manager takes it
// from a person: keys held down, keys tapped (down for one frame, then up for at least one, so
// the game sees each tap as a press), and the pointer in picture pixels.
class BotHands {
public:
    // Starts a frame: nothing held, the taps of the last frame let go.
    void BeginFrame();
    void Hold(int key);
    // A key already down in the last frame is let go first and tapped in the next frame.
    void Tap(int key);
    void PointAt(KRN::Point picturePoint);
    // The frame as the input manager takes it.
    KRN::InputFrame Frame() const;

    bool WasDownLastFrame(int key) const { return key >= 0 && key < 256 && lastFrame.IsKeyDown(key); }

private:
    KRN::InputFrame lastFrame;
    KRN::InputFrame frame;
    // Keys to tap as soon as they have been up for a frame.
    std::array<bool, 256> pendingTaps{};
};
