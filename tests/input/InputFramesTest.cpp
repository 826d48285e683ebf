// Recording and replaying the input manager: the frames an observer sees, handed back through
// a frame source to another manager, make it answer every question as the first one did.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/KeyCodes.h"
#include "framework/platform/GameWindow.h"
#include "framework/sdl/InputManager.h"

namespace {

using KRN::KRN_IMPLEMENTATION::InputDeviceSource;
using KRN::KRN_IMPLEMENTATION::KeyboardMouseSnapshot;

// Devices the test sets by hand: it edits `next`, and the manager picks that up at its next Update
// through Read.
class Keyboard : public InputDeviceSource {
public:
    KeyboardMouseSnapshot next;
    int warps = 0;

    Keyboard() { next.hasFocus = true; }
    // Typed text arrives once, as SDL's text events do.
    void Read(KeyboardMouseSnapshot& snapshot) override {
        // The whole state is copied, then only the typed text and the presses are emptied. Keys,
        // buttons, pointer and focus stay as set until the test changes them, so a held key need
        // not be set again.
        snapshot = next;
        next.typed.clear();
        next.presses.clear();
    }
    // Counts the call and reports success, but leaves `next` where it was. After the warp at frame
    // 6 the device therefore still reads 121,193 at frame 7, not a place near 400,300.
    bool WarpMouse(int, int) override { return ++warps > 0; }
};

// Recorder and player in one: as observer it appends each frame, as source it hands them back in
// the same order. The manager is given a plain pointer to it, so it must outlive its registration.
class Frames : public KRN::InputFrameObserver, public KRN::InputFrameSource {
public:
    std::vector<KRN::InputFrame> frames;
    size_t next = 0;
    std::vector<bool> escapes;

    void FrameRead(const KRN::InputFrame& frame) override { frames.push_back(frame); }
    void NextFrame(KRN::InputFrame& frame, bool escapeDown) override {
        // Using at() means that a replay asking for more frames than were recorded throws instead
        // of reading past the end.
        frame = frames.at(next++);
        // Notes what the live keyboard said about Escape at each frame, so the test can check that
        // this one key still gets through.
        escapes.push_back(escapeDown);
    }
};

// Every answer the manager gives for one frame, as text.
std::string Answers(KRN::InputManager& input) {
    std::string text;
    for (int key = 0; key < 256; ++key) {
        // A key that went down this frame is both pressed and held, so pressed is asked first;
        // otherwise 'p' would never appear.
        text += input.WasKeyPressed(key)    ? 'p'
                : input.IsKeyHeld(key)      ? 'h'
                : input.WasKeyReleased(key) ? 'r'
                                            : '.';
    }
    text +=
        " key " + std::to_string(input.PressedKey()) + " char " + std::to_string(input.PressedCharacter());
    text += " held " + std::to_string(input.HeldKey()) + " " + std::to_string(input.HeldCharacter());
    text += " typed";
    for (const KRN::TypedKey& typed : input.TypedText()) {
        text += " " + std::to_string(typed.key) + ":" + std::to_string(typed.character);
    }
    // The loop above shows one letter a key, so a press hides the held answer. Here both are
    // written out: "11" on the frame Caps Lock goes down, "10" while it stays down.
    text += " caps " + std::to_string(input.IsKeyHeld(0x14)) + std::to_string(input.WasKeyPressed(0x14));
    const KRN::Point mouse = input.MousePosition();
    const KRN::Vector movement = input.MouseMovement();
    text += " mouse " + std::to_string(mouse.x) + "," + std::to_string(mouse.y) + " moved " +
            std::to_string(movement.x) + "," + std::to_string(movement.y);
    // Three places are asked although one controller is attached, so a replay that fills an empty
    // place also shows up as a difference.
    for (int pad = 0; pad < 3; ++pad) {
        text += " pad" + std::to_string(pad) + " " + std::to_string(input.IsControllerAttached(pad)) + " " +
                std::to_string(input.LeftStick(pad).x) + "," + std::to_string(input.LeftStick(pad).y) + " " +
                std::to_string(input.TriggerValue(pad)) + " " + std::to_string(input.DPadDirection(pad)) +
                std::to_string(input.WasDPadPressed(pad, KRN::DPad::Up)) + " ";
        for (int button = 0; button < 4; ++button) {
            text += input.WasButtonPressed(pad, button) ? 'p' : input.IsButtonHeld(pad, button) ? 'h' : '.';
        }
    }
    return text;
}

class InputFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window is hidden and has no focus, and SDL drops controller input in the background
        // unless this hint is set.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        window = SDL_CreateWindow("Tarnholm", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr);
        KRN::Platform::SetGameWindow(window);
        KRN::Platform::SetPictureMapping({});
    }
    void TearDown() override {
        // Observer and source belong to the class, not to one manager, and point at a Frames
        // object local to the test. They are cleared here, also after a failed assertion, so the
        // next test does not call into a dead object.
        KRN::InputManager::SetFrameObserver(nullptr);
        KRN::InputManager::SetFrameSource(nullptr);
        if (pad >= 0) {
            SDL_JoystickDetachVirtual(pad);
        }
        KRN::Platform::SetGameWindow(nullptr);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // The manager owns the source; `keyboard` is only a borrowed pointer to it and is valid as
    // long as the returned manager lives.
    std::unique_ptr<KRN::KRN_IMPLEMENTATION::InputManager> Manager(Keyboard*& keyboard) {
        auto source = std::make_unique<Keyboard>();
        keyboard = source.get();
        return std::make_unique<KRN::KRN_IMPLEMENTATION::InputManager>(std::move(source));
    }
    int AttachController() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // With the full set of axes and buttons, SDL's controller constants serve directly as the
        // virtual device's axis and button numbers.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        pad = SDL_JoystickAttachVirtualEx(&desc);
        return pad;
    }

    SDL_Window* window = nullptr;
    // Device index of the virtual controller. It is negative while none is attached and when
    // attaching failed, and TearDown then has nothing to detach.
    int pad = -1;
};

// Records twelve frames with one manager, writing down its answers after each Update, then drives
// a second manager from the recording and compares the answers frame by frame.
TEST_F(InputFramesTest, AReplayedManagerAnswersAsTheRecordedOneDid) {
    ASSERT_GE(AttachController(), 0);
    Frames frames;
    std::vector<std::string> recorded;
    {
        Keyboard* keyboard = nullptr;
        auto input = Manager(keyboard);
        ASSERT_TRUE(input->Initialize());
        // SDL finds a joystick by its instance id only once it is open, so this must follow
        // Initialize, which opens the controller.
        SDL_Joystick* device = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad));
        ASSERT_NE(device, nullptr);
        // Registered after Initialize, so only Update calls are recorded and frame n pairs with
        // answer n.
        KRN::InputManager::SetFrameObserver(&frames);
        for (int frame = 0; frame < 12; ++frame) {
            KeyboardMouseSnapshot& next = keyboard->next;
            // Down on frames 1 to 3, which gives one press at 1, two held frames and a release at
            // 4.
            next.scancodeDown[SDL_SCANCODE_W] = frame >= 1 && frame < 4;
            next.scancodeDown[SDL_SCANCODE_LSHIFT] = frame == 5;
            next.scancodeDown[SDL_SCANCODE_A] = frame == 5 || frame == 6;
            if (frame == 5) {
                next.typed = {{SDL_SCANCODE_A, U'\u00C4'}};
            }
            // Typed faster than the frames: b, Backspace, c between two of them.
            if (frame == 6) {
                // The last number says how many typed characters came before the press. Backspace
                // and c both have 1, since b had been typed and Backspace types nothing, which
                // keeps the order b, Backspace, c.
                next.presses = {{SDL_SCANCODE_B, false, 0},
                                {SDL_SCANCODE_BACKSPACE, false, 1},
                                {SDL_SCANCODE_C, false, 1}};
                next.typed = {{SDL_SCANCODE_B, U'b'}, {SDL_SCANCODE_C, U'c'}};
            }
            // The toggle stays on from frame 7 to the end while the key itself is down only at
            // frame 7, so the two states are recorded apart.
            next.capsLockOn = frame >= 7;
            next.scancodeDown[SDL_SCANCODE_CAPSLOCK] = frame == 7;
            next.mouseButtons = frame == 8 ? SDL_BUTTON_LMASK : 0;
            next.mouseX = 100 + 3 * frame;
            next.mouseY = 200 - frame;
            next.hasFocus = frame != 10;
            SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(frame * 3000));
            SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_A, frame == 9 ? 1 : 0);
            SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_DPAD_UP, frame == 4 ? 1 : 0);
            ASSERT_TRUE(input->Update());
            recorded.push_back(Answers(*input));
            if (frame == 6) {
                // A warp between frames: the next movement is measured from where it put the
                // pointer.
                input->SetMousePosition(KRN::Point(400, 300));
            }
        }
        // Stops the recording before the replay, so that nothing can be appended to the list being
        // read back.
        KRN::InputManager::SetFrameObserver(nullptr);
    }
    ASSERT_EQ(frames.frames.size(), recorded.size());

    // The other manager's devices say otherwise at every frame; only Escape gets through.
    // Its pointer starts elsewhere too, so even the first movement must come from the recording.
    Keyboard* keyboard = nullptr;
    auto replayed = Manager(keyboard);
    keyboard->next.scancodeDown[SDL_SCANCODE_SPACE] = true;
    keyboard->next.mouseX = 5;
    ASSERT_TRUE(replayed->Initialize());
    KRN::InputManager::SetFrameSource(&frames);
    for (size_t frame = 0; frame < recorded.size(); ++frame) {
        // Escape was not held in the recording, yet the answers below must still match at frame 3:
        // the live key reaches the frame source but not the manager's own answers.
        keyboard->next.scancodeDown[SDL_SCANCODE_ESCAPE] = frame == 3;
        ASSERT_TRUE(replayed->Update());
        EXPECT_EQ(Answers(*replayed), recorded[frame]) << "frame " << frame;
        // The warp is a call from the program and not an input, so the replay has to make it at
        // the same point for the movement of frame 7 to agree.
        if (frame == 6) {
            replayed->SetMousePosition(KRN::Point(400, 300));
        }
    }
    EXPECT_EQ(keyboard->warps, 0) << "a replay does not move the player's pointer";
    EXPECT_EQ(frames.escapes, std::vector<bool>({false, false, false, true, false, false, false, false, false,
                                                 false, false, false}));
}

// Two frames made by hand replace a real attached controller: the first has no controllers, the
// second has one in place 1 and an unconnected entry in place 0.
TEST_F(InputFramesTest, AReplayHasOnlyTheRecordedControllers) {
    ASSERT_GE(AttachController(), 0);
    Keyboard* keyboard = nullptr;
    auto input = Manager(keyboard);
    ASSERT_TRUE(input->Initialize());
    ASSERT_TRUE(input->IsControllerAttached(0));

    Frames frames;
    frames.frames.resize(2);
    frames.frames[1].controllers.resize(2);
    frames.frames[1].controllers[1].connected = true;
    // Bit n stands for button n, so 1u << 1 is the button 1 asked for below. It was up in the
    // frame before, which makes it a press.
    frames.frames[1].controllers[1].buttonsDown = 1u << 1;
    KRN::InputManager::SetFrameSource(&frames);
    ASSERT_TRUE(input->Update());
    EXPECT_FALSE(input->IsControllerAttached(0)) << "the real controller is let go";
    ASSERT_TRUE(input->Update());
    EXPECT_FALSE(input->IsControllerAttached(0));
    EXPECT_TRUE(input->IsControllerAttached(1));
    EXPECT_TRUE(input->WasButtonPressed(1, 1));
    EXPECT_FALSE(input->IsControllerAttached(2));
}

}  // namespace
