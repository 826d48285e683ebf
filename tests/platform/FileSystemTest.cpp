#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/platform/FileSystem.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace KRN::Platform;

TEST(FileSystemTest, BackslashesAreFolderSeparators) {
    EXPECT_EQ(MapPath("resources\\graphics\\cursorTex.png"), "resources/graphics/cursorTex.png");
    EXPECT_EQ(MapPath("resources//graphics//normalv2.png"), "resources//graphics//normalv2.png");
}

TEST(FileSystemTest, ReadingGivesNothingForFoldersMissingFilesAndOverlongPaths) {
    TestSupport::ScratchFolder scratch;
    scratch.Write("a.txt", "hello");
    const std::string folder = scratch.Path().string();
    EXPECT_EQ(ReadWholeFile(folder + "/a.txt").value_or("?"), "hello");
    EXPECT_FALSE(ReadWholeFile(folder).has_value()) << "a folder is not a file";
    EXPECT_FALSE(ReadWholeFile(folder + "/missing.txt").has_value());
    EXPECT_FALSE(ReadWholeFile(folder + "/" + std::string(kMaxPathLength, 'x')).has_value());
}

TEST(FileSystemTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
    TestSupport::ScratchFolder scratch;
    const std::string target = (scratch.Path() / "save.xml").string();
    ASSERT_TRUE(WriteFileAtomically(target, "first"));
    ASSERT_TRUE(WriteFileAtomically(target, "second, longer"));
    EXPECT_EQ(ReadWholeFile(target).value_or(""), "second, longer");
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(scratch.Path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(FileSystemTest, FailedAtomicWriteKeepsTheOldFile) {
    TestSupport::ScratchFolder scratch;
    const std::string target = (scratch.Path() / "save.xml").string();
    ASSERT_TRUE(WriteFileAtomically(target, "old"));
    // The target's name is taken by a folder with something in it: the rename must fail.
    const std::string blocked = (scratch.Path() / "blocked").string();
    scratch.Write("blocked/inside.txt", "x");
    EXPECT_FALSE(WriteFileAtomically(blocked, "new"));
    EXPECT_FALSE(WriteFileAtomically((scratch.Path() / "no-such-folder" / "save.xml").string(), "new"));
    EXPECT_EQ(ReadWholeFile(target).value_or(""), "old");
    EXPECT_EQ(ReadWholeFile(blocked + "/inside.txt").value_or(""), "x");
}

TEST(FileSystemTest, ListingIsSortedByName) {
    TestSupport::ScratchFolder scratch;
    scratch.Write("b.xml", "");
    scratch.Write("a.xml", "");
    scratch.Write("c/d.xml", "");
    const auto names = ListFolder(scratch.Path().string());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "a.xml");
    EXPECT_EQ(names[1], "b.xml");
    EXPECT_EQ(names[2], "c");
    EXPECT_TRUE(ListFolder((scratch.Path() / "missing").string()).empty());
}
