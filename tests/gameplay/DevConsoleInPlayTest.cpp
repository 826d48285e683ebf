#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "GameplayTestSupport.h"
#include "actors/DevConsole.h"
#include "actors/Player.h"
#include "entities/Character.h"
#include "framework/KeyCodes.h"

namespace {

using GameplayTest::GameplayFixture;

class DevConsoleInPlayTest : public GameplayFixture {
protected:
    // Types each character with a key of its own (letters on their letter keys), then Enter.
    void TypeLine(const std::string& text) {
        for (const char c : text) {
            const int key = std::isalpha(static_cast<unsigned char>(c)) ? std::toupper(c) : c;
            input->characterOf[key] = static_cast<wchar_t>(c);
            ASSERT_EQ(Tap(key), 0);
        }
        ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    }
    void Toggle() { ASSERT_EQ(Tap(KRN::Keys::GraveAccent), 0); }
    Character& Driven() const { return *State()->GetPlayerCharacter(); }
};

TEST_F(DevConsoleInPlayTest, TheGraveAccentOpensTheConsoleOverAStillGame) {
    EnterGame();
    ASSERT_EQ(Frame(), 0);
    Toggle();
    ASSERT_TRUE(DevConsole::GetInstance()->IsOpen());
    const float fade = State()->GetFadeTimer();
    const KRN::Point start = Driven().GetPosition();
    input->Press('D');
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Frame(), 0);
    }
    input->Lift('D');
    // Nothing moved: the keys went to the console, the game did not update ...
    EXPECT_EQ(Driven().GetPosition(), start);
    EXPECT_EQ(State()->GetFadeTimer(), fade);
    // ... but it is still drawn, with the console over it.
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(graphics->CallsWithTexture("resources/graphics/tiles.png").empty());
    const auto rectangles = graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::Rectangle);
    ASSERT_FALSE(rectangles.empty());
    EXPECT_EQ(rectangles.back().section, KRN::Rectangle(0, 0, 800, 600));
    Toggle();
    EXPECT_FALSE(DevConsole::GetInstance()->IsOpen());
    EXPECT_LT(State()->GetFadeTimer(), fade);
}

TEST_F(DevConsoleInPlayTest, TheFiveCommandsChangeTheCharacterWithinBounds) {
    EnterGame();
    Toggle();
    DevConsole* console = DevConsole::GetInstance();
    TypeLine("PlayerPos(100,200)");
    EXPECT_EQ(Driven().GetPosition(), KRN::Point(100, 200));
    EXPECT_EQ(console->GetLines()[2].text, "Changed player position");
    EXPECT_EQ(console->GetLines()[2].color, KRN::Colors::Blue);
    // The map is 6 × 4 tiles of 64 pixels: the character stays on it.
    TypeLine("PlayerPos(99999, -5)");
    EXPECT_EQ(Driven().GetPosition(), KRN::Point(384 - 64, 0));

    TypeLine("GiveRep(-300)");
    EXPECT_EQ(State()->GetPlayer()->GetReputation(), -50);
    TypeLine("SetLevel(30)");
    EXPECT_EQ(Driven().GetLevel(), 25);
    TypeLine("SetLevel(-2)");
    EXPECT_EQ(Driven().GetLevel(), 1);
    TypeLine("SetHealth(0)");
    EXPECT_EQ(Driven().GetMaxHealth(), 1.0f);
    EXPECT_EQ(Driven().GetHealth(), 1.0f);
    TypeLine("SetHealth(500)");
    EXPECT_EQ(Driven().GetMaxHealth(), 500.0f);

    // A game event's name is not a command.
    TypeLine("NPC_DEAD(1)");
    EXPECT_EQ(console->GetLines()[1].text, DevConsole::kFailedText);
    EXPECT_GT(Driven().GetHealth(), 0.0f);

    TypeLine("Kill");
    EXPECT_EQ(Driven().GetHealth(), -1.0f);
    EXPECT_FALSE(State()->GetLost());
    Toggle();
    EXPECT_TRUE(State()->GetLost());
}

// Keys typed faster than the frames around the grave accent: what follows the opening press
// is the console's, what follows the closing one is not.
TEST_F(DevConsoleInPlayTest, KeysTypedInTheFramesThatOpenAndCloseTheConsoleGoWhereTheyBelong) {
    EnterGame();
    ASSERT_EQ(Frame(), 0);
    DevConsole* console = DevConsole::GetInstance();
    input->Press(KRN::Keys::GraveAccent);
    input->nextTypedText = {{'W', 'w'}, {KRN::Keys::GraveAccent, '`'}, {'K', 'K'}, {'I', 'i'}, {'L', 'l'}};
    ASSERT_EQ(Frame(), 0);
    input->Lift(KRN::Keys::GraveAccent);
    ASSERT_TRUE(console->IsOpen());
    EXPECT_EQ(console->GetInputLine(), "Kil");
    ASSERT_EQ(Frame(), 0);

    input->Press(KRN::Keys::GraveAccent);
    input->nextTypedText = {{'L', 'l'}, {KRN::Keys::Enter, 0}, {KRN::Keys::GraveAccent, '`'}, {'D', 'd'}};
    ASSERT_EQ(Frame(), 0);
    input->Lift(KRN::Keys::GraveAccent);
    EXPECT_FALSE(console->IsOpen());
    EXPECT_EQ(Driven().GetHealth(), -1.0f) << "Kill was sent";
    EXPECT_EQ(console->GetInputLine(), "");
    ASSERT_GE(console->GetLines().size(), 2u);
    EXPECT_EQ(console->GetLines()[1].text, "Kill");
}

}  // namespace
