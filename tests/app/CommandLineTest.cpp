/*
 * Checks how a list of words turns into an action, an exit code, printed text and readable option
 * values. The table-driven cases build a new CommandLine over kOptions for one parse and compare
 * the result with the row. The tests after them go further with the object itself: they read words
 * back through Has and Argument, parse again on the same object, resolve file paths, and look at
 * the usage text and at an error raised without a parse. What was parsed is kept in the
 * CommandLine, so Has and Argument answer for the latest Parse.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// A table like the program's, with the kinds of options later features add.
constexpr CommandLineOption kOptions[] = {
    {"--help", "", "print this help and exit"},
    {"--version", "", "print the version and exit"},
    {"--uncapped", "", "draw as many frames as the machine can"},
    {"--record", "FILE", "record the input to FILE"},
    {"--replay", "FILE", "play FILE back"},
    {"--fast", "", "replay without waiting for the clock", "--replay"},
    {"--bot", "CLASS DIFFICULTY", "let the computer play"},
    {"--quick", "", "play or replay quickly", "--replay --bot --record"},
};

// Takes a vector so that a call can give a plain braced list, with {} for no words. The tests that
// also pass a starting folder call the member directly and have to spell the vector type out.
CommandLine::ParseResult Parse(CommandLine& commandLine, const std::vector<const char*>& words) {
    return commandLine.Parse(words);
}

// One row of the table. The words leave out the program's own name, so an empty list means it was
// started with no options.
struct ParseCase {
    // Becomes the test's name, so two rows must still differ once their punctuation and spaces
    // have turned into underscores.
    const char* what;
    std::vector<const char*> words;
    CommandLine::Action action;
    int exitCode;
    // A part of the printed text ("" when nothing is printed).
    const char* text;
};

class CommandLineParse : public testing::TestWithParam<ParseCase> {};

// Runs once for each row, with its own CommandLine, so no row sees the words of another.
TEST_P(CommandLineParse, ActsAsAPlayerExpects) {
    const ParseCase& c = GetParam();
    CommandLine commandLine(kOptions);
    const CommandLine::ParseResult result = Parse(commandLine, c.words);
    EXPECT_EQ(result.action, c.action);
    EXPECT_EQ(result.exitCode, c.exitCode);
    // Searching for "" succeeds in whatever text there is, so a row with empty text proves nothing
    // here. The check for Run below is what makes sure that nothing was printed.
    EXPECT_NE(result.text.find(c.text), std::string::npos) << result.text;
    if (c.action == CommandLine::Action::UsageError) {
        // A mistake always shows how to do it right.
        EXPECT_NE(result.text.find("Usage: tarnholm [OPTION]..."), std::string::npos);
    }
    if (c.action == CommandLine::Action::Run) {
        EXPECT_EQ(result.text, "");
    }
}

// The rows go by what the table says of an option. --bot takes two words, so "--bot Medic" falls
// one short and the error names both. --quick lists three partners and is content with one: beside
// --bot it runs, alone the error names all three. "help wins over the rest" looks for "--record
// FILE" to show that the help includes the option list.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineParse,
    testing::Values(
        ParseCase{"nothing", {}, CommandLine::Action::Run, 0, ""},
        ParseCase{"a switch", {"--uncapped"}, CommandLine::Action::Run, 0, ""},
        ParseCase{"every kind",
                  {"--bot", "Medic", "2", "--replay", "r.txt", "--fast", "--uncapped"},
                  CommandLine::Action::Run,
                  0,
                  ""},
        ParseCase{"help", {"--help"}, CommandLine::Action::PrintAndExit, 0, "Usage: tarnholm [OPTION]..."},
        ParseCase{"help wins over the rest",
                  {"--uncapped", "--help"},
                  CommandLine::Action::PrintAndExit,
                  0,
                  "--record FILE"},
        ParseCase{"version", {"--version"}, CommandLine::Action::PrintAndExit, 0, "Tarnholm "},
        ParseCase{"unknown option",
                  {"--fly"},
                  CommandLine::Action::UsageError,
                  2,
                  "tarnholm: unknown option '--fly'\n"},
        ParseCase{"unknown after a known one",
                  {"--uncapped", "-x"},
                  CommandLine::Action::UsageError,
                  2,
                  "unknown option '-x'"},
        ParseCase{"a stray word",
                  {"world.xml"},
                  CommandLine::Action::UsageError,
                  2,
                  "unexpected argument 'world.xml'"},
        ParseCase{
            "missing argument", {"--record"}, CommandLine::Action::UsageError, 2, "'--record' needs FILE"},
        ParseCase{"one of two arguments",
                  {"--bot", "Medic"},
                  CommandLine::Action::UsageError,
                  2,
                  "'--bot' needs CLASS DIFFICULTY"},
        ParseCase{"a value for a switch",
                  {"--uncapped=yes"},
                  CommandLine::Action::UsageError,
                  2,
                  "'--uncapped' takes no value"},
        ParseCase{
            "needs its partner", {"--fast"}, CommandLine::Action::UsageError, 2, "'--fast' needs '--replay'"},
        ParseCase{"one of its partners", {"--bot", "Medic", "2", "--quick"}, CommandLine::Action::Run, 0, ""},
        ParseCase{"none of its partners",
                  {"--quick"},
                  CommandLine::Action::UsageError,
                  2,
                  "'--quick' needs '--replay', '--bot' or '--record'"},
        ParseCase{"given twice",
                  {"--record", "a", "--record", "b"},
                  CommandLine::Action::UsageError,
                  2,
                  "'--record' is given twice"},
        ParseCase{"a typo of help stays an error",
                  {"--hlep"},
                  CommandLine::Action::UsageError,
                  2,
                  "unknown option '--hlep'"}),
    [](const testing::TestParamInfo<ParseCase>& info) {
        // GoogleTest accepts letters, digits and underscores in a parameterized test's name, so "a
        // switch" becomes "a_switch".
        std::string name;
        for (const char* c = info.param.what; *c != '\0'; ++c) {
            // The cast matters because isalnum is undefined for a negative value other than EOF,
            // and a plain char may be negative.
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });

// Uses one CommandLine for three parses in a row, so it shows both how values are read and that
// they are replaced.
TEST(CommandLine, ArgumentsAreThereForTheCodeThatUsesThem) {
    CommandLine commandLine(kOptions);
    // Covers both ways to give a value: the two words after --bot stand alone, while the one for
    // --record is joined to it by "=". The space in "run one.txt" is kept because a word is not
    // split further.
    ASSERT_EQ(Parse(commandLine, {"--bot", "Medic", "2", "--record=run one.txt"}).action,
              CommandLine::Action::Run);
    EXPECT_TRUE(commandLine.Has("--bot"));
    EXPECT_EQ(commandLine.Argument("--bot"), "Medic");
    EXPECT_EQ(commandLine.Argument("--bot", 1), "2");
    // --bot has words at 0 and 1. Index 2 is past the end and gives an empty string, as does an
    // option that was not given, so use Has to tell whether an option is there.
    EXPECT_EQ(commandLine.Argument("--bot", 2), "");
    EXPECT_EQ(commandLine.Argument("--record"), "run one.txt");
    EXPECT_FALSE(commandLine.Has("--replay"));
    EXPECT_EQ(commandLine.Argument("--replay"), "");
    // An argument may look like an option: it is the option's word all the same.
    ASSERT_EQ(Parse(commandLine, {"--record", "--help"}).action, CommandLine::Action::Run);
    EXPECT_EQ(commandLine.Argument("--record"), "--help");
    // A new parse forgets the old one.
    ASSERT_EQ(Parse(commandLine, {}).action, CommandLine::Action::Run);
    EXPECT_FALSE(commandLine.Has("--record"));
}

// The second argument of Parse is the folder that relative file names are joined to:
// "runs/one.txt" from "/home/player" is read back as "/home/player/runs/one.txt".
TEST(CommandLine, FilesAreTakenFromWhereTheGameWasStarted) {
    CommandLine commandLine(kOptions);
    ASSERT_EQ(commandLine
                  .Parse(std::vector<const char*>{"--record", "runs/one.txt", "--bot", "Medic", "2"},
                         "/home/player")
                  .action,
              CommandLine::Action::Run);
    EXPECT_EQ(commandLine.Argument("--record"), "/home/player/runs/one.txt");
    // Only files: a class is a word.
    EXPECT_EQ(commandLine.Argument("--bot"), "Medic");
    // A path that is already absolute is left as it is, and the "=" form goes through the same
    // handling as a separate word.
    ASSERT_EQ(
        commandLine.Parse(std::vector<const char*>{"--replay=/tmp/r.txt", "--fast"}, "/home/player").action,
        CommandLine::Action::Run);
    EXPECT_EQ(commandLine.Argument("--replay"), "/tmp/r.txt");
}

// The longest left part, "--bot CLASS DIFFICULTY", has 22 characters and sets the column for the
// rest: two spaces before it and two after. "--help" has 6, so 18 spaces follow it. The searched
// strings include the indent and the line end, so a shift of one space fails.
TEST(CommandLine, UsageListsEveryOptionInOneAlignedColumn) {
    const std::string usage = CommandLine(kOptions).Usage();
    EXPECT_NE(usage.find("  --help                  print this help and exit\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("  --bot CLASS DIFFICULTY  let the computer play\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("  --record FILE           record the input to FILE\n"), std::string::npos) << usage;
}

// Without a table the CommandLine uses the program's own options, so this test notices if help or
// version is dropped from them.
TEST(CommandLine, TheProgramTakesHelpAndVersion) {
    CommandLine commandLine;
    EXPECT_EQ(Parse(commandLine, {"--help"}).exitCode, 0);
    EXPECT_EQ(Parse(commandLine, {"--version"}).text, CommandLine::Version() + "\n");
    EXPECT_EQ(Parse(commandLine, {"--nonsense"}).exitCode, CommandLine::kExitUsage);
    EXPECT_NE(CommandLine::Version().find('.'), std::string::npos);
}

// The error is made on an object that has parsed nothing, as a caller does that finds a bad value
// afterwards.
TEST(CommandLine, ACheckMadeLaterReportsLikeTheParser) {
    const CommandLine::ParseResult result = CommandLine(kOptions).UsageError("unknown class 'Pirate'");
    EXPECT_EQ(result.exitCode, 2);
    // rfind with position 0 can match only at the start, so 0 means that the text begins with the
    // message and goes straight on to the usage.
    EXPECT_EQ(result.text.rfind("tarnholm: unknown class 'Pirate'\nUsage: ", 0), 0u);
}

}  // namespace
