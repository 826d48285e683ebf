#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/InputManager.h"
#include "framework/sdl/InputDeviceSource.h"

namespace KRN::KRN_IMPLEMENTATION {

// Keyboard and mouse through SDL's state (mapped to virtual-key codes), controllers through
// SDL's game-controller API with hot-plug. Each key byte holds bit 7 = down now, bit 6 =
// down at the previous update, bit 0 = the lock toggles.
class InputManager : public KRN::InputManager {
public:
    InputManager();
    // Tests hand in a scripted keyboard and mouse.
    explicit InputManager(std::unique_ptr<InputDeviceSource> source);
    ~InputManager() override;

    bool Initialize() override;
    bool Update() override;
    bool Terminate() override;
    bool WasKeyPressed(int key) override;
    bool IsKeyHeld(int key) override;
    bool IsKeyFree(int key) override;
    bool WasKeyReleased(int key) override;
    bool WasAnyKeyPressed() override;
    int PressedKey() override;
    wchar_t PressedCharacter() override;
    const std::vector<TypedKey>& TypedText() override;
    bool IsAnyKeyHeld() override;
    int HeldKey() override;
    wchar_t HeldCharacter() override;
    const wchar_t* KeyName(int key) override;
    Point MousePosition() override;
    bool SetMousePosition(Point position) override;
    Vector MouseMovement() override;
    bool CheckForNewControllers() override;
    bool IsControllerAttached(int controller) override;
    Vector LeftStick(int controller) override;
    Vector RightStick(int controller) override;
    float TriggerValue(int controller) override;
    unsigned DPadDirection(int controller) override;
    bool WasDPadPressed(int controller, unsigned direction) override;
    bool IsDPadHeld(int controller, unsigned direction) override;
    bool IsDPadFree(int controller, unsigned direction) override;
    bool WasDPadReleased(int controller, unsigned direction) override;
    bool WasButtonPressed(int controller, int button) override;
    bool IsButtonHeld(int controller, int button) override;
    bool IsButtonFree(int controller, int button) override;
    bool WasButtonReleased(int controller, int button) override;
    void SetTypeableCharacters(const std::wstring& characters) override;

private:
    struct Controller {
        SDL_JoystickGUID guid{};
        SDL_JoystickID instance = -1;
        SDL_GameController* gameController = nullptr;  // null for a device SDL has no mapping for
        SDL_Joystick* joystick = nullptr;
        bool twoStickLayout = false;
        bool connected = false;
        Vector leftStick;
        Vector rightStick;
        float trigger = 0.0f;
        unsigned dPad = 0;
        unsigned previousDPad = 0;
        std::array<uint8_t, 32> buttons{};
    };

    bool Running() const { return state == 1; }
    // A key or button byte after an update: bit 7 down now, bit 6 down before.
    static uint8_t Edge(uint8_t old, bool downNow) {
        return static_cast<uint8_t>(((old & 0x80) ? 0x40 : 0) | (downNow ? 0x80 : 0));
    }
    const Controller* Find(int controller) const;
    uint8_t KeyBits(int key) const;
    uint8_t ButtonBits(int controller, int button) const;
    Point ReadMousePosition();
    static Point PicturePoint(int clientX, int clientY);
    void SampleKeyboard();
    void RememberTypedCharacters(const KeyboardMouseSnapshot& snapshot);
    // The key presses and characters of a reading in the order they came (InputManagerTypedText.cpp).
    void GatherTypedText(const KeyboardMouseSnapshot& snapshot);
    bool IsTypeable(char32_t character) const;
    void ReadController(Controller& controller);
    void Disconnect(Controller& controller);
    bool OpenInto(Controller& controller, int deviceIndex);
    void CloseDevice(Controller& controller);
    // Recording and replay (InputManagerFrames.cpp): the state read from the devices as a
    // frame, a frame taken as if the devices had given it, and a replayed update.
    InputFrame CaptureFrame() const;
    void ApplyFrame(const InputFrame& frame);
    void ReplayFrame();
    // The highest key whose bits match and that types a character; else the highest match.
    int ScanKeys(uint8_t mask, uint8_t want, wchar_t* character) const;

    int state = 0;
    std::unique_ptr<InputDeviceSource> source;
    Point mousePosition;
    Vector mouseMovement;
    std::vector<Controller> controllers;
    std::array<uint8_t, 256> keys{};
    // The character each key typed at the last update (0 for none).
    std::array<wchar_t, 256> typed{};
    // The character each physical key typed when it went down, while it stays down.
    std::array<wchar_t, SDL_NUM_SCANCODES> keyCharacters{};
    // Everything typed since the last update, in order.
    std::vector<TypedKey> typedText;
    std::optional<std::wstring> typeable;
    struct DeviceEvent {
        bool added = false;
        // The removed device's instance id (for an added one, its device index).
        SDL_JoystickID instance = -1;
    };
    // SDL's device added and removed events since the last update, in order.
    static int WatchDeviceEvents(void* self, SDL_Event* event);
    std::mutex deviceEventLock;
    std::vector<DeviceEvent> deviceEvents;
    bool ownsControllerSubsystem = false;
};

}  // namespace KRN::KRN_IMPLEMENTATION
