/*
 * Tests the developer console from its parser up to typed keys and drawn text. The parse tests
 * call DevConsole's static functions directly; the others feed it scripted keys, one frame at a
 * time, through the DevConsoleTest fixture. Sent commands travel through the EventRegistry, where
 * CommandListener picks them up, so a test can compare what was typed with what was sent and what
 * the console shows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/DevConsole.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "support/RecordingGraphicsManager.h"
#include "support/ScriptedInputManager.h"

namespace {

using Command = DevConsole::Command;

// An empty optional stands for a refused line. The accepted cases also pin what is tolerated: a
// plus sign, blanks around a word or number, missing parentheses when there are no arguments, and
// doubled ones, which leave only empty pieces behind.
TEST(DevConsoleParseTest, OnlyTheFiveCommandsWithTheirArgumentCountsAreUnderstood) {
    struct Case {
        const char* line;
        std::optional<Command> command;
    };
    const Case cases[] = {
        {"PlayerPos(100,200)", Command{"PlayerPos", {100, 200}}},
        {"PlayerPos(100, 200)", Command{"PlayerPos", {100, 200}}},
        {"PlayerPos(-5,+7)", Command{"PlayerPos", {-5, 7}}},
        {"Kill()", Command{"Kill", {}}},
        {"Kill", Command{"Kill", {}}},
        {" Kill ", Command{"Kill", {}}},
        {"GiveRep(-300)", Command{"GiveRep", {-300}}},
        {"SetLevel(30)", Command{"SetLevel", {30}}},
        {"SetHealth(0)", Command{"SetHealth", {0}}},
        {"SetHealth((5))", Command{"SetHealth", {5}}},
        // Wrong argument counts.
        {"PlayerPos(5)", std::nullopt},
        {"PlayerPos(1,2,3)", std::nullopt},
        {"Kill(1)", std::nullopt},
        {"SetLevel()", std::nullopt},
        {"SetLevel(3)extra", std::nullopt},
        // Numbers read whole or not at all.
        {"SetLevel(1x)", std::nullopt},
        {"SetLevel(x)", std::nullopt},
        {"SetLevel(1 2)", std::nullopt},
        {"GiveRep(99999999999999999999)", std::nullopt},
        {"SetLevel(--3)", std::nullopt},
        // Nothing but the five words: no game event can be faked from here.
        {"(,)", std::nullopt},
        {"", std::nullopt},
        {"NPC_DEAD(1)", std::nullopt},
        {"GainExp(5)", std::nullopt},
        {"OnChangeColor", std::nullopt},
        {"Pickup Health Kit", std::nullopt},
        {"kill", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Command> parsed = DevConsole::ParseCommand(c.line);
        // Has to be an assertion that stops the test: the comparisons below dereference the
        // expected command whenever a line was parsed.
        ASSERT_EQ(parsed.has_value(), c.command.has_value()) << c.line;
        if (parsed) {
            EXPECT_EQ(parsed->name, c.command->name) << c.line;
            EXPECT_EQ(parsed->arguments, c.command->arguments) << c.line;
        }
    }
}

// Parentheses and commas all just separate, so "a,,b)" gives a and b. The blank in " 200" survives
// the split, yet "PlayerPos(100, 200)" is accepted by ParseCommand, which has to cope with it.
TEST(DevConsoleParseTest, SplittingDropsEmptyPiecesAndKeepsBlanks) {
    EXPECT_EQ(DevConsole::SplitCommand("PlayerPos(100, 200)"),
              (std::vector<std::string>{"PlayerPos", "100", " 200"}));
    EXPECT_TRUE(DevConsole::SplitCommand("(,)").empty());
    EXPECT_EQ(DevConsole::SplitCommand("a,,b)"), (std::vector<std::string>{"a", "b"}));
}

// Records the console's commands and the game events it must never send.
class CommandListener : public IObserver {
public:
    // Registers here and unregisters in the destructor from the same list of names, so the
    // registry is left with no pointer to a listener that is gone.
    CommandListener() {
        for (const char* name : kNames) {
            EventRegistry::GetInstance()->Register(this, name);
        }
    }
    ~CommandListener() override {
        for (const char* name : kNames) {
            EventRegistry::GetInstance()->Unregister(this, name);
        }
    }
    // The data is cast without a check, which holds only while the senders of these events pass
    // ConsoleArguments. They are copied at once, and null is noted as an empty list.
    void HandleEvent(std::string eventName, void* data) override {
        heard.push_back(
            {eventName, data != nullptr ? *static_cast<ConsoleArguments*>(data) : ConsoleArguments{}});
    }

    static constexpr const char* kNames[] = {GameEvents::PlayerPos, GameEvents::Kill, GameEvents::NpcDead};
    std::vector<Command> heard;
};

class DevConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both managers are in place before the console is first asked for, and TearDown deletes
        // the console before it removes them.
        input = new TestSupport::ScriptedInputManager();
        KRN::InputManager::SetInstance(input);
        graphics = new TestSupport::RecordingGraphicsManager();
        KRN::GraphicsManager::SetInstance(graphics);
        console = DevConsole::GetInstance();
    }
    void TearDown() override {
        DevConsole::DeleteInstance();
        KRN::InputManager::SetInstance(nullptr);
        KRN::GraphicsManager::SetInstance(nullptr);
    }

    // One frame with `key` held, typing `typed`.
    void Hold(int key, wchar_t typed) {
        // The character is set before the press, and the input is updated before the console, so
        // the console sees the key in this very frame.
        input->characterOf[key] = typed;
        input->Press(key);
        input->Update();
        console->Update();
    }
    void Release(int key) {
        input->Lift(key);
        input->Update();
        console->Update();
    }
    // Each character pressed for a frame and let go for a frame, then Enter.
    void Type(const std::string& text) {
        for (const char c : text) {
            // The character's own code serves as the key code, so '(' is held as key 0x28; the
            // text comes from characterOf. Letting go after each one is what makes both zeros of
            // "100" count.
            Hold(static_cast<unsigned char>(c), static_cast<wchar_t>(c));
            Release(static_cast<unsigned char>(c));
        }
        Hold(0x0D, 0);
        Release(0x0D);
    }

    TestSupport::ScriptedInputManager* input = nullptr;
    TestSupport::RecordingGraphicsManager* graphics = nullptr;
    DevConsole* console = nullptr;
};

TEST_F(DevConsoleTest, ATypedCommandIsSentWithItsNumbersAndStaysAsHistory) {
    CommandListener listener;
    Type("PlayerPos(100,200)");
    // Stops the test here if nothing was heard, as the next lines index into the list.
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].name, "PlayerPos");
    EXPECT_EQ(listener.heard[0].arguments, (ConsoleArguments{100, 200}));
    // The list has one entry before anything is sent, so the first command makes it two and stands
    // at index 1.
    ASSERT_EQ(console->GetLines().size(), 2u);
    EXPECT_EQ(console->GetInputLine(), "");
    EXPECT_EQ(console->GetLines()[1].text, "PlayerPos(100,200)");
    Type("Kill()");
    Type("Kill");
    ASSERT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(listener.heard[1].name, "Kill");
    // "Kill()" and "Kill" send the same thing: the name with no arguments.
    EXPECT_TRUE(listener.heard[2].arguments.empty());
}

TEST_F(DevConsoleTest, AnythingElsePrintsTheFailureInRedAndSendsNothing) {
    CommandListener listener;
    for (const char* line : {"(,)", "NPC_DEAD(1)", "PlayerPos(5)"}) {
        Type(line);
        // New lines go in ahead of older ones, so in each round the failure is at index 1 and the
        // line that caused it at index 2.
        EXPECT_EQ(console->GetLines()[1].text, DevConsole::kFailedText) << line;
        EXPECT_EQ(console->GetLines()[1].color, KRN::Color(255, 0, 0)) << line;
        EXPECT_EQ(console->GetLines()[2].text, line);
    }
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(DevConsoleTest, AHeldKeyTypesOnceAndEnterOnAnEmptyLineDoesNothing) {
    CommandListener listener;
    // Five updates with the key down are one press, so a single letter is expected.
    for (int frame = 0; frame < 5; ++frame) {
        Hold('A', L'a');
    }
    EXPECT_EQ(console->GetInputLine(), "a");
    // The same letter again needs a frame without it.
    Release('A');
    Hold('A', L'a');
    EXPECT_EQ(console->GetInputLine(), "aa");
    Release('A');
    // Backspace takes the last character; on an empty line it does nothing.
    for (int i = 0; i < 3; ++i) {
        Hold(0x08, 0);
        Release(0x08);
    }
    EXPECT_EQ(console->GetInputLine(), "");
    // The console's own key never types; Enter on an empty line adds nothing.
    Hold(0xC0, L'`');
    Release(0xC0);
    Hold(0x0D, 0);
    Release(0x0D);
    EXPECT_EQ(console->GetInputLine(), "");
    // Still the single entry that the list starts with: neither the console's key nor the empty
    // Enter added one.
    EXPECT_EQ(console->GetLines().size(), 1u);
    EXPECT_TRUE(listener.heard.empty());
}

TEST_F(DevConsoleTest, TheInputLineIsDrawnAtTheBottomAndOlderLinesAboveIt) {
    console->AddLine("Changed player position", KRN::Colors::Blue);
    Hold('K', L'K');
    console->Render();
    const auto veil = graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::Rectangle);
    ASSERT_EQ(veil.size(), 1u);
    EXPECT_EQ(veil[0].section, KRN::Rectangle(0, 0, 800, 600));
    EXPECT_EQ(veil[0].color, KRN::Color(128, 0, 0, 0));
    const auto texts = graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::String);
    // The empty first line draws nothing.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "K");
    // The picture is 600 high and a line takes 20, so the input line stands at 580 and the one
    // above it at 560.
    EXPECT_EQ(texts[0].position, KRN::Point(0, 580));
    EXPECT_EQ(texts[0].color, KRN::Colors::White);
    EXPECT_EQ(texts[1].text, "Changed player position");
    EXPECT_EQ(texts[1].position, KRN::Point(0, 560));
    EXPECT_EQ(texts[1].color, KRN::Colors::Blue);
}

}  // namespace
