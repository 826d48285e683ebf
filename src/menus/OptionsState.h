#pragma once

#include "app/IGameState.h"
#include "framework/AudioManager.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"
#include "menus/OptionsFile.h"

// The options screen, and the one place the player's settings live while the program runs:
// the music and sound-effect volumes (0 … 100) and the full-screen choice. Opened from the
// main menu or over a paused game; it returns to whichever opened it, and every way of
// leaving it writes the settings (OptionsFile). Driven by keys, mouse and controller 0: the
// sliders and the check box answer clicks, and Left and Right step a volume by 5.
class OptionsState : public IGameState {
public:
    enum Row { kMusicRow = 0, kSfxRow = 1, kFullscreenRow = 2, kBackRow = 3 };
    static constexpr const char* kTestSoundFile = "resources/audio/Sound Effects/Gunfire.wav";

    static OptionsState* GetInstance();

    void Enter() override;
    // Writes the settings.
    void Exit() override;
    // Always true: this screen never quits the program.
    bool Input() override;
    void Update(float elapsedSeconds) override;
    void Render() override;

    // The setters store what they are given, without clamping or side effects.
    int GetMusicVolume() const { return musicVolume; }
    void SetMusicVolume(int volume) { musicVolume = volume; }
    int GetSfxVolume() const { return sfxVolume; }
    void SetSfxVolume(int volume) { sfxVolume = volume; }
    bool GetFullscreen() const { return fullscreen; }
    void SetFullscreen(bool value) { fullscreen = value; }
    int GetSelectedIndex() const { return selectedIndex; }

    // Switches to full screen or back to the window at 800 × 600. A mode the screen cannot
    // take leaves the choice as it really is: false, and the flag keeps its old value.
    bool ApplyFullscreen(bool wanted);
    OptionsValues GetValues() const { return OptionsValues{musicVolume, sfxVolume, fullscreen}; }
    // The settings read from the options file (OptionsFile::Load), unless this run holds
    // settings that file does not have yet: those are newer. False when nothing was read.
    bool LoadSaved();
    // The settings changed since they were last written (or could not be written): the
    // options file is older than what this run holds.
    bool HasUnsavedSettings() const { return unsavedSettings; }
    void SetUnsavedSettings(bool unsaved) { unsavedSettings = unsaved; }

private:
    OptionsState() = default;

    // Back to the paused game when opened over one, else to the main menu.
    void Leave();
    void SetVolumeFromPointer(int& volume, KRN::AudioGroup group);
    void StepVolume(int& volume, KRN::AudioGroup group, int step, bool testSoundPlays);
    void RestartTestSound();
    void StopTestSound();

    int selectedIndex = kMusicRow;
    int musicVolume = 50;
    int sfxVolume = 50;
    bool fullscreen = false;
    bool unsavedSettings = false;
    KRN::Rectangle fullscreenBoxArea;
    KRN::Rectangle backArea;
    KRN::Rectangle sfxSliderArea;
    KRN::Rectangle musicSliderArea;
    // Where the pointer was at the last Update.
    KRN::Point mousePosition;
    KRN::AudioHandle testSound;
};
