/*
 * Lets the player pick a class and a difficulty and starts the game with them. Enter loads the
 * picture, places the two button rectangles and reads the class texts, so it has to run before
 * Input and Render. Input turns clicks and menu commands into two selection indexes and a focus
 * row, which Render reads to place its frames, cursor and texts. StartGame hands the selection to
 * Game and switches to the gameplay state. The class index also picks the name and both texts, so
 * it must stay within 0 to 4.
 */
#include "menus/NewGameState.h"

#include <optional>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"
#include "gameplay/GameplayState.h"
#include "menus/ClassInfoFile.h"
#include "menus/MainMenuState.h"

namespace {

constexpr const char* kScreenFile = "resources/graphics/Tarnholm New Game Screen.png";
// Has the same value as kClear but another role: this one goes to LoadTexture as the colour key,
// while kClear is the fill of the selection frames.
constexpr KRN::Color kNoColorKey(0, 0, 0, 0);
constexpr KRN::Color kClear(0, 0, 0, 0);

// The picture covers the whole screen, so that its panel can frame the class and difficulty
// slots, the first of which begins left of x 50; the bands below are where its class and
// difficulty pictures lie. Clicks find a slot on an 86-pixel pitch, frames are drawn 92 apart.
constexpr float kPictureLeft = 0.0f;
constexpr float kPictureTop = 0.0f;
constexpr float kSlotLeft = 47.0f;
constexpr float kClickPitch = 86.0f;
// The right edges keep a clicked index in range: (475 - 47) / 86 is 4.98, so the highest class is
// 4, and (290 - 47) / 86 is 2.83, so the highest difficulty is 2. Widening a band without adding
// slots would let the index run past the arrays.
constexpr float kClassBandRight = 475.0f;
constexpr float kClassBandTop = 110.0f;
constexpr float kClassBandBottom = 219.0f;
constexpr float kDifficultyBandRight = 290.0f;
constexpr float kDifficultyBandTop = 391.0f;
constexpr float kDifficultyBandBottom = 500.0f;
constexpr int kFramePitch = 92;
constexpr int kFrameWidth = 86;
constexpr unsigned kFrameBorder = 3;

// Adding count before the second remainder is needed because % keeps the sign of a negative value:
// Wrap(-1, 5) is (-1 + 5) % 5 = 4, and Wrap(5, 5) is 0.
int Wrap(int value, int count) {
    return (value % count + count) % count;
}

// Both bounds are excluded, so a pointer exactly on x 47 hits no slot.
bool Inside(float value, float low, float high) {
    return low < value && value < high;
}

}  // namespace

NewGameState* NewGameState::GetInstance() {
    static NewGameState instance;
    return &instance;
}

void NewGameState::Enter() {
    // A new game opens with the question whether to play the tutorial.
    GameplayState::GetInstance()->SetTutorialAnswered(false);
    screenTexture = KRN::GraphicsManager::GetInstance()->LoadTexture(kScreenFile, kNoColorKey);
    // The top left corners equal the positions where Render draws "Back" and "Begin"; move them
    // together or the clicks miss the words.
    backRect = KRN::Rectangle(500.0f, 500.0f, 670.0f, 550.0f);
    beginRect = KRN::Rectangle(500.0f, 400.0f, 670.0f, 450.0f);
    ReadClassInfo();
}

void NewGameState::ReadClassInfo() {
    // Without the file the texts stay as they were last read.
    const std::optional<std::string> text = KRN::Platform::ReadWholeFile(kClassInfoFile);
    if (!text) {
        KRN::Platform::DebugOutput("!!! NewGameState::ReadClassInfo - cannot read %s !!!\n", kClassInfoFile);
        return;
    }
    // The parsed texts are a local copy, so their strings can be moved into the members instead of
    // being copied.
    ClassTexts texts = ParseClassInfo(*text, kClassInfoFile);
    classSummaries = std::move(texts.summaries);
    classDetails = std::move(texts.details);
}

void NewGameState::Exit() {
    if (screenTexture.IsValid()) {
        KRN::GraphicsManager::GetInstance()->UnloadTexture(screenTexture);
    }
}

void NewGameState::Update(float) {}

bool NewGameState::Input() {
    Game* game = Game::GetInstance();
    KRN::InputManager* input = game->GetInput();
    const KRN::Point mouse = input->MousePosition();

    // The areas are tested in turn and at most one reacts. A click on a slot changes the selection
    // but leaves the focus row alone and carries on to the menu commands below, while the two
    // buttons return at once because the state has been changed.
    if (input->WasKeyPressed(KRN::Keys::LeftMouse)) {
        if (Inside(mouse.x, kSlotLeft, kClassBandRight) && Inside(mouse.y, kClassBandTop, kClassBandBottom)) {
            selectedClass = static_cast<int>((mouse.x - kSlotLeft) / kClickPitch);
        } else if (Inside(mouse.x, kSlotLeft, kDifficultyBandRight) &&
                   Inside(mouse.y, kDifficultyBandTop, kDifficultyBandBottom)) {
            selectedDifficulty = static_cast<int>((mouse.x - kSlotLeft) / kClickPitch);
        } else if (mouse.IsInside(backRect)) {
            game->ChangeState(MainMenuState::GetInstance());
            return true;
        } else if (mouse.IsInside(beginRect)) {
            StartGame();
            return true;
        }
    }

    // Hovering takes the focus only in a frame where the mouse moved. Otherwise a pointer resting
    // on a button would pull the focus back each time the keys move it away.
    const bool mouseMoved = input->MouseMovement() != KRN::ZeroVector;
    if (mouseMoved && mouse.IsInside(beginRect)) {
        focusRow = kBeginRow;
    } else if (mouseMoved && mouse.IsInside(backRect)) {
        focusRow = kBackRow;
    }

    // Left and Right act on the two selection rows only. Going right from class 4 gives Wrap(5, 5)
    // = 0, and going left from class 0 gives 4.
    if (game->MenuRight()) {
        if (focusRow == kClassRow) {
            selectedClass = Wrap(selectedClass + 1, kClassCount);
        } else if (focusRow == kDifficultyRow) {
            selectedDifficulty = Wrap(selectedDifficulty + 1, kDifficultyCount);
        }
    }
    if (game->MenuLeft()) {
        if (focusRow == kClassRow) {
            selectedClass = Wrap(selectedClass - 1, kClassCount);
        } else if (focusRow == kDifficultyRow) {
            selectedDifficulty = Wrap(selectedDifficulty - 1, kDifficultyCount);
        }
    }
    if (game->MenuDown()) {
        // The 4 is the number of FocusRow values, so Down on "Back" (3) leads to the class row
        // (0). It has to grow with the enum.
        focusRow = Wrap(focusRow + 1, 4);
    } else if (game->MenuUp()) {
        focusRow = Wrap(focusRow - 1, 4);
    }

    // Confirming on the class or difficulty row does nothing. The returns keep a Back command in
    // the same frame from changing the state a second time.
    if (game->MenuConfirm()) {
        if (focusRow == kBeginRow) {
            StartGame();
            return true;
        }
        if (focusRow == kBackRow) {
            game->ChangeState(MainMenuState::GetInstance());
            return true;
        }
    }
    if (game->MenuBack()) {
        game->ChangeState(MainMenuState::GetInstance());
    }
    return true;
}

void NewGameState::StartGame() {
    Game* game = Game::GetInstance();
    // The class, the difficulty and the new-game flag are stored before the state change, so they
    // are in place when the gameplay state is entered.
    game->SetClassName(kClassNames[selectedClass]);
    game->SetDifficulty(selectedDifficulty);
    GameplayState::GetInstance()->SetNewGame(true);
    game->ChangeState(GameplayState::GetInstance());
}

void NewGameState::Render() {
    Game* game = Game::GetInstance();
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    // The conversion needs a pulse between 0 and 1: 0.5 gives 127. The focused row's frame takes
    // this value as its alpha, and an unfocused one stays at 255.
    const auto pulse = static_cast<uint8_t>(game->GetPulse() * 255.0f);
    const uint8_t classAlpha = focusRow == kClassRow ? pulse : 255;
    const uint8_t difficultyAlpha = focusRow == kDifficultyRow ? pulse : 255;

    graphics->DrawTexture(screenTexture, KRN::Point(kPictureLeft, kPictureTop), 0.0f, KRN::Vector(),
                          KRN::Colors::White, KRN::Size(1.0f, 1.0f));

    // Class 2 gives 2 * 92 + 47 = 231, so its frame runs from x 231 to 317.
    const float classLeft = static_cast<float>(selectedClass * kFramePitch) + kSlotLeft;
    graphics->DrawRectangle(
        KRN::Rectangle(classLeft, kClassBandTop, classLeft + kFrameWidth, kClassBandBottom), kClear,
        KRN::Color(classAlpha, 255, 255, 255), kFrameBorder, 0.0f);
    const float difficultyLeft = static_cast<float>(selectedDifficulty * kFramePitch) + kSlotLeft;
    graphics->DrawRectangle(KRN::Rectangle(difficultyLeft, kDifficultyBandTop, difficultyLeft + kFrameWidth,
                                           kDifficultyBandBottom),
                            kClear, KRN::Color(difficultyAlpha, 255, 255, 255), kFrameBorder, 0.0f);

    // The fonts are checked one by one, so a missing font drops its own texts while the rest of
    // the screen is still drawn.
    if (BitmapFont* title = game->GetTitleFont(); title != nullptr) {
        const KRN::Color cursor(pulse, 255, 255, 255);
        if (focusRow == kBeginRow) {
            title->Draw("I", static_cast<int>(beginRect.left) - 10, static_cast<int>(beginRect.top) - 2, 0.8f,
                        cursor);
        } else if (focusRow == kBackRow) {
            title->Draw("I", static_cast<int>(backRect.left) - 10, static_cast<int>(backRect.top) - 2, 0.8f,
                        cursor);
        }
    }
    if (BitmapFont* button = game->GetButtonFont(); button != nullptr) {
        button->Draw("Back", 500, 500, 1.0f, KRN::Colors::White);
        button->Draw("Begin", 500, 400, 1.0f, KRN::Colors::White);
    }
    if (BitmapFont* font = game->GetFont(); font != nullptr) {
        // Indexed without a bounds check; the click bands and Wrap are what keep selectedClass
        // valid.
        font->Draw(classSummaries[selectedClass].c_str(), 50, 230, 1.0f, KRN::Colors::White);
        font->Draw(classDetails[selectedClass].c_str(), 520, 130, 1.0f, KRN::Colors::White);
    }
}
