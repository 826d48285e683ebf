/*
 * Tests the options screen, from single key steps and slider clicks to the settings file that it
 * writes. Most tests open the screen in the running game, change values by input and compare the
 * options object, the recorded audio and resize calls, and the file. Two files matter: the shipped
 * defaults under resources and the player's own file under config, which wins when it is valid.
 * Leaving the screen writes the player's file, and entering the main menu reads the settings back,
 * so the order of these two state changes carries many of the tests. The last test checks the text
 * format alone, without a game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"
#include "gameplay/GameplayState.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsState.h"

namespace {

namespace fs = std::filesystem;
using KRN::AudioGroup;

// The player's own file, relative to the test folder.
constexpr const char* kUserFile = "config/Tarnholm/Options.txt";

// Adds to the menu fixture a record of debug lines about the options, and helpers to reach a row,
// read the player's file and imitate a restart.
class OptionsTest : public MenuTest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Only the settings' lines: a missing picture or sound of the test folder says so too.
        KRN::Platform::SetDebugSink([this](const std::string& line) {
            if (line.find("Options") != std::string::npos) {
                debugLines.push_back(line);
            }
        });
    }
    void TearDown() override {
        // The sink refers to this object, so it has to be gone before the object is destroyed.
        KRN::Platform::SetDebugSink(nullptr);
        MenuFixture::TearDown();
    }

    static OptionsState* Options() { return OptionsState::GetInstance(); }
    // The options screen from the main menu, on the Music row.
    void Open() {
        StartGame();
        game->ChangeState(Options());
        ASSERT_EQ(game->GetCurrentState(), Options());
        // Down wraps over four rows, so the wanted one is at most three taps away. The assertion
        // after the loop catches a key that no longer works.
        for (int i = 0; i < 4 && Options()->GetSelectedIndex() != OptionsState::kMusicRow; ++i) {
            ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        }
        ASSERT_EQ(Options()->GetSelectedIndex(), OptionsState::kMusicRow);
        // Away from every slider, box and button.
        MoveMouse(700, 100);
    }
    // Goes down only, so the way can lead over other rows. The pointer stays where it is, which
    // matters to tests that press Enter afterwards.
    void SelectRow(int row) {
        for (int i = 0; i < 4 && Options()->GetSelectedIndex() != row; ++i) {
            ASSERT_EQ(Tap(KRN::Keys::Down), 0);
        }
        ASSERT_EQ(Options()->GetSelectedIndex(), row);
    }
    std::string UserFile() const {
        return KRN::Platform::ReadWholeFile((folder / kUserFile).string()).value_or("(none)");
    }
    // Counts over the whole test, so callers take the number before an action and compare the
    // difference.
    int TestSoundPlays() const {
        int plays = 0;
        for (const std::string& name : audio->played) {
            plays += name == OptionsState::kTestSoundFile ? 1 : 0;
        }
        return plays;
    }
    // A new run of the program, as far as the settings go: what this run held is forgotten
    // and the main menu reads the files.
    void Restart() {
        // Leaving the current state first makes the last line a fresh entry into the main menu. It
        // also comes before the resets, so anything written on leaving still has the old values.
        game->ChangeState(nullptr);
        Options()->SetMusicVolume(50);
        Options()->SetSfxVolume(50);
        Options()->SetFullscreen(false);
        // With unsaved settings the main menu keeps the values in memory and does not read the
        // files, so this flag has to be cleared too.
        Options()->SetUnsavedSettings(false);
        graphics->resizes.clear();
        game->ChangeState(MainMenuState::GetInstance());
    }

    // The debug lines that mention "Options", in the order they arrived.
    std::vector<std::string> debugLines;
};

// One key press on a row: the volume it starts from and the volume expected afterwards.
struct StepCase {
    int row;
    int start;
    int key;
    int expected;
};

TEST_F(OptionsTest, LeftAndRightStepTheSelectedVolumeByFiveWithinZeroToHundred) {
    // Steps that would leave the range stop at its end: 97 + 5 gives 100, and 3 - 5 gives 0.
    const StepCase cases[] = {
        {OptionsState::kMusicRow, 50, KRN::Keys::Right, 55},
        {OptionsState::kMusicRow, 100, KRN::Keys::Right, 100},
        {OptionsState::kMusicRow, 97, KRN::Keys::Right, 100},
        {OptionsState::kMusicRow, 3, KRN::Keys::Left, 0},
        {OptionsState::kMusicRow, 0, KRN::Keys::Left, 0},
        {OptionsState::kMusicRow, 50, 'D', 55},
        {OptionsState::kMusicRow, 50, 'A', 45},
        {OptionsState::kSfxRow, 50, KRN::Keys::Right, 55},
        {OptionsState::kSfxRow, 100, KRN::Keys::Right, 100},
        {OptionsState::kSfxRow, 2, KRN::Keys::Left, 0},
        {OptionsState::kSfxRow, 0, KRN::Keys::Left, 0},
        {OptionsState::kSfxRow, 98, KRN::Keys::Right, 100},
    };
    Open();
    for (const StepCase& c : cases) {
        SelectRow(c.row);
        const bool music = c.row == OptionsState::kMusicRow;
        music ? Options()->SetMusicVolume(c.start) : Options()->SetSfxVolume(c.start);
        // Taken after the row is selected and the start value is set, so that only sounds caused
        // by the key are counted.
        const int playsBefore = TestSoundPlays();
        ASSERT_EQ(Tap(c.key), 0);
        const int now = music ? Options()->GetMusicVolume() : Options()->GetSfxVolume();
        EXPECT_EQ(now, c.expected) << "row " << c.row << " from " << c.start;
        // Heard at once; on the SFX row with the test sound, once per step.
        if (c.expected != c.start) {
            EXPECT_EQ(audio->GetMasterVolume(music ? AudioGroup::Music : AudioGroup::SoundEffects),
                      c.expected);
        }
        // A step that changes nothing, such as Right at 100, plays no sound, and neither does the
        // music row.
        EXPECT_EQ(TestSoundPlays() - playsBefore, !music && c.expected != c.start ? 1 : 0)
            << "row " << c.row << " from " << c.start;
    }
}

TEST_F(OptionsTest, AHeldKeyOrStickStepsOnce) {
    Open();
    // Ten frames with the key down make one step, from 50 to 55.
    input->Press(KRN::Keys::Right);
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_EQ(Frame(), 0);
    }
    input->Lift(KRN::Keys::Right);
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(Options()->GetMusicVolume(), 55);

    input->controllers.resize(1);
    // The stick held to the left counts as one press as well, and takes 55 back to 50.
    input->controllers[0].leftStick = KRN::Vector(-1, 0);
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_EQ(Frame(), 0);
    }
    EXPECT_EQ(Options()->GetMusicVolume(), 50);
    // The stick is centred before the D-pad is pressed, so that the step to the right comes from
    // the D-pad alone.
    input->controllers[0].leftStick = KRN::Vector();
    input->controllers[0].dPad = KRN::DPad::Right;
    ASSERT_EQ(Frame(), 0);
    input->controllers[0].dPad = KRN::DPad::Centered;
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(Options()->GetMusicVolume(), 55);
}

TEST_F(OptionsTest, ASliderClickSetsTheVolumeUnderThePointer) {
    Open();
    // The slider starts at x 300 and has 3 pixels for each percent, with the rest cut off: 301
    // gives 0, 303 gives 1, and 596 gives 98 from 98.67. At 599 the same sum would be cut to 99,
    // but the volume is already 100 there. The click at 300 takes the volume from 100 to 0, so the
    // left edge belongs to the slider.
    const struct {
        float x;
        int music;
    } clicks[] = {{450, 50}, {599, 100}, {600, 100}, {300, 0}, {301, 0}, {303, 1}, {596, 98}};
    for (const auto& click : clicks) {
        Click(click.x, 220);
        EXPECT_EQ(Options()->GetMusicVolume(), click.music) << "x " << click.x;
    }
    // The clicks on the music slider have not moved the other one.
    EXPECT_EQ(Options()->GetSfxVolume(), 50);
    const int playsBefore = TestSoundPlays();
    // (330 - 300) / 3 = 10.
    Click(330, 320);
    EXPECT_EQ(Options()->GetSfxVolume(), 10);
    EXPECT_EQ(audio->GetMasterVolume(AudioGroup::SoundEffects), 10);
    EXPECT_EQ(TestSoundPlays() - playsBefore, 1) << "the test sound plays when the button is let go";

    // Enter acts at the pointer too, whatever row is selected.
    SelectRow(OptionsState::kBackRow);
    // (480 - 300) / 3 = 60, on the music slider while "Back" is selected.
    MoveMouse(480, 230);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_EQ(Options()->GetMusicVolume(), 60);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance()) << "and then on the selected Back";
}

TEST_F(OptionsTest, RowsWrapAndLeavingTheSfxRowStopsTheTestSound) {
    Open();
    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    EXPECT_EQ(Options()->GetSelectedIndex(), OptionsState::kBackRow);
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    EXPECT_EQ(Options()->GetSelectedIndex(), OptionsState::kMusicRow);
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    // Loads the test sound once more to get a handle for asking whether it plays. The unload at
    // the end of the test matches this load.
    KRN::AudioHandle sound = audio->LoadAudio(OptionsState::kTestSoundFile);
    EXPECT_TRUE(audio->IsAudioPlaying(sound));
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    EXPECT_FALSE(audio->IsAudioPlaying(sound));
    audio->UnloadAudio(sound);
}

TEST_F(OptionsTest, FullScreenSwitchesBothWaysAndStaysAsItIsWhenTheScreenRefuses) {
    Open();
    SelectRow(OptionsState::kFullscreenRow);
    // Drops resizes from starting the game, so that the count of one belongs to the key press.
    graphics->resizes.clear();
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_TRUE(Options()->GetFullscreen());
    ASSERT_EQ(graphics->resizes.size(), 1u);
    EXPECT_EQ(graphics->resizes[0].first.width, 800.0f);
    EXPECT_EQ(graphics->resizes[0].first.height, 600.0f);
    // False stands for full screen. The size passed along is 800 × 600 all the same.
    EXPECT_FALSE(graphics->resizes[0].second);
    // The centre of the box, which spans 380 to 420 across and 405 to 445 down.
    Click(400, 425);
    EXPECT_FALSE(Options()->GetFullscreen());
    EXPECT_TRUE(graphics->resizes.back().second);

    // Enter with the pointer on the box switches once, not twice.
    MoveMouse(400, 425);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_TRUE(Options()->GetFullscreen());
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_FALSE(Options()->GetFullscreen());

    graphics->resizeResult = false;
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_FALSE(Options()->GetFullscreen()) << "the window stayed a window";
    // The screen accepts one change to get into full screen, then refuses again, so that the way
    // back to a window is tested as well.
    graphics->resizeResult = true;
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    graphics->resizeResult = false;
    Click(400, 425);
    EXPECT_TRUE(Options()->GetFullscreen()) << "full screen stayed full screen";
}

TEST_F(OptionsTest, DrawsTheRowsTheSlidersAndTheBox) {
    Open();
    // Set through the object, not by clicks, so the pointer stays away from the controls while the
    // frame is drawn.
    Options()->SetMusicVolume(0);
    Options()->SetSfxVolume(40);
    DrawFrame();
    EXPECT_EQ(TitleText(), "OptionsI");
    EXPECT_EQ(ButtonText(), "MusicSFXFullScreenBack");
    std::vector<KRN::Rectangle> drawn;
    for (const auto& call : graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::Rectangle)) {
        drawn.push_back(call.section);
    }
    // In drawing order: both slider outlines, the bar of the sound effects and the box. That bar
    // ends at 300 + 40 × 3 = 420.
    const std::vector<KRN::Rectangle> expected = {
        // A volume of 0 gives an empty bar, which draws nothing.
        KRN::Rectangle(300, 202, 600, 242), KRN::Rectangle(300, 302, 600, 342),
        KRN::Rectangle(300, 302, 420, 342), KRN::Rectangle(380, 405, 420, 445)};
    EXPECT_EQ(drawn, expected);
}

TEST_F(OptionsTest, LeavingWritesThePlayersFileAndTheNextStartReadsIt) {
    // Only the shipped file exists at first. The player's file is created by leaving the screen,
    // even though nothing was changed.
    WriteFile("resources/Options.txt", "50,50,0");
    Open();
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    EXPECT_EQ(UserFile(), "50,50,0") << "leaving without a change on a first run";

    game->ChangeState(Options());
    // (540 - 300) / 3 = 80 for the music, and the next click gives (360 - 300) / 3 = 20 for the
    // sound effects.
    Click(540, 220);
    Click(360, 320);
    SelectRow(OptionsState::kFullscreenRow);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    SelectRow(OptionsState::kBackRow);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_EQ(UserFile(), "80,20,1");
    EXPECT_EQ(KRN::Platform::ReadWholeFile((folder / "resources/Options.txt").string()).value_or(""),
              "50,50,0")
        << "the shipped defaults stay as shipped";

    // Restart sets 50, 50 and a window, the same as the shipped file, so the values checked next
    // can come only from the player's file.
    Restart();
    EXPECT_EQ(Options()->GetMusicVolume(), 80);
    EXPECT_EQ(Options()->GetSfxVolume(), 20);
    EXPECT_TRUE(Options()->GetFullscreen());
    // Restart has emptied the list, so this resize was made while the main menu was being entered.
    ASSERT_FALSE(graphics->resizes.empty());
    EXPECT_FALSE(graphics->resizes.back().second);
    EXPECT_EQ(audio->GetMasterVolume(AudioGroup::Music), 80);
    EXPECT_TRUE(debugLines.empty());
}

// The contents of both files, the settings expected from them, and the value and line at which the
// player's file is reported as damaged. A null place goes with the one valid player's file.
struct DamagedCase {
    const char* userFile;
    const char* shipped;  // null: none shipped
    int music;
    int sfx;
    bool fullscreen;
    // Where the debug line says the player's file is damaged.
    const char* place;
};

TEST_F(OptionsTest, ADamagedFileGivesTheDefaultsWithOneLineAndIsRewrittenOnLeaving) {
    const DamagedCase cases[] = {
        {"garbage", "30,40,0", 30, 40, false, "music volume (line 1)"},
        {"150,50,0", "30,40,0", 30, 40, false, "music volume (line 1)"},
        {"50,-5,0", "30,40,1", 30, 40, true, "sound-effect volume (line 1)"},
        {"50,50,2", "30,40,0", 30, 40, false, "full screen (line 1)"},
        {"50,\n50\n,\n2", "30,40,0", 30, 40, false, "full screen (line 4)"},
        {"50,50", "30,40,0", 30, 40, false, "sound-effect volume (line 1)"},
        {"50,50,0,7", "30,40,0", 30, 40, false, "full screen (line 1)"},
        {"", "30,40,0", 30, 40, false, "music volume (line 1)"},
        {"garbage", nullptr, 50, 50, false, "music volume (line 1)"},
        {"20,30,0", "bad", 20, 30, false, nullptr},
    };
    StartGame();
    for (const DamagedCase& c : cases) {
        WriteFile(kUserFile, c.userFile);
        // The shipped file of the previous case is removed first, so that a null entry really
        // means there is none. Removing a missing file is not an error.
        fs::remove(folder / "resources/Options.txt");
        if (c.shipped != nullptr) {
            WriteFile("resources/Options.txt", c.shipped);
        }
        // Each case counts its own messages, so those of the case before have to go.
        debugLines.clear();
        Restart();
        EXPECT_EQ(Options()->GetMusicVolume(), c.music) << c.userFile;
        EXPECT_EQ(Options()->GetSfxVolume(), c.sfx) << c.userFile;
        EXPECT_EQ(Options()->GetFullscreen(), c.fullscreen) << c.userFile;
        const bool userGood = std::string(c.userFile) == "20,30,0";
        ASSERT_EQ(debugLines.size(), userGood ? 0u : 1u) << c.userFile;
        if (!userGood) {
            EXPECT_NE(debugLines[0].find("Options.txt: " + std::string(c.place) + ": "), std::string::npos)
                << debugLines[0];
            EXPECT_NE(debugLines[0].find("the default settings are used"), std::string::npos)
                << debugLines[0];
            EXPECT_EQ(debugLines[0].rfind("!!! OptionsFile::Load - ", 0), 0u) << debugLines[0];
        }
        game->ChangeState(Options());
        ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
        // Leaving the screen has replaced the damaged text with the settings in use. They are
        // compared as values, not as text.
        EXPECT_EQ(ParseOptionsText(UserFile()), (OptionsValues{c.music, c.sfx, c.fullscreen})) << c.userFile;
    }
}

TEST_F(OptionsTest, WithoutAnyFileTheSettingsStayAsTheyWere) {
    // A value that is not the default, so that a reset would show. A missing file is not damage,
    // so no debug line is expected either.
    Options()->SetMusicVolume(35);
    StartGame();
    EXPECT_EQ(Options()->GetMusicVolume(), 35);
    EXPECT_TRUE(graphics->resizes.empty());
    EXPECT_TRUE(debugLines.empty());
}

// The settings folder cannot take the file (here its place is taken by a file; the test runs
// as any user, and a read-only folder does not stop root): the run keeps its settings.
TEST_F(OptionsTest, AFileThatCannotBeWrittenKeepsThisRunsSettings) {
    WriteFile("resources/Options.txt", "50,50,0");
    // A plain file with the folder's name, so the settings file cannot be created below it.
    WriteFile("config/Tarnholm", "in the way");
    Open();
    // (510 - 300) / 3 = 70.
    Click(510, 220);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    EXPECT_EQ(Options()->GetMusicVolume(), 70) << "the main menu did not read the older file over it";
    EXPECT_TRUE(Options()->HasUnsavedSettings());
    game->ChangeState(Options());
    // Leaving a second time tries to write again and fails again. The setting has to survive that
    // too.
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_EQ(Options()->GetMusicVolume(), 70);

    // Once the folder can take it, the next leave writes it.
    fs::remove(folder / "config/Tarnholm");
    game->ChangeState(Options());
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_EQ(UserFile(), "70,50,0");
    EXPECT_FALSE(Options()->HasUnsavedSettings());
}

TEST_F(OptionsTest, AltEnterSurvivesAVisitToAnotherScreen) {
    WriteFile("resources/Options.txt", "50,50,0");
    StartGame();
    // Alt stays down while Enter is tapped, and is released with a frame of its own before the
    // screens change.
    input->Press(KRN::Keys::Alt);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    input->Lift(KRN::Keys::Alt);
    ASSERT_EQ(Frame(), 0);
    ASSERT_TRUE(Options()->GetFullscreen());
    game->ChangeState(Options());
    // Leaving the options screen writes the 1 to the player's file before the main menu is
    // entered, so the menu does not bring back the shipped 0.
    game->ChangeState(MainMenuState::GetInstance());
    EXPECT_TRUE(Options()->GetFullscreen());
    EXPECT_EQ(UserFile(), "50,50,1");
}

// Over a paused game: the screen opens from the pause menu and goes back to the game, which
// is neither left nor entered again.
using OptionsOverAGameTest = OptionsTest;

// The alias gives these tests a suite name of their own, while the fixture class stays the same.
TEST_F(OptionsOverAGameTest, OpensFromThePauseMenuAndReturnsToThePausedGame) {
    PauseANewGame();
    // Two steps down from the first item of the pause menu reach the one that opens the options.
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_EQ(game->GetCurrentState(), Options());
    // The game is kept beneath the options screen and not exited, which is what allows the return
    // without entering it again.
    EXPECT_EQ(game->GetKeptState(), GameplayState::GetInstance());
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    ExpectBackInThePausedGame();
    EXPECT_EQ(UserFile(), "50,50,0");

    // By a click on the item, and back by the Back button.
    Click(320, 330);
    ASSERT_EQ(game->GetCurrentState(), Options());
    Click(320, 520);
    ExpectBackInThePausedGame();
    // The game goes on from there.
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(GameplayState::GetInstance()->GetPaused());
}

TEST_F(OptionsOverAGameTest, QuittingWhileItIsOpenWritesTheSettingsAndEndsTheGame) {
    PauseANewGame();
    Click(320, 330);
    ASSERT_EQ(game->GetCurrentState(), Options());
    // (420 - 300) / 3 = 40. The change exists only in memory when the game ends, so the file shows
    // whether quitting writes it.
    Click(420, 220);
    game->Terminate();
    EXPECT_EQ(UserFile(), "40,50,0");
    EXPECT_EQ(GameplayState::GetInstance()->GetWorld(), nullptr) << "the kept game has exited too";
}

// A settings text, whether it is accepted, and the values it gives. For a rejected text the values
// are not looked at.
struct TextCase {
    const char* text;
    bool valid;
    OptionsValues values;
};

TEST(OptionsTextTest, OnlyThreeValuesInRangeAreSettings) {
    // Blanks, line ends and a sign around a number are accepted, so " 5 , +7 ,\n0\n" gives 5, 7
    // and a window. Too few or too many values, other separators, text after a number and values
    // out of range each reject the whole text, including a number too large for an int.
    const TextCase cases[] = {
        {"50,50,0", true, {50, 50, false}},
        {"0,100,1", true, {0, 100, true}},
        {" 5 , +7 ,\n0\n", true, {5, 7, false}},
        {"100,0,1\r\n", true, {100, 0, true}},
        {"-0,0,0", true, {0, 0, false}},
        {"", false, {}},
        {"80", false, {}},
        {"80,", false, {}},
        {"80,90", false, {}},
        {"80,90,", false, {}},
        {"x,y,z", false, {}},
        {"1,2,2", false, {}},
        {"101,2,0", false, {}},
        {"1,-1,0", false, {}},
        {"99999999999,5,0", false, {}},
        {"30junk,40,1", false, {}},
        {"30,40,1junk", false, {}},
        {"1;2;0", false, {}},
        {"1,,2,0", false, {}},
    };
    for (const TextCase& c : cases) {
        const std::optional<OptionsValues> read = ParseOptionsText(c.text);
        ASSERT_EQ(read.has_value(), c.valid) << "\"" << c.text << "\"";
        if (read) {
            EXPECT_EQ(*read, c.values) << "\"" << c.text << "\"";
            // Writing the values and reading them again has to give the same result, whatever
            // spelling the text had.
            EXPECT_EQ(ParseOptionsText(FormatOptionsText(*read)), read);
        }
    }
    // The explicit length of 6 keeps the NUL in the view. A view made from the literal alone would
    // end before it and hold the valid "1,2,0".
    EXPECT_EQ(ParseOptionsText(std::string_view("1,2,0\0", 6)), std::nullopt) << "a NUL is damage";
    EXPECT_EQ(FormatOptionsText(OptionsValues{}), "50,50,0");
}

}  // namespace
