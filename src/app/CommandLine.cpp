/*
 * Turns the words of the command line into a list of given options and tells the caller whether to
 * run, print a text or report a usage error. One table drives it: Parse looks words up there and
 * takes as many arguments as the row names, and Usage prints the same rows. Parse makes two
 * passes, first collecting the options and then checking the partners they need, so "--fast
 * --replay FILE" works as well as the reverse order. Has and Argument answer from the collected
 * list, which is empty until Parse has run.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cstring>

namespace {

// Every option the program takes, one row each, in the order the usage lists them.
constexpr CommandLineOption kCommandLineOptions[] = {
    {"--help", "", "print this help and exit"},
    {"--version", "", "print the version and exit"},
    {"--uncapped", "", "draw frames as fast as possible instead of at the display's rate (benchmarks)"},
    {"--record", "FILE", "play as usual and record the game into FILE (for a bug report)"},
    {"--replay", "FILE", "play the recording FILE back; Escape twice ends it"},
    {"--fast", "", "replay or play the bot as fast as the machine can, without waiting for the clock",
     "--replay --bot"},
    {"--screenshot", "FILE", "save the last picture of the replay as a PNG file", "--replay"},
    {"--bot", "CLASS DIFFICULTY",
     "let the computer play a new game as CLASS (Gunslinger, Sniper, Brawler, Medic, Cyborg) on DIFFICULTY "
     "(Easy, Medium, Hard) and print how it went"},
    {"--bot-objectives", "N", "stop the bot once it has done N objectives", "--bot"},
    {"--seed", "N",
     "start the game's random numbers from N (0 to 4294967295), so a game can be played alike again"},
};

constexpr const char* kProgramName = "tarnholm";

#ifndef TARNHOLM_VERSION
// Stands in when the build defines no version; the version line then reads "Tarnholm unknown".
#define TARNHOLM_VERSION "unknown"
#endif

constexpr std::string_view kFileArgument = "FILE";

// The words of a space-separated list.
std::vector<std::string_view> SplitWords(std::string_view rest) {
    // The words are views into the caller's text and must not outlive it; Parse passes strings of
    // the option table.
    std::vector<std::string_view> names;
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        const std::string_view name = rest.substr(0, space);
        if (!name.empty()) {
            names.push_back(name);
        }
        // Without another space, `space` is npos, and npos + 1 wraps round to 0: substr would
        // return the same text again and the loop would never end.
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return names;
}

std::vector<std::string_view> ArgumentNames(const CommandLineOption& option) {
    return SplitWords(option.arguments);
}

std::string Quoted(std::string_view word) {
    return "'" + std::string(word) + "'";
}

}  // namespace

std::span<const CommandLineOption> ProgramOptions() {
    return kCommandLineOptions;
}

CommandLine::CommandLine(std::span<const CommandLineOption> options) : options(options) {}

CommandLine* CommandLine::GetInstance() {
    static CommandLine instance;
    return &instance;
}

CommandLine::ParseResult CommandLine::Parse(std::span<const char* const> words,
                                            const std::string& workingFolder) {
    given.clear();
    for (size_t i = 0; i < words.size(); ++i) {
        // A null word is read as an empty one, matches no row of the program's table and is
        // reported as an unexpected argument.
        std::string_view word = words[i] != nullptr ? words[i] : "";
        // "--record=FILE" is the same as "--record FILE" for an option of one argument.
        std::string_view attached;
        bool hasAttached = false;
        if (const size_t equals = word.find('=');
            word.starts_with("--") && equals != std::string_view::npos) {
            // The first equals sign splits the word, so "--record=a=b" names the file "a=b".
            attached = word.substr(equals + 1);
            word = word.substr(0, equals);
            hasAttached = true;
        }
        const CommandLineOption* option = FindOption(word);
        if (option == nullptr) {
            return UsageError(word.starts_with("-") ? "unknown option " + Quoted(word)
                                                    : "unexpected argument " + Quoted(word));
        }
        // Looked up after any "=value" is cut off, so "--seed=1 --seed 2" counts as given twice.
        if (Find(option->name) != nullptr) {
            return UsageError(Quoted(option->name) + " is given twice");
        }
        const std::vector<std::string_view> names = ArgumentNames(*option);
        const size_t count = names.size();
        Given entry{option, {}};
        if (hasAttached) {
            // "--help=x" is refused because the row has no argument, "--bot=Medic" because it has
            // two and one attached value cannot fill both.
            if (count != 1) {
                return UsageError(Quoted(option->name) + " takes " +
                                  (count == 0 ? std::string("no value") : std::string(option->arguments)));
            }
            entry.arguments.emplace_back(attached);
        } else {
            // Takes the following words as they stand, even those starting with dashes. Advancing
            // `i` here makes the outer loop go on after the last argument.
            for (size_t n = 0; n < count; ++n) {
                if (i + 1 >= words.size() || words[i + 1] == nullptr) {
                    return UsageError(Quoted(option->name) + " needs " + option->arguments);
                }
                entry.arguments.emplace_back(words[++i]);
            }
        }
        for (size_t n = 0; n < entry.arguments.size(); ++n) {
            std::string& argument = entry.arguments[n];
            // Names and arguments have the same count by now, so index n pairs them. With the
            // folder "/games", "a.rec" becomes "/games/a.rec"; an empty argument stays empty
            // instead of turning into the folder itself.
            if (names[n] == kFileArgument && !workingFolder.empty() && !argument.empty() &&
                argument[0] != '/') {
                argument = workingFolder + "/" + argument;
            }
        }
        given.push_back(std::move(entry));
    }

    // Runs after all words are read, since a partner may come later on the line than the option
    // that needs it.
    for (const Given& entry : given) {
        if (entry.option->needs == nullptr) {
            continue;
        }
        // Any one of the options it names will do.
        const std::vector<std::string_view> partners = SplitWords(entry.option->needs);
        // For an empty list none_of is true, so a row without partners must hold null in `needs`,
        // not an empty string.
        if (std::none_of(partners.begin(), partners.end(),
                         [this](std::string_view partner) { return Find(partner) != nullptr; })) {
            std::string names;
            for (size_t n = 0; n < partners.size(); ++n) {
                // Two partners read "'--replay' or '--bot'"; three would read "'a', 'b' or 'c'".
                names += (n == 0 ? "" : n + 1 == partners.size() ? " or " : ", ") + Quoted(partners[n]);
            }
            return UsageError(Quoted(entry.option->name) + " needs " + names);
        }
    }
    // Asking for help or the version never starts the game, whatever else is given.
    if (Has("--help")) {
        return {Action::PrintAndExit, Usage(), 0};
    }
    // Help was checked first, so it wins when both are given.
    if (Has("--version")) {
        return {Action::PrintAndExit, Version() + "\n", 0};
    }
    return {};
}

bool CommandLine::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

std::string CommandLine::Argument(std::string_view name, size_t index) const {
    const Given* entry = Find(name);
    // An option that was not given, an index past its arguments and an argument given as empty all
    // look alike to the caller; Has tells the first apart.
    if (entry == nullptr || index >= entry->arguments.size()) {
        return {};
    }
    return entry->arguments[index];
}

const CommandLineOption* CommandLine::FindOption(std::string_view name) const {
    for (const CommandLineOption& option : options) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

const CommandLine::Given* CommandLine::Find(std::string_view name) const {
    const auto found = std::find_if(given.begin(), given.end(),
                                    [&](const Given& entry) { return name == entry.option->name; });
    // The pointer leads into `given`, so it holds only until the next Parse clears that list.
    return found != given.end() ? &*found : nullptr;
}

std::string CommandLine::Usage() const {
    // The left column is as wide as the longest option with its arguments: in the program's table
    // "--bot CLASS DIFFICULTY", 5 + 1 + 16 = 22 characters.
    size_t width = 0;
    for (const CommandLineOption& option : options) {
        const size_t arguments = std::strlen(option.arguments);
        width = std::max(width, std::strlen(option.name) + (arguments > 0 ? arguments + 1 : 0));
    }
    std::string text = std::string("Usage: ") + kProgramName + " [OPTION]...\n" +
                       "A top-down action role-playing game.\n\nOptions:\n";
    for (const CommandLineOption& option : options) {
        std::string left = option.name;
        if (option.arguments[0] != '\0') {
            left += std::string(" ") + option.arguments;
        }
        // Pads with spaces and never cuts, because `width` is the largest of these lengths.
        left.resize(width, ' ');
        text += "  " + left + "  " + option.help + "\n";
    }
    return text;
}

CommandLine::ParseResult CommandLine::UsageError(const std::string& message) const {
    return {Action::UsageError, std::string(kProgramName) + ": " + message + "\n" + Usage(), kExitUsage};
}

std::string CommandLine::Version() {
    return std::string("Tarnholm ") + TARNHOLM_VERSION;
}
