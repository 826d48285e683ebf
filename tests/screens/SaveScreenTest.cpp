/*
 * Checks the save screen from opening to written file, with input fed in frame by frame and
 * results read from the screen's state, the drawn text and the save folder. The driven character
 * has to stand at the save point before the screen opens. From there a test either picks a card to
 * write over or starts a new name, types it and confirms. Closing is the sign of success: a
 * refused name or a failed write leaves the screen open with a notice. The cursor, the slots and a
 * half-typed name belong to the one screen object, which is why several tests close and reopen it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ScreensTestSupport.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "gameplay/SaveFiles.h"
#include "gameplay/SaveScreen.h"

namespace {

using ScreensTest::ScreensFixture;

constexpr int kConfirmButton = 0;
constexpr int kBackButton = 1;

// A file that cannot be opened gives an empty string, not an error, so two missing files would
// compare equal. Callers use it on saves they have just made.
std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class SaveScreenTest : public ScreensFixture {
protected:
    const SaveScreen& Screen() const { return State()->GetSaveScreen(); }
    // Names come in the order of the cards and include \"New Save\", so the result is one longer
    // than the number of saves.
    std::vector<std::string> SlotNames() const {
        std::vector<std::string> names;
        for (const SaveFiles::SaveSlot& slot : Screen().GetSlots()) {
            names.push_back(slot.name);
        }
        return names;
    }
    // Stands on the save point and presses E: the screen opens.
    void OpenAtTheSavePoint() {
        Driven().SetPosition(ScreensTest::kBesideTheSavePoint);
        ASSERT_EQ(Tap('E'), 0);
        ASSERT_TRUE(State()->GetSaveScreenOpen());
    }
    // Three saves of this game, written as the screen would write them.
    void MakeThreeSaves() {
        // Deliberately out of alphabetical order, so that a listing of Alpha, Beta, Gamma shows
        // sorting and not the order of writing. The saves are made directly through the game
        // state, without opening the screen.
        for (const char* name : {"Gamma", "Alpha", "Beta"}) {
            ASSERT_TRUE(State()->SaveGame(name)) << name;
        }
    }
    // Backspace goes in as a key press, everything else as typed characters, so one string can
    // describe typing and correcting in order.
    void TypeText(const std::wstring& text) {
        for (wchar_t c : text) {
            if (c == L'\b') {
                ASSERT_EQ(Tap(KRN::Keys::Backspace), 0);
            } else {
                Type(c);
            }
        }
    }
};

TEST_F(SaveScreenTest, EOrButtonAAtASavePointOpensItAndThatPressChoosesNothing) {
    EnterGame();
    // Away from the save point, E does nothing of the kind.
    ASSERT_EQ(Tap('E'), 0);
    EXPECT_FALSE(State()->GetSaveScreenOpen());

    OpenAtTheSavePoint();
    // No save exists yet, so the new-save card stands alone.
    EXPECT_EQ(SlotNames(), std::vector<std::string>{SaveScreen::kNewSaveName});
    EXPECT_FALSE(Screen().GetSaveNameEntry()) << "the opening press also chose \"New Save\"";
    EXPECT_TRUE(State()->IsMenuOpen());
    // The game stands still behind it: walking does nothing.
    const KRN::Point standing = Driven().GetPosition();
    // The key is held for half a second of game time, long enough for a step to show if the world
    // were still moving.
    input->Press('D');
    Wait(0.5f);
    input->Lift('D');
    EXPECT_EQ(Driven().GetPosition(), standing);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(State()->GetSaveScreenOpen());
    EXPECT_FALSE(State()->GetPaused()) << "Escape on the save screen also paused the game";

    // Button A opens it too, and is not also the confirm that starts a name.
    PressButton(kConfirmButton);
    // The character has not moved since the first opening, so it still stands at the save point
    // and the button has something to open.
    ASSERT_TRUE(State()->GetSaveScreenOpen());
    EXPECT_FALSE(Screen().GetSaveNameEntry());
    PressButton(kBackButton);
    EXPECT_FALSE(State()->GetSaveScreenOpen());
}

TEST_F(SaveScreenTest, ANameTakesOnlyLettersAndDigitsUpToSixteenAndSaysWhyItRefusesAnythingElse) {
    // The notice expected is the one left after the last character. In \"a.b\" the dot raises one
    // and the b that follows clears it, so the row ends with \"ab\" and no notice. In \"ab.\"
    // nothing follows and it stays.
    const struct {
        const char* what;
        std::wstring typed;  // '\b' is Backspace
        std::string name;
        const char* notice;
    } cases[] = {
        {"letters and digits", L"Ab9z", "Ab9z", ""},
        {"a space", L"ab ", "ab", SaveScreen::kRefusedCharacterText},
        {"a dot", L"ab.", "ab", SaveScreen::kRefusedCharacterText},
        {"a hyphen", L"a-", "a", SaveScreen::kRefusedCharacterText},
        {"a slash", L"a/", "a", SaveScreen::kRefusedCharacterText},
        {"a backslash", L"a\\", "a", SaveScreen::kRefusedCharacterText},
        {"a letter outside ASCII", L"a\u00e9", "a", SaveScreen::kRefusedCharacterText},
        {"a refused character, then a good one", L"a.b", "ab", ""},
        {"sixteen", L"abcdefghijklmnop", "abcdefghijklmnop", ""},
        {"a seventeenth", L"abcdefghijklmnopq", "abcdefghijklmnop", SaveScreen::kNameTooLongText},
        {"a seventeenth after a Backspace", L"abcdefghijklmnop\bq", "abcdefghijklmnoq", ""},
        {"Backspace on an empty name", L"\b\bx", "x", ""},
        {"Backspace to nothing", L"xy\b\b\b", "", ""},
    };
    EnterGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenAtTheSavePoint();
        // Escape left the last case's name to go on with: it is cleared first.
        if (!Screen().GetSaveNameEntry()) {
            // Needed in the first pass only: Enter on the lone \"New Save\" card begins a name.
            // Later passes reopen with the name entry still active.
            ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
        }
        ASSERT_TRUE(Screen().GetSaveNameEntry());
        // As many Backspaces as the longest name has characters, which empties any name. Those
        // beyond the start of a shorter name do nothing.
        TypeText(std::wstring(SaveFiles::kMaxNameLength, L'\b'));
        ASSERT_EQ(Screen().GetSaveNameText(), "");
        TypeText(c.typed);
        EXPECT_EQ(Screen().GetSaveNameText(), c.name);
        EXPECT_EQ(Screen().GetNotice(), c.notice);
        // What is refused is said on the screen, beside the name as it stands.
        DrawFrame();
        // An empty text is found in any string, so looking for an empty notice would prove nothing
        // and is left out.
        if (*c.notice != '\0') {
            EXPECT_NE(StringText().find(c.notice), std::string::npos) << StringText();
        }
        if (!c.name.empty()) {
            // The bars mark where one drawn string ends and the next begins, so this asks for the
            // whole name as one string: \"|ab|\" is not satisfied by \"abc\".
            EXPECT_NE(StringText().find("|" + c.name + "|"), std::string::npos) << StringText();
        }
        ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
        ASSERT_FALSE(State()->GetSaveScreenOpen());
    }
    // Nothing was saved on the way.
    EXPECT_TRUE(SaveFiles::List().empty());
}

TEST_F(SaveScreenTest, KeysTypedFasterThanTheFramesAllReachTheNameInTheirOrder) {
    EnterGame();
    OpenAtTheSavePoint();
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_TRUE(Screen().GetSaveNameEntry());
    // A quick typist on a slow frame: "Cax", Backspace, "mp" and a refused dot between two frames.
    input->nextTypedText = std::vector<KRN::TypedKey>{
        {'C', U'C'}, {'A', U'a'}, {'X', U'x'}, {KRN::Keys::Backspace, 0}, {'M', U'm'}, {'P', U'p'}};
    // One frame has to work through all six entries in order: C, Ca, Cax, back to Ca, Cam, Camp.
    // Handling the Backspace before or after the letters would give another name.
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(Screen().GetSaveNameText(), "Camp");
    input->nextTypedText = std::vector<KRN::TypedKey>{{'2', U'2'}, {0xBE, U'.'}};
    // The digit is accepted and the dot refused within the same frame, so the name grows and the
    // notice still appears.
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(Screen().GetSaveNameText(), "Camp2");
    EXPECT_EQ(Screen().GetNotice(), SaveScreen::kRefusedCharacterText);
}

TEST_F(SaveScreenTest, ATypedNameIsSavedUnderExactlyThatNameAndTheGameSaysSo) {
    EnterGame();
    OpenAtTheSavePoint();
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    TypeText(L"Camp2");
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_FALSE(State()->GetSaveScreenOpen());
    // A successful save ends the name entry, whereas Escape leaves it open for the next time.
    EXPECT_FALSE(Screen().GetSaveNameEntry());
    ASSERT_EQ(SaveFiles::List().size(), 1u);
    EXPECT_EQ(SaveFiles::List()[0].name, "Camp2");
    // The file is named exactly as typed, plus the extension. The folder string is joined
    // directly, so it has to end in a separator.
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFiles::Folder() + "Camp2.xml"));

    DrawFrame();
    EXPECT_NE(ThickText().find("Gamesaved"), std::string::npos) << ThickText();
    Wait(3.0f);
    DrawFrame();
    EXPECT_EQ(ThickText().find("Gamesaved"), std::string::npos) << "the word stays up";

    // The next opening lists it before "New Save".
    OpenAtTheSavePoint();
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"Camp2", SaveScreen::kNewSaveName}));
}

TEST_F(SaveScreenTest, AnEmptyNameIsRefusedAndEscapeKeepsANameBeingTypedForTheNextOpening) {
    EnterGame();
    OpenAtTheSavePoint();
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    // The first Enter began the name, and this one tries to save it while it is still empty.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_TRUE(State()->GetSaveScreenOpen());
    EXPECT_EQ(Screen().GetNotice(), SaveScreen::kNameMissingText);
    EXPECT_TRUE(SaveFiles::List().empty());

    TypeText(L"Half");
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(State()->GetSaveScreenOpen());
    OpenAtTheSavePoint();
    EXPECT_TRUE(Screen().GetSaveNameEntry());
    EXPECT_EQ(Screen().GetSaveNameText(), "Half");
    // The name survives the reopening, but the complaint about the missing one does not.
    EXPECT_EQ(Screen().GetNotice(), "");
    DrawFrame();
    EXPECT_NE(StringText().find("|Half|"), std::string::npos) << StringText();
}

TEST_F(SaveScreenTest, TheCardsStepWithKeysControllerAndClicksAndStopAtBothEnds) {
    EnterGame();
    MakeThreeSaves();
    OpenAtTheSavePoint();
    // Three saves and \"New Save\" make four cards, so the cursor runs from 0 to 3. Unlike a
    // cursor that wraps, it stays put when pushed past either end.
    ASSERT_EQ(SlotNames(), (std::vector<std::string>{"Alpha", "Beta", "Gamma", SaveScreen::kNewSaveName}));
    ASSERT_EQ(Screen().GetSaveSlotCursor(), 0);

    enum Action { kKey, kDPad, kClickAt };
    // The steps form one sequence: each starts from the cursor the one before it left, so a row
    // added or moved changes what the later rows must expect. `key` holds a key or a d-pad
    // direction, depending on the action, and `at` is read for clicks alone.
    const struct {
        const char* what;
        Action action;
        int key;
        KRN::Point at;
        int cursor;
    } steps[] = {
        {"Left at the first", kKey, KRN::Keys::Left, {}, 0},
        {"a click on the left at the first", kClickAt, 0, {100, 300}, 0},
        {"Right", kKey, KRN::Keys::Right, {}, 1},
        {"D", kKey, 'D', {}, 2},
        {"d-pad right", kDPad, KRN::DPad::Right, {}, 3},
        {"Right at the last", kKey, KRN::Keys::Right, {}, 3},
        {"a click on the right at the last", kClickAt, 0, {700, 300}, 3},
        {"a click on the left", kClickAt, 0, {100, 300}, 2},
        {"A", kKey, 'A', {}, 1},
        {"a click on the right", kClickAt, 0, {799, 0}, 2},
        {"d-pad left", kDPad, KRN::DPad::Left, {}, 1},
        {"Left", kKey, KRN::Keys::Left, {}, 0},
    };
    input->controllers.resize(1);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        switch (step.action) {
            case kKey:
                ASSERT_EQ(Tap(step.key), 0);
                break;
            case kDPad:
                // Held for one frame and released in the next, so that each d-pad row is a fresh
                // press and moves one card.
                input->controllers[0].dPad = static_cast<unsigned>(step.key);
                ASSERT_EQ(Frame(), 0);
                input->controllers[0].dPad = 0;
                ASSERT_EQ(Frame(), 0);
                break;
            case kClickAt:
                Click(step.at.x, step.at.y);
                break;
        }
        EXPECT_EQ(Screen().GetSaveSlotCursor(), step.cursor);
        EXPECT_TRUE(State()->GetSaveScreenOpen());
    }

    // The highlighted save between its neighbours; the first has none before it.
    MoveMouse(700, 580);
    // The steps ended on cursor 0, so Alpha is highlighted with Beta beside it, and Gamma, two
    // cards away, is not drawn.
    DrawFrame();
    EXPECT_NE(StringText().find("|Alpha|"), std::string::npos) << StringText();
    EXPECT_NE(StringText().find("|Beta|"), std::string::npos) << StringText();
    EXPECT_EQ(StringText().find("|Gamma|"), std::string::npos) << StringText();
    // On cursor 1 Beta has a neighbour on both sides, so all three names appear.
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    DrawFrame();
    for (const char* name : {"|Alpha|", "|Gamma|", "|Beta|"}) {
        EXPECT_NE(StringText().find(name), std::string::npos) << name << " in " << StringText();
    }
}

TEST_F(SaveScreenTest, ChoosingASaveWritesOverExactlyThatFile) {
    EnterGame();
    MakeThreeSaves();
    // Read before anything is chosen, so that the same two files can be compared byte for byte
    // afterwards.
    const std::string alpha = ReadText(SaveFiles::Folder() + "Alpha.xml");
    const std::string gamma = ReadText(SaveFiles::Folder() + "Gamma.xml");
    Driven().SetPosition(ScreensTest::kBesideTheSavePoint);
    OpenAtTheSavePoint();
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Screen().GetSaveSlotCursor(), 1);
    // A click on the card itself chooses it.
    Click(400, 300);
    EXPECT_FALSE(State()->GetSaveScreenOpen());
    EXPECT_EQ(ReadText(SaveFiles::Folder() + "Alpha.xml"), alpha);
    EXPECT_EQ(ReadText(SaveFiles::Folder() + "Gamma.xml"), gamma);
    // Beta was first written before the character was moved to the save point, so finding this
    // position in it shows that the file was written anew.
    EXPECT_NE(ReadText(SaveFiles::Folder() + "Beta.xml").find("X=\"384\" Y=\"64\""), std::string::npos)
        << "Beta does not hold the game as it stands now";
    // Still three: writing over a save must not add one.
    EXPECT_EQ(SaveFiles::List().size(), 3u);
}

TEST_F(SaveScreenTest, ASaveThatFailsKeepsTheScreenOpenAndSaysSo) {
    EnterGame();
    MakeThreeSaves();
    // Opened while the saves still exist: the cards come from this opening and stay in place after
    // the folder is gone.
    OpenAtTheSavePoint();
    // The save folder is replaced by a file: nothing can be written into it.
    std::filesystem::remove_all(SaveFiles::Folder());
    // A plain file under the folder's name makes every path below it impossible to create, so each
    // attempt to save has to fail.
    WriteFile("data/Tarnholm", "not a folder");

    // Over an existing save.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_TRUE(State()->GetSaveScreenOpen());
    EXPECT_EQ(Screen().GetNotice(), SaveScreen::kSaveFailedText);
    DrawFrame();
    EXPECT_NE(StringText().find(SaveScreen::kSaveFailedText), std::string::npos) << StringText();

    // Under a new name: the name stays, to try again.
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    // Three steps right from Alpha at 0 have reached \"New Save\" at 3, where Enter begins a name.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_TRUE(Screen().GetSaveNameEntry());
    TypeText(L"Fresh");
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_TRUE(State()->GetSaveScreenOpen());
    // The entry has to stay active after the failure, because the retry below is a single Enter
    // with nothing typed again.
    EXPECT_TRUE(Screen().GetSaveNameEntry());
    EXPECT_EQ(Screen().GetSaveNameText(), "Fresh");
    EXPECT_EQ(Screen().GetNotice(), SaveScreen::kSaveFailedText);

    // With the folder back, the same Enter saves.
    std::filesystem::remove(folder / "data/Tarnholm");
    // Only the blocking file was removed and the test makes no new folder, so the save has to
    // create it.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_FALSE(State()->GetSaveScreenOpen());
    EXPECT_TRUE(std::filesystem::is_regular_file(SaveFiles::Folder() + "Fresh.xml"));
}

TEST_F(SaveScreenTest, TheHighlightStaysOnACardWhenSavesWentSinceTheLastOpening) {
    EnterGame();
    MakeThreeSaves();
    OpenAtTheSavePoint();
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    // Index 2 is Gamma, one of the two saves about to be deleted.
    ASSERT_EQ(Screen().GetSaveSlotCursor(), 2);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    ASSERT_TRUE(SaveFiles::Delete("Beta"));
    ASSERT_TRUE(SaveFiles::Delete("Gamma"));

    OpenAtTheSavePoint();
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"Alpha", SaveScreen::kNewSaveName}));
    // Two cards remain, at 0 and 1, so the remembered 2 would point past the end. It is brought
    // back to the last card, not to the first.
    EXPECT_EQ(Screen().GetSaveSlotCursor(), 1);
}

}  // namespace
