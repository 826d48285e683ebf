#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/FramePacer.h"
#include "framework/Color.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

namespace KRN {
class AudioManager;
class GraphicsManager;
class InputManager;
}  // namespace KRN

class BitmapFont;
class Emitter;
class IGameState;
class Weapon;

// The program's spine: owns the three device managers, the shared fonts, cursor textures and
// music tracks, the current screen and the frame loop. One instance, made by GetInstance.
class Game {
public:
    static Game* GetInstance();
    static void DeleteInstance();

    // Starts the managers (audio, graphics, input), loads the shared files and enters the
    // main menu. False when a manager fails to start.
    [[nodiscard]] bool Initialize(int width, int height);
    // Before Initialize: draw frames as fast as possible (the free-running loop, for
    // benchmarks) instead of at the display's rate with vertical sync where it is offered.
    void SetUncapped(bool free) { uncapped = free; }
    bool GetUncapped() const { return uncapped; }
    // One frame: 0 keep running, 1 the current state asked to quit, −10 a manager failed.
    [[nodiscard]] int Update();
    void Terminate();

    // Exits the current state (if any), makes `state` current and enters it (if not null).
    // Takes effect at once, also from inside the current state's Input, Update or Render.
    void ChangeState(IGameState* state);
    // Opens `state` over the current one, which is kept alive (not exited, not updated);
    // called again with the kept state, it exits the overlay and resumes the kept one.
    void SwitchOverlayState(IGameState* state);
    // Stops the current track, plays `track` looping, and with `fadeIn` fades it in.
    void PlayMusic(KRN::AudioHandle track, bool fadeIn);

    // The weapon factory (GameWeaponFactory.cpp): a melee weapon, pistol, sniper rifle or
    // shotgun (WeaponKind 1 … 4; any other kind gives null) at (x, y), with its quality bonus.
    // With `random`, the model is rolled and the tier is one of three by equal chance: band
    // 0 gives Rusty … Standard, 1 Antique … High Quality, 2 or more Standard … Futuristic; the
    // tier's tint is written to `weaponColor` and given to the weapon. Without, the band is
    // the tier and `model` the model, untinted. The band is kept as the weapon's quality band.
    // The caller gets the creation reference.
    Weapon* CreateWeapon(float x, float y, int kind, int band, bool random, int model);

    // Menu navigation, shared by every screen: true when a key, the d-pad or a stick of
    // controller 0 fires this frame (a held stick fires once, when it crosses 0.8).
    bool MenuUp();
    bool MenuDown();
    bool MenuLeft();
    bool MenuRight();
    bool MenuConfirm();
    bool MenuBack();

    KRN::TextureHandle GetBackgroundTexture() const { return backgroundTexture; }
    KRN::TextureHandle GetCursorTexture() const { return cursorTexture; }
    KRN::TextureHandle GetCrosshairTexture() const { return crosshairTexture; }
    KRN::Color GetWeaponColor() const { return weaponColor; }
    void SetWeaponColor(KRN::Color color) { weaponColor = color; }
    bool GetIsLoadingSave() const { return isLoadingSave; }
    void SetIsLoadingSave(bool loading) { isLoadingSave = loading; }
    const std::string& GetSaveFileName() const { return saveFileName; }
    void SetSaveFileName(const std::string& name) { saveFileName = name; }
    const std::string& GetClassName() const { return className; }
    void SetClassName(const std::string& name) { className = name; }
    // 0 easy, 1 medium, 2 hard.
    int GetDifficulty() const { return difficulty; }
    void SetDifficulty(int value) { difficulty = value; }

    KRN::AudioHandle GetCreditsMusic() const { return creditsMusic; }
    KRN::AudioHandle GetFightMusic() const { return fightMusic; }
    KRN::AudioHandle GetMainMenuMusic() const { return mainMenuMusic; }
    KRN::AudioHandle GetTownWaltzMusic() const { return townWaltzMusic; }
    KRN::AudioHandle GetTownMusic() const { return townMusic; }
    KRN::AudioHandle GetSixShooterMusic() const { return sixShooterMusic; }
    KRN::AudioHandle GetWalkingMusic() const { return walkingMusic; }
    KRN::AudioHandle GetCurrentMusic() const { return currentMusic; }
    float GetMusicFade() const { return musicFade; }

    // Sweeps 1 → 0 → 1 once a second: the alpha of blinking selections and prompts.
    float GetPulse() const { return pulse; }
    bool GetShowFps() const { return showFps; }
    int GetFpsValue() const { return fpsValue; }

    int GetScreenWidth() const { return screenWidth; }
    int GetScreenHeight() const { return screenHeight; }
    // The client size, from the window's size messages.
    void SetScreenSize(int width, int height) {
        screenWidth = width;
        screenHeight = height;
    }
    bool GetFullscreen() const { return fullscreen; }

    // Null until Initialize and after Terminate.
    BitmapFont* GetFont() const { return font.get(); }
    BitmapFont* GetButtonFont() const { return buttonFont.get(); }
    BitmapFont* GetTitleFont() const { return titleFont.get(); }
    BitmapFont* GetThickFont() const { return thickFont.get(); }
    // The dust drifting over the menu backdrop; null until Initialize and after Terminate.
    Emitter* GetMenuEmitter() const { return menuEmitter; }

    KRN::AudioManager* GetAudio() const { return audio; }
    KRN::GraphicsManager* GetGraphics() const { return graphics; }
    KRN::InputManager* GetInput() const { return input; }

    // The gameplay state is current and no menu of its own is up: the world shows, with the
    // crosshair instead of the arrow cursor and no menu backdrop.
    bool IsPlaying() const;
    // The window lost the focus: a running game pauses, unless it is already won or lost.
    void PauseOnFocusLoss();

    // The seed Initialize gives the random generator: the calendar time unless set before
    // (a replay sets the recording's).
    void SetRandomSeed(uint32_t seed) { randomSeed = seed; }
    std::optional<uint32_t> GetRandomSeed() const { return randomSeed; }
    // The clock reading the last frame's elapsed time was measured to (Initialize's before
    // the first frame).
    uint64_t GetFrameTick() const { return lastTick; }

    IGameState* GetCurrentState() const { return currentState; }
    IGameState* GetKeptState() const { return keptState; }

private:
    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The characters all four shared fonts hold: what typed text may contain.
    std::wstring CharactersEveryFontDraws() const;
    void UpdatePulse(float elapsed);
    void UpdateFrameCounter(float elapsed);
    void ToggleFullscreen();
    bool StickCrossed(bool (*crossed)(KRN::Vector now, KRN::Vector before));

    static Game* instance;

    KRN::TextureHandle backgroundTexture;
    KRN::Color weaponColor = KRN::Colors::White;
    bool isLoadingSave = false;
    std::string saveFileName;
    std::string className;
    int difficulty = 0;
    KRN::AudioHandle creditsMusic;
    KRN::AudioHandle fightMusic;
    KRN::AudioHandle mainMenuMusic;
    KRN::AudioHandle townWaltzMusic;
    KRN::AudioHandle townMusic;
    KRN::AudioHandle sixShooterMusic;
    KRN::AudioHandle walkingMusic;
    float pulse = 1.0f;
    bool pulseFalling = true;
    bool showFps = false;
    KRN::AudioHandle currentMusic;
    KRN::AudioManager* audio = nullptr;
    KRN::GraphicsManager* graphics = nullptr;
    KRN::InputManager* input = nullptr;
    int screenWidth = 1;
    int screenHeight = 1;
    // Owned: the one reference is released by Terminate.
    Emitter* menuEmitter = nullptr;
    KRN::Vector previousLeftStick;
    KRN::Vector previousRightStick;
    std::unique_ptr<BitmapFont> font;
    std::unique_ptr<BitmapFont> buttonFont;
    std::unique_ptr<BitmapFont> titleFont;
    std::unique_ptr<BitmapFont> thickFont;
    KRN::TextureHandle crosshairTexture;
    KRN::TextureHandle cursorTexture;
    IGameState* currentState = nullptr;
    IGameState* keptState = nullptr;
    bool fullscreen = false;
    float musicFade = 1.0f;
    uint64_t lastTick = 0;
    std::optional<uint32_t> randomSeed;
    int fpsFrames = 0;
    int fpsValue = 0;
    float fpsTime = 0.0f;
    bool uncapped = false;
    FramePacer pacer;
};
