#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"
#include "gameplay/WorldFile.h"
#include "menus/OptionsFile.h"

namespace {

// The shipped data files the game also writes (the world format is the save format; the
// options file is rewritten when the player leaves the options screen) are exactly what the
// game's own writer makes of what its reader reads: one format, one reader, one writer.
struct ShippedFile {
    const char* path;
    // What the game's reader and writer make of the text; nothing when the reader refuses it.
    std::optional<std::string> (*rewrite)(const std::string& text);
};

std::optional<std::string> RewriteWorld(const std::string& text) {
    const std::optional<WorldFileData> data = ParseWorldFile(text.data(), text.size(), "world.xml");
    return data ? std::optional<std::string>(WriteWorldFile(*data)) : std::nullopt;
}

std::optional<std::string> RewriteOptions(const std::string& text) {
    const std::optional<OptionsValues> values = ParseOptionsText(text);
    return values ? std::optional<std::string>(FormatOptionsText(*values)) : std::nullopt;
}

// The first line where two texts part, with its number.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
        ++at;
    }
    const size_t start = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t begin = start == std::string::npos ? 0 : start + 1;
    const auto lineAt = [begin](const std::string& text) {
        return text.substr(begin, text.find('\n', begin) - begin);
    };
    const size_t line = 1 + static_cast<size_t>(std::count(expected.begin(), expected.begin() + begin, '\n'));
    return "line " + std::to_string(line) + " is\n  " + lineAt(expected) + "\nand is written back as\n  " +
           lineAt(actual);
}

class ShippedFilesRoundTrip : public ::testing::TestWithParam<ShippedFile> {};

TEST_P(ShippedFilesRoundTrip, ReadAndWrittenBackByTheGameTheyStayByteForByteTheSame) {
    std::vector<std::string> debugLines;
    KRN::Platform::SetDebugSink([&](const std::string& line) { debugLines.push_back(line); });
    const std::string path = std::string(TARNHOLM_SOURCE_DIR) + "/" + GetParam().path;
    const std::optional<std::string> shipped = KRN::Platform::ReadWholeFile(path);
    ASSERT_TRUE(shipped.has_value()) << path;
    const std::optional<std::string> rewritten = GetParam().rewrite(*shipped);
    KRN::Platform::SetDebugSink(nullptr);
    ASSERT_TRUE(rewritten.has_value())
        << GetParam().path << " is refused: " << (debugLines.empty() ? "" : debugLines[0]);
    EXPECT_TRUE(debugLines.empty()) << debugLines[0];
    if (*rewritten != *shipped) {
        ADD_FAILURE() << GetParam().path << ": " << FirstDifference(*shipped, *rewritten);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedFilesRoundTrip,
                         ::testing::Values(ShippedFile{"world.xml", RewriteWorld},
                                           ShippedFile{"resources/Options.txt", RewriteOptions}),
                         [](const ::testing::TestParamInfo<ShippedFile>& info) {
                             return info.index == 0 ? std::string("World") : std::string("Options");
                         });

}  // namespace
