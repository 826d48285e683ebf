/*
 * Turns key presses into an edited line, and a finished line into a game event. Update and
 * TypeAfterOpening both feed Type, which edits the front entry of the line list; Enter hands that
 * entry to Submit, which parses it and either sends the event or adds the failure text. The front
 * entry has to be the input line at all times, so whatever finishes a line puts a new empty one in
 * front. Render draws the same list from the bottom up.
 */
#include "actors/DevConsole.h"

#include <charconv>

#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"

namespace {

constexpr KRN::Color kInputColor = KRN::Colors::White;
constexpr KRN::Color kFailedColor(255, 0, 0);
constexpr KRN::Color kVeil(128, 0, 0, 0);
constexpr KRN::Color kNoBorder(0, 0, 0, 0);
constexpr unsigned kVeilBorder = 3;
// The input line sits at the bottom; each older line 20 pixels higher.
constexpr float kBottomLineTop = 580.0f;
constexpr float kLineHeight = 20.0f;
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 600.0f;

// The commands and the number of arguments each takes.
struct CommandShape {
    const char* name;
    size_t arguments;
};
// ParseCommand accepts only names in this table, so a new command needs a row here as well as a
// listener for its event.
constexpr CommandShape kCommands[] = {
    {GameEvents::PlayerPos, 2}, {GameEvents::Kill, 0},      {GameEvents::GiveRep, 1},
    {GameEvents::SetLevel, 1},  {GameEvents::SetHealth, 1},
};

// The result is a view into the caller's text, which must outlive it; text of blanks alone gives
// an empty view.
std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// A whole decimal number with an optional sign, or none (also when it is out of range).
std::optional<long long> ParseNumber(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars reads a minus sign but not a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Stopping before the end refuses trailing text: "12a" stops at the a, "1 2" at the blank.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

DevConsole* DevConsole::instance = nullptr;

DevConsole* DevConsole::GetInstance() {
    if (instance == nullptr) {
        instance = new DevConsole();
    }
    return instance;
}

void DevConsole::DeleteInstance() {
    delete instance;
    // Without this the next GetInstance would return a dangling pointer; instead it builds a new
    // console, closed and with no history.
    instance = nullptr;
}

DevConsole::DevConsole() {
    // GetInputLine and Type read the front entry unchecked, so the list must never be empty.
    lines.push_back({std::string(), kInputColor});
}

void DevConsole::AddLine(const std::string& text, KRN::Color color) {
    // The text goes in before the empty line, so whatever was being typed becomes history: "foo"
    // ends up as empty line, text, "foo".
    lines.insert(lines.begin(), {text, color});
    lines.insert(lines.begin(), {std::string(), kInputColor});
}

void DevConsole::Update() {
    Type(KRN::InputManager::GetInstance()->TypedText(), 0);
}

void DevConsole::TypeAfterOpening() {
    const std::vector<KRN::TypedKey>& keys = KRN::InputManager::GetInstance()->TypedText();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].key == KRN::Keys::GraveAccent) {
            // Starts past the accent, since Type would return at once on reaching it.
            Type(keys, i + 1);
            return;
        }
    }
}

void DevConsole::Type(const std::vector<KRN::TypedKey>& keys, size_t from) {
    for (size_t i = from; i < keys.size(); ++i) {
        const KRN::TypedKey& typed = keys[i];
        // The key that opens and closes the console: what follows it is the game's.
        if (typed.key == KRN::Keys::GraveAccent) {
            return;
        }
        // Enter and Backspace type nothing: they act once per press, in their place.
        if (typed.key == KRN::Keys::Enter) {
            // Enter on an empty line does nothing, but a line of blanks is submitted and fails to
            // parse.
            if (!GetInputLine().empty()) {
                Submit();
            }
            continue;
        }
        if (typed.key == KRN::Keys::Backspace) {
            // pop_back on an empty string is undefined, so Backspace at the start of the line is
            // ignored.
            if (!lines.front().text.empty()) {
                lines.front().text.pop_back();
            }
            continue;
        }
        // The grave accent and tilde never type, whichever key makes them on the layout; the
        // console types plain printable ASCII, one byte per character.
        if (typed.character >= U' ' && typed.character < 0x7F && typed.character != U'`' &&
            typed.character != U'~') {
            lines.front().text.push_back(static_cast<char>(typed.character));
        }
    }
}

void DevConsole::Submit() {
    const std::optional<Command> command = ParseCommand(GetInputLine());
    if (!command) {
        AddLine(kFailedText, kFailedColor);
        return;
    }
    // The typed line stays above as history.
    ConsoleArguments arguments = command->arguments;
    // The event carries a pointer to a local, so a listener must not keep it after Submit returns.
    EventRegistry::GetInstance()->SendEvent(command->name, static_cast<void*>(&arguments));
    lines.insert(lines.begin(), {std::string(), kInputColor});
}

void DevConsole::Render() {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    graphics->DrawRectangle(KRN::Rectangle(0.0f, 0.0f, kScreenWidth, kScreenHeight), kVeil, kNoBorder,
                            kVeilBorder, 0.0f);
    for (size_t i = 0; i < lines.size(); ++i) {
        const float top = kBottomLineTop - kLineHeight * static_cast<float>(i);
        // Lines above the picture are not drawn: the history is never trimmed.
        if (top + kLineHeight < 0.0f) {
            break;
        }
        graphics->DrawString(lines[i].text.c_str(), KRN::Point(0.0f, top), lines[i].color, 0.0f);
    }
}

std::vector<std::string> DevConsole::SplitCommand(std::string_view line) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : line) {
        // The three delimiters count alike and brackets need not match. "PlayerPos(100, 200)"
        // gives "PlayerPos", "100" and " 200", with the blank left for ParseNumber to trim.
        if (c == '(' || c == ')' || c == ',') {
            if (!piece.empty()) {
                pieces.push_back(piece);
            }
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    // No delimiter follows the last piece of a line such as "Kill", so it is added here.
    if (!piece.empty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

std::optional<DevConsole::Command> DevConsole::ParseCommand(std::string_view line) {
    const std::vector<std::string> pieces = SplitCommand(line);
    if (pieces.empty()) {
        return std::nullopt;
    }
    const std::string_view word = TrimBlanks(pieces.front());
    for (const CommandShape& shape : kCommands) {
        if (word != shape.name) {
            continue;
        }
        // The command word is not an argument. "Kill()" leaves one piece and passes; "Kill( )"
        // leaves two, as a blank piece is not empty, and is refused.
        if (pieces.size() - 1 != shape.arguments) {
            return std::nullopt;
        }
        Command command{shape.name, {}};
        for (size_t i = 1; i < pieces.size(); ++i) {
            const std::optional<long long> number = ParseNumber(pieces[i]);
            if (!number) {
                return std::nullopt;
            }
            command.arguments.push_back(*number);
        }
        return command;
    }
    return std::nullopt;
}
