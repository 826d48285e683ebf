// The console fed by the real input manager when keys come faster than the frames: everything
// typed between two frames reaches the line, in order, once.

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/DevConsole.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "framework/platform/GameWindow.h"
#include "framework/sdl/InputManager.h"

namespace {

using KRN::KRN_IMPLEMENTATION::InputDeviceSource;
using KRN::KRN_IMPLEMENTATION::KeyboardMouseSnapshot;

// One key press as the system delivers it: the key and the text it typed (none for 0).
struct Stroke {
    // The scancode has no default while the other two do, so {SDL_SCANCODE_LSHIFT} is a complete
    // stroke that types nothing.
    SDL_Scancode scancode;
    char32_t character = 0;
    // Set for the presses that the system repeats while a key is held down.
    bool repeat = false;
};

// Hands out the strokes queued since the last reading as one reading, each key down for it
// as a key pressed and let go between two readings is.
class StrokeSource : public InputDeviceSource {
public:
    std::vector<Stroke> queued;

    void Read(KeyboardMouseSnapshot& snapshot) override {
        // Starts from a blank snapshot, so keys that were down in the previous reading are up
        // again unless they were queued anew.
        snapshot = KeyboardMouseSnapshot();
        snapshot.hasFocus = true;
        for (const Stroke& stroke : queued) {
            snapshot.scancodeDown[stroke.scancode] = true;
            // The third value is how many characters were typed before this press, which places
            // the editing keys among the text. For "x\bl" the presses carry 0, 1 and 1: the
            // backspace comes after the x and before the l. It has to be taken before the stroke's
            // own character is added.
            snapshot.presses.push_back({stroke.scancode, stroke.repeat, snapshot.typed.size()});
            if (stroke.character != 0) {
                snapshot.typed.push_back({stroke.scancode, stroke.character});
            }
        }
        // Each stroke is handed out once; a reading with nothing queued reports no keys.
        queued.clear();
    }
    bool WarpMouse(int, int) override { return true; }
};

// The strokes of plain US-layout text: a letter on its key (Shift first for a capital), a
// digit, '(' ')' ',' and the editing keys '\b' and '\n'.
std::vector<Stroke> StrokesOf(const std::string& text) {
    std::vector<Stroke> strokes;
    for (const char c : text) {
        // SDL numbers the letter keys in alphabetical order, so 'c' is SDL_SCANCODE_A + 2. The
        // keys 1 to 9 follow one another in the same way.
        if (c >= 'a' && c <= 'z') {
            strokes.push_back(
                {static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a')), static_cast<char32_t>(c)});
        } else if (c >= 'A' && c <= 'Z') {
            strokes.push_back({SDL_SCANCODE_LSHIFT});
            strokes.push_back(
                {static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'A')), static_cast<char32_t>(c)});
        } else if (c >= '1' && c <= '9') {
            strokes.push_back(
                {static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1')), static_cast<char32_t>(c)});
        } else if (c == '0') {
            // Needs its own branch because SDL places the 0 key after 9, not before 1.
            strokes.push_back({SDL_SCANCODE_0, U'0'});
        } else if (c == '(' || c == ')') {
            strokes.push_back({SDL_SCANCODE_LSHIFT});
            // On this layout '(' is Shift with 9 and ')' is Shift with 0.
            strokes.push_back({c == '(' ? SDL_SCANCODE_9 : SDL_SCANCODE_0, static_cast<char32_t>(c)});
        } else if (c == ',') {
            strokes.push_back({SDL_SCANCODE_COMMA, U','});
        } else if (c == '\b') {
            strokes.push_back({SDL_SCANCODE_BACKSPACE});
        } else if (c == '\n') {
            strokes.push_back({SDL_SCANCODE_RETURN});
        }
    }
    // A character that no branch knows adds no stroke, so a test using one would type less than
    // its text says.
    return strokes;
}

class CommandListener : public IObserver {
public:
    CommandListener() {
        EventRegistry::GetInstance()->Register(this, GameEvents::PlayerPos);
        EventRegistry::GetInstance()->Register(this, GameEvents::Kill);
    }
    ~CommandListener() override {
        EventRegistry::GetInstance()->Unregister(this, GameEvents::PlayerPos);
        EventRegistry::GetInstance()->Unregister(this, GameEvents::Kill);
    }
    // The arguments are copied while the event is being sent, so the list stays valid afterwards.
    void HandleEvent(std::string eventName, void* data) override {
        heard.push_back(
            {eventName, data != nullptr ? *static_cast<ConsoleArguments*>(data) : ConsoleArguments{}});
    }
    std::vector<DevConsole::Command> heard;
};

class DevConsoleTypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order counts: SDL has to run before it can make the window, and the window is
        // announced before the input manager is initialized.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("Tarnholm", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr);
        KRN::Platform::SetGameWindow(window);
        KRN::Platform::SetPictureMapping({});
        auto strokes = std::make_unique<StrokeSource>();
        // The input manager takes ownership of the source below; this plain pointer is kept only
        // so that Frame can queue strokes.
        source = strokes.get();
        KRN::InputManager::SetInstance(new KRN::KRN_IMPLEMENTATION::InputManager(std::move(strokes)));
        ASSERT_TRUE(KRN::InputManager::GetInstance()->Initialize());
        console = DevConsole::GetInstance();
    }
    void TearDown() override {
        // Undoes SetUp from the end: the console goes before the input manager, and the window is
        // withdrawn from the platform before it is destroyed.
        DevConsole::DeleteInstance();
        KRN::InputManager::SetInstance(nullptr);
        KRN::Platform::SetGameWindow(nullptr);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // One frame that follows `strokes`, all typed since the frame before.
    void Frame(const std::vector<Stroke>& strokes) {
        // Replaces whatever was queued. The input manager is updated next and the console after
        // it, so the strokes count for this frame.
        source->queued = strokes;
        ASSERT_TRUE(KRN::InputManager::GetInstance()->Update());
        console->Update();
    }

    SDL_Window* window = nullptr;
    StrokeSource* source = nullptr;
    DevConsole* console = nullptr;
};

TEST_F(DevConsoleTypingTest, EverythingTypedBetweenTwoFramesReachesTheLineInOrder) {
    // The second case goes from "ab" to an empty line, then to "cd", "c" and "ce". If all the text
    // were taken before the backspaces, or the other way round, it would end differently.
    struct Case {
        const char* what;
        std::string typed;
        std::string line;
    } cases[] = {
        {"letters and a backspace", "Kilx\bl", "Kill"},
        {"backspaces between characters", "ab\b\bcd\be", "ce"},
        {"the same key twice", "2100", "2100"},
        {"a whole command", "PlayerPos(4736,21400)", "PlayerPos(4736,21400)"},
    };
    for (const Case& c : cases) {
        Frame(StrokesOf(c.typed));
        EXPECT_EQ(console->GetInputLine(), c.line) << c.what;
        // Nothing more comes of it at the next frame.
        Frame({});
        EXPECT_EQ(console->GetInputLine(), c.line) << c.what;
        // One backspace for each character clears the line, so the next case starts from nothing.
        // The check below stops the test if it does not.
        Frame(StrokesOf(std::string(c.line.size(), '\b')));
        ASSERT_EQ(console->GetInputLine(), "") << c.what;
    }
}

TEST_F(DevConsoleTypingTest, EnterBetweenCharactersSendsTheLineTypedBeforeIt) {
    CommandListener listener;
    // All of this arrives in one frame, so each Enter must send only what came before it: two
    // commands go out and "Se" is left on the line.
    Frame(StrokesOf("PlayerPos(4736,21400)\nKill\nSe"));
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[0].name, "PlayerPos");
    EXPECT_EQ(listener.heard[0].arguments, (ConsoleArguments{4736, 21400}));
    EXPECT_EQ(listener.heard[1].name, "Kill");
    EXPECT_EQ(console->GetInputLine(), "Se");
    ASSERT_EQ(console->GetLines().size(), 3u);
    // The newest line comes first, so "Kill" stands ahead of the command sent before it.
    EXPECT_EQ(console->GetLines()[1].text, "Kill");
    EXPECT_EQ(console->GetLines()[2].text, "PlayerPos(4736,21400)");
}

TEST_F(DevConsoleTypingTest, AHeldKeyTypesOnceThroughItsRepeats) {
    Frame({{SDL_SCANCODE_A, U'a'}, {SDL_SCANCODE_A, U'a', true}, {SDL_SCANCODE_A, U'a', true}});
    // The repeat carries over from the frame before and adds nothing, while the new key in the
    // same reading still types.
    Frame({{SDL_SCANCODE_A, U'a', true}, {SDL_SCANCODE_B, U'b'}});
    EXPECT_EQ(console->GetInputLine(), "ab");
    // The repeat of a held backspace is ignored as well: "ab" loses one character, not two.
    Frame({{SDL_SCANCODE_BACKSPACE}, {SDL_SCANCODE_BACKSPACE, 0, true}});
    EXPECT_EQ(console->GetInputLine(), "a");
}

}  // namespace
