/*
 * Runs the program frame by frame and holds what its states share: managers, fonts, music and the
 * menu backdrop. Initialize has to succeed before the first Update. Each Update finishes the last
 * frame, waits, reads the input, and then lets the current state take input, update and draw, with
 * the pointer drawn over it. ChangeState replaces the current state, while SwitchOverlayState lays
 * one over another that stays entered. Terminate takes things down in reverse: states first, then
 * what was loaded, then the managers.
 */
#include "app/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "actors/DevConsole.h"
#include "app/BitmapFont.h"
#include "app/IGameState.h"
#include "content/Emitter.h"
#include "content/ParticleLibrary.h"
#include "framework/AudioManager.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "framework/Random.h"
#include "framework/platform/Clock.h"
#include "framework/platform/Memory.h"
#include "gameplay/GameplayState.h"
#include "gameplay/SaveFiles.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsFile.h"
#include "menus/OptionsState.h"

namespace {

// A stalled frame (window dragged, breakpoint) moves the game by this much at most.
constexpr float kLongestFrame = 0.075f;
// The pulse sweeps 1 → 0 → 1 in one second.
constexpr float kPulseSpeed = 2.0f;
// A stick must pass this far from the centre to count as a menu step.
constexpr float kStickThreshold = 0.8f;
// The menu backdrop is 1720 × 1080, anchored to the bottom-right corner of the screen.
constexpr int kBackdropWidth = 1720;
constexpr int kBackdropHeight = 1080;
// The crosshair is 50 × 50 and centred on the pointer.
constexpr float kCrosshairHalf = 25.0f;

constexpr int kController = 0;
constexpr int kConfirmButton = 0;
constexpr int kBackButton = 1;

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);

constexpr const char* kCursorFile = "resources\\graphics\\cursorTex.png";
constexpr const char* kCrosshairFile = "resources\\graphics\\crossHairs.png";
constexpr const char* kBackgroundFile = "resources/graphics/background.png";
constexpr const char* kFontFile = "resources/graphics/fonts/font.fnt";
constexpr const char* kThickFontFile = "resources/graphics/fonts/fontThick.fnt";
constexpr const char* kTitleFontFile = "resources/graphics/fonts/title.fnt";
constexpr const char* kButtonFontFile = "resources/graphics/fonts/button.fnt";
constexpr const char* kMenuDustFile = "resources/Particles/menuDust.xml";
// The dust rises from a line just below the bottom-left corner of the screen.
constexpr float kMenuDustX = -200.0f;
constexpr float kMenuDustRise = 160.0f;
constexpr const char* kCreditsMusicFile = "resources/audio/Background Music/Credits Music.xwm";
constexpr const char* kFightMusicFile = "resources/audio/Background Music/In-the-Vortex (fight music).xwm";
constexpr const char* kMainMenuMusicFile = "resources/audio/Background Music/Main Menu Music.xwm";
constexpr const char* kTownWaltzMusicFile =
    "resources/audio/Background Music/Petticoat-Waltz (town music).xwm";
constexpr const char* kTownMusicFile = "resources/audio/Background Music/Town Music 1.xwm";
constexpr const char* kSixShooterMusicFile = "resources/audio/Background Music/Six-Shooter.xwm";
constexpr const char* kWalkingMusicFile = "resources/audio/Background Music/Vacquero (Walking Music).xwm";

// A fade-in raises the music by this much each frame.
constexpr float kMusicFadeStep = 0.01f;

const KRN::Size kUnscaled(1.0f, 1.0f);

void DrawPlain(KRN::GraphicsManager* graphics, KRN::TextureHandle texture, KRN::Point position) {
    graphics->DrawTexture(texture, position, 0.0f, KRN::Vector(), KRN::Colors::White, kUnscaled);
}

}  // namespace

Game* Game::instance = nullptr;

Game* Game::GetInstance() {
    if (instance == nullptr) {
        instance = new Game();
    }
    return instance;
}

// The destructor is defaulted and does not call Terminate, so that has to happen before. Clearing
// the pointer lets a later GetInstance build a new Game.
void Game::DeleteInstance() {
    delete instance;
    instance = nullptr;
}

// Gives the pacer the platform's clock and sleep. No manager is touched until Initialize.
Game::Game() : pacer(KRN::Platform::MicrosecondCount, KRN::Platform::SleepMicroseconds) {}
Game::~Game() = default;

bool Game::Initialize(int width, int height) {
    // A seed set beforehand is kept; otherwise the clock's seconds become the seed and are stored,
    // so the number in use can be read back either way.
    if (!randomSeed) {
        randomSeed = static_cast<uint32_t>(std::time(nullptr));
    }
    KRN::Random::Seed(*randomSeed);
    (void)KRN::Random::Next();
    screenWidth = width;
    screenHeight = height;

    // Saves and settings whose writing was cut short left temporary files beside them.
    (void)SaveFiles::RemoveLeftovers();
    OptionsFile::RemoveLeftovers();

    audio = KRN::AudioManager::GetInstance();
    graphics = KRN::GraphicsManager::GetInstance();
    input = KRN::InputManager::GetInstance();
    KRN::Platform::MapLargeBlocksSeparately();
    // The menu's own pictures decode on other threads while the renderer starts.
    graphics->DecodeAhead({kCursorFile, kCrosshairFile, kBackgroundFile}, kNoColorKey);
    // Vertical sync where the driver offers it; the pacer covers the drivers that do not.
    if (!audio->Initialize() || !graphics->Initialize(!uncapped) || !input->Initialize()) {
        // The checks run in order and stop at the first failure: if audio fails, graphics and
        // input are not started, and nothing below is loaded.
        return false;
    }
    // Has to follow the graphics manager's start. A rate of 0 or less makes the pacer fall back to
    // 60 Hz.
    pacer.SetRate(graphics->GetRefreshRate());

    cursorTexture = graphics->LoadTexture(kCursorFile, kNoColorKey);
    crosshairTexture = graphics->LoadTexture(kCrosshairFile, kNoColorKey);

    creditsMusic = audio->LoadAudio(kCreditsMusicFile);
    fightMusic = audio->LoadAudio(kFightMusicFile);
    mainMenuMusic = audio->LoadAudio(kMainMenuMusicFile);
    townWaltzMusic = audio->LoadAudio(kTownWaltzMusicFile);
    townMusic = audio->LoadAudio(kTownMusicFile);
    sixShooterMusic = audio->LoadAudio(kSixShooterMusicFile);
    walkingMusic = audio->LoadAudio(kWalkingMusicFile);
    // Has to hold a loaded track before any state calls PlayMusic, which begins by stopping the
    // current one.
    currentMusic = mainMenuMusic;
    audio->PlayAudio(currentMusic, true);

    font = std::make_unique<BitmapFont>(kFontFile);
    thickFont = std::make_unique<BitmapFont>(kThickFontFile);
    titleFont = std::make_unique<BitmapFont>(kTitleFontFile);
    buttonFont = std::make_unique<BitmapFont>(kButtonFontFile);
    // All four fonts must exist by now: a missing font counts as drawing no character, which would
    // leave the set empty.
    input->SetTypeableCharacters(CharactersEveryFontDraws());

    // Calls the menu's Enter at once, so the fonts and the music are prepared before it.
    ChangeState(MainMenuState::GetInstance());
    // Taken this late so that the loading above does not count as part of the first frame.
    lastTick = KRN::Platform::TickCount64();
    backgroundTexture = graphics->LoadTexture(kBackgroundFile, kNoColorKey);
    menuEmitter = ParticleLibrary::LoadEmitter(kMenuDustFile);
    // Screen-space dust: never culled by the distance to a character in the world.
    menuEmitter->SetScreenSpace(true);
    return true;
}

// Returns 0 to go on, 1 when the current state's Input asks to end, and -10 when a manager's
// update fails.
int Game::Update() {
    // Must be read before input->Update replaces the stick positions: StickCrossed compares these
    // with the new ones.
    previousLeftStick = input->LeftStick(kController);
    previousRightStick = input->RightStick(kController);
    if (!audio->Update() || !graphics->Update()) {
        return -10;
    }
    // Between presenting the last frame and reading the input for this one, so the wait
    // never holds back what the player just did.
    if (!uncapped) {
        pacer.Wait();
    }
    if (!input->Update()) {
        return -10;
    }

    const uint64_t now = KRN::Platform::TickCount64();
    // Milliseconds to seconds: 50 ms gives 0.05. A stall of 200 ms gives 0.2, which is cut to
    // 0.075 further down.
    float elapsed = static_cast<float>(now - lastTick) / 1000.0f;
    lastTick = now;
    // Counts frames, not time: from 0 the fade takes 100 frames to reach 1, whatever the frame
    // rate.
    if (musicFade < 1.0f) {
        // Kept on whole hundredths: a float sum of 0.01 steps stops just short of 1 after
        // the hundredth frame and then overshoots it.
        musicFade = std::min(1.0f, std::round((musicFade + kMusicFadeStep) * 100.0f) / 100.0f);
    }
    // Set in every frame, so it follows both the fade and a change in the options. A music volume
    // of 80 at a fade of 0.25 is played at 20.
    audio->SetMasterVolume(
        KRN::AudioGroup::Music,
        static_cast<int>(static_cast<float>(OptionsState::GetInstance()->GetMusicVolume()) * musicFade));
    if (elapsed > kLongestFrame) {
        elapsed = kLongestFrame;
    }

    // Menus, and a game behind its pause menu or save screen, lie over the backdrop and dust.
    const bool playing = IsPlaying();
    if (!playing) {
        // Lines up the bottom-right corners. On a 1920 × 1080 screen the picture starts at x =
        // 200, y = 0; on 1280 × 720 it starts at -440, -360, and its left and top parts fall
        // outside.
        DrawPlain(graphics, backgroundTexture,
                  KRN::Point(static_cast<float>(screenWidth - kBackdropWidth),
                             static_cast<float>(screenHeight - kBackdropHeight)));
        if (menuEmitter != nullptr) {
            menuEmitter->SetPosition(kMenuDustX, static_cast<float>(screenHeight) - kMenuDustRise);
            menuEmitter->Update(elapsed);
            menuEmitter->Render();
        }
    }

    UpdatePulse(elapsed);

    // While the developer console is open it reads the keys, and the state stands still.
    DevConsole* console = DevConsole::GetInstance();
    // While Alt is held the state's Input is skipped, so the Enter of Alt+Enter does not reach it
    // as well. The state's Update still runs.
    if (input->IsKeyHeld(KRN::Keys::Alt)) {
        if (input->WasKeyPressed(KRN::Keys::Enter)) {
            ToggleFullscreen();
        }
    } else if (!console->IsOpen() && currentState != nullptr && !currentState->Input()) {
        // Leaves in the middle of the frame: the state is neither updated nor drawn after it has
        // asked to end.
        return 1;
    }

    if (console->IsOpen()) {
        console->Update();
    } else if (currentState != nullptr) {
        currentState->Update(elapsed);
    }
    // Comes after the input and update steps, so the state still gets the whole frame in which the
    // console opens, and the console reads its last keys in the frame that closes it.
    if (input->WasKeyPressed(KRN::Keys::GraveAccent)) {
        console->Toggle();
        // Keys typed after the opening press in the same frame are the console's already.
        if (console->IsOpen()) {
            console->TypeAfterOpening();
        }
    }
    if (currentState != nullptr) {
        currentState->Render();
    }
    if (console->IsOpen()) {
        console->Render();
    }

    // The state may have changed during the frame: the pointer follows the one now current.
    const KRN::Point pointer = input->MousePosition();
    if (IsPlaying()) {
        DrawPlain(graphics, crosshairTexture,
                  KRN::Point(pointer.x - kCrosshairHalf, pointer.y - kCrosshairHalf));
    } else {
        DrawPlain(graphics, cursorTexture, pointer);
    }

    // The counter advances only while it is shown. F1 is read afterwards, so switching it takes
    // effect in the next frame.
    if (showFps) {
        UpdateFrameCounter(elapsed);
        char text[100];
        std::snprintf(text, sizeof text, "%d", fpsValue);
        graphics->DrawString(text, KRN::Point(0.0f, 0.0f), KRN::Colors::White, 0.0f);
    }
    if (input->WasKeyPressed(KRN::Keys::F1)) {
        showFps = !showFps;
    }
    return 0;
}

// Gives the characters a player may type: those with a glyph in all four fonts, so that no typed
// character is missing in one of them. Codes below 0x20 are control characters and are left out.
std::wstring Game::CharactersEveryFontDraws() const {
    // Typed text is drawn with any of the shared fonts; their glyphs are single bytes.
    const BitmapFont* const fonts[] = {font.get(), thickFont.get(), titleFont.get(), buttonFont.get()};
    std::wstring characters;
    for (int code = 0x20; code <= 0xFF; ++code) {
        // Glyphs are keyed by plain char, which is signed on many platforms: code 0xE9 is then
        // looked up as -23, the same value that byte has in a text.
        const char id = static_cast<char>(static_cast<unsigned char>(code));
        const bool everywhere = std::all_of(std::begin(fonts), std::end(fonts), [id](const BitmapFont* each) {
            return each != nullptr && each->FindGlyph(id) != nullptr;
        });
        if (everywhere) {
            characters.push_back(static_cast<wchar_t>(code));
        }
    }
    return characters;
}

// False for the gameplay state too while its menu is open; Update then draws the backdrop and the
// arrow pointer instead of the crosshair.
bool Game::IsPlaying() const {
    const GameplayState* gameplay = GameplayState::GetInstance();
    return currentState == gameplay && !gameplay->IsMenuOpen();
}

// Does nothing when another state lies over the gameplay, since that one is then current, or when
// the game is already won or lost.
void Game::PauseOnFocusLoss() {
    GameplayState* gameplay = GameplayState::GetInstance();
    if (currentState == gameplay && !gameplay->GetWon() && !gameplay->GetLost()) {
        gameplay->SetPaused(true);
    }
}

// Moves the pulse between 0 and 1, half a second each way. Clamping at the ends drops the
// overshoot, so users of the value can rely on that range: at 0.95 with a step of 0.15 it stops at
// 1 and turns round.
void Game::UpdatePulse(float elapsed) {
    if (pulseFalling) {
        pulse -= kPulseSpeed * elapsed;
        if (pulse < 0.0f) {
            pulse = 0.0f;
            pulseFalling = false;
        }
    } else {
        pulse += kPulseSpeed * elapsed;
        if (pulse > 1.0f) {
            pulse = 1.0f;
            pulseFalling = true;
        }
    }
}

// Adds up frames until their times pass one second, then publishes the count and starts again.
// Until then the previous number stays on screen.
void Game::UpdateFrameCounter(float elapsed) {
    fpsTime += elapsed;
    fpsFrames += 1;
    if (fpsTime > 1.0f) {
        fpsValue = fpsFrames;
        fpsTime = 0.0f;
        fpsFrames = 0;
    }
}

void Game::ToggleFullscreen() {
    OptionsState* options = OptionsState::GetInstance();
    (void)options->ApplyFullscreen(!options->GetFullscreen());
    // Newer than the options file: the menus keep it for the rest of the run.
    options->SetUnsavedSettings(true);
}

void Game::Terminate() {
    // Exits the current state without entering another, while the fonts and managers it may use
    // still exist.
    ChangeState(nullptr);
    // A state under an overlay was set aside without Exit, so it gets its Exit here. The pointer
    // is cleared first, so nothing called from that Exit finds the state still kept.
    if (keptState != nullptr) {
        IGameState* kept = keptState;
        keptState = nullptr;
        kept->Exit();
    }
    DevConsole::DeleteInstance();
    // The fonts hold page textures of the graphics manager, so they must go before it is deleted.
    font.reset();
    thickFont.reset();
    titleFont.reset();
    buttonFont.reset();

    // Tracks and textures are handed back while their managers still run. The null checks skip
    // this for a manager that was never fetched or is already gone.
    if (audio != nullptr) {
        audio->UnloadAudio(creditsMusic);
        audio->UnloadAudio(fightMusic);
        audio->UnloadAudio(mainMenuMusic);
        audio->UnloadAudio(townWaltzMusic);
        audio->UnloadAudio(townMusic);
        audio->UnloadAudio(sixShooterMusic);
        audio->UnloadAudio(walkingMusic);
    }
    if (graphics != nullptr) {
        graphics->UnloadTexture(crosshairTexture);
        graphics->UnloadTexture(cursorTexture);
        graphics->UnloadTexture(backgroundTexture);
    }
    if (menuEmitter != nullptr) {
        menuEmitter->Release();
        menuEmitter = nullptr;
    }

    // Each manager is terminated before its instance is deleted. Setting the pointer to null
    // matters later too: PlayMusic tests it and returns quietly.
    if (audio != nullptr) {
        audio->Terminate();
        KRN::AudioManager::DeleteInstance();
        audio = nullptr;
    }
    if (graphics != nullptr) {
        graphics->Terminate();
        KRN::GraphicsManager::DeleteInstance();
        graphics = nullptr;
    }
    if (input != nullptr) {
        input->Terminate();
        KRN::InputManager::DeleteInstance();
        input = nullptr;
    }
}

// The old state's Exit ends before the new one's Enter begins, and `currentState` already names
// the new state while Enter runs. Passing the current state again exits and re-enters it; null
// leaves no state. A kept state is not touched.
void Game::ChangeState(IGameState* state) {
    if (currentState != nullptr) {
        currentState->Exit();
    }
    currentState = state;
    if (currentState != nullptr) {
        currentState->Enter();
    }
}

// Lays one state over another and takes it off again. With A current, a call with B keeps A
// without Exit and enters B; a call with A then exits B and resumes A without Enter, so A finds
// its data as it left it. There is one level: while A is kept, a call with a third state is
// ignored.
void Game::SwitchOverlayState(IGameState* state) {
    if (keptState != nullptr) {
        if (state == keptState) {
            if (currentState != nullptr) {
                currentState->Exit();
            }
            currentState = state;
            keptState = nullptr;
        }
        return;
    }
    keptState = currentState;
    currentState = state;
    if (currentState != nullptr) {
        currentState->Enter();
    }
}

// Swaps the track, stopping the old one first so that the two do not sound together. A fade starts
// from 0 and is raised by Update, which also sets the volume; without `fadeIn`, a fade already
// under way simply goes on.
void Game::PlayMusic(KRN::AudioHandle track, bool fadeIn) {
    if (audio == nullptr) {
        return;
    }
    audio->StopAudio(currentMusic);
    currentMusic = track;
    audio->PlayAudio(track, true);
    if (fadeIn) {
        musicFade = 0.0f;
    }
}

// Puts the same test to both sticks, each with its position in this frame and the last; either one
// is enough.
bool Game::StickCrossed(bool (*crossed)(KRN::Vector now, KRN::Vector before)) {
    return crossed(input->LeftStick(kController), previousLeftStick) ||
           crossed(input->RightStick(kController), previousRightStick);
}

// Up is negative y. A stick going from -0.5 to -0.9 gives one step; held at -0.9 it gives no more,
// because `before` is then past the threshold too. It must come back to -0.8 or nearer the centre
// before it can step again.
bool Game::MenuUp() {
    return StickCrossed([](KRN::Vector now, KRN::Vector before) {
               return now.y < -kStickThreshold && before.y >= -kStickThreshold;
           }) ||
           input->WasKeyPressed(KRN::Keys::Up) || input->WasKeyPressed('W') ||
           input->WasDPadPressed(kController, KRN::DPad::Up);
}

// The mirror of MenuUp, with positive y as down: from 0.5 to 0.9 is a step, from 0.85 to 0.9 is
// not.
bool Game::MenuDown() {
    return StickCrossed([](KRN::Vector now, KRN::Vector before) {
               return now.y > kStickThreshold && before.y <= kStickThreshold;
           }) ||
           input->WasKeyPressed(KRN::Keys::Down) || input->WasKeyPressed('S') ||
           input->WasDPadPressed(kController, KRN::DPad::Down);
}

// The same single step on the x axis, where left is negative.
bool Game::MenuLeft() {
    return StickCrossed([](KRN::Vector now, KRN::Vector before) {
               return now.x < -kStickThreshold && before.x >= -kStickThreshold;
           }) ||
           input->WasKeyPressed(KRN::Keys::Left) || input->WasKeyPressed('A') ||
           input->WasDPadPressed(kController, KRN::DPad::Left);
}

bool Game::MenuRight() {
    return StickCrossed([](KRN::Vector now, KRN::Vector before) {
               return now.x > kStickThreshold && before.x <= kStickThreshold;
           }) ||
           input->WasKeyPressed(KRN::Keys::Right) || input->WasKeyPressed('D') ||
           input->WasDPadPressed(kController, KRN::DPad::Right);
}

// Confirm and back each take one key or one button of the first controller; unlike the four steps
// above, they ignore the sticks.
bool Game::MenuConfirm() {
    return input->WasKeyPressed(KRN::Keys::Enter) || input->WasButtonPressed(kController, kConfirmButton);
}

bool Game::MenuBack() {
    return input->WasKeyPressed(KRN::Keys::Escape) || input->WasButtonPressed(kController, kBackButton);
}
