#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/ConsoleArguments.h"
#include "framework/Color.h"
#include "framework/InputFrame.h"

// A small console for testing, opened and closed with the grave-accent key over a frozen
// game. A finished line such as PlayerPos(100, 200) is cut at '(' ')' ',' into a command word
// and whole-number arguments and sent as the game event of that name, with the numbers as
// its data. Only the five commands the player answers are sent, each with exactly its own
// number of arguments (PlayerPos 2, Kill 0, GiveRep 1, SetLevel 1, SetHealth 1); anything
// else prints "Failed to parse command" in red and sends nothing. The history stays for the
// whole run and is drawn newest at the bottom.
class DevConsole {
public:
    struct Line {
        std::string text;
        KRN::Color color;
    };
    // A line understood as a command: the event to send and its arguments.
    struct Command {
        std::string name;
        ConsoleArguments arguments;
    };

    static constexpr const char* kFailedText = "Failed to parse command";

    static DevConsole* GetInstance();
    static void DeleteInstance();

    bool IsOpen() const { return open; }
    void SetOpen(bool value) { open = value; }
    void Toggle() { open = !open; }

    // Puts (text, colour) into the history and starts a new, empty input line below it.
    void AddLine(const std::string& text, KRN::Color color);
    // Types what was typed since the last frame, in order, up to the grave accent that closes
    // the console: each key press types its character once (a held key does not repeat),
    // Enter sends the line and Backspace removes its last character, each in its place among
    // the characters. Called instead of the game's input and update while open.
    void Update();
    // When the grave accent opened the console this frame: types the keys pressed after it.
    void TypeAfterOpening();
    // A dim veil over the picture and the lines over it; called after the game is drawn.
    void Render();

    // Newest first: line 0 is the input line.
    const std::vector<Line>& GetLines() const { return lines; }
    const std::string& GetInputLine() const { return lines.front().text; }

    // The command a line asks for, or none when it is not one of the five with its number of
    // arguments. Blanks around the word and the numbers do not count; a number is read whole
    // or not at all.
    static std::optional<Command> ParseCommand(std::string_view line);
    // The pieces of a line between the delimiters '(' ')' ','; empty pieces are dropped.
    static std::vector<std::string> SplitCommand(std::string_view line);

private:
    DevConsole();

    void Type(const std::vector<KRN::TypedKey>& keys, size_t from);
    void Submit();

    static DevConsole* instance;

    std::vector<Line> lines;
    bool open = false;
};
