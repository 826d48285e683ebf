/*
 * Plays a game to its loss or its win and checks the screen that follows. A test enters a game,
 * brings about the end by zero health or the last objective's event, lets a frame run so that the
 * game notices, and then waits past three seconds before it gives input. Results are read from the
 * fixture: the sounds played, the text drawn, and the game's current state. Sounds add up in one
 * list, so an exact count also shows that nothing was played twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreensTestSupport.h"
#include "actors/Player.h"
#include "entities/EntityManager.h"
#include "framework/KeyCodes.h"
#include "framework/Random.h"
#include "gameplay/ObjectiveTracker.h"
#include "menus/CreditsState.h"
#include "menus/LoadGameState.h"
#include "menus/MainMenuState.h"

namespace {

using ScreensTest::ScreensFixture;

// Compared with the played files as whole strings, so folder names and spelling have to match
// exactly.
constexpr const char* kLoss = "resources/audio/Sound Effects/WinLoose/loss.wav";
constexpr const char* kLoss2 = "resources/audio/Sound Effects/WinLoose/loss2.wav";
constexpr const char* kWin = "resources/audio/Sound Effects/WinLoose/win.wav";
constexpr const char* kWin2 = "resources/audio/Sound Effects/WinLoose/win2.wav";

// Helpers shared by the tests below. ASSERTs inside them leave only the helper, so a test goes on
// after one has failed.
class EndScreensTest : public ScreensFixture {
protected:
    // The last objective's event reaches the tracker, as the player passes it on.
    static void CompleteTheLastObjective() {
        // Completes the list only in a game entered at "Reached Bobville", as the win tests do.
        // The tests look for the win after at least one more frame.
        ASSERT_TRUE(ObjectiveTracker::GetInstance()->CheckObjective("Reached Fudge"));
    }
    int Plays(const std::string& file) const {
        return static_cast<int>(std::count(audio->played.begin(), audio->played.end(), file));
    }
    // Looks for this very object by its address, so another character with the same values does
    // not count.
    bool InTheWorld(const Character& character) const {
        const auto& characters = State()->GetEntityManager()->GetEntities(EntityBucket::Characters);
        return std::find(characters.begin(), characters.end(), &character) != characters.end();
    }
    // The loss is looked for after a frame has run, not right after SetHealth. This works only
    // without companions: with one left, the party screen opens and the last assertion fails.
    void Lose() {
        Driven().SetHealth(0.0f);
        ASSERT_EQ(Frame(), 0);
        ASSERT_TRUE(State()->GetLost());
    }
};

TEST_F(EndScreensTest, DeathWithNobodyLeftLosesWithOneOfTwoSoundsAndAMenuAfterThreeSeconds) {
    EnterGame();
    // Noted before the loss, because the test asks afterwards about the character that died.
    Character* driven = &Driven();
    Lose();
    EXPECT_FALSE(InTheWorld(*driven));
    EXPECT_FALSE(State()->GetPartySwitchOpen());
    // Which of the two sounds plays is random, so only their sum is fixed.
    EXPECT_EQ(Plays(kLoss) + Plays(kLoss2), 1);
    EXPECT_NE(ThickText().find("YouLose"), std::string::npos) << ThickText();

    // Nothing of the game moves any more; the sound is not played again.
    Wait(2.8f);
    EXPECT_EQ(Plays(kLoss) + Plays(kLoss2), 1);
    DrawFrame();
    EXPECT_EQ(ThickText().find("LoadGame"), std::string::npos) << "the menu shows before three seconds";
    // Escape does not pause over it; Enter is not read yet.
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(State()->GetPaused());
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    EXPECT_EQ(game->GetCurrentState(), State());

    // With the 2.8 seconds above this makes 3.1, just past the three seconds.
    Wait(0.3f);
    DrawFrame();
    // The drawn text is collected without spaces, so the two items "Load Game" and "Main Menu" run
    // together.
    EXPECT_NE(ThickText().find("LoadGameMainMenu"), std::string::npos) << ThickText();
    EXPECT_EQ(TitleText(), "I");
}

TEST_F(EndScreensTest, TheSecondSoundPlaysSixTimesInTen) {
    int second = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        EnterGame();
        // Seeds twice: the first time to learn the roll, the second so that the game draws the
        // same number. Rolls 0 to 5 mean the second sound and 6 to 9 the first, hence six in ten.
        // This holds only while the sound's roll is the first draw after seeding, so a new random
        // call earlier in the losing frame would break the test.
        KRN::Random::Seed(seed);
        const int roll = KRN::Random::Next() % 10;
        KRN::Random::Seed(seed);
        // Drops the sounds of earlier rounds, so that the count of 1 belongs to this seed.
        audio->played.clear();
        Lose();
        EXPECT_EQ(Plays(roll < 6 ? kLoss2 : kLoss), 1) << "seed " << seed;
        second += roll < 6 ? 1 : 0;
        // Leaves the lost game, so that the next round enters a new one.
        game->ChangeState(MainMenuState::GetInstance());
    }
    // Both happened.
    EXPECT_GT(second, 0);
    EXPECT_LT(second, 20);
}

TEST_F(EndScreensTest, TheLoseMenuAnswersKeysControllerAndMouse) {
    enum Step { kDown, kUp, kS, kW, kDPadDown, kEnter, kButtonA, kClick };
    // The menu has two items, Load Game first, and the cursor wraps: S twice goes 0, 1, 0 and ends
    // on Load Game, while a single Up goes from 0 to 1, Main Menu. `click` is read only by the
    // kClick step.
    const struct {
        const char* what;
        std::vector<Step> steps;
        KRN::Point click;
        IGameState* leadsTo;
    } cases[] = {
        {"Enter", {kEnter}, {}, LoadGameState::GetInstance()},
        {"Down, Enter", {kDown, kEnter}, {}, MainMenuState::GetInstance()},
        {"S twice wraps", {kS, kS, kEnter}, {}, LoadGameState::GetInstance()},
        {"Up wraps", {kUp, kButtonA}, {}, MainMenuState::GetInstance()},
        {"W, W", {kW, kW, kButtonA}, {}, LoadGameState::GetInstance()},
        {"d-pad down", {kDPadDown, kButtonA}, {}, MainMenuState::GetInstance()},
        {"a click on Load Game", {kClick}, {400, 275}, LoadGameState::GetInstance()},
        {"a click on Main Menu", {kClick}, {400, 375}, MainMenuState::GetInstance()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterGame();
        Lose();
        Wait(3.1f);
        // The d-pad step writes to controllers[0], so one controller has to exist before the steps
        // run.
        input->controllers.resize(1);
        for (Step step : c.steps) {
            switch (step) {
                case kDown:
                    ASSERT_EQ(Tap(KRN::Keys::Down), 0);
                    break;
                case kUp:
                    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
                    break;
                case kS:
                    ASSERT_EQ(Tap('S'), 0);
                    break;
                case kW:
                    ASSERT_EQ(Tap('W'), 0);
                    break;
                case kDPadDown:
                    // Held for one frame and released for the next, so that it counts as a single
                    // press and is up again before the following step.
                    input->controllers[0].dPad = KRN::DPad::Down;
                    ASSERT_EQ(Frame(), 0);
                    input->controllers[0].dPad = 0;
                    ASSERT_EQ(Frame(), 0);
                    break;
                case kEnter:
                    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
                    break;
                case kButtonA:
                    PressButton(0);
                    break;
                case kClick:
                    Click(c.click.x, c.click.y);
                    break;
            }
        }
        EXPECT_EQ(game->GetCurrentState(), c.leadsTo);
        // Back to a fresh game for the next case.
        game->ChangeState(MainMenuState::GetInstance());
        // Takes the pointer off the clicked item; left at (400, 375), it would lie over Main Menu
        // when the next case opens the menu.
        MoveMouse(700, 580);
    }
}

TEST_F(EndScreensTest, DeathWithACompanionLeftOpensThePartyScreenInsteadOfLosing) {
    EnterGame();
    // The companion is the only difference from a lost game. Lose() cannot be used here, since it
    // asserts that the game is lost.
    ScreensTest::FakeCompanion& companion = AddCompanion("Sniper", 4);
    Driven().SetHealth(0.0f);
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(State()->GetLost());
    EXPECT_TRUE(State()->GetPaused());
    EXPECT_TRUE(State()->GetPartySwitchOpen());
    EXPECT_FALSE(State()->GetPartyReplaceMode());
    EXPECT_EQ(Plays(kLoss) + Plays(kLoss2), 0);
    DrawFrame();
    EXPECT_NE(ThickText().find("Yourcharacterdied."), std::string::npos) << ThickText();
    const auto portraits = graphics->CallsWithTexture("resources/graphics/Sniper.png");
    // An ASSERT, because the next line reads the first element. Exactly one portrait is expected
    // for the one companion.
    ASSERT_EQ(portraits.size(), 1u);
    EXPECT_EQ(portraits[0].position, KRN::Point(100, 150));
    // Escape is not the pause menu's here, and it stays until someone is chosen.
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    Wait(0.5f);
    EXPECT_TRUE(State()->GetPartySwitchOpen());
    EXPECT_TRUE(State()->GetPaused());
    (void)companion;
}

TEST_F(EndScreensTest, TheWinScreenOutlastsTheLoseConditionAndLeadsToTheCredits) {
    // The last objective done in play.
    EnterGame("Gunslinger", "Reached Bobville");
    CompleteTheLastObjective();
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(State()->GetWon());
    EXPECT_EQ(Plays(kWin) + Plays(kWin2), 1);
    EXPECT_NE(ThickText().find("YouWin!"), std::string::npos) << ThickText();

    // Dying now loses nothing.
    Driven().SetHealth(0.0f);
    // Long enough for a loss to show if the win did not rule it out; this second also counts
    // towards the three before input is read.
    Wait(1.0f);
    EXPECT_FALSE(State()->GetLost());
    EXPECT_FALSE(State()->GetPartySwitchOpen());
    EXPECT_EQ(Plays(kWin) + Plays(kWin2), 1);
    EXPECT_EQ(Plays(kLoss) + Plays(kLoss2), 0);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(State()->GetPaused());

    // A key before three seconds is not read; after, any key goes to the credits.
    ASSERT_EQ(Tap('K'), 0);
    EXPECT_EQ(game->GetCurrentState(), State());
    // Together with the second waited above this makes 3.2, so the next key is read.
    Wait(2.2f);
    DrawFrame();
    EXPECT_NE(StringText().find("Press any Button to Continue..."), std::string::npos) << StringText();
    ASSERT_EQ(Tap('K'), 0);
    EXPECT_EQ(game->GetCurrentState(), CreditsState::GetInstance());
}

TEST_F(EndScreensTest, ButtonAAlsoLeavesTheWinScreen) {
    EnterGame("Gunslinger", "Reached Bobville");
    CompleteTheLastObjective();
    // The win is noticed during this wait, so the three seconds begin inside it; 3.1 leaves a
    // tenth of a second to spare.
    Wait(3.1f);
    PressButton(0);
    EXPECT_EQ(game->GetCurrentState(), CreditsState::GetInstance());
}

TEST_F(EndScreensTest, AGameWithAnObjectiveOpenIsNotWon) {
    // The same start as in the win tests but without the last event, so a win here could not come
    // from the starting point alone.
    EnterGame("Gunslinger", "Reached Bobville");
    Wait(0.2f);
    EXPECT_FALSE(State()->GetWon());
    EXPECT_EQ(Plays(kWin) + Plays(kWin2), 0);
}

TEST_F(EndScreensTest, TheLoseMenuStartsOnItsFirstItemWhereverThePauseMenuWasLeft) {
    EnterGame();
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    // Up wraps from the first item to the last, index 4. The lose menu has only two items, so a
    // cursor carried over from here would point past its end.
    ASSERT_EQ(Tap(KRN::Keys::Up), 0);
    ASSERT_EQ(State()->GetMenuCursor(), 4);
    // "Exit" by the cursor leaves the cursor on it.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    EnterGame();
    Lose();
    // Read right after the loss, before any key could have moved the cursor.
    EXPECT_EQ(State()->GetMenuCursor(), 0);
}

}  // namespace
