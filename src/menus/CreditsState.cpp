#include "menus/CreditsState.h"

#include "app/Game.h"
#include "framework/AudioManager.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "menus/MainMenuState.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);
constexpr int kController = 0;
constexpr int kBackButton = 1;
constexpr float kStartY = 600.0f;
// The picture is 900 pixels wide, drawn from x = −50, and squeezed to 0.8 of its height.
constexpr float kPictureX = -50.0f;
const KRN::Size kPictureScale(1.0f, 0.8f);

}  // namespace

CreditsState* CreditsState::GetInstance() {
    static CreditsState instance;
    return &instance;
}

void CreditsState::Enter() {
    scrollY = kStartY;
    // The same track Game holds: the audio manager hands back that sound, counted once more.
    music = KRN::AudioManager::GetInstance()->LoadAudio(kMusicFile);
    creditsTexture = KRN::GraphicsManager::GetInstance()->LoadTexture(kPictureFile, kNoColorKey);
    Game::GetInstance()->PlayMusic(music, false);
}

void CreditsState::Exit() {
    KRN::GraphicsManager::GetInstance()->UnloadTexture(creditsTexture);
    // Game's own reference keeps the track playing until the next screen starts its music.
    KRN::AudioManager::GetInstance()->UnloadAudio(music);
}

bool CreditsState::Input() {
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    // Only a new press: a key still held from the screen before does not leave.
    if (input->WasButtonPressed(kController, kBackButton) || input->WasAnyKeyPressed()) {
        Game::GetInstance()->ChangeState(MainMenuState::GetInstance());
    }
    return true;
}

void CreditsState::Update(float elapsedSeconds) {
    scrollY -= kScrollSpeed * elapsedSeconds;
}

void CreditsState::Render() {
    KRN::GraphicsManager::GetInstance()->DrawTexture(creditsTexture, KRN::Point(kPictureX, scrollY), 0.0f,
                                                     KRN::Vector(), KRN::Colors::White, kPictureScale);
}
