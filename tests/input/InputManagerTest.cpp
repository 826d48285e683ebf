/*
 * Runs the SDL input manager on scripted devices, then the SDL-backed device source by itself on
 * pushed events. In the manager tests, a test changes the next snapshot, and Update pulls it in
 * and compares it with the frame before; the questions asked afterwards concern that one frame, so
 * the order is set, Frame, ask. Controllers do not pass through the scripted source: they are
 * virtual joysticks attached to SDL itself. The fixture sets up SDL, the window and the picture
 * mapping but leaves Initialize to the tests, some of which check what holds before it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/KeyCodes.h"
#include "framework/platform/GameWindow.h"
#include "framework/sdl/InputManager.h"

namespace {

using KRN::KRN_IMPLEMENTATION::InputDeviceSource;
using KRN::KRN_IMPLEMENTATION::KeyboardMouseSnapshot;

// A keyboard and mouse the test sets frame by frame; what it types is read once.
class ScriptedSource : public InputDeviceSource {
public:
    // What the next Read returns. Everything but the typed text and the presses stays set from
    // frame to frame.
    KeyboardMouseSnapshot next;
    int warps = 0;

    // Without the focus the manager treats every key as up, so the tests start with it.
    ScriptedSource() { next.hasFocus = true; }
    void Read(KeyboardMouseSnapshot& snapshot) override {
        snapshot = next;
        next.typed.clear();
        next.presses.clear();
    }
    bool WarpMouse(int x, int y) override {
        // Moves the scripted pointer as a real warp would, so the next frame reads it at the new
        // place; the count shows whether the manager asked for a warp at all.
        ++warps;
        next.mouseX = x;
        next.mouseY = y;
        return true;
    }
};

// TearDown undoes SetUp in a fixed order: the manager goes first, while SDL still runs and its
// devices exist, then the virtual controllers, the window and SDL.
class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test window is hidden and has no focus; SDL drops controller input to unfocused
        // windows unless told otherwise (the game relies on that).
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        window = SDL_CreateWindow("Tarnholm", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr);
        KRN::Platform::SetGameWindow(window);
        // The mapping is shared by the whole process. Setting it here means that a test which
        // stopped before putting it back does not shift the mouse in the next one.
        KRN::Platform::SetPictureMapping({});
        auto scripted = std::make_unique<ScriptedSource>();
        // The manager takes ownership on the next line; this borrowed pointer is good until
        // `input` is reset.
        source = scripted.get();
        input = std::make_unique<KRN::KRN_IMPLEMENTATION::InputManager>(std::move(scripted));
    }
    void TearDown() override {
        input.reset();
        for (int index : virtualDevices) {
            SDL_JoystickDetachVirtual(index);
        }
        KRN::Platform::SetGameWindow(nullptr);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Changes only the coming snapshot; the manager knows nothing of it until Frame.
    void Hold(SDL_Scancode scancode, bool down = true) { source->next.scancodeDown[scancode] = down; }
    // A failed ASSERT in a helper returns from the helper only, so the test records the failure
    // and goes on.
    void Frame() { ASSERT_TRUE(input->Update()); }

    int AttachController() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // One axis and one button for each of SDL's controller constants, so the tests can use
        // those constants as the device's own numbers.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        virtualDevices.push_back(index);
        return index;
    }
    // The virtual device's own handle, to move its sticks and press its buttons.
    SDL_Joystick* Device(int index) {
        // A device index leads to an instance id, and that to the open handle. The result is null
        // until the manager has opened the device, so call this after Initialize, or after the
        // Frame that follows a new attachment.
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    }

    SDL_Window* window = nullptr;
    ScriptedSource* source = nullptr;
    std::unique_ptr<KRN::KRN_IMPLEMENTATION::InputManager> input;
    // Device indexes TearDown still has to detach. A test that detaches one itself must clear the
    // list, or the index would be used a second time.
    std::vector<int> virtualDevices;
};

TEST_F(InputManagerTest, RefusesEverythingUntilInitialized) {
    EXPECT_FALSE(input->Update());
    // Free is not simply "not held": before Initialize even this question is answered with false.
    EXPECT_FALSE(input->IsKeyFree('A'));
    EXPECT_FALSE(input->IsControllerAttached(0));
    ASSERT_TRUE(input->Initialize());
    EXPECT_FALSE(input->Initialize());
    EXPECT_TRUE(input->Terminate());
    EXPECT_FALSE(input->Initialize()) << "a terminated manager cannot start again";
}

TEST_F(InputManagerTest, NeedsTheGameWindow) {
    // SetUp registered the window, so it is taken away again here.
    KRN::Platform::SetGameWindow(nullptr);
    EXPECT_FALSE(input->Initialize());
}

TEST_F(InputManagerTest, KeyHeldOverThreeFramesHasOnePressAndOneRelease) {
    ASSERT_TRUE(input->Initialize());
    // One row a frame: down for three frames, then up for two. Pressed is true in the first row
    // only, released in the fourth only, and the fifth shows that the release does not last.
    struct Expected {
        bool down, pressed, held, released;
    } frames[] = {
        {true, true, true, false},   {true, false, true, false},   {true, false, true, false},
        {false, false, false, true}, {false, false, false, false},
    };
    for (const Expected& e : frames) {
        Hold(SDL_SCANCODE_W, e.down);
        Frame();
        EXPECT_EQ(input->WasKeyPressed('W'), e.pressed);
        EXPECT_EQ(input->IsKeyHeld('W'), e.held);
        // Once the manager is initialized, free is the opposite of held, and that includes the
        // frame of the release.
        EXPECT_EQ(input->IsKeyFree('W'), !e.held);
        EXPECT_EQ(input->WasKeyReleased('W'), e.released);
    }
}

TEST_F(InputManagerTest, LosingTheFocusReleasesEveryKeyOnce) {
    ASSERT_TRUE(input->Initialize());
    Hold(SDL_SCANCODE_SPACE);
    source->next.mouseButtons = SDL_BUTTON_LMASK;
    Frame();
    ASSERT_TRUE(input->IsKeyHeld(KRN::Keys::Space));
    ASSERT_TRUE(input->IsKeyHeld(KRN::Keys::LeftMouse));
    // Space and the mouse button are still down in the snapshot; losing the focus alone must
    // release them.
    source->next.hasFocus = false;
    Frame();
    EXPECT_TRUE(input->WasKeyReleased(KRN::Keys::Space));
    EXPECT_TRUE(input->WasKeyReleased(KRN::Keys::LeftMouse));
    EXPECT_FALSE(input->IsAnyKeyHeld());
    // The keys are still down in the source, but a second frame without focus must not report the
    // release again.
    Frame();
    EXPECT_FALSE(input->WasKeyReleased(KRN::Keys::Space));
    EXPECT_TRUE(input->IsKeyFree(KRN::Keys::Space));
}

TEST_F(InputManagerTest, SideKeysAlsoHoldTheirGenericCode) {
    ASSERT_TRUE(input->Initialize());
    struct Case {
        SDL_Scancode scancode;
        int side, generic;
    } cases[] = {{SDL_SCANCODE_LSHIFT, 0xA0, 0x10}, {SDL_SCANCODE_RSHIFT, 0xA1, 0x10},
                 {SDL_SCANCODE_LCTRL, 0xA2, 0x11},  {SDL_SCANCODE_RCTRL, 0xA3, 0x11},
                 {SDL_SCANCODE_LALT, 0xA4, 0x12},   {SDL_SCANCODE_RALT, 0xA5, 0x12}};
    for (const Case& c : cases) {
        Hold(c.scancode);
        Frame();
        EXPECT_TRUE(input->WasKeyPressed(c.side));
        EXPECT_TRUE(input->WasKeyPressed(c.generic));
        // Left and right share a generic code, so each key has to go up before the next case. With
        // left Shift still down, right Shift would not make 0x10 newly pressed.
        Hold(c.scancode, false);
        Frame();
        EXPECT_TRUE(input->IsKeyFree(c.generic));
    }
}

TEST_F(InputManagerTest, PressedKeyPrefersAKeyThatTypes) {
    ASSERT_TRUE(input->Initialize());
    // Shift and A go down in the same frame, so 0xA0, 0x10 and 'A' (0x41) are all new. The highest
    // code would be Shift's, but A is the one that typed something and wins.
    Hold(SDL_SCANCODE_LSHIFT);
    Hold(SDL_SCANCODE_A);
    source->next.typed = {{SDL_SCANCODE_A, U'A'}};
    Frame();
    EXPECT_EQ(input->PressedKey(), 'A');
    EXPECT_EQ(input->PressedCharacter(), L'A');
    Hold(SDL_SCANCODE_A, false);
    Hold(SDL_SCANCODE_LSHIFT, false);
    // A frame with everything up, so that Shift alone counts as a new press in the next one.
    Frame();
    Hold(SDL_SCANCODE_LSHIFT);
    Frame();
    EXPECT_EQ(input->PressedKey(), 0xA0) << "the side code is above the generic 0x10";
    EXPECT_EQ(input->PressedCharacter(), 0);
    Frame();
    EXPECT_EQ(input->PressedKey(), 0) << "nothing was pressed this frame";
    EXPECT_EQ(input->HeldKey(), 0xA0);
}

TEST_F(InputManagerTest, TypedCharactersAreWhatTheLayoutTyped) {
    ASSERT_TRUE(input->Initialize());
    using Typed = KeyboardMouseSnapshot::TypedCharacter;
    // Keys to hold, the characters they typed, and the key code and character expected, where 0
    // means no character. Two different characters from one key, '^' and 'a', give 0 because there
    // is no single answer; the same one twice counts as a repeat and gives 'a'.
    struct Case {
        const char* what;
        std::vector<SDL_Scancode> keys;
        std::vector<Typed> typed;
        int code;
        wchar_t character;
    } cases[] = {
        // A French layout's top row types symbols; the keys keep their digit codes.
        {"French 1", {SDL_SCANCODE_1}, {{SDL_SCANCODE_1, U'&'}}, '1', L'&'},
        {"German Shift+2", {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_2}, {{SDL_SCANCODE_2, U'"'}}, '2', L'"'},
        {"German Z and Y swapped", {SDL_SCANCODE_Y}, {{SDL_SCANCODE_Y, U'z'}}, 'Y', L'z'},
        {"AltGr+Q", {SDL_SCANCODE_RALT, SDL_SCANCODE_Q}, {{SDL_SCANCODE_Q, U'@'}}, 'Q', L'@'},
        // Outside what the fonts can draw: none.
        {"an accented letter", {SDL_SCANCODE_E}, {{SDL_SCANCODE_E, U'\u00e9'}}, 'E', 0},
        {"beyond the basic plane", {SDL_SCANCODE_E}, {{SDL_SCANCODE_E, U'\U0001F600'}}, 'E', 0},
        // A dead key followed by a letter it does not combine with types two characters.
        {"two characters", {SDL_SCANCODE_A}, {{SDL_SCANCODE_A, U'^'}, {SDL_SCANCODE_A, U'a'}}, 'A', 0},
        {"a key repeat", {SDL_SCANCODE_A}, {{SDL_SCANCODE_A, U'a'}, {SDL_SCANCODE_A, U'a'}}, 'A', L'a'},
        // Keys that type no text.
        {"Enter", {SDL_SCANCODE_RETURN}, {}, 0x0D, 0},
        {"F5", {SDL_SCANCODE_F5}, {}, 0x74, 0},
    };
    std::wstring printable;
    // Allows 0x20 to 0x7E. U+00E9 and U+1F600 lie outside, so those cases expect 0 although the
    // key itself counts as pressed.
    for (wchar_t c = 0x20; c < 0x7F; ++c) {
        printable.push_back(c);
    }
    input->SetTypeableCharacters(printable);
    for (const Case& c : cases) {
        // Lets the keys of the last case go up first. Neighbouring cases use the same key, E or A,
        // which would otherwise stay held and not be pressed anew.
        source->next.scancodeDown.fill(false);
        Frame();
        for (SDL_Scancode key : c.keys) {
            Hold(key);
        }
        // Set only after the frame above, because each Read empties the typed text and that frame
        // would have used it up.
        source->next.typed = c.typed;
        Frame();
        EXPECT_EQ(input->PressedCharacter(), c.character) << c.what;
        EXPECT_TRUE(input->WasKeyPressed(c.code)) << c.what;
        // Held, the key keeps the character it typed until it goes up.
        Frame();
        // The source types nothing in this frame, so the character must come from what the manager
        // remembered at the press.
        EXPECT_EQ(input->HeldCharacter(), c.character) << c.what;
        EXPECT_EQ(input->PressedCharacter(), 0) << c.what;
    }
    source->next.scancodeDown.fill(false);
    Frame();
    EXPECT_EQ(input->HeldCharacter(), 0);
    // Another window takes the focus: nothing is typed.
    source->next.hasFocus = false;
    // The snapshot carries both a key and its character, so the empty answer below is due to the
    // focus alone.
    Hold(SDL_SCANCODE_1);
    source->next.typed = {{SDL_SCANCODE_1, U'1'}};
    Frame();
    EXPECT_EQ(input->PressedCharacter(), 0);
}

// Several keys between two frames: every press in the order it came, with what it typed.
TEST_F(InputManagerTest, TypedTextHoldsEveryPressSinceTheLastFrameInOrder) {
    ASSERT_TRUE(input->Initialize());
    std::wstring printable;
    for (wchar_t c = 0x20; c < 0x7F; ++c) {
        printable.push_back(c);
    }
    input->SetTypeableCharacters(printable);
    using Typed = KeyboardMouseSnapshot::TypedCharacter;
    using Press = KeyboardMouseSnapshot::KeyPress;
    using Text = std::vector<KRN::TypedKey>;
    // Presses and characters arrive as two lists, and the last number of a press, the count of
    // characters typed before it, joins them. In the first case Return has 2, so it comes after
    // 'h' and 'I' and before 'i'. A press that typed nothing appears with character 0, one that
    // typed only an undrawable character is left out, and a character whose press is not listed
    // still appears.
    const struct Case {
        const char* what;
        std::vector<Press> presses;
        std::vector<Typed> typed;
        Text text;
    } cases[] = {
        {"characters and editing keys in their place",
         {{SDL_SCANCODE_H, false, 0},
          {SDL_SCANCODE_BACKSPACE, false, 1},
          {SDL_SCANCODE_LSHIFT, false, 1},
          {SDL_SCANCODE_I, false, 1},
          {SDL_SCANCODE_RETURN, false, 2},
          {SDL_SCANCODE_I, false, 2}},
         {{SDL_SCANCODE_H, U'h'}, {SDL_SCANCODE_I, U'I'}, {SDL_SCANCODE_I, U'i'}},
         {{'H', 'h'}, {0x08, 0}, {0xA0, 0}, {'I', 'I'}, {0x0D, 0}, {'I', 'i'}}},
        {"a held key's repeats are left out",
         {{SDL_SCANCODE_A, false, 0},
          {SDL_SCANCODE_A, true, 1},
          {SDL_SCANCODE_BACKSPACE, false, 2},
          {SDL_SCANCODE_BACKSPACE, true, 2}},
         {{SDL_SCANCODE_A, U'a'}, {SDL_SCANCODE_A, U'a'}},
         {{'A', 'a'}, {0x08, 0}}},
        // A key that typed what the fonts cannot draw is not a key that typed nothing.
        {"an undrawable character", {{SDL_SCANCODE_E, false, 0}}, {{SDL_SCANCODE_E, U'\u00e9'}}, {}},
        {"a dead key and a letter it does not combine with",
         {{SDL_SCANCODE_LEFTBRACKET, false, 0}, {SDL_SCANCODE_X, false, 0}},
         {{SDL_SCANCODE_X, U'^'}, {SDL_SCANCODE_X, U'x'}},
         {{0xDB, 0}, {'X', '^'}, {'X', 'x'}}},
        {"text without its key press", {}, {{SDL_SCANCODE_1, U'&'}}, {{'1', '&'}}},
    };
    for (const Case& c : cases) {
        // No key is marked as down here: the typed text is built from these two lists, not from
        // the keys held at the frame.
        source->next.presses = c.presses;
        source->next.typed = c.typed;
        Frame();
        EXPECT_EQ(input->TypedText(), c.text) << c.what;
        source->next.presses.clear();
        Frame();
        EXPECT_TRUE(input->TypedText().empty()) << c.what << ": each is typed once";
    }
    // Another window has the focus: nothing is typed.
    source->next.hasFocus = false;
    source->next.presses = {{SDL_SCANCODE_1, false, 0}};
    source->next.typed = {{SDL_SCANCODE_1, U'1'}};
    Frame();
    EXPECT_TRUE(input->TypedText().empty());
    source->next.presses.clear();
    ASSERT_TRUE(input->Terminate());
    EXPECT_TRUE(input->TypedText().empty());
}

TEST_F(InputManagerTest, LockKeysCarryTheirToggleWithoutLookingPressed) {
    ASSERT_TRUE(input->Initialize());
    // Only the toggle is on while the key is up, so nothing may be reported as pressed until the
    // key really goes down below.
    source->next.capsLockOn = true;
    Frame();
    EXPECT_FALSE(input->WasKeyPressed(0x14));
    EXPECT_TRUE(input->IsKeyFree(0x14));
    Hold(SDL_SCANCODE_CAPSLOCK);
    Frame();
    EXPECT_TRUE(input->WasKeyPressed(0x14));
}

TEST_F(InputManagerTest, MouseButtonsHaveTheirKeyCodes) {
    ASSERT_TRUE(input->Initialize());
    // The codes do not follow SDL's numbering: SDL counts the middle button second and the right
    // one third, while here right is 0x02 and middle 0x04. Each button therefore gets its own row.
    struct Case {
        uint32_t mask;
        int code;
    } cases[] = {{SDL_BUTTON_LMASK, 0x01},
                 {SDL_BUTTON_RMASK, 0x02},
                 {SDL_BUTTON_MMASK, 0x04},
                 {SDL_BUTTON_X1MASK, 0x05},
                 {SDL_BUTTON_X2MASK, 0x06}};
    for (const Case& c : cases) {
        source->next.mouseButtons = c.mask;
        Frame();
        EXPECT_TRUE(input->WasKeyPressed(c.code));
        source->next.mouseButtons = 0;
        Frame();
        EXPECT_TRUE(input->WasKeyReleased(c.code));
    }
}

TEST_F(InputManagerTest, MouseIsMeasuredInPicturePixels) {
    // The first two numbers are the picture's offset in the window, the last two its scale. 212 -
    // 112 and 184 - 84 both give 100.
    KRN::Platform::SetPictureMapping({112.0f, 84.0f, 1.0f, 1.0f});
    source->next.mouseX = 212;
    source->next.mouseY = 184;
    // The pointer is placed before Initialize, which must read it, as the position is asked for
    // before the first Frame.
    ASSERT_TRUE(input->Initialize());
    EXPECT_EQ(input->MousePosition().x, 100);
    EXPECT_EQ(input->MousePosition().y, 100);
    source->next.mouseX = 222;
    Frame();
    EXPECT_EQ(input->MouseMovement().x, 10);
    EXPECT_EQ(input->MouseMovement().y, 0);

    // Setting the position adds the offset back; setting it where it already is warps nothing.
    EXPECT_TRUE(input->SetMousePosition(input->MousePosition()));
    EXPECT_EQ(source->warps, 0);
    // Fractions are dropped before the offset is added: 400 + 112 = 512 and 300 + 84 = 384.
    EXPECT_TRUE(input->SetMousePosition(KRN::Point(400.7f, 300.2f)));
    EXPECT_EQ(source->warps, 1);
    EXPECT_EQ(source->next.mouseX, 512);
    EXPECT_EQ(source->next.mouseY, 384);
    // The new position is reported at once, without waiting for a Frame.
    EXPECT_EQ(input->MousePosition().x, 400);
    EXPECT_EQ(input->MouseMovement().x, 10) << "a warp leaves the movement alone";
    Frame();
    EXPECT_EQ(input->MousePosition().x, 400);
    // The source now reads 512, which is 400 again. Movement is measured from the warped position,
    // so the jump from 110 to 400 does not count as movement.
    EXPECT_EQ(input->MouseMovement().x, 0);
    KRN::Platform::SetPictureMapping({});
}

TEST_F(InputManagerTest, AScaledPictureScalesTheMouse) {
    // Full screen on 1920 x 1080: the picture is 1440 x 1080, 240 pixels from the left.
    KRN::Platform::SetPictureMapping({240.0f, 0.0f, 1.8f, 1.8f});
    ASSERT_TRUE(input->Initialize());
    // The offset is taken off, the rest divided by 1.8 and rounded down: (420 - 240) / 1.8 = 100,
    // and 1679 gives 799.4, so 799. Just left of the picture, 239 gives -0.56 and must become -1;
    // cutting towards zero would put it in column 0. Nothing is clamped, so 1680 reads as 800, one
    // past the last column.
    const struct {
        int clientX;
        int clientY;
        KRN::Point picture;
    } cases[] = {{240, 0, {0, 0}},         {420, 180, {100, 100}}, {241, 1, {0, 0}},
                 {1679, 1079, {799, 599}}, {239, 0, {-1, 0}},      {1680, 540, {800, 300}}};
    for (const auto& c : cases) {
        source->next.mouseX = c.clientX;
        source->next.mouseY = c.clientY;
        Frame();
        EXPECT_EQ(input->MousePosition(), c.picture) << c.clientX << "," << c.clientY;
    }
    // A warp lands in the middle of the picture pixel, which reads back as the same point.
    EXPECT_TRUE(input->SetMousePosition(KRN::Point(400, 300)));
    // (400 + 0.5) * 1.8 + 240 = 960.9, cut to 960. The half matters for other columns: the left
    // edge of column 1 is at 241.8, and 241 reads back as 0, while its middle at 242.7 gives 242,
    // which reads as 1.
    EXPECT_EQ(source->next.mouseX, 960);
    EXPECT_EQ(source->next.mouseY, 540);
    Frame();
    EXPECT_EQ(input->MousePosition(), KRN::Point(400, 300));
    EXPECT_TRUE(input->SetMousePosition(input->MousePosition()));
    // Still the one warp from before, since the pointer was already at that point.
    EXPECT_EQ(source->warps, 1);
    KRN::Platform::SetPictureMapping({});
}

// Names need no Initialize. 0x00 and 0xFF are valid codes without a name and show their number in
// two hex digits, while 300 and -1 are no key codes at all.
TEST_F(InputManagerTest, KeyNames) {
    struct Case {
        int code;
        std::wstring name;
    } cases[] = {{0x40, L"Unknown 0x40"},
                 {0xFF, L"Unknown 0xFF"},
                 {0x00, L"Unknown 0x00"},
                 {300, L"Invalid"},
                 {-1, L"Invalid"},
                 {0x01, L"Left Mouse Button"},
                 {0x25, L"Left Arrow"},
                 {0x41, L"A"},
                 {0x35, L"5"},
                 {0x65, L"NumPad 5"},
                 {0x70, L"F1"},
                 {0x87, L"F24"},
                 {0xB3, L"Media Play / Pause"},
                 {0xC0, L"Tilde"}};
    for (const Case& c : cases) {
        EXPECT_EQ(std::wstring(input->KeyName(c.code)), c.name) << c.code;
    }
}

// Asking about a controller that is not there is allowed and answers as if it were at rest.
TEST_F(InputManagerTest, NoControllerIsNotAttached) {
    ASSERT_TRUE(input->Initialize());
    EXPECT_FALSE(input->IsControllerAttached(0));
    EXPECT_FALSE(input->WasButtonPressed(0, 0));
    EXPECT_EQ(input->LeftStick(0).x, 0.0f);
}

TEST_F(InputManagerTest, ControllerSticksButtonsAndPad) {
    const int index = AttachController();
    ASSERT_GE(index, 0);
    ASSERT_TRUE(input->Initialize());
    ASSERT_TRUE(input->IsControllerAttached(0));
    SDL_Joystick* device = Device(index);
    ASSERT_NE(device, nullptr);

    // Small readings such as 3000 are taken as rest, and 30000 already counts as fully pushed. The
    // negative side has one step more, so -32768 must give -1.0 and not go beyond it.
    struct AxisCase {
        int raw;
        float shaped;
    } axes[] = {{0, 0.0f},       {3000, 0.0f},  {-3000, 0.0f}, {32767, 1.0f},
                {-32768, -1.0f}, {30000, 1.0f}, {16384, 0.5f}};
    for (const AxisCase& a : axes) {
        SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(a.raw));
        Frame();
        EXPECT_NEAR(input->LeftStick(0).y, a.shaped, 0.002f) << a.raw;
    }

    SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    Frame();
    EXPECT_NEAR(input->TriggerValue(0), 1.0f, 0.002f);
    EXPECT_TRUE(input->WasButtonPressed(0, 0));
    // Directions are flags, so up and right together read as one diagonal value.
    EXPECT_EQ(input->DPadDirection(0), KRN::DPad::Up | KRN::DPad::Right);
    EXPECT_TRUE(input->WasDPadPressed(0, KRN::DPad::Up));
    EXPECT_TRUE(input->IsDPadHeld(0, KRN::DPad::Up | KRN::DPad::Right));

    // Only right goes up; A and up stay down on the device, so in the next frame they are held but
    // not newly pressed.
    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
    Frame();
    EXPECT_FALSE(input->WasButtonPressed(0, 0));
    EXPECT_TRUE(input->IsButtonHeld(0, 0));
    EXPECT_FALSE(input->WasDPadPressed(0, KRN::DPad::Up)) << "up stayed held";
    // A combination counts as released as soon as it is no longer held in full, although up is
    // still down.
    EXPECT_TRUE(input->WasDPadReleased(0, KRN::DPad::Up | KRN::DPad::Right));
    // Buttons run from 0 to 31, so 32 is the first number that has to be refused.
    EXPECT_FALSE(input->IsButtonHeld(0, 32)) << "there are 32 buttons";
}

TEST_F(InputManagerTest, UnpluggedControllerStaysAndComesBackToItsRecord) {
    const int first = AttachController();
    ASSERT_TRUE(input->Initialize());
    SDL_JoystickSetVirtualButton(Device(first), SDL_CONTROLLER_BUTTON_B, 1);
    Frame();
    ASSERT_TRUE(input->IsButtonHeld(0, 1));

    SDL_JoystickDetachVirtual(first);
    // The index no longer names a device, so TearDown must not detach it again.
    virtualDevices.clear();
    Frame();
    EXPECT_FALSE(input->IsControllerAttached(0));
    EXPECT_FALSE(input->IsButtonHeld(0, 1)) << "a lost controller reads at rest";
    EXPECT_TRUE(input->IsButtonFree(0, 1)) << "its record stays";

    // SDL gives a device a new instance id each time it is attached, so the old record cannot be
    // found by that id.
    const int again = AttachController();
    Frame();
    EXPECT_TRUE(input->IsControllerAttached(0)) << "the same controller takes its old record";
    EXPECT_FALSE(input->IsControllerAttached(1));
    // The Frame above opened the device again; before it there would be no handle to press a
    // button on.
    SDL_JoystickSetVirtualButton(Device(again), SDL_CONTROLLER_BUTTON_A, 1);
    Frame();
    EXPECT_TRUE(input->WasButtonPressed(0, 0));
}

TEST_F(InputManagerTest, AControllerUnpluggedAndPluggedBackWithinOneFrameIsKept) {
    const int first = AttachController();
    ASSERT_TRUE(input->Initialize());
    Frame();
    ASSERT_TRUE(input->IsControllerAttached(0));

    // Out and in again before the next frame: the number of devices never changes.
    SDL_JoystickDetachVirtual(first);
    virtualDevices.clear();
    // Attached with no Frame in between, so the manager sees one device before and one after, and
    // comparing counts would tell it nothing while its old handle is already dead.
    const int again = AttachController();
    Frame();
    EXPECT_TRUE(input->IsControllerAttached(0));
    EXPECT_FALSE(input->IsControllerAttached(1)) << "it takes its old record";
    // Pressing through the new handle shows that the record really reads the new device, and does
    // not merely claim to be attached.
    SDL_JoystickSetVirtualButton(Device(again), SDL_CONTROLLER_BUTTON_A, 1);
    Frame();
    EXPECT_TRUE(input->WasButtonPressed(0, 0));

    // Another device of the same kind arriving as the first leaves takes the same record.
    SDL_JoystickDetachVirtual(again);
    virtualDevices.clear();
    const int other = AttachController();
    // This frame has to open the new device before Device can find its handle, so the button is
    // pressed only afterwards.
    Frame();
    SDL_JoystickSetVirtualButton(Device(other), SDL_CONTROLLER_BUTTON_B, 1);
    Frame();
    EXPECT_TRUE(input->IsControllerAttached(0));
    EXPECT_FALSE(input->IsControllerAttached(1));
    EXPECT_TRUE(input->IsButtonHeld(0, 1));
}

}  // namespace

namespace {

// A tap that goes down and up between two frames still counts as down for one frame.
TEST(SdlInputDeviceSourceTest, TapsBetweenFramesAreNotLost) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The source lives in its own block so that it is destroyed before SDL_Quit.
        KRN::KRN_IMPLEMENTATION::SdlInputDeviceSource source;
        KeyboardMouseSnapshot snapshot;
        source.Read(snapshot);
        ASSERT_FALSE(snapshot.scancodeDown[SDL_SCANCODE_E]);

        // Only the "down" event is pushed, and SDL_PushEvent does not change SDL's own record of
        // held keys. To the source this looks like a key that is already up again, so only the
        // event can tell of the tap.
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.scancode = SDL_SCANCODE_E;
        SDL_PushEvent(&down);
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        SDL_PushEvent(&click);

        source.Read(snapshot);
        EXPECT_TRUE(snapshot.scancodeDown[SDL_SCANCODE_E]);
        EXPECT_NE(snapshot.mouseButtons & SDL_BUTTON_LMASK, 0u);
        // A key press without a text event brings no character.
        EXPECT_TRUE(snapshot.typed.empty());
        source.Read(snapshot);
        EXPECT_FALSE(snapshot.scancodeDown[SDL_SCANCODE_E]) << "only for the one frame after the tap";
        EXPECT_EQ(snapshot.mouseButtons & SDL_BUTTON_LMASK, 0u);
    }
    SDL_Quit();
}

// SDL's text input gives the characters; each belongs to the key pressed before it.
TEST(SdlInputDeviceSourceTest, TypedTextFollowsTheKeyThatTypedIt) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        KRN::KRN_IMPLEMENTATION::SdlInputDeviceSource source;
        KeyboardMouseSnapshot snapshot;
        // Takes in whatever SDL queued while starting, so only the events pushed below are
        // counted.
        source.Read(snapshot);
        // Pushes the key first and its text after it, the order in which a character is tied to
        // the key before it. A null text is for keys that type nothing.
        const auto press = [](SDL_Scancode scancode, const char* text) {
            SDL_Event down{};
            down.type = SDL_KEYDOWN;
            down.key.keysym.scancode = scancode;
            SDL_PushEvent(&down);
            if (text != nullptr) {
                SDL_Event typed{};
                typed.type = SDL_TEXTINPUT;
                SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
                SDL_PushEvent(&typed);
            }
        };
        press(SDL_SCANCODE_2, "\"");
        press(SDL_SCANCODE_LEFT, nullptr);
        // The two bytes are one character in UTF-8: 3 * 64 + 0x29 = 0xE9.
        press(SDL_SCANCODE_E, "\xC3\xA9");
        press(SDL_SCANCODE_Q, "\xFF");  // not UTF-8: dropped
        // A repeat of E with no text of its own: it must be listed and marked as a repeat, but
        // adds no character.
        SDL_Event repeat{};
        repeat.type = SDL_KEYDOWN;
        repeat.key.keysym.scancode = SDL_SCANCODE_E;
        repeat.key.repeat = 1;
        SDL_PushEvent(&repeat);
        source.Read(snapshot);
        // Every press in order, and where it fell among the characters.
        const struct {
            SDL_Scancode scancode;
            bool repeat;
            size_t typedBefore;
        } presses[] = {{SDL_SCANCODE_2, false, 0},
                       {SDL_SCANCODE_LEFT, false, 1},
                       {SDL_SCANCODE_E, false, 1},
                       {SDL_SCANCODE_Q, false, 2},
                       {SDL_SCANCODE_E, true, 2}};
        // The size is asserted first, as the loop would otherwise read past the end of a shorter
        // list.
        ASSERT_EQ(snapshot.presses.size(), std::size(presses));
        for (size_t i = 0; i < std::size(presses); ++i) {
            EXPECT_EQ(snapshot.presses[i].scancode, presses[i].scancode) << i;
            EXPECT_EQ(snapshot.presses[i].repeat, presses[i].repeat) << i;
            EXPECT_EQ(snapshot.presses[i].typedBefore, presses[i].typedBefore) << i;
        }
        ASSERT_EQ(snapshot.typed.size(), 2u);
        EXPECT_EQ(snapshot.typed[0].scancode, SDL_SCANCODE_2);
        EXPECT_EQ(snapshot.typed[0].character, U'"');
        EXPECT_EQ(snapshot.typed[1].scancode, SDL_SCANCODE_E);
        EXPECT_EQ(snapshot.typed[1].character, U'\u00e9');
        // The same snapshot is passed in again, so Read must replace the old lists rather than add
        // to them or leave them standing.
        source.Read(snapshot);
        EXPECT_TRUE(snapshot.typed.empty()) << "each character is read once";
        EXPECT_TRUE(snapshot.presses.empty()) << "each press is read once";
    }
    SDL_Quit();
}

}  // namespace
