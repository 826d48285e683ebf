/*
 * Keeps the game's input state for one update at a time, so that queries between two updates all
 * see the same picture. Update either replays a frame or samples keyboard and mouse through the
 * device source, handles queued plug events and reads the controllers, then shows the result to an
 * observer. Keys and buttons share one byte format, built by Edge from the previous byte, and the
 * query methods merely test its bits. Initialize must succeed before anything is reported, and
 * after Terminate the queries fall back to zero, false or empty values.
 */
#include "framework/sdl/InputManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/MathFunctions.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/GameWindow.h"

namespace KRN {

// Creates the manager on first use; it reports nothing until Initialize has succeeded.
InputManager* InputManager::GetInstance() {
    if (instance == nullptr) {
        instance = new KRN_IMPLEMENTATION::InputManager();
    }
    return instance;
}

}  // namespace KRN

namespace KRN::KRN_IMPLEMENTATION {

namespace {

// A stick axis as the game expects it: −1 … 1 in steps of 0.001, with the inner 10 % dead
// and everything past 90 % full.
float ShapeAxis(int raw) {
    // SDL axes run from −32768 to 32767, so the lowest value would land just below −1 without the
    // clamp.
    const float normalised = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // The live range between 0.1 and 0.9 is stretched over 0 to 1. A raw 16384 is about 0.50002,
    // gives a magnitude of about 0.50002, truncates to 500 thousandths and comes back as 0.5; a
    // raw 3000 is about 0.092 and gives 0.
    const float magnitude = std::clamp((std::fabs(normalised) - 0.1f) / 0.8f, 0.0f, 1.0f);
    const float thousandths = std::trunc(magnitude * 1000.0f);
    return std::copysign(thousandths, normalised) * 0.001f;
}

// A diagonal hat position has two SDL bits set and so yields two direction bits.
unsigned DPadFromHat(Uint8 hat) {
    unsigned bits = 0;
    bits |= (hat & SDL_HAT_UP) ? DPad::Up : 0;
    bits |= (hat & SDL_HAT_DOWN) ? DPad::Down : 0;
    bits |= (hat & SDL_HAT_LEFT) ? DPad::Left : 0;
    bits |= (hat & SDL_HAT_RIGHT) ? DPad::Right : 0;
    return bits;
}

// The classic layout's button numbers for a mapped controller.
constexpr SDL_GameControllerButton kButtonOrder[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,
    SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};

bool SameGuid(const SDL_JoystickGUID& a, const SDL_JoystickGUID& b) {
    return std::memcmp(a.data, b.data, sizeof a.data) == 0;
}

}  // namespace

// The picture pixel under a point of the client area (whole pixels, as the system reports).
Point InputManager::PicturePoint(int clientX, int clientY) {
    const Platform::PictureMapping mapping = Platform::GetPictureMapping();
    // Written as negated comparisons so that a NaN scale is caught along with zero and negative
    // ones; client coordinates are then used unchanged instead of dividing.
    if (!(mapping.scaleX > 0.0f) || !(mapping.scaleY > 0.0f)) {
        return Point(static_cast<float>(clientX), static_cast<float>(clientY));
    }
    // With offset 100 and scale 2, client x 105 gives 2.5 and so pixel 2. Floor matters left of
    // the picture: client x 99 gives −0.5 and so −1, where truncation would report pixel 0.
    return Point(std::floor((static_cast<float>(clientX) - mapping.offsetX) / mapping.scaleX),
                 std::floor((static_cast<float>(clientY) - mapping.offsetY) / mapping.scaleY));
}

InputManager::InputManager() : InputManager(std::make_unique<SdlInputDeviceSource>()) {}

// Takes ownership of the source, which must not be null: Initialize and each sampled update read
// from it unchecked.
InputManager::InputManager(std::unique_ptr<InputDeviceSource> deviceSource)
    : source(std::move(deviceSource)) {}

InputManager::~InputManager() {
    // The event watch holds a pointer to this object, so it has to be removed before the object
    // goes away.
    if (Running()) {
        Terminate();
    }
}

int InputManager::WatchDeviceEvents(void* self, SDL_Event* event) {
    auto* manager = static_cast<InputManager*>(self);
    if (event->type == SDL_JOYDEVICEADDED || event->type == SDL_JOYDEVICEREMOVED) {
        // SDL may call this from another thread, so the event is merely queued here; opening and
        // closing devices is left to Update.
        std::lock_guard<std::mutex> guard(manager->deviceEventLock);
        manager->deviceEvents.push_back(DeviceEvent{event->type == SDL_JOYDEVICEADDED,
                                                    static_cast<SDL_JoystickID>(event->jdevice.which)});
    }
    return 0;
}

bool InputManager::Initialize() {
    // The state goes from 0 to 1 here and to 2 in Terminate, so a terminated manager cannot be
    // initialized again.
    if (state != 0) {
        return false;
    }
    if (Platform::GetGameWindow() == nullptr) {
        Platform::DebugOutput("!!! InputManager::Initialize - invalid window handle !!!\n");
        return false;
    }
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Platform::DebugOutput(
                "!!! InputManager::Initialize - failed to initialize DirectInput (0x%X) !!!\n", 0x80004005u);
            return false;
        }
        // Remembered so that Terminate shuts the subsystem down only when this object started it.
        ownsControllerSubsystem = true;
    }
    // Gives the first update a position to measure movement from. The reading also empties the
    // source's latches, so with the SDL source earlier presses and text are dropped.
    mousePosition = ReadMousePosition();
    mouseMovement = Vector();
    keys.fill(0);
    typed.fill(0);
    keyCharacters.fill(0);
    typedText.clear();
    // Has to come before the controller scan below, which returns at once unless the manager is
    // running.
    state = 1;
    // Plugging and unplugging are followed by SDL's device events, which arrive even when a
    // device goes and comes back between two frames.
    SDL_AddEventWatch(&InputManager::WatchDeviceEvents, this);
    // Scanning after the watch is in place leaves no gap in which a new device goes unnoticed; a
    // device seen both ways is recognised by its instance id. Finding no controller is not a
    // failure.
    CheckForNewControllers();
    return true;
}

Point InputManager::ReadMousePosition() {
    KeyboardMouseSnapshot snapshot;
    source->Read(snapshot);
    return PicturePoint(snapshot.mouseX, snapshot.mouseY);
}

bool InputManager::Update() {
    if (!Running()) {
        return false;
    }
    if (frameSource != nullptr) {
        ReplayFrame();
    } else {
        // Runs before the device events are collected, since the SDL source pumps events while
        // reading and may queue some of them.
        SampleKeyboard();

        // Hot-plug: devices that appeared or went away since the last frame.
        SDL_GameControllerUpdate();
        std::vector<DeviceEvent> events;
        {
            // The events are moved out so that the lock is free while they are handled: the rescan
            // calls SDL_JoystickUpdate, which can bring the watch back in on this thread.
            std::lock_guard<std::mutex> guard(deviceEventLock);
            events.swap(deviceEvents);
        }
        bool added = false;
        for (const DeviceEvent& event : events) {
            if (event.added) {
                // An added event carries a device index, not an instance id, so it just asks for
                // one rescan. That runs after the whole list, when the records of removed devices
                // are closed and can be taken again.
                added = true;
                continue;
            }
            // A removed device is closed at once, so that its record can take it back.
            for (Controller& controller : controllers) {
                if (controller.joystick != nullptr && controller.instance == event.instance) {
                    Disconnect(controller);
                    CloseDevice(controller);
                }
            }
        }
        if (added) {
            CheckForNewControllers();
        }
        // Comes after the plug events, so a controller opened in this update already has its
        // values read.
        for (Controller& controller : controllers) {
            ReadController(controller);
        }
    }
    // Called for replayed updates as well as sampled ones, once the state is complete.
    if (frameObserver != nullptr) {
        frameObserver->FrameRead(CaptureFrame());
    }
    return true;
}

void InputManager::SampleKeyboard() {
    KeyboardMouseSnapshot snapshot;
    source->Read(snapshot);

    const Point position = PicturePoint(snapshot.mouseX, snapshot.mouseY);
    // Movement is measured in picture pixels between two updates, and is followed even while
    // another window has the focus.
    mouseMovement = position - mousePosition;
    mousePosition = position;

    std::array<bool, 256> down{};
    std::array<wchar_t, 256> characters{};
    // Another window has the focus: every key reads up.
    typedText.clear();
    if (snapshot.hasFocus) {
        // Must come before the loop, which copies the remembered characters over to the key codes.
        RememberTypedCharacters(snapshot);
        GatherTypedText(snapshot);
        for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
            if (!snapshot.scancodeDown[sc]) {
                // A key that is up forgets its character, so the next press starts without a stale
                // one.
                keyCharacters[sc] = 0;
                continue;
            }
            const SDL_Scancode scancode = static_cast<SDL_Scancode>(sc);
            const int code = VirtualKeyMap::CodeOf(scancode, snapshot.numLockOn);
            if (code == 0) {
                continue;
            }
            down[code] = true;
            // Where several physical keys share a code, the first in scancode order that has a
            // character supplies it.
            if (characters[code] == 0) {
                characters[code] = keyCharacters[sc];
            }
            // The generic code is set along with the sided one, so it stays down until both sides
            // are released.
            const int generic = VirtualKeyMap::SideIndependentCode(code);
            if (generic != 0) {
                down[generic] = true;
            }
        }
        // Mouse buttons share the key table under their virtual-key codes. Code 0x03 is left out
        // because it is the control-break code, not a button.
        down[0x01] = (snapshot.mouseButtons & SDL_BUTTON_LMASK) != 0;
        down[0x02] = (snapshot.mouseButtons & SDL_BUTTON_RMASK) != 0;
        down[0x04] = (snapshot.mouseButtons & SDL_BUTTON_MMASK) != 0;
        down[0x05] = (snapshot.mouseButtons & SDL_BUTTON_X1MASK) != 0;
        down[0x06] = (snapshot.mouseButtons & SDL_BUTTON_X2MASK) != 0;
    } else {
        // With nothing marked as down, a key held when the focus goes away reports a release in
        // this update.
        keyCharacters.fill(0);
    }

    for (int code = 0; code < 256; ++code) {
        if (!VirtualKeyMap::IsTracked(code)) {
            keys[code] = 0;
            typed[code] = 0;
            continue;
        }
        // Over successive updates a key reads 0x80 when it goes down, 0xC0 while it is held, 0x40
        // when it comes up and then 0.
        uint8_t byte = Edge(keys[code], down[code]);
        if (snapshot.hasFocus &&
            ((code == 0x14 && snapshot.capsLockOn) || (code == 0x90 && snapshot.numLockOn) ||
             (code == 0x91 && snapshot.scrollLockOn))) {
            // The lock state sits in bit 0, outside the 0xC0 and 0x80 masks of the queries, so a
            // lit lock does not count as a held key.
            byte |= 0x01;
        }
        keys[code] = byte;
        // A held key keeps its character here although its text event may be many updates old;
        // HeldCharacter depends on that.
        typed[code] = characters[code];
    }
}

void InputManager::RememberTypedCharacters(const KeyboardMouseSnapshot& snapshot) {
    // What each key typed since the last update; a key that typed two different characters (a
    // dead key followed by one it does not combine with) types none. Key repeats type the same
    // character again.
    std::array<int, SDL_NUM_SCANCODES> count{};
    for (const KeyboardMouseSnapshot::TypedCharacter& typedNow : snapshot.typed) {
        const int sc = static_cast<int>(typedNow.scancode);
        // Text with no known key behind it cannot be assigned to a key and is skipped.
        if (sc <= SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES) {
            continue;
        }
        // The value before this character tells a repeat from a second, different one. A key
        // typing 'a' twice keeps 'a'; one typing '´' and then 'x' has count 2 and a mismatch, and
        // ends at 0. The counts start afresh with each reading, so a different character in a
        // later update replaces the old one.
        const wchar_t before = keyCharacters[sc];
        ++count[sc];
        const bool drawable = IsTypeable(typedNow.character);
        const auto character = static_cast<wchar_t>(typedNow.character);
        const bool single = count[sc] == 1 || character == before;
        keyCharacters[sc] = single && drawable ? character : 0;
    }
}

void InputManager::SetTypeableCharacters(const std::wstring& characters) {
    // Characters already remembered for held keys are not filtered again; the new set applies to
    // what is typed from then on.
    typeable = characters;
}

bool InputManager::Terminate() {
    if (!Running()) {
        return false;
    }
    // The watch goes first, so that no further event is queued after the list is cleared.
    SDL_DelEventWatch(&InputManager::WatchDeviceEvents, this);
    {
        std::lock_guard<std::mutex> guard(deviceEventLock);
        deviceEvents.clear();
    }
    // Devices have to be closed while their SDL subsystem is still up.
    for (Controller& controller : controllers) {
        CloseDevice(controller);
    }
    controllers.clear();
    if (ownsControllerSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        ownsControllerSubsystem = false;
    }
    state = 2;
    return true;
}

uint8_t InputManager::KeyBits(int key) const {
    // Out-of-range keys and a manager that is not running read as 0, which makes the pressed, held
    // and released queries false.
    return Running() && key >= 0 && key < 256 ? keys[key] : 0;
}

bool InputManager::WasKeyPressed(int key) {
    // Bit 7 set with bit 6 clear means down now but up at the previous update, so this holds for a
    // single update per press.
    return (KeyBits(key) & 0xC0) == 0x80;
}
bool InputManager::IsKeyHeld(int key) {
    return (KeyBits(key) & 0x80) != 0;
}
bool InputManager::IsKeyFree(int key) {
    // Running is checked separately because KeyBits also gives 0 when stopped, which would look
    // like a free key. A key outside 0 to 255 does count as free while running.
    return Running() && (KeyBits(key) & 0x80) == 0;
}
bool InputManager::WasKeyReleased(int key) {
    // Bit 6 alone: down at the previous update and up now.
    return (KeyBits(key) & 0xC0) == 0x40;
}

bool InputManager::WasAnyKeyPressed() {
    for (int key = 0; key < 256; ++key) {
        if (WasKeyPressed(key)) {
            return true;
        }
    }
    return false;
}

int InputManager::ScanKeys(uint8_t mask, uint8_t want, wchar_t* character) const {
    if (!Running()) {
        return 0;
    }
    int highest = 0;
    // Keys that type something win over higher ones that do not: if 0x70 without a character and
    // 0x41 with 'a' both match, the result is 0x41. The output character is left untouched when no
    // matching key types one, and a result of 0 means no match.
    for (int key = 255; key >= 0; --key) {
        if ((keys[key] & mask) != want) {
            continue;
        }
        if (typed[key] != 0) {
            if (character != nullptr) {
                *character = typed[key];
            }
            return key;
        }
        if (highest == 0) {
            highest = key;
        }
    }
    return highest;
}

int InputManager::PressedKey() {
    return ScanKeys(0xC0, 0x80, nullptr);
}

wchar_t InputManager::PressedCharacter() {
    // Has to start at 0, since ScanKeys writes to it only when it finds a typing key.
    wchar_t character = 0;
    ScanKeys(0xC0, 0x80, &character);
    return character;
}

bool InputManager::IsAnyKeyHeld() {
    for (int key = 0; key < 256; ++key) {
        if (IsKeyHeld(key)) {
            return true;
        }
    }
    return false;
}

int InputManager::HeldKey() {
    // Bit 6 is ignored here, so a key that went down in this very update counts as held too.
    return ScanKeys(0x80, 0x80, nullptr);
}

wchar_t InputManager::HeldCharacter() {
    wchar_t character = 0;
    ScanKeys(0x80, 0x80, &character);
    return character;
}

const wchar_t* InputManager::KeyName(int key) {
    return VirtualKeyName(key);
}

Point InputManager::MousePosition() {
    return Running() ? mousePosition : Point();
}

Vector InputManager::MouseMovement() {
    return Running() ? mouseMovement : Vector();
}

bool InputManager::SetMousePosition(Point position) {
    if (!Running()) {
        return false;
    }
    const Point target(std::trunc(position.x), std::trunc(position.y));
    // Warping to where the cursor already is would only queue a useless motion event.
    if (target.x == std::trunc(mousePosition.x) && target.y == std::trunc(mousePosition.y)) {
        return true;
    }
    // The middle of the picture pixel, so that reading the cursor back gives the same point.
    const Platform::PictureMapping mapping = Platform::GetPictureMapping();
    // The added 0.5 aims at the pixel's middle: with offset 100 and scale 2, target 2 gives client
    // 105, which PicturePoint turns back into 2.
    const int clientX = TruncateToInt(std::floor(mapping.offsetX + (target.x + 0.5) * mapping.scaleX));
    const int clientY = TruncateToInt(std::floor(mapping.offsetY + (target.y + 0.5) * mapping.scaleY));
    // A replay moves the pointer the game sees, not the player's.
    if (frameSource == nullptr && !source->WarpMouse(clientX, clientY)) {
        Platform::DebugOutput(
            "!!! InputManager::SetMousePosition - failed to set Windows cursor position !!!\n");
        return false;
    }
    // Stored at once, so the next update does not report the jump itself as mouse movement.
    mousePosition = target;
    return true;
}

// Fills the record only on success. On failure it stays as it was, so an old record remains closed
// with its GUID and can be matched again later.
bool InputManager::OpenInto(Controller& controller, int deviceIndex) {
    SDL_GameController* gameController = nullptr;
    SDL_Joystick* joystick = nullptr;
    if (SDL_IsGameController(deviceIndex)) {
        gameController = SDL_GameControllerOpen(deviceIndex);
        joystick = gameController ? SDL_GameControllerGetJoystick(gameController) : nullptr;
    } else {
        joystick = SDL_JoystickOpen(deviceIndex);
    }
    if (joystick == nullptr) {
        if (gameController != nullptr) {
            SDL_GameControllerClose(gameController);
        }
        return false;
    }
    controller.guid = SDL_JoystickGetGUID(joystick);
    controller.instance = SDL_JoystickInstanceID(joystick);
    controller.gameController = gameController;
    controller.joystick = joystick;
    // Without a mapping, more than four axes are taken to mean that axis 2 is a trigger axis and
    // the right stick sits on axes 3 and 4.
    controller.twoStickLayout = gameController != nullptr || SDL_JoystickNumAxes(joystick) > 4;
    controller.connected = true;
    return true;
}

void InputManager::CloseDevice(Controller& controller) {
    // A joystick obtained through a game controller belongs to it and is closed with it, so
    // exactly one of the two closes is made.
    if (controller.gameController != nullptr) {
        SDL_GameControllerClose(controller.gameController);
    } else if (controller.joystick != nullptr) {
        SDL_JoystickClose(controller.joystick);
    }
    // Clearing the handles marks the record as closed and makes a second call harmless. The record
    // and its GUID remain, so other controllers keep their numbers.
    controller.gameController = nullptr;
    controller.joystick = nullptr;
    controller.instance = -1;
}

bool InputManager::CheckForNewControllers() {
    if (!Running()) {
        return false;
    }
    SDL_JoystickUpdate();
    const int deviceCount = SDL_NumJoysticks();
    if (deviceCount < 0) {
        Platform::DebugOutput(
            "!!! InputManager::CheckForNewControllers - failed to enumerate DirectInput devices (0x%X) !!!\n",
            0x80004005u);
        return false;
    }
    // Records whose device went away are closed, so the same device can be opened again.
    for (Controller& controller : controllers) {
        if (controller.joystick != nullptr && !SDL_JoystickGetAttached(controller.joystick)) {
            Disconnect(controller);
            CloseDevice(controller);
        }
    }
    // The result compares record counts, so a controller that takes its old record back does not
    // make this return true.
    const size_t before = controllers.size();
    int opened = 0;
    for (int index = 0; index < deviceCount; ++index) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        const bool known = std::any_of(controllers.begin(), controllers.end(), [id](const Controller& c) {
            return c.joystick != nullptr && c.instance == id;
        });
        if (known) {
            // Known devices are counted too, so that a total below deviceCount means some device
            // could not be opened.
            ++opened;
            continue;
        }
        // A controller plugged in again takes its old record back.
        const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(index);
        // A GUID describes the kind of device, not the single unit, so of two identical unplugged
        // controllers the first closed record is taken.
        auto old = std::find_if(controllers.begin(), controllers.end(), [&guid](const Controller& c) {
            return c.joystick == nullptr && SameGuid(c.guid, guid);
        });
        if (old != controllers.end()) {
            opened += OpenInto(*old, index) ? 1 : 0;
            continue;
        }
        Controller fresh;
        if (OpenInto(fresh, index)) {
            // Copying the record copies plain handles, and the local one closes nothing when it
            // goes. Growing the vector may move the records, so pointers from Find must not be
            // kept across this.
            controllers.push_back(fresh);
            ++opened;
        }
    }
    if (opened != deviceCount) {
        Platform::DebugOutput(
            "!!! InputManager::CheckForNewControllers - failed to initialize a DirectInput device !!!\n");
    }
    return controllers.size() > before;
}

// Wipes the inputs without going through Edge, so a button held while the controller is unplugged
// ends without a reported release. The device itself is not closed here.
void InputManager::Disconnect(Controller& controller) {
    controller.connected = false;
    controller.leftStick = Vector();
    controller.rightStick = Vector();
    controller.trigger = 0.0f;
    controller.dPad = 0;
    controller.previousDPad = 0;
    controller.buttons.fill(0);
}

void InputManager::ReadController(Controller& controller) {
    if (controller.joystick == nullptr || !SDL_JoystickGetAttached(controller.joystick)) {
        Disconnect(controller);
        return;
    }
    controller.connected = true;
    // Saved before dPad is overwritten below, as the pressed and released queries compare the two.
    controller.previousDPad = controller.dPad;
    std::array<bool, 32> down{};
    if (controller.gameController != nullptr) {
        SDL_GameController* pad = controller.gameController;
        unsigned bits = 0;
        bits |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP) ? DPad::Up : 0;
        bits |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) ? DPad::Down : 0;
        bits |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT) ? DPad::Left : 0;
        bits |= SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) ? DPad::Right : 0;
        controller.dPad = bits;
        // The position in kButtonOrder is the game's button number, so A is 0 and Start is 7. The
        // table must not outgrow the 32 entries of down.
        for (size_t i = 0; i < std::size(kButtonOrder); ++i) {
            down[i] = SDL_GameControllerGetButton(pad, kButtonOrder[i]) != 0;
        }
        controller.leftStick = Vector(ShapeAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
                                      ShapeAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)));
        controller.rightStick = Vector(ShapeAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX)),
                                       ShapeAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY)));
        // The two triggers share one axis: right pulls towards +1, left towards −1.
        const int combined = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) -
                             SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        controller.trigger = ShapeAxis(combined);
    } else {
        SDL_Joystick* stick = controller.joystick;
        controller.dPad = SDL_JoystickNumHats(stick) > 0 ? DPadFromHat(SDL_JoystickGetHat(stick, 0)) : 0;
        const int buttonCount = std::min(SDL_JoystickNumButtons(stick), 32);
        for (int i = 0; i < buttonCount; ++i) {
            down[i] = SDL_JoystickGetButton(stick, i) != 0;
        }
        auto axis = [stick](int index) {
            // An axis the device lacks reads as centred.
            return index < SDL_JoystickNumAxes(stick) ? SDL_JoystickGetAxis(stick, index) : 0;
        };
        controller.leftStick = Vector(ShapeAxis(axis(0)), ShapeAxis(axis(1)));
        if (controller.twoStickLayout) {
            controller.rightStick = Vector(ShapeAxis(axis(3)), ShapeAxis(axis(4)));
            controller.trigger = -ShapeAxis(axis(2));
        } else {
            controller.rightStick = Vector(ShapeAxis(axis(2)), ShapeAxis(axis(3)));
            controller.trigger = 0.0f;
        }
    }
    for (int i = 0; i < 32; ++i) {
        // Edge takes the stored byte as the previous update's, so this must run once per update; a
        // second pass would turn a fresh press into a held button.
        controller.buttons[i] = Edge(controller.buttons[i], down[i]);
    }
}

// Returns null when stopped or for a number without a record. An unplugged controller still has
// its record, so it is found here with its inputs zeroed.
const InputManager::Controller* InputManager::Find(int controller) const {
    if (!Running() || controller < 0 || static_cast<size_t>(controller) >= controllers.size()) {
        return nullptr;
    }
    return &controllers[controller];
}

uint8_t InputManager::ButtonBits(int controller, int button) const {
    const Controller* c = Find(controller);
    return c != nullptr && button >= 0 && button < 32 ? c->buttons[button] : 0;
}

bool InputManager::IsControllerAttached(int controller) {
    const Controller* c = Find(controller);
    return c != nullptr && c->connected;
}

Vector InputManager::LeftStick(int controller) {
    const Controller* c = Find(controller);
    return c ? c->leftStick : Vector();
}

Vector InputManager::RightStick(int controller) {
    const Controller* c = Find(controller);
    return c ? c->rightStick : Vector();
}

float InputManager::TriggerValue(int controller) {
    const Controller* c = Find(controller);
    return c ? c->trigger : 0.0f;
}

unsigned InputManager::DPadDirection(int controller) {
    const Controller* c = Find(controller);
    return c ? c->dPad : 0;
}

bool InputManager::WasDPadPressed(int controller, unsigned direction) {
    const Controller* c = Find(controller);
    // All bits of the direction must be set now and not all before. For Up and Right together,
    // holding Up and then adding Right counts as a press at that moment.
    return c != nullptr && (c->dPad & direction) == direction && (c->previousDPad & direction) != direction;
}

bool InputManager::IsDPadHeld(int controller, unsigned direction) {
    const Controller* c = Find(controller);
    return c != nullptr && (c->dPad & direction) == direction;
}

bool InputManager::IsDPadFree(int controller, unsigned direction) {
    const Controller* c = Find(controller);
    // A combined direction is free as soon as one of its bits is missing, so Up and Right together
    // is free while just Up is held.
    return c != nullptr && (c->dPad & direction) != direction;
}

bool InputManager::WasDPadReleased(int controller, unsigned direction) {
    const Controller* c = Find(controller);
    // The reverse of a press: letting go of one part of a fully held combination already releases
    // it.
    return c != nullptr && (c->dPad & direction) != direction && (c->previousDPad & direction) == direction;
}

bool InputManager::WasButtonPressed(int controller, int button) {
    return (ButtonBits(controller, button) & 0xC0) == 0x80;
}
bool InputManager::IsButtonHeld(int controller, int button) {
    return (ButtonBits(controller, button) & 0x80) != 0;
}
bool InputManager::IsButtonFree(int controller, int button) {
    // The controller and the range are checked here because ButtonBits gives 0 for bad arguments
    // too, which would pass for a free button.
    return Find(controller) != nullptr && button >= 0 && button < 32 &&
           (ButtonBits(controller, button) & 0x80) == 0;
}
bool InputManager::WasButtonReleased(int controller, int button) {
    return (ButtonBits(controller, button) & 0xC0) == 0x40;
}

}  // namespace KRN::KRN_IMPLEMENTATION
