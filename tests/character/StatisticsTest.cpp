/*
 * Checks how a character's statistics come from an XML file: the reader turns one class's section
 * into rows, the rows are scaled for side, level and difficulty, and LoadStats puts the result
 * into the character together with its health. The tests take these stages separately and then as
 * a whole, with a fixture file for the character and text built in memory for the reader. Input
 * that cannot be used must never stop the game: bad rows are skipped, a missing section gives no
 * rows at all, and debug lines name the place.
 */
#include <optional>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "app/Game.h"
#include "entities/StatisticsFile.h"
#include "framework/platform/DebugOutput.h"

namespace CharacterTesting {
namespace {

const std::string kFixture = std::string(TARNHOLM_FIXTURE_DIR) + "/character/CharacterStats.xml";

class StatisticsTest : public CharacterTest {};

// The factors behind the figures are 1.25, 1.25 and 1.15 by difficulty for the player's side, and
// 0.55, 0.7 and 0.9 for enemies. Enemies up to level 5 get a further 0.7 on statistics other than
// health and speed: accuracy at level 3 on difficulty 0 is 10 × 0.55 × 0.7 = 3.85. Increase and
// base are scaled alike.
TEST(StatisticsScaling, DependsOnSideDifficultyAndLowEnemyLevels) {
    const struct {
        int type;
        bool enemy;
        int level;
        int difficulty;
        float increase;
        float base;
    } cases[] = {
        // The player's side is stronger, a little less so on hard.
        {StatIndex::Health, false, 1, 0, 25.0f, 125.0f},
        {StatIndex::Accuracy, false, 3, 1, 2.5f, 12.5f},
        {StatIndex::Defense, false, 3, 2, 2.3f, 11.5f},
        // Enemies are weaker; up to level 5 weaker again, except in health.
        {StatIndex::Health, true, 3, 0, 11.0f, 55.0f},
        {StatIndex::Accuracy, true, 3, 0, 0.77f, 3.85f},
        {StatIndex::Accuracy, true, 5, 1, 0.98f, 4.9f},
        {StatIndex::Accuracy, true, 6, 1, 1.4f, 7.0f},
        {StatIndex::Strength, true, 6, 2, 1.8f, 9.0f},
        // Speed is never scaled.
        {StatIndex::Speed, false, 1, 0, 2.0f, 10.0f},
        {StatIndex::Speed, true, 3, 0, 2.0f, 10.0f},
    };
    for (const auto& c : cases) {
        // Health starts from larger numbers than the other statistics, so a mix-up between the two
        // groups would show in the results.
        const double increase = c.type == StatIndex::Health ? 20.0 : 2.0;
        const double base = c.type == StatIndex::Health ? 100.0 : 10.0;
        const StatEntry entry = ScaleForDifficulty({c.type, increase, base}, c.enemy, c.level, c.difficulty);
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.enemy ? " enemy" : " ally") + " level " +
                     std::to_string(c.level) + " difficulty " + std::to_string(c.difficulty));
        EXPECT_FLOAT_EQ(entry.increase, c.increase);
        EXPECT_FLOAT_EQ(entry.base, c.base);
        EXPECT_EQ(entry.modifier, 0.0f);
    }
}

// A statistic is base plus increase times level, then scaled. The Brawler's figures fit 100 + 20
// per level: at level 3 that is 160, which becomes 200 for an ally on difficulty 0, 184 on
// difficulty 2 and 88 for an enemy. Speed fits 250 + 2 per level and stays 256 on both sides.
TEST_F(StatisticsTest, AClassReadsItsSectionScaledForItsSideAndLevel) {
    const struct {
        int kind;
        bool enemy;
        int level;
        int difficulty;
        float health;
        float accuracy;
        float speed;
    } cases[] = {
        {CharacterKind::Brawler, false, 3, 0, 200.0f, 20.0f, 256.0f},
        {CharacterKind::Brawler, false, 3, 2, 184.0f, 18.4f, 256.0f},
        {CharacterKind::Brawler, true, 3, 0, 88.0f, 6.16f, 256.0f},
        {CharacterKind::Brawler, true, 6, 2, 198.0f, 19.8f, 262.0f},
        // Found by name after the first section; a statistic it lacks reads as 0.
        {CharacterKind::Cyborg, false, 1, 1, 287.5f, 0.0f, 220.0f},
        {CharacterKind::Sniper, true, 10, 1, 126.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        Game::GetInstance()->SetDifficulty(c.difficulty);
        Character* character = MakeKind(c.kind, {}, c.enemy);
        // The level has to be set before loading, because the scaling is chosen while the file is
        // read and changes for enemies above level 5.
        character->SetLevel(c.level);
        SCOPED_TRACE(character->GetClassName() + (c.enemy ? " enemy" : " ally") + " level " +
                     std::to_string(c.level) + " difficulty " + std::to_string(c.difficulty));
        EXPECT_TRUE(character->LoadStats(kFixture));
        EXPECT_FLOAT_EQ(character->GetStat(StatIndex::Health), c.health);
        EXPECT_FLOAT_EQ(character->GetMaxHealth(), c.health);
        EXPECT_FLOAT_EQ(character->GetHealth(), c.health);
        EXPECT_FLOAT_EQ(character->GetStat(StatIndex::Accuracy), c.accuracy);
        EXPECT_FLOAT_EQ(character->GetStat(StatIndex::Speed), c.speed);
    }
}

TEST_F(StatisticsTest, WithoutAFileOrSectionTheCharacterHasNoStatisticsAndTheGameGoesOn) {
    // The paths are a file that does not exist, one named for its missing declaration, and a
    // directory; the last two cases open a good file that has no section for the class.
    const struct {
        std::string path;
        int kind;
    } cases[] = {
        {std::string(TARNHOLM_FIXTURE_DIR) + "/character/Missing.xml", CharacterKind::Brawler},
        {std::string(TARNHOLM_FIXTURE_DIR) + "/character/NoDeclaration.xml", CharacterKind::Brawler},
        {std::string(TARNHOLM_FIXTURE_DIR) + "/character", CharacterKind::Brawler},
        {kFixture, CharacterKind::Gunslinger},
        {kFixture, CharacterKind::Medic},
    };
    for (const auto& c : cases) {
        Character* character = MakeKind(c.kind);
        EXPECT_FALSE(character->LoadStats(c.path)) << c.path << " kind " << c.kind;
        EXPECT_EQ(character->GetMaxHealth(), 0.0f);
        EXPECT_EQ(character->GetHealth(), 0.0f);
        EXPECT_EQ(character->GetStat(StatIndex::Speed), 0.0f);
        // Nothing is checked after these calls: a character with no health and no speed only has
        // to get through a frame and a draw without crashing.
        character->SetVelocity({10.0f, 0.0f});
        character->Update(0.1f);
        character->Render();
    }
}

TEST_F(StatisticsTest, MutantsKeepTheirOwnStatistics) {
    Character* mutant = MakeKind(CharacterKind::Mutant, {}, true);
    // With an increase of 0 the health statistic is 500 at every level, so any value taken over
    // from the file would show.
    mutant->SetStatEntry(StatIndex::Health, 0.0f, 500.0f);
    mutant->LoadStats(kFixture);
    EXPECT_FLOAT_EQ(mutant->GetMaxHealth(), 500.0f);
}

// Passes no file name and answers nothing when the section is not found, as opposed to an empty
// list for a section without usable rows.
std::optional<std::vector<StatRow>> Read(const std::string& text, int kind = CharacterKind::Brawler) {
    return StatisticsFile::ReadSection(text.data(), text.size(), kind);
}

const std::string kDeclaration = "<?xml version=\"1.0\"?>";

TEST(StatisticsFileReader, SkipsStatisticsItCannotUseAndRejectsWhatItCannotFindNamingThePlace) {
    // The rows of a Brawler section on lines 4 and 5.
    const auto section = [](const std::string& rows) {
        return kDeclaration + "\n<S>\n<B>\n" + rows + "</B>\n</S>";
    };
    // A row must have all three attributes, a type from 0 to 5 and finite numbers that fit a
    // float: 1e39 is a valid double but lies beyond a float's range of about 3.4e38. Each rejected
    // row costs one debug line and leaves its neighbours alone. In rows, 0 means the section was
    // found but held nothing usable, and an empty value means there was no section. A comment as
    // the root's first child counts as no first section, even with a good one behind it.
    const struct {
        const char* what;
        std::string text;
        std::optional<size_t> rows;
        // The places of the debug lines, in order.
        std::vector<std::string> places;
    } cases[] = {
        {"complete",
         section("<a Type='0' Increace='1' base='2'/>\n<b Type='5' Increace='0' base='9'/>\n"),
         2,
         {}},
        {"no attribute",
         section("<a Type='0' Increace='1'/>\n<b Type='1' base='2'/>\n<c Increace='1' base='2'/>\n"),
         0,
         {"a (line 4)", "b (line 5)", "c (line 6)"}},
        {"not numbers",
         section("<a Type='x' Increace='1' base='2'/>\n<b Type='1' Increace='y' base='2'/>\n"),
         0,
         {"a (line 4)", "b (line 5)"}},
        {"not finite",
         section("<a Type='0' Increace='nan' base='2'/>\n<b Type='1' Increace='1' base='inf'/>\n"),
         0,
         {"a (line 4)", "b (line 5)"}},
        {"too big for a float", section("<a Type='0' Increace='1' base='1e39'/>\n"), 0, {"a (line 4)"}},
        {"unknown type",
         section("<a Type='6' Increace='1' base='2'/>\n<b Type='-1' Increace='1' base='2'/>\n"),
         0,
         {"a (line 4)", "b (line 5)"}},
        {"one bad among good",
         section("<a Type='0' Increace='1' base='2'/>\n<b Type='9' Increace='1' base='2'/>\n"),
         1,
         {"b (line 5)"}},
        {"empty section", kDeclaration + "<S><B/></S>", 0, {}},
        {"empty root", kDeclaration + "\n<S/>", std::nullopt, {"S (line 2)"}},
        {"comment first",
         kDeclaration + "\n<S>\n<!-- x --><B><a Type='0' Increace='1' base='2'/></B></S>",
         std::nullopt,
         {"S (line 2)"}},
        {"no root", kDeclaration, std::nullopt, {"declaration (line 1)"}},
        {"not XML", "<S>\n<B>", std::nullopt, {"document (line 2)"}},
        {"empty", "", std::nullopt, {"document (line 1)"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> debugLines;
        KRN::Platform::SetDebugSink([&](const std::string& line) { debugLines.push_back(line); });
        const auto rows =
            StatisticsFile::ReadSection(c.text.data(), c.text.size(), CharacterKind::Brawler, "s.xml");
        // The sink holds a reference to the local debugLines, so it is taken away before the first
        // ASSERT, which could leave the function and leave the sink pointing at a destroyed
        // vector.
        KRN::Platform::SetDebugSink(nullptr);
        ASSERT_EQ(rows.has_value(), c.rows.has_value()) << c.what;
        if (rows) {
            EXPECT_EQ(rows->size(), *c.rows) << c.what;
        }
        ASSERT_EQ(debugLines.size(), c.places.size()) << c.what;
        for (size_t i = 0; i < c.places.size(); ++i) {
            // Searching backwards from position 0 can match only at the very start, so this
            // compares the prefix and leaves the wording of the reason open.
            EXPECT_EQ(
                debugLines[i].rfind("!!! StatisticsFile::ReadSection - s.xml: " + c.places[i] + ": ", 0), 0u)
                << c.what << ": " << debugLines[i];
        }
    }
    // Another class's missing section is named after the root.
    std::vector<std::string> debugLines;
    KRN::Platform::SetDebugSink([&](const std::string& line) { debugLines.push_back(line); });
    const std::string text = section("<a Type='0' Increace='1' base='2'/>\n");
    EXPECT_FALSE(StatisticsFile::ReadSection(text.data(), text.size(), CharacterKind::Medic, "s.xml"));
    KRN::Platform::SetDebugSink(nullptr);
    ASSERT_EQ(debugLines.size(), 1u);
    EXPECT_EQ(debugLines[0], "!!! StatisticsFile::ReadSection - s.xml: S (line 2): no Medic section !!!\n");
}

TEST(StatisticsFileReader, FindsTheOtherClassesByNameAfterTheFirstSection) {
    // Medic stands before Cyborg and each base is different, so the value read shows which section
    // was found: the name decides, not the order.
    const std::string text = kDeclaration +
                             "<S><Brawler><a Type='0' Increace='1' base='1'/></Brawler>"
                             "<Medic><a Type='0' Increace='4' base='4'/></Medic>"
                             "<Cyborg><a Type='0' Increace='2' base='2'/></Cyborg></S>";
    const struct {
        int kind;
        std::optional<double> base;
    } cases[] = {
        {CharacterKind::Brawler, 1.0},
        {CharacterKind::Cyborg, 2.0},
        {CharacterKind::Medic, 4.0},
        {CharacterKind::Sniper, std::nullopt},
        {CharacterKind::Gunslinger, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto rows = Read(text, c.kind);
        ASSERT_EQ(rows.has_value(), c.base.has_value()) << "kind " << c.kind;
        if (rows) {
            ASSERT_EQ(rows->size(), 1u);
            EXPECT_EQ((*rows)[0].base, *c.base);
        }
    }
}

}  // namespace
}  // namespace CharacterTesting
