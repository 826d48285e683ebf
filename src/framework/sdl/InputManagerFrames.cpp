// The input manager's side of recording and replay: its state after an update as one
// InputFrame, and an update made from such a frame instead of from the devices.

#include "framework/sdl/InputManager.h"

#include <algorithm>
#include <cstddef>

namespace KRN::KRN_IMPLEMENTATION {

namespace {

constexpr int kCapsLockCode = 0x14;
constexpr int kNumLockCode = 0x90;
constexpr int kScrollLockCode = 0x91;

// A code without a toggle gives 0, so callers can OR or test the result for any code. CaptureFrame
// thereby leaves out bit 0x01 of every key but these three.
uint8_t ToggleOf(int code) {
    switch (code) {
        case kCapsLockCode:
            return InputFrame::kCapsLock;
        case kNumLockCode:
            return InputFrame::kNumLock;
        case kScrollLockCode:
            return InputFrame::kScrollLock;
        default:
            return 0;
    }
}

}  // namespace

// The frame keeps only whether a key or button is down, taken from bit 0x80. ApplyFrame hands that
// to Edge together with the byte before it, so a frame means the same again only when the frames
// before it were applied too.
InputFrame InputManager::CaptureFrame() const {
    InputFrame frame;
    for (int code = 0; code < 256; ++code) {
        frame.SetKeyDown(code, (keys[code] & 0x80) != 0);
        if ((keys[code] & 0x01) != 0) {
            frame.toggles |= ToggleOf(code);
        }
        if (typed[code] != 0) {
            frame.typed.push_back({static_cast<uint8_t>(code), static_cast<uint32_t>(typed[code])});
        }
    }
    frame.typedText = typedText;
    frame.mousePosition = mousePosition;
    frame.mouseMovement = mouseMovement;
    frame.controllers.reserve(controllers.size());
    for (const Controller& controller : controllers) {
        ControllerInput input;
        input.connected = controller.connected;
        input.leftStick = controller.leftStick;
        input.rightStick = controller.rightStick;
        input.trigger = controller.trigger;
        input.dPad = controller.dPad;
        for (int button = 0; button < 32; ++button) {
            if ((controller.buttons[button] & 0x80) != 0) {
                // Button n becomes bit n, so button 3 alone gives 0x8; ApplyFrame shifts it back
                // out the same way.
                input.buttonsDown |= uint32_t{1} << button;
            }
        }
        frame.controllers.push_back(input);
    }
    return frame;
}

// Frames must be applied in recorded order: keys, buttons and dPad still hold the previous frame's
// state on entry, and the new state is worked out against it.
void InputManager::ApplyFrame(const InputFrame& frame) {
    mouseMovement = frame.mouseMovement;
    mousePosition = frame.mousePosition;
    for (int code = 0; code < 256; ++code) {
        if (!VirtualKeyMap::IsTracked(code)) {
            keys[code] = 0;
            typed[code] = 0;
            continue;
        }
        uint8_t byte = Edge(keys[code], frame.IsKeyDown(code));
        if ((frame.toggles & ToggleOf(code)) != 0) {
            byte |= 0x01;
        }
        keys[code] = byte;
        // Cleared for each code before the loop below fills in the frame's entries, or a character
        // of the previous frame would be typed again.
        typed[code] = 0;
    }
    for (const TypedKey& entry : frame.typed) {
        if (VirtualKeyMap::IsTracked(entry.key)) {
            typed[entry.key] = static_cast<wchar_t>(entry.character);
        }
    }
    // A frame with more than kMaxTypedText entries loses the later ones, the same limit
    // GatherTypedText keeps for live input.
    typedText.assign(frame.typedText.begin(),
                     frame.typedText.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                   frame.typedText.size(), InputFrame::kMaxTypedText)));

    // The frame's controllers stand in for the devices: any device still open is let go, so
    // only the recorded ones answer.
    for (Controller& controller : controllers) {
        if (controller.joystick != nullptr) {
            CloseDevice(controller);
        }
    }
    // This must follow the closing above, since shrinking drops entries. Those that remain are not
    // cleared, because their buttons and dPad serve as the previous state below.
    controllers.resize(frame.controllers.size());
    for (size_t i = 0; i < frame.controllers.size(); ++i) {
        const ControllerInput& input = frame.controllers[i];
        Controller& controller = controllers[i];
        controller.connected = input.connected;
        controller.leftStick = input.leftStick;
        controller.rightStick = input.rightStick;
        controller.trigger = input.trigger;
        // Saved before the next line overwrites it.
        controller.previousDPad = controller.dPad;
        controller.dPad = input.dPad;
        for (int button = 0; button < 32; ++button) {
            controller.buttons[button] =
                Edge(controller.buttons[button], (input.buttonsDown >> button & 1) != 0);
        }
    }
}

void InputManager::ReplayFrame() {
    // The devices are still read, for the player's Escape that ends a replay.
    KeyboardMouseSnapshot snapshot;
    source->Read(snapshot);
    // Escape counts only while the window has focus. Nothing else of the snapshot is used, so live
    // keys and mouse movement do not mix with the recorded ones.
    const bool escapeDown = snapshot.hasFocus && snapshot.scancodeDown[SDL_SCANCODE_ESCAPE];
    InputFrame frame;
    frameSource->NextFrame(frame, escapeDown);
    ApplyFrame(frame);
}

}  // namespace KRN::KRN_IMPLEMENTATION
