/*
 * Builds one input frame at a time. BeginFrame must run before the frame's other calls, because it
 * keeps the finished frame as the one Tap and PointAt compare with.
 */
#include "bot/BotHands.h"

#include <cstddef>

void BotHands::BeginFrame() {
    lastFrame = frame;
    const KRN::Point pointer = frame.mousePosition;
    frame = KRN::InputFrame();
    frame.mousePosition = pointer;
    for (int key = 0; key < 256; ++key) {
        if (pendingTaps[static_cast<std::size_t>(key)] && !lastFrame.IsKeyDown(key)) {
            pendingTaps[static_cast<std::size_t>(key)] = false;
            frame.SetKeyDown(key, true);
        }
    }
}

void BotHands::Hold(int key) {
    frame.SetKeyDown(key, true);
}

void BotHands::Tap(int key) {
    if (key < 0 || key >= 256) {
        return;
    }
    // A key down in frame 1 and tapped in frame 2 is pressed by BeginFrame in frame 3, provided
    // nothing holds it in frame 2.
    if (lastFrame.IsKeyDown(key)) {
        pendingTaps[static_cast<std::size_t>(key)] = true;
    } else {
        frame.SetKeyDown(key, true);
    }
}

void BotHands::PointAt(KRN::Point picturePoint) {
    frame.mouseMovement = picturePoint - lastFrame.mousePosition;
    frame.mousePosition = picturePoint;
}

KRN::InputFrame BotHands::Frame() const {
    return frame;
}
