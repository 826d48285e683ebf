/*
 * Checks the search for the folder that holds the game's data, meaning one with a "resources"
 * folder inside. The table cases build real folders in a scratch folder and let Find look at them.
 * Two later tests hand Find their own check, which notes the folder it is asked about and says no,
 * so the whole order of places comes to light. The others test HoldsData by itself and the places
 * reported for the running process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Where the data sits in each case, relative to the scratch folder; the program lives in
// prefix/bin, a build tree is "build", the player starts it in "work".
struct LookupCase {
    // Used unchanged as the test's name, so it must be made of letters, digits and underscores.
    const char* what;
    std::vector<const char*> dataIn;
    // When false the variable is an empty string. When true it points at "custom", whether or not
    // data is there.
    bool setVariable;
    const char* executableIn;
    // Relative to the scratch folder; empty for none found.
    const char* expected;
};

class DataFolderLookup : public testing::TestWithParam<LookupCase> {};

// The rows together fix the order: the variable's folder, share/tarnholm beside the program's
// folder, the program's folder itself, then the working folder.
TEST_P(DataFolderLookup, TakesTheFirstPlaceThatHoldsTheData) {
    const LookupCase& c = GetParam();
    TestSupport::ScratchFolder scratch;
    const fs::path root = scratch.Path();
    // Creates the places even where a row puts no data in them, so a place is passed over for
    // lacking "resources" and not for being absent.
    for (const char* folder : {"custom", "prefix/bin", "prefix/share/tarnholm", "build", "work"}) {
        fs::create_directories(root / folder);
    }
    for (const char* folder : c.dataIn) {
        fs::create_directories(root / folder / "resources");
    }
    DataFolder::Places places;
    places.variable = c.setVariable ? (root / "custom").string() : "";
    // From prefix/bin the search goes up one folder and into share/tarnholm. From "build" the same
    // step leads to share/tarnholm in the scratch folder, which is not created, so the build
    // folder itself is found.
    places.executableFolder = (root / c.executableIn).string();
    places.workingFolder = (root / "work").string();

    const DataFolder::Search search = DataFolder::Find(places);
    // The empty case is kept apart because root / "" is not an empty path but the root with a
    // separator added.
    EXPECT_EQ(search.found, c.expected[0] == '\0' ? "" : (root / c.expected).string());
}

INSTANTIATE_TEST_SUITE_P(
    Places, DataFolderLookup,
    testing::Values(
        LookupCase{
            "TheVariableFirst", {"custom", "prefix/share/tarnholm", "work"}, true, "prefix/bin", "custom"},
        LookupCase{"AVariableWithoutDataIsPassedOver",
                   {"prefix/share/tarnholm"},
                   true,
                   "prefix/bin",
                   "prefix/share/tarnholm"},
        LookupCase{"InstalledBesideTheProgram",
                   {"prefix/share/tarnholm", "work"},
                   false,
                   "prefix/bin",
                   "prefix/share/tarnholm"},
        LookupCase{"ABuildTree", {"build", "work"}, false, "build", "build"},
        LookupCase{"TheWorkingFolderLast", {"work"}, false, "prefix/bin", "work"},
        LookupCase{"NoneFound", {}, true, "prefix/bin", ""}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.what); });

TEST(DataFolder, AFileNamedResourcesIsNoData) {
    TestSupport::ScratchFolder scratch;
    scratch.Write("resources", "not a folder");
    EXPECT_FALSE(DataFolder::HoldsData(scratch.Path().string()));
    // The file x is there to make "resources" a folder, in contrast to the plain file of that name
    // above.
    scratch.Write("other/resources/x", "");
    EXPECT_TRUE(DataFolder::HoldsData((scratch.Path() / "other").string()));
}

TEST(DataFolder, NoneFoundSaysWhereItLookedInOrder) {
    DataFolder::Places places;
    places.variable = "/nowhere/custom";
    places.executableFolder = "/nowhere/prefix/bin";
    places.workingFolder = "/nowhere/work";
    std::vector<std::string> asked;
    // Saying no to each folder keeps Find going to the end of its list, so asked holds the full
    // order.
    const DataFolder::Search search = DataFolder::Find(places, [&](const std::string& folder) {
        asked.push_back(folder);
        return false;
    });
    EXPECT_EQ(search.found, "");
    const std::vector<std::string> expected = {"/nowhere/custom", "/nowhere/prefix/share/tarnholm",
                                               "/nowhere/prefix/bin", "/nowhere/work"};
    EXPECT_EQ(asked, expected);
    const std::string message = DataFolder::NotFoundMessage(search);
    size_t at = 0;
    for (const std::string& place : expected) {
        // The search starts after the previous hit, so the places must stand in the message in the
        // order they were tried. The " (" keeps a place from matching the beginning of a longer
        // path.
        const size_t found = message.find(place + " (", at);
        ASSERT_NE(found, std::string::npos) << place << " in\n" << message;
        at = found + 1;
    }
    EXPECT_NE(message.find("TARNHOLM_DATA"), std::string::npos);
}

// The program's folder and the working folder are the same but for the final slash, and must count
// as one. The slash must not spoil the step upwards either: the share folder is
// /game/share/tarnholm, not one inside build. The variable is left empty and adds no place.
TEST(DataFolder, APlaceIsAskedOnceAndAnUnknownOneNotAtAll) {
    DataFolder::Places places;
    places.executableFolder = "/game/build/";
    places.workingFolder = "/game/build";
    std::vector<std::string> asked;
    (void)DataFolder::Find(places, [&](const std::string& folder) {
        asked.push_back(folder);
        return false;
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"/game/share/tarnholm", "/game/build"}));
}

TEST(DataFolder, ThisProcessKnowsWhereItRuns) {
    const DataFolder::Places places = DataFolder::ThisProcess();
    // Depends on the test program being called test_app: its own file must be in the folder it
    // reports.
    EXPECT_TRUE(fs::exists(fs::path(places.executableFolder) / "test_app")) << places.executableFolder;
    EXPECT_EQ(places.workingFolder, fs::current_path().string());
}

}  // namespace
