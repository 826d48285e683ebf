/*
 * Runs the save menu: a row of existing saves ending in a card for a new one, and a name box for
 * that last card. BuildSaveList must come before Run, which handles one frame: it takes input in
 * either selection or name-entry mode, then draws the result. Both modes save through the same
 * helper, which turns the callback's answer into an outcome and a notice. The slots, cursor, typed
 * name and notice persist between frames.
 */
#include "gameplay/SaveScreen.h"

#include <cmath>

#include "app/Game.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"

namespace {

constexpr KRN::Color kClear(0, 0, 0, 0);
constexpr KRN::Color kOverlayFill(100, 0, 0, 0);
constexpr unsigned kOverlayBorder = 3;
constexpr unsigned kNameBoxBorder = 3;
// The arrows' pictures are cut from a larger image.
const KRN::Rectangle kArrowSection(20, 10, 100, 115);
constexpr KRN::Point kNextArrowAt(650, 450);
constexpr KRN::Point kPreviousArrowAt(50, 450);
// Clicking the left or right side of the screen steps to the previous or next card.
const KRN::Rectangle kPreviousSide(0, 0, 200, 600);
// These two areas are fixed for an 800 × 600 screen, where they border the middle card at x = 200
// and x = 600.
const KRN::Rectangle kNextSide(600, 0, 800, 600);

bool IsControlCharacter(wchar_t c) {
    return c < 0x20 || c == 0x7F;
}

void DrawText(const char* text, float x, float y, KRN::Color color = KRN::Colors::White) {
    KRN::GraphicsManager::GetInstance()->DrawString(text, KRN::Point(std::trunc(x), std::trunc(y)), color,
                                                    0.0f);
}

SaveFiles::SaveSlot NewSaveSlot() {
    SaveFiles::SaveSlot slot;
    slot.name = SaveScreen::kNewSaveName;
    return slot;
}

}  // namespace

void SaveScreen::BuildSaveList() {
    slots = SaveFiles::List();
    // The new-save card is the last slot, and SelectionInput recognises it by that position. It
    // also keeps the list from being empty when there are no saves.
    slots.push_back(NewSaveSlot());
    // Saves may have been deleted since the last opening: the highlight stays on a card.
    if (saveSlotCursor > SlotCount() - 1) {
        saveSlotCursor = SlotCount() - 1;
    }
    if (saveSlotCursor < 0) {
        saveSlotCursor = 0;
    }
    notice.clear();
    // The next Run draws without reading input; otherwise the key press that opened the screen
    // could also pick a card.
    inputWaits = true;
}

SaveScreen::Outcome SaveScreen::Run(const SaveFunction& save, KRN::TextureHandle nextTexture,
                                    KRN::TextureHandle previousTexture,
                                    const SaveCards::PortraitLookup& portraitOf) {
    Outcome outcome = Outcome::kOpen;
    if (!inputWaits && !slots.empty()) {
        // Back closes the screen at the end of this frame; a name being typed is kept for the
        // next opening.
        if (Game::GetInstance()->MenuBack()) {
            outcome = Outcome::kClosed;
        }
        // Back does not skip this step, and a successful save in the same frame replaces kClosed
        // with kSaved.
        const Outcome chosen = saveNameEntry ? NameEntryInput(save) : SelectionInput(save);
        if (chosen != Outcome::kOpen) {
            outcome = chosen;
        }
    }
    inputWaits = false;
    // Drawn after the input, so a moved highlight or a new notice shows in the same frame.
    Render(nextTexture, previousTexture, portraitOf);
    return outcome;
}

SaveScreen::Outcome SaveScreen::SelectionInput(const SaveFunction& save) {
    Game* game = Game::GetInstance();
    KRN::InputManager* input = game->GetInput();
    const KRN::Point mouse = input->MousePosition();
    const bool clicked = input->WasKeyPressed(KRN::Keys::LeftMouse);
    // Each step returns at once, so one frame moves the highlight by one card at most and a side
    // click is not also tested against the middle card.
    if (saveSlotCursor > 0 && clicked && mouse.IsInside(kPreviousSide)) {
        --saveSlotCursor;
        return Outcome::kOpen;
    }
    if (saveSlotCursor < SlotCount() - 1 && clicked && mouse.IsInside(kNextSide)) {
        ++saveSlotCursor;
        return Outcome::kOpen;
    }
    if (game->MenuLeft() && saveSlotCursor >= 1) {
        --saveSlotCursor;
        return Outcome::kOpen;
    }
    if (game->MenuRight() && saveSlotCursor < SlotCount() - 1) {
        ++saveSlotCursor;
        return Outcome::kOpen;
    }
    const float w = static_cast<float>(game->GetScreenWidth());
    const float h = static_cast<float>(game->GetScreenHeight());
    // The same rectangle SaveCards::Render gives the highlighted card; the two have to change
    // together for clicks to match the picture.
    const bool cardClicked =
        clicked && mouse.IsInside(KRN::Rectangle(w / 4.0f, h / 4.0f, 3.0f * w / 4.0f, 3.0f * h / 4.0f));
    if (!game->MenuConfirm() && !cardClicked) {
        return Outcome::kOpen;
    }
    const SaveFiles::SaveSlot& slot = slots[static_cast<size_t>(saveSlotCursor)];
    // The last card opens the name box with an empty name instead of saving, because its own name
    // is just a label.
    if (saveSlotCursor == SlotCount() - 1) {
        saveNameText.clear();
        saveNameEntry = true;
        notice.clear();
        return Outcome::kOpen;
    }
    // Written over exactly the file listed.
    return Save(save, slot.name);
}

SaveScreen::Outcome SaveScreen::NameEntryInput(const SaveFunction& save) {
    Game* game = Game::GetInstance();
    KRN::InputManager* input = game->GetInput();
    // Every key pressed since the last frame, in order: on a slow frame a player types
    // several letters (and Backspaces among them) between two frames.
    for (const KRN::TypedKey& typed : input->TypedText()) {
        // Handled by key, in the order typed: "a", "b", Backspace, "c" gives "ac". On an empty
        // name it does nothing.
        if (typed.key == KRN::Keys::Backspace) {
            if (!saveNameText.empty()) {
                saveNameText.pop_back();
                notice.clear();
            }
        } else if (typed.character != 0) {
            TypeCharacter(static_cast<wchar_t>(typed.character));
        }
    }
    // Checked after the typed keys, so letters that arrive in the same frame as Enter are part of
    // the saved name.
    if (!game->MenuConfirm()) {
        return Outcome::kOpen;
    }
    if (saveNameText.empty()) {
        notice = kNameMissingText;
        return Outcome::kOpen;
    }
    const Outcome outcome = Save(save, saveNameText);
    // After a failed save the box stays open with its text, so the player can confirm again or
    // change the name.
    if (outcome == Outcome::kSaved) {
        saveNameEntry = false;
    }
    return outcome;
}

void SaveScreen::TypeCharacter(wchar_t typed) {
    // Enter, Backspace and the like type nothing.
    if (IsControlCharacter(typed)) {
        return;
    }
    // Refused with a word, never dropped in silence or cut into another name.
    if (!SaveFiles::IsNameCharacter(typed)) {
        // Tested before the length, so a "!" typed after 16 letters reports the character and not
        // the length.
        notice = kRefusedCharacterText;
        return;
    }
    if (saveNameText.size() >= SaveFiles::kMaxNameLength) {
        notice = kNameTooLongText;
        return;
    }
    // The cast loses nothing: the check above lets through only ASCII letters and digits.
    saveNameText.push_back(static_cast<char>(typed));
    notice.clear();
}

SaveScreen::Outcome SaveScreen::Save(const SaveFunction& save, const std::string& name) {
    // A failure keeps the screen open with a notice; success clears the notice and lets Run report
    // kSaved.
    if (!save(name)) {
        notice = kSaveFailedText;
        return Outcome::kOpen;
    }
    notice.clear();
    return Outcome::kSaved;
}

void SaveScreen::Render(KRN::TextureHandle nextTexture, KRN::TextureHandle previousTexture,
                        const SaveCards::PortraitLookup& portraitOf) {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    const Game* game = Game::GetInstance();
    const float w = static_cast<float>(game->GetScreenWidth());
    const float h = static_cast<float>(game->GetScreenHeight());
    graphics->DrawRectangle(KRN::Rectangle(0.0f, 0.0f, w, h), kOverlayFill, kClear, kOverlayBorder, 0.0f);

    DrawText("Press \"Esc\" to exit", 50.0f, 50.0f);
    DrawText("Save Game", w / 2.0f - 70.0f, h / 8.0f);
    DrawText("Press \"Enter\" to select.", w / 2.0f - 120.0f, 7.0f * h / 8.0f);
    // Starts at the same height as the line above; the leading line break moves its words one line
    // down.
    DrawText("\n Use arrows to go to prev / next", w / 2.0f - 170.0f, 7.0f * h / 8.0f);

    graphics->DrawTextureSection(nextTexture, kNextArrowAt, kArrowSection, 0.0f, KRN::Vector(),
                                 KRN::Colors::White, KRN::Size(1.0f, 1.0f));
    graphics->DrawTextureSection(previousTexture, kPreviousArrowAt, kArrowSection, 0.0f, KRN::Vector(),
                                 KRN::Colors::White, KRN::Size(1.0f, 1.0f));

    // Comes before the name box and the notice, which lie on the middle card and would otherwise
    // be covered by it.
    SaveCards::Render(slots, saveSlotCursor, portraitOf);

    // The height of the large card's name line. At 800 × 600 the box spans x 325 to 583 and y 165
    // to 190, to the right of where the card's name starts, at 220.
    const float nameTop = 1.65f * h / 6.0f;
    if (saveNameEntry) {
        graphics->DrawRectangle(
            KRN::Rectangle(std::trunc(w / 4.0f + 125.0f), std::trunc(nameTop),
                           std::trunc(4.0f * w / 6.0f + 50.0f), std::trunc(nameTop + 25.0f)),
            KRN::Colors::White, KRN::Colors::Black, kNameBoxBorder, 0.0f);
        if (!saveNameText.empty()) {
            DrawText(saveNameText.c_str(), w / 4.0f + 125.0f, nameTop, KRN::Colors::Black);
        }
    }
    // Beside the portrait, clear of every text of the card.
    if (!notice.empty()) {
        DrawText(notice.c_str(), w / 4.0f + 150.0f, 2.6f * h / 6.0f, KRN::Colors::Red);
    }
}
