/*
 * Tests the list of files the game cannot do without, the check that finds what is wrong with
 * them, and the message built from the result. The fixture asks for the list while the source tree
 * is the current folder, then rebuilds it as symbolic links in a scratch folder, so a test can
 * break one file and leave the shipped one alone. Problems() runs the check in the current folder
 * and flattens the result to text, so one comparison covers files, order and wording. The last
 * test starts the game and compares the listed media with what it loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RequiredFiles.h"
#include "framework/platform/FileSystem.h"
#include "support/GameHarness.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// This has to be an absolute path: a symbolic link stores its target as written, and a relative
// one would be looked up from the link's own folder.
const fs::path kShipped = TARNHOLM_SOURCE_DIR;

// A data folder, entered, holding the shipped required files (linked, not copied).
class RequiredFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The scratch folder is current but still empty here, so the list is taken from the source
        // tree and the working folder is put back afterwards.
        const fs::path working = fs::current_path();
        fs::current_path(kShipped);
        shipped = RequiredFiles::List();
        fs::current_path(working);
        for (const std::string& file : shipped) {
            Link(file);
        }
    }
    void Link(const std::string& file) const {
        // The link call throws if the name is already taken, so whoever relinks a file must remove
        // it first.
        fs::create_directories((scratch.Path() / file).parent_path());
        fs::create_symlink(kShipped / file, scratch.Path() / file);
    }
    // One line for each problem, such as "world.xml is missing" and a line break; an empty string
    // means nothing is wrong.
    static std::string Problems() {
        std::string text;
        for (const RequiredFiles::Problem& problem : RequiredFiles::Check()) {
            text += problem.file + " " + problem.what + "\n";
        }
        return text;
    }

    TestSupport::ScratchFolder scratch{true};
    std::vector<std::string> shipped;
};

TEST_F(RequiredFilesTest, TheShippedDataHasEverything) {
    // The fonts, their pages, the world, the class statistics and texts, the menu's pictures
    // and music.
    EXPECT_EQ(shipped.size(), 14u);
    EXPECT_EQ(Problems(), "");
}

TEST_F(RequiredFilesTest, EachMissingFileIsNamed) {
    for (const std::string& file : shipped) {
        SCOPED_TRACE(file);
        // This removes the link, not the shipped file it points to.
        fs::remove(scratch.Path() / file);
        // The exact match also shows that the file of the round before was restored and that one
        // missing file brings no second complaint.
        EXPECT_EQ(Problems(), file + " is missing\n");
        Link(file);
    }
}

struct DamagedCase {
    const char* file;
    const char* contents;
    // The file named and what is wrong with it.
    const char* problem;
};

class RequiredFilesDamage : public RequiredFilesTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(RequiredFilesDamage, IsNamedWithWhatIsWrong) {
    const DamagedCase& c = GetParam();
    // The link has to go first, or the damaged contents could be written through it into the
    // source tree.
    fs::remove(scratch.Path() / c.file);
    scratch.Write(c.file, c.contents);
    // The file named need not be the one damaged: button.fnt points to a page that is not there,
    // and the page gone.png, looked for beside the font, is reported.
    EXPECT_EQ(Problems(), std::string(c.problem) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredFilesDamage,
    testing::Values(
        DamagedCase{"world.xml", "", "world.xml is empty"},
        DamagedCase{"resources/graphics/fonts/title.fnt", "<font><info size=\"9\"/>",
                    "resources/graphics/fonts/title.fnt is damaged (not a font file with its page image)"},
        DamagedCase{"resources/graphics/fonts/font.fnt", "<font><info size=\"9\"/><chars/></font>",
                    "resources/graphics/fonts/font.fnt is damaged (not a font file with its page image)"},
        DamagedCase{"resources/graphics/fonts/button.fnt",
                    "<font><info size=\"9\"/><pages><page file=\"gone.png\"/></pages><chars/></font>",
                    "resources/graphics/fonts/gone.png is missing"},
        DamagedCase{"resources/xml/CharacterStats.xml", "<?xml version=\"1.0\"?><Stats><Brawler/></Stats>",
                    "resources/xml/CharacterStats.xml is damaged (a class has no statistics)"}));

TEST_F(RequiredFilesTest, AFolderOrAnUnreadableFileIsNoFile) {
    fs::remove(scratch.Path() / "world.xml");
    fs::create_directories(scratch.Path() / "world.xml");
    EXPECT_EQ(Problems(), "world.xml is not a file\n");
    // fs::remove deletes a folder only when it is empty, which this one is.
    fs::remove(scratch.Path() / "world.xml");
    scratch.Write("world.xml", "<World/>");
    // By now world.xml is a real file. On a link, the change of permissions would reach the
    // shipped file.
    fs::permissions(scratch.Path() / "world.xml", fs::perms::none);
    // Root reads everything; anyone else is refused.
    if (KRN::Platform::ReadWholeFile("world.xml")) {
        GTEST_SKIP() << "this user reads files without permission";
    }
    EXPECT_EQ(Problems(), "world.xml cannot be read\n");
}

TEST(RequiredFilesMessage, NamesEveryFileAndTheDataFolder) {
    const std::string text = RequiredFiles::Message(
        {{"world.xml", "is missing"}, {"resources/graphics/fonts/font.fnt", "is empty"}},
        "/usr/share/tarnholm");
    EXPECT_NE(text.find("\"world.xml\" is missing\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"resources/graphics/fonts/font.fnt\" is empty\n"), std::string::npos) << text;
    EXPECT_NE(text.find("looked for in /usr/share/tarnholm"), std::string::npos) << text;
}

// The list follows the game: every picture and piece of music on it is one the game loads as
// it starts on the main menu.
class RequiredFilesGame : public TestSupport::GameHarness {};

TEST_F(RequiredFilesGame, ArePicturesAndMusicTheGameLoadsAtStart) {
    const fs::path working = fs::current_path();
    fs::current_path(kShipped);
    const std::vector<std::string> required = RequiredFiles::List();
    fs::current_path(working);
    // The links must be in place before StartGame, which loads the pictures and music.
    for (const std::string& file : required) {
        fs::create_directories((folder / file).parent_path());
        fs::create_symlink(kShipped / file, folder / file);
    }
    StartGame();
    const auto loaded = [&](const std::string& file) {
        // The managers are asked for both spellings of the path, with slashes and with
        // backslashes, and a reference under either one counts as loaded.
        std::string backslashed = file;
        std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
        return graphics->ReferenceCount(file) + graphics->ReferenceCount(backslashed) +
                   audio->ReferenceCount(file) + audio->ReferenceCount(backslashed) >
               0;
    };
    int media = 0;
    for (const std::string& file : required) {
        if (file.ends_with(".png") || file.ends_with(".xwm")) {
            ++media;
            EXPECT_TRUE(loaded(file)) << file;
        }
    }
    // The fixed count keeps the loop from passing just because it found no media to check.
    EXPECT_EQ(media, 7);
}

}  // namespace
