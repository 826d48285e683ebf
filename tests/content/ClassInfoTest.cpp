// Checks "resources/Class Info.txt" as the new-game screen reads it: five lines in class
// order, each "summary<TAB>detail<TAB>detail<LF>", drawn with a bitmap font that knows
// printable ASCII only and breaks lines at line feeds alone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kClassInfoPath = std::string(TARNHOLM_SOURCE_DIR) + "/resources/Class Info.txt";

struct ClassLine {
    const char* name;
    const char* skill;
    const char* passive;
};
// Class order of the new-game screen, with each class's first skill tier and first passive.
constexpr ClassLine kExpected[] = {
    {"Gunslinger", "Bulletstorm", "Quick Draw"},  {"Sniper", "Laser", "Critical Hit"},
    {"Brawler", "Chainsaw Slash", "Stubborn"},    {"Medic", "Emergency", "Transfusion Shot"},
    {"Cyborg", "Nuke Launcher", "Energy Shield"},
};
// The summary is drawn on one line across the screen, the details in a narrow column.
constexpr size_t kMaxSummary = 72;
constexpr size_t kMaxDetail = 32;

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

TEST(ClassInfoFile, IsPrintableAsciiWithLineFeedsOnly) {
    const std::string bytes = ReadBytes(kClassInfoPath);
    ASSERT_FALSE(bytes.empty()) << kClassInfoPath;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        EXPECT_TRUE(c == '\t' || c == '\n' || (c >= 0x20 && c <= 0x7e))
            << "byte " << int(c) << " at offset " << i;
    }
    EXPECT_EQ(bytes.back(), '\n');
}

TEST(ClassInfoFile, OneLinePerClassWithSkillAndPassive) {
    std::vector<std::string> lines = Split(ReadBytes(kClassInfoPath), '\n');
    ASSERT_FALSE(lines.empty());
    ASSERT_TRUE(lines.back().empty()) << "the last line ends with a line feed";
    lines.pop_back();
    ASSERT_EQ(lines.size(), std::size(kExpected));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(kExpected[i].name);
        const std::vector<std::string> parts = Split(lines[i], '\t');
        ASSERT_EQ(parts.size(), 3u) << "summary, skill and passive separated by two tabs";
        EXPECT_EQ(parts[0].rfind(std::string(kExpected[i].name) + ": ", 0), 0u) << parts[0];
        EXPECT_EQ(parts[1], std::string("Skill: ") + kExpected[i].skill);
        EXPECT_EQ(parts[2], std::string("Passive: ") + kExpected[i].passive);
        EXPECT_LE(parts[0].size(), kMaxSummary);
        EXPECT_LE(parts[1].size(), kMaxDetail);
        EXPECT_LE(parts[2].size(), kMaxDetail);
    }
}

}  // namespace
