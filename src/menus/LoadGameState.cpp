/*
 * Lets the player step through the saves, load one, or delete one after a question. ReadSlots
 * fills `slots` and keeps `saveIndex` within it; loading, deleting and drawing all rely on that
 * pair, so the list is to be refilled through ReadSlots. While the delete question is open, Input
 * passes everything to QuestionInput; otherwise it works through back, confirm, pointer and
 * directions in that order. Load hands the chosen save to Game and switches to the gameplay state,
 * while a failure to load or delete leaves a message and a fresh list.
 */
#include "menus/LoadGameState.h"

#include <cmath>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "gameplay/GameplayState.h"
#include "gameplay/SaveCards.h"
#include "menus/MainMenuState.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);
constexpr int kController = 0;
constexpr int kClickButton = 1;

// The three buttons, one under the other, and the band the pointer highlights them in.
constexpr float kButtonLeft = 250.0f;
constexpr float kButtonRight = 350.0f;
constexpr float kButtonTop = 450.0f;
constexpr float kButtonHeight = 50.0f;
constexpr float kHoverBottom = 650.0f;
// Indexed by the header's Button values, so the order here must match that enum.
constexpr const char* kButtonLabels[] = {"Load", "Delete", "Back"};

// Clicking these steps through the saves, although nothing is drawn there.
const KRN::Rectangle kPreviousArrow(50, 450, 130, 555);
const KRN::Rectangle kNextArrow(650, 450, 730, 555);

// The delete question: a box over the cards with "Yes" and "No".
const KRN::Rectangle kQuestionBox(170, 160, 630, 440);
const KRN::Rectangle kYesArea(260, 350, 360, 400);
const KRN::Rectangle kNoArea(460, 350, 560, 400);
constexpr KRN::Color kQuestionFill(245, 20, 16, 14);

// Rows of 50 pixels from 450 down: button 1 covers y 500 to 550. Drawing and clicking both use
// this area, so a label and its target move together.
KRN::Rectangle ButtonArea(int button) {
    const float top = kButtonTop + kButtonHeight * static_cast<float>(button);
    return KRN::Rectangle(kButtonLeft, top, kButtonRight, top + kButtonHeight);
}

bool StrictlyInside(KRN::Point p, KRN::Rectangle r) {
    return r.left < p.x && p.x < r.right && r.top < p.y && p.y < r.bottom;
}

// The pulse becomes the alpha, its fraction dropped: 0.5 gives 127. The cast to a byte needs a
// pulse from 0 to 1.
KRN::Color PulsingWhite() {
    return KRN::Color(static_cast<uint8_t>(std::trunc(Game::GetInstance()->GetPulse() * 255.0f)), 255, 255,
                      255);
}

}  // namespace

LoadGameState* LoadGameState::GetInstance() {
    static LoadGameState instance;
    return &instance;
}

void LoadGameState::Enter() {
    // A loaded game has no tutorial.
    GameplayState* gameplay = GameplayState::GetInstance();
    gameplay->SetTutorialAnswered(true);
    gameplay->SetTutorialActive(false);
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    for (const PlayableClassTraits& traits : PlayableClasses::All()) {
        // Stored by the class's index rather than by loop position, because GetPortraitByClassName
        // finds the handle with the same IndexOf.
        portraits[PlayableClasses::IndexOf(traits)] = graphics->LoadTexture(traits.portrait, kNoColorKey);
    }
    deleteQuestionOpen = false;
    ReadSlots();
}

void LoadGameState::Exit() {
    slots.clear();
    message.clear();
    deleteQuestionOpen = false;
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    for (KRN::TextureHandle& portrait : portraits) {
        graphics->UnloadTexture(portrait);
    }
}

void LoadGameState::ReadSlots() {
    slots = SaveFiles::List();
    // The files may have changed since the last visit: keep the highlight on a save.
    const int count = static_cast<int>(slots.size());
    // The upper bound comes first: an empty list gives -1 here, which the next check lifts to 0.
    // With saveIndex 4 and three saves left it becomes 2. After both checks only an empty list
    // makes saveIndex an invalid index, which is why Load and AskToDelete test for that.
    if (saveIndex > count - 1) {
        saveIndex = count - 1;
    }
    if (saveIndex < 0) {
        saveIndex = 0;
    }
}

KRN::TextureHandle LoadGameState::GetPortraitByClassName(const std::string& className) const {
    const PlayableClassTraits* traits = PlayableClasses::FindByName(className);
    return traits != nullptr ? portraits[PlayableClasses::IndexOf(*traits)] : KRN::TextureHandle();
}

void LoadGameState::Update(float) {}

bool LoadGameState::Input() {
    Game* game = Game::GetInstance();
    // Tested before anything else, so that back closes the question instead of leaving the screen.
    // The press that opened the question is not taken as its answer either, as QuestionInput first
    // runs on the next call.
    if (deleteQuestionOpen) {
        QuestionInput();
        return true;
    }
    KRN::InputManager* input = game->GetInput();
    const int count = static_cast<int>(slots.size());

    if (game->MenuBack()) {
        game->ChangeState(MainMenuState::GetInstance());
        return true;
    }
    if (game->MenuConfirm()) {
        switch (selectedButton) {
            case kLoadButton:
                Load();
                return true;
            case kDeleteButton:
                AskToDelete();
                return true;
            case kBackButton:
                game->ChangeState(MainMenuState::GetInstance());
                return true;
            default:
                break;
        }
    }

    const KRN::Point mouse = input->MousePosition();
    if (kButtonLeft < mouse.x && mouse.x < kButtonRight && kButtonTop < mouse.y && mouse.y < kHoverBottom &&
        input->MouseMovement() != KRN::ZeroVector) {
        // The row under the pointer: y 520 gives 70 / 50 = 1, "Delete". The band ends one row
        // below the last button, so y 610 gives 3, kNoButton, on which a confirm has no action.
        selectedButton = static_cast<int>((mouse.y - kButtonTop) / kButtonHeight);
    }

    if (input->WasKeyPressed(KRN::Keys::LeftMouse) || input->WasButtonPressed(kController, kClickButton)) {
        const float w = static_cast<float>(game->GetScreenWidth());
        const float h = static_cast<float>(game->GetScreenHeight());
        // The zones are fractions of the screen: at 800 by 600 the band runs from y 200 to 400,
        // with the next save right of x 600 and the previous one left of x 280.
        const bool cardBand = 2.0f * h / 6.0f < mouse.y && mouse.y < 4.0f * h / 6.0f;
        if (cardBand && mouse.x > 7.5f * w / 10.0f) {
            if (saveIndex < count - 1) {
                ++saveIndex;
            }
        } else if (cardBand && mouse.x < 3.5f * w / 10.0f) {
            if (saveIndex > 0) {
                --saveIndex;
            }
        } else if (mouse.IsInside(ButtonArea(kLoadButton)) ||
                   StrictlyInside(mouse,
                                  KRN::Rectangle(w / 4.0f, h / 4.0f, 3.0f * w / 4.0f, 3.0f * h / 4.0f))) {
            // The middle of the screen loads too: at 800 by 600, x 200 to 600 and y 150 to 450.
            // Between x 200 and 280 it overlaps the zone of the previous save, which is tested
            // first and wins.
            Load();
            return true;
        } else if (mouse.IsInside(ButtonArea(kDeleteButton))) {
            AskToDelete();
            return true;
        } else if (mouse.IsInside(ButtonArea(kBackButton))) {
            game->ChangeState(MainMenuState::GetInstance());
            return true;
        }
        if (saveIndex >= 1 && mouse.IsInside(kPreviousArrow)) {
            --saveIndex;
        } else if (saveIndex < count - 1 && mouse.IsInside(kNextArrow)) {
            ++saveIndex;
        }
    }

    if (game->MenuDown()) {
        // Wraps at both ends. From kNoButton, down leads to "Load", since 4 is past "Back", and up
        // leads to "Back".
        selectedButton = selectedButton + 1 > kBackButton ? kLoadButton : selectedButton + 1;
    } else if (game->MenuUp()) {
        selectedButton = selectedButton - 1 < kLoadButton ? kBackButton : selectedButton - 1;
    } else if (game->MenuLeft()) {
        if (saveIndex > 0) {
            --saveIndex;
        }
    } else if (game->MenuRight()) {
        if (saveIndex < count - 1) {
            ++saveIndex;
        }
    }
    return true;
}

void LoadGameState::Load() {
    if (slots.empty()) {
        return;
    }
    // Read again: the file may have changed since the list was made. What does not pass the
    // checks now is not loaded, and leaves the list.
    const std::optional<SaveFiles::SaveSlot> slot =
        SaveFiles::Read(slots[static_cast<size_t>(saveIndex)].name);
    if (!slot) {
        message = kLoadFailedMessage;
        ReadSlots();
        return;
    }
    Game* game = Game::GetInstance();
    // All of this is set before ChangeState, so it is in place whenever the gameplay state is
    // entered. `slot` is an object of its own, so Exit clearing `slots` does not touch it.
    game->SetIsLoadingSave(true);
    game->SetSaveFileName(slot->name);
    game->SetClassName(slot->className);
    // The player's statistics are scaled by the difficulty the save was played at.
    if (slot->difficulty) {
        game->SetDifficulty(*slot->difficulty);
    }
    GameplayState::GetInstance()->SetNewGame(false);
    game->ChangeState(GameplayState::GetInstance());
}

void LoadGameState::AskToDelete() {
    // This check is also what lets Delete index `slots` without one of its own.
    if (slots.empty()) {
        return;
    }
    deleteQuestionOpen = true;
    // A stray confirm keeps the save.
    deleteAnswerYes = false;
}

// Moves the highlight to the save before the deleted one: deleting index 2 leads to 1. At index 0
// it stays, and ReadSlots corrects it if the list has shrunk too far. A failure keeps the index
// and sets the message.
void LoadGameState::Delete() {
    if (!SaveFiles::Delete(slots[static_cast<size_t>(saveIndex)].name)) {
        message = kDeleteFailedMessage;
    } else if (saveIndex > 0) {
        --saveIndex;
    }
    // What is on disk now, whatever happened.
    ReadSlots();
}

void LoadGameState::QuestionInput() {
    Game* game = Game::GetInstance();
    KRN::InputManager* input = game->GetInput();
    const KRN::Point mouse = input->MousePosition();
    if (input->MouseMovement() != KRN::ZeroVector) {
        if (mouse.IsInside(kYesArea)) {
            deleteAnswerYes = true;
        } else if (mouse.IsInside(kNoArea)) {
            deleteAnswerYes = false;
        }
    }
    if (game->MenuLeft() || game->MenuRight()) {
        deleteAnswerYes = !deleteAnswerYes;
    }

    // Back wins over confirm, and confirm over a click. Back answers with `yes` still false; a
    // click takes the answer it hits, whatever is highlighted, and a click elsewhere leaves the
    // question open.
    bool answered = false;
    bool yes = false;
    if (game->MenuBack()) {
        answered = true;
    } else if (game->MenuConfirm()) {
        answered = true;
        yes = deleteAnswerYes;
    } else if (input->WasKeyPressed(KRN::Keys::LeftMouse)) {
        if (mouse.IsInside(kYesArea)) {
            answered = true;
            yes = true;
        } else if (mouse.IsInside(kNoArea)) {
            answered = true;
        }
    }
    if (!answered) {
        return;
    }
    // Closed for either answer before the deletion, so a failed one returns to the list with its
    // message.
    deleteQuestionOpen = false;
    if (yes) {
        Delete();
    }
}

void LoadGameState::Render() {
    Game* game = Game::GetInstance();
    const float w = static_cast<float>(game->GetScreenWidth());
    const float h = static_cast<float>(game->GetScreenHeight());
    if (BitmapFont* title = game->GetTitleFont()) {
        title->Draw("Load Game", game->GetScreenWidth() - 250, 50, 1.0f, KRN::Colors::White);
    }
    RenderCards();
    BitmapFont* buttonFont = game->GetButtonFont();
    if (slots.empty() && buttonFont != nullptr) {
        buttonFont->Draw("NO SAVED GAMES", static_cast<int>(w / 2.75f), static_cast<int>(h / 4.0f), 1.0f,
                         KRN::Colors::White);
    }
    if (!message.empty()) {
        if (BitmapFont* font = game->GetFont()) {
            font->Draw(message.c_str(), static_cast<int>(w / 4.0f), static_cast<int>(h / 4.0f) - 40, 1.0f,
                       KRN::Colors::White);
        }
    }
    if (BitmapFont* title = game->GetTitleFont()) {
        // Ten pixels left of the buttons and three above the row's top: button 1 gives 50 + 447 =
        // 497, against a top of 500.
        title->Draw("I", 240, selectedButton * 50 + 447, 0.8f, PulsingWhite());
    }
    if (buttonFont != nullptr) {
        for (int button = kBackButton; button >= kLoadButton; --button) {
            const KRN::Rectangle area = ButtonArea(button);
            buttonFont->Draw(kButtonLabels[button], static_cast<int>(area.left), static_cast<int>(area.top),
                             1.0f, KRN::Colors::White);
        }
    }
    // Drawn last so that the box covers the cards and buttons.
    if (deleteQuestionOpen) {
        RenderQuestion();
    }
}

void LoadGameState::RenderCards() {
    SaveCards::Render(slots, saveIndex,
                      [this](const std::string& className) { return GetPortraitByClassName(className); });
}

void LoadGameState::RenderQuestion() {
    Game* game = Game::GetInstance();
    KRN::GraphicsManager::GetInstance()->DrawRectangle(kQuestionBox, kQuestionFill, KRN::Colors::White, 2,
                                                       0.0f);
    if (BitmapFont* buttonFont = game->GetButtonFont()) {
        buttonFont->Draw("Delete this save?", 215, 190, 1.0f, KRN::Colors::White);
        if (!slots.empty()) {
            buttonFont->Draw(slots[static_cast<size_t>(saveIndex)].name.c_str(), 215, 260, 1.0f,
                             KRN::Colors::White);
        }
        buttonFont->Draw("Yes", static_cast<int>(kYesArea.left), static_cast<int>(kYesArea.top), 1.0f,
                         KRN::Colors::White);
        buttonFont->Draw("No", static_cast<int>(kNoArea.left), static_cast<int>(kNoArea.top), 1.0f,
                         KRN::Colors::White);
    }
    if (BitmapFont* title = game->GetTitleFont()) {
        // The same offsets as beside the buttons: with "No" chosen the marker stands at x 460 - 10
        // = 450 and y 350 - 3 = 347.
        const KRN::Rectangle chosen = deleteAnswerYes ? kYesArea : kNoArea;
        title->Draw("I", static_cast<int>(chosen.left) - 10, static_cast<int>(chosen.top) - 3, 0.8f,
                    PulsingWhite());
    }
}
