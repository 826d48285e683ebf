/*
 * Keeps the volumes and the full-screen choice, and lets the player change them by pointer or by
 * menu commands. Enter sets the clickable areas and loads the test sound, which Exit unloads after
 * saving. Update stores the pointer position that Input tests against those areas, so Update has
 * to run for a new position to count. Volume changes made in Input go to the audio manager at
 * once, and Render draws from the same fields. If saving fails, the unsaved flag stops LoadSaved
 * from replacing the newer values with the older file.
 */
#include "menus/OptionsState.h"

#include <algorithm>
#include <cmath>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "gameplay/GameplayState.h"
#include "menus/MainMenuState.h"

namespace {

constexpr int kController = 0;
constexpr int kBackButton = 1;
constexpr int kVolumeStep = 5;
constexpr int kMaximumVolume = 100;
// A slider maps volume v to the pixels 300 … 300 + 3v.
constexpr float kSliderLeft = 300.0f;
// The areas in Enter are 300 pixels wide for 100 volume steps, which gives 3. Changing the width
// or the left edge there means changing these constants too.
constexpr float kPixelsPerStep = 3.0f;
// The slider's last pixel gives 99: counted as the top of the scale.
constexpr int kTopOfSlider = 99;
const KRN::Size kScreenSize(800.0f, 600.0f);
constexpr KRN::Color kClear(0, 0, 0, 0);

void DrawSlider(KRN::Rectangle area, int volume, unsigned barBorder) {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    graphics->DrawRectangle(area, kClear, KRN::Colors::White, 2, 0.0f);
    // The filled bar ends where a click would give about the same volume: 50 fills from x 300 to
    // 450.
    const KRN::Rectangle bar(area.left, area.top, area.left + kPixelsPerStep * static_cast<float>(volume),
                             area.bottom);
    graphics->DrawRectangle(bar, KRN::Colors::White, KRN::Colors::White, barBorder, 0.0f);
}

}  // namespace

OptionsState* OptionsState::GetInstance() {
    static OptionsState instance;
    return &instance;
}

bool OptionsState::ApplyFullscreen(bool wanted) {
    const bool before = fullscreen;
    // The flag already holds the wanted mode while Resize runs and is put back if that fails, so
    // the check box and the saved file show the mode really in use. Resize takes the opposite
    // value, true for a window.
    fullscreen = wanted;
    if (!KRN::GraphicsManager::GetInstance()->Resize(kScreenSize, !wanted)) {
        fullscreen = before;
        return false;
    }
    return true;
}

bool OptionsState::LoadSaved() {
    // An earlier save may have failed, in which case the file holds older values than this object.
    if (unsavedSettings) {
        return false;
    }
    const std::optional<OptionsValues> values = OptionsFile::Load();
    if (!values) {
        return false;
    }
    // Only the fields are set here; the audio manager is not told. A refused screen mode does not
    // undo the volumes, and the result is still true.
    musicVolume = values->musicVolume;
    sfxVolume = values->sfxVolume;
    (void)ApplyFullscreen(values->fullscreen);
    return true;
}

void OptionsState::Enter() {
    musicSliderArea = KRN::Rectangle(300, 202, 600, 242);
    sfxSliderArea = KRN::Rectangle(300, 302, 600, 342);
    // The same square as the box built in Render, 40 by 40 from (380, 405). Keep both in step, or
    // the drawn box and the clickable one drift apart.
    fullscreenBoxArea = KRN::Rectangle(380, 405, 420, 445);
    backArea = KRN::Rectangle(300, 500, 470, 550);
    testSound = KRN::AudioManager::GetInstance()->LoadAudio(kTestSoundFile);
}

void OptionsState::Exit() {
    // A file that cannot be written keeps this run's settings as they are; the next leave
    // tries again.
    unsavedSettings = !OptionsFile::Save(GetValues());
    KRN::AudioManager::GetInstance()->UnloadAudio(testSound);
}

void OptionsState::Update(float) {
    mousePosition = Game::GetInstance()->GetInput()->MousePosition();
}

void OptionsState::Leave() {
    Game* game = Game::GetInstance();
    GameplayState* gameplay = GameplayState::GetInstance();
    // The submenu flag of the gameplay state tells whether a paused game lies underneath; that
    // game is returned to as an overlay instead of being entered through ChangeState.
    if (gameplay->GetInSubmenu()) {
        game->SwitchOverlayState(gameplay);
    } else {
        game->ChangeState(MainMenuState::GetInstance());
    }
}

// Changes the field passed by reference and the audio group together, so the two must belong to
// each other. At x 450 the result is (450 - 300) / 3 = 50; at x 598 it is 99, which becomes 100.
// The pointer must lie inside the slider, since a position further left would give a negative
// volume.
void OptionsState::SetVolumeFromPointer(int& volume, KRN::AudioGroup group) {
    volume = static_cast<int>((mousePosition.x - kSliderLeft) / kPixelsPerStep);
    if (volume >= kTopOfSlider) {
        volume = kMaximumVolume;
    }
    KRN::AudioManager::GetInstance()->SetMasterVolume(group, volume);
}

// The test sound is stopped, the volume set and the sound started again, in that order, so that it
// is heard from its beginning at the new level. The clamp covers volumes that are no multiple of
// 5: 98 + 5 becomes 100 and 3 - 5 becomes 0.
void OptionsState::StepVolume(int& volume, KRN::AudioGroup group, int step, bool testSoundPlays) {
    if (testSoundPlays) {
        StopTestSound();
    }
    volume = std::clamp(volume + step, 0, kMaximumVolume);
    KRN::AudioManager::GetInstance()->SetMasterVolume(group, volume);
    if (testSoundPlays) {
        KRN::AudioManager::GetInstance()->PlayAudio(testSound, false);
    }
}

void OptionsState::RestartTestSound() {
    StopTestSound();
    KRN::AudioManager::GetInstance()->PlayAudio(testSound, false);
}

void OptionsState::StopTestSound() {
    KRN::AudioManager::GetInstance()->StopAudio(testSound);
}

bool OptionsState::Input() {
    Game* game = Game::GetInstance();
    KRN::InputManager* input = game->GetInput();

    // Enter and controller button 0 also act as a click where the pointer is.
    bool pointerSwitchedScreen = false;
    // The first matching area wins, and the sliders come first. Except for leaving, the code goes
    // on to the menu commands below, so one press of Enter can act on both the pointer's area and
    // the selected row.
    if (game->MenuConfirm() || input->WasKeyPressed(KRN::Keys::LeftMouse)) {
        if (mousePosition.IsInside(musicSliderArea)) {
            SetVolumeFromPointer(musicVolume, KRN::AudioGroup::Music);
        } else if (mousePosition.IsInside(sfxSliderArea)) {
            SetVolumeFromPointer(sfxVolume, KRN::AudioGroup::SoundEffects);
        } else if (mousePosition.IsInside(backArea) || input->WasButtonPressed(kController, kBackButton)) {
            Leave();
            return true;
        } else if (mousePosition.IsInside(fullscreenBoxArea)) {
            (void)ApplyFullscreen(!fullscreen);
            pointerSwitchedScreen = true;
        }
    }

    // The sound plays on release, after the press has set the volume, so a click is answered once
    // and at the new level. Only the place of the release counts, not where the button went down.
    if (mousePosition.IsInside(sfxSliderArea) && input->WasKeyReleased(KRN::Keys::LeftMouse)) {
        RestartTestSound();
    }

    if (game->MenuDown()) {
        // Leaving the sound-effect row silences the test sound, which would otherwise run on while
        // another row is selected.
        if (selectedIndex == kSfxRow) {
            StopTestSound();
        }
        // Wraps from "Back" (3) to the music row (0); Up does the reverse.
        selectedIndex = selectedIndex + 1 > kBackRow ? kMusicRow : selectedIndex + 1;
    }
    if (game->MenuUp()) {
        if (selectedIndex == kSfxRow) {
            StopTestSound();
        }
        selectedIndex = selectedIndex - 1 < kMusicRow ? kBackRow : selectedIndex - 1;
    }

    if (game->MenuRight()) {
        // The limits are tested before StepVolume is called. The clamp alone would hold the volume
        // at 100, but the test sound would restart with each further press.
        if (selectedIndex == kMusicRow && musicVolume < kMaximumVolume) {
            StepVolume(musicVolume, KRN::AudioGroup::Music, kVolumeStep, false);
        } else if (selectedIndex == kSfxRow && sfxVolume < kMaximumVolume) {
            StepVolume(sfxVolume, KRN::AudioGroup::SoundEffects, kVolumeStep, true);
        }
    }
    if (game->MenuLeft()) {
        if (selectedIndex == kMusicRow && musicVolume > 0) {
            StepVolume(musicVolume, KRN::AudioGroup::Music, -kVolumeStep, false);
        } else if (selectedIndex == kSfxRow && sfxVolume > 0) {
            StepVolume(sfxVolume, KRN::AudioGroup::SoundEffects, -kVolumeStep, true);
        }
    }

    if (game->MenuConfirm()) {
        // Enter over the check box has already switched it once.
        if (selectedIndex == kFullscreenRow && !pointerSwitchedScreen) {
            (void)ApplyFullscreen(!fullscreen);
        } else if (selectedIndex == kBackRow) {
            // Returning here keeps a Back command in the same frame from calling Leave twice.
            Leave();
            return true;
        }
    }

    if (game->MenuBack()) {
        Leave();
        return true;
    }
    return true;
}

void OptionsState::Render() {
    Game* game = Game::GetInstance();
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    BitmapFont* titleFont = game->GetTitleFont();
    BitmapFont* buttonFont = game->GetButtonFont();
    if (titleFont != nullptr) {
        titleFont->Draw("Options", 370, 70, 1.0f, KRN::Colors::White);
    }
    if (buttonFont != nullptr) {
        buttonFont->Draw("Music", 200, 200, 1.0f, KRN::Colors::White);
    }
    DrawSlider(musicSliderArea, musicVolume, 1);
    if (buttonFont != nullptr) {
        buttonFont->Draw("SFX", 200, 300, 1.0f, KRN::Colors::White);
    }
    DrawSlider(sfxSliderArea, sfxVolume, 2);
    if (buttonFont != nullptr) {
        buttonFont->Draw("FullScreen", 200, 400, 1.0f, KRN::Colors::White);
    }
    const KRN::Rectangle box(KRN::Point(380, 405), KRN::Size(40, 40));
    // Switched on, the box is filled white; switched off, only its white outline is drawn.
    if (fullscreen) {
        graphics->DrawRectangle(box, KRN::Colors::White, kClear, 3, 0.0f);
    } else {
        graphics->DrawRectangle(box, kClear, KRN::Colors::White, 2, 0.0f);
    }
    if (titleFont != nullptr) {
        // Expects a pulse from 0 to 1 and uses it as the marker's alpha: 0.5 gives 127.
        const KRN::Color marker(static_cast<uint8_t>(std::trunc(game->GetPulse() * 255.0f)), 255, 255, 255);
        // The first three rows are 100 pixels apart, with the marker at y 192, 292 and 392. "Back"
        // does not follow that spacing, so it has a position of its own.
        if (selectedIndex == kBackRow) {
            titleFont->Draw("I", 265, 500, 1.0f, marker);
        } else {
            titleFont->Draw("I", 185, 192 + 100 * selectedIndex, 1.0f, marker);
        }
    }
    if (buttonFont != nullptr) {
        buttonFont->Draw("Back", 280, 508, 1.0f, KRN::Colors::White);
    }
}
