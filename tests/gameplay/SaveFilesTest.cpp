/*
 * Checks which names a save may have, which files in the save folder count as saves, and what
 * saving, deleting and starting the game leave on disk. One table of names drives the checks of
 * the name rule, the path builder and SaveGame, so all three are held to the same answers. The
 * tests use real files below the fixture's folder, with saves in data/Tarnholm, and judge a call
 * by its result and by what is on disk afterwards. The last test uses the plain harness and calls
 * StartGame itself, after planting its files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "GameplayTestSupport.h"
#include "framework/platform/FileSystem.h"
#include "gameplay/SaveFiles.h"
#include "support/SaveFixture.h"

namespace {

namespace fs = std::filesystem;
using GameplayTest::GameplayFixture;
using TestSupport::SaveFixture;

// Every file under the test's folder, so a test sees anything written anywhere in it.
std::set<std::string> AllFiles(const fs::path& root) {
    std::set<std::string> files;
    // The iterator yields directories as well as files, so a folder that a call creates shows up
    // in the set too.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        files.insert(fs::relative(entry.path(), root).string());
    }
    return files;
}

struct NameCase {
    std::string name;
    bool valid;
};

// Sixteen characters is the longest name that passes; the entry ending in Q has seventeen. The
// entry with a NUL is built with its length, 5, since without it the string would end at "nul",
// which is a valid name.
const NameCase kNames[] = {
    {"Slot1", true},
    {"a", true},
    {"ABCDEFGHIJKLMNOP", true},
    {"0123456789abcdef", true},
    {"", false},
    {"ABCDEFGHIJKLMNOPQ", false},
    {"../x", false},
    {"..", false},
    {"a/b", false},
    {"a\\b", false},
    {"/etc/x", false},
    {"a.b", false},
    {".hidden", false},
    {"a b", false},
    {"a-b", false},
    {"a_b", false},
    {"tab\there", false},
    {"line\nbreak", false},
    {std::string("nul\0x", 5), false},
    {"\x7f", false},
    {"caf\xc3\xa9", false},
};

TEST(SaveNameTest, OnlyOneToSixteenAsciiLettersAndDigitsAreNames) {
    for (const NameCase& c : kNames) {
        EXPECT_EQ(SaveFiles::IsValidName(c.name), c.valid) << "\"" << c.name << "\"";
    }
    const wchar_t typed[] = {L'a', L'Z', L'0', L'9', L' ', L'.', L'-', L'/', L'\\', L'\u00e9', L'\u0430', 0};
    const bool allowed[] = {true, true, true, true, false, false, false, false, false, false, false, false};
    for (size_t i = 0; i < sizeof typed / sizeof typed[0]; ++i) {
        EXPECT_EQ(SaveFiles::IsNameCharacter(typed[i]), allowed[i]) << static_cast<int>(typed[i]);
    }
}

class SaveFilesTest : public GameplayFixture {
protected:
    // Writes the file directly, without SaveGame, so a test can use file names and contents that
    // SaveGame would not produce.
    void WriteSave(const std::string& fileName, const std::string& text) {
        WriteFile("data/Tarnholm/" + fileName, text);
    }
    static std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        for (const SaveFiles::SaveSlot& slot : SaveFiles::List()) {
            names.push_back(slot.name);
        }
        return names;
    }
};

TEST_F(SaveFilesTest, PathsAreBuiltOnlyForNames) {
    for (const NameCase& c : kNames) {
        const std::optional<std::string> path = SaveFiles::PathFor(c.name);
        ASSERT_EQ(path.has_value(), c.valid) << "\"" << c.name << "\"";
        if (path) {
            EXPECT_EQ(*path, (folder / "data/Tarnholm" / (c.name + ".xml")).string());
        }
    }
}

// Whoever calls it, SaveGame writes the save of a name and nothing for anything else.
TEST_F(SaveFilesTest, SaveGameRefusesEveryNameThatIsNotASaveNameAndWritesNothing) {
    EnterGame();
    // Taken after the game is entered, so whatever entering writes is not counted against
    // SaveGame.
    const std::set<std::string> before = AllFiles(folder);
    for (const NameCase& c : kNames) {
        if (!c.valid) {
            EXPECT_FALSE(State()->SaveGame(c.name)) << "\"" << c.name << "\"";
        }
    }
    // The whole tree is compared because a bad name could land elsewhere: "../x" joined to the
    // save folder would give data/x.xml.
    EXPECT_EQ(AllFiles(folder), before);

    ASSERT_TRUE(State()->SaveGame("ABCDEFGHIJKLMNOP"));
    EXPECT_TRUE(fs::is_regular_file(folder / "data/Tarnholm/ABCDEFGHIJKLMNOP.xml"));
    // Exactly one new entry also means that no temporary file stays beside the finished save.
    EXPECT_EQ(AllFiles(folder).size(), before.size() + 1);
}

TEST_F(SaveFilesTest, TheListHoldsOnlyLoadableSavesNamedExactlySoInNameOrder) {
    EnterGame();
    ASSERT_TRUE(State()->SaveGame("Written"));
    SaveFixture sniper;
    sniper.className = "Sniper";
    sniper.level = 12;
    sniper.difficulty = 2;
    sniper.objective = "Reached Bobville";
    WriteSave("Alpha.xml", sniper.Text());
    WriteSave("beta9.xml", SaveFixture().Text());

    // None of these may show.
    WriteSave("Alpha.txt", sniper.Text());
    // The extension is matched by case: .XML is not .xml.
    WriteSave("Upper.XML", sniper.Text());
    WriteSave("two.dots.xml", sniper.Text());
    WriteSave("with space.xml", sniper.Text());
    WriteSave("ABCDEFGHIJKLMNOPQ.xml", sniper.Text());
    WriteSave(".xml", sniper.Text());
    WriteSave(".Alpha.xml.tmp77", sniper.Text());
    WriteSave("Broken.xml", "<World rows=\"4\"");
    WriteSave("Empty.xml", "");
    SaveFixture boss;
    boss.className = "Jane";
    WriteSave("Boss.xml", boss.Text());
    std::string noPlayer = SaveFixture().Text();
    // The space in "<Spawn " keeps the search from matching the enclosing "<Spawns>" tag. The
    // erased length runs through the closing "/>", hence the + 2.
    noPlayer.erase(noPlayer.find("<Spawn "),
                   noPlayer.find("/>", noPlayer.find("<Spawn ")) + 2 - noPlayer.find("<Spawn "));
    WriteSave("NoPlayer.xml", noPlayer);
    fs::create_directories(folder / "data/Tarnholm/Folder.xml");
    // The link points to a good save, so only its being a link can keep it off the list.
    fs::create_symlink(folder / "data/Tarnholm/Alpha.xml", folder / "data/Tarnholm/Linked.xml");

    // Capitals sort before small letters, so "Written" comes before "beta9".
    const std::vector<std::string> expected = {"Alpha", "Written", "beta9"};
    EXPECT_EQ(ListedNames(), expected);

    const std::optional<SaveFiles::SaveSlot> alpha = SaveFiles::Read("Alpha");
    ASSERT_TRUE(alpha.has_value());
    EXPECT_EQ(alpha->className, "Sniper");
    EXPECT_EQ(alpha->LevelText(), "Level: 12");
    EXPECT_EQ(alpha->DifficultyText(), "Hard");
    EXPECT_EQ(alpha->objective, "Reached Bobville");
    EXPECT_FALSE(alpha->date.empty());
    const std::optional<SaveFiles::SaveSlot> written = SaveFiles::Read("Written");
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->className, "Gunslinger");
    EXPECT_EQ(written->objective, "Tutorial");
    EXPECT_FALSE(SaveFiles::Read("Linked").has_value());
    EXPECT_FALSE(SaveFiles::Read("Boss").has_value());
}

TEST_F(SaveFilesTest, DeleteRemovesExactlyTheNamedSave) {
    WriteSave("Keep.xml", SaveFixture().Text());
    WriteSave("Gone.xml", SaveFixture().Text());
    // "../outside" would resolve to this file, so a Delete that followed the path out of the save
    // folder would have something to remove.
    WriteFile("data/outside.xml", SaveFixture().Text());
    fs::create_symlink(folder / "data/outside.xml", folder / "data/Tarnholm/Link.xml");

    EXPECT_FALSE(SaveFiles::Delete("../outside"));
    EXPECT_FALSE(SaveFiles::Delete(""));
    EXPECT_FALSE(SaveFiles::Delete("Link")) << "a link is not a save";
    EXPECT_FALSE(SaveFiles::Delete("Missing"));
    EXPECT_TRUE(SaveFiles::Delete("Gone"));
    EXPECT_FALSE(fs::exists(folder / "data/Tarnholm/Gone.xml"));
    EXPECT_TRUE(fs::exists(folder / "data/Tarnholm/Keep.xml"));
    EXPECT_TRUE(fs::exists(folder / "data/outside.xml"));
    EXPECT_TRUE(fs::is_symlink(folder / "data/Tarnholm/Link.xml"));
}

using StartUpTest = TestSupport::GameHarness;

TEST_F(StartUpTest, StartingTheGameClearsLeftoversOfKilledSaves) {
    WriteFile("data/Tarnholm/Slot1.xml", SaveFixture().Text());
    // The leftovers have a leading dot, the target's file name, then .tmp and digits. Each is
    // planted beside its finished file, so the checks show that start-up tells the two apart in
    // both the data and the config folder.
    WriteFile("data/Tarnholm/.Slot1.xml.tmp4242", "<World half written");
    WriteFile("config/Tarnholm/.Options.txt.tmp17", "5");
    WriteFile("config/Tarnholm/Options.txt", "40,60,0");
    StartGame();
    EXPECT_FALSE(fs::exists(folder / "data/Tarnholm/.Slot1.xml.tmp4242"));
    EXPECT_FALSE(fs::exists(folder / "config/Tarnholm/.Options.txt.tmp17"));
    EXPECT_TRUE(fs::exists(folder / "data/Tarnholm/Slot1.xml"));
    EXPECT_TRUE(fs::exists(folder / "config/Tarnholm/Options.txt"));
}

}  // namespace
