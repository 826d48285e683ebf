/*
 * Checks the run log, the reasons given for unreadable files and the folder queries against real
 * files on disk. A log test starts a log in a scratch folder, sends text through DebugOutput or
 * ShowMessageBox and reads the file back by the path StartDebugLog returned. The log, the debug
 * sink and the silencing of message boxes outlast the call that sets them, so the tests switch
 * them off again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/platform/DebugLog.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/MessageBox.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace KRN::Platform;

// Keeps the sorted order that ListFolder gives, so the result can be compared with a list as it
// stands.
std::vector<std::string> Logs(const fs::path& folder) {
    std::vector<std::string> names = ListFolder(folder.string());
    std::erase_if(names, [](const std::string& name) { return !name.ends_with(".log"); });
    return names;
}

TEST(DebugLogTest, ARunsLinesAndMessagesGoToItsOwnFile) {
    TestSupport::ScratchFolder scratch;
    // Neither level is made here: StartDebugLog has to create both before it can open its file.
    const fs::path folder = scratch.Path() / "state" / "Tarnholm";
    const std::string path = StartDebugLog(folder.string(), "Tarnholm 9.9.9");
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).parent_path(), folder);
    EXPECT_TRUE(fs::path(path).filename().string().starts_with("tarnholm-"));
    DebugOutput("!!! Test::Run - one %d !!!\n", 1);
    // A silenced box still goes into the log, as its title in brackets and then its text.
    SetMessageBoxSilenced(true);
    ShowMessageBox("Tarnholm", "A box.", true);
    SetMessageBoxSilenced(false);
    // Written at once, before the log is closed: a crash keeps it.
    EXPECT_EQ(ReadWholeFile(path).value_or(""),
              "Tarnholm 9.9.9\n!!! Test::Run - one 1 !!!\n[Tarnholm] A box.\n");
    StopDebugLog();
    DebugOutput("!!! Test::Run - after !!!\n");
    EXPECT_EQ(ReadWholeFile(path).value_or("").find("after"), std::string::npos);
}

TEST(DebugLogTest, TheLastFewRunsAreKept) {
    TestSupport::ScratchFolder scratch;
    const fs::path folder = scratch.Path();
    for (const char* old : {"tarnholm-20240101-100000-1.log", "tarnholm-20240102-100000-2.log",
                            "tarnholm-20240103-100000-3.log", "tarnholm-20240104-100000-4.log",
                            "tarnholm-20240105-100000-5.log", "tarnholm-20240106-100000-6.log"}) {
        scratch.Write(old, "old run\n");
    }
    scratch.Write("notes.txt", "the player's own file");
    // The limit of 3 counts the new log too: of six old logs and one new, the four oldest go and
    // two old ones stay.
    const std::string path = StartDebugLog(folder.string(), "new run", 3);
    StopDebugLog();
    const std::vector<std::string> expected = {"tarnholm-20240105-100000-5.log",
                                               "tarnholm-20240106-100000-6.log",
                                               fs::path(path).filename().string()};
    EXPECT_EQ(Logs(folder), expected);
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
}

TEST(DebugLogTest, AFolderThatCannotBeMadeMeansNoLog) {
    TestSupport::ScratchFolder scratch;
    scratch.Write("file", "in the way");
    std::vector<std::string> lines;
    SetDebugSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(StartDebugLog((scratch.Path() / "file" / "Tarnholm").string(), "run"), "");
    // The sink fills a local vector by reference, so it must be removed before that vector is
    // destroyed.
    SetDebugSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot make the log folder"), std::string::npos) << lines[0];
}

TEST(FileCheckTest, SaysWhyAFileCannotBeRead) {
    TestSupport::ScratchFolder scratch;
    scratch.Write("full.txt", "x");
    scratch.Write("empty.txt", "");
    const std::string folder = scratch.Path().string();
    EXPECT_EQ(CheckReadable(folder + "/full.txt"), FileCheck::Readable);
    EXPECT_EQ(CheckReadable(folder + "\\full.txt"), FileCheck::Readable);
    EXPECT_EQ(CheckReadable(folder + "/empty.txt"), FileCheck::Empty);
    EXPECT_EQ(CheckReadable(folder + "/gone.txt"), FileCheck::Missing);
    EXPECT_EQ(CheckReadable(folder), FileCheck::NotAFile);
    // The folder, a slash and kMaxPathLength more characters are over the limit, which is reported
    // as Missing.
    EXPECT_EQ(CheckReadable(folder + "/" + std::string(kMaxPathLength, 'x')), FileCheck::Missing);
}

TEST(FileCheckTest, PathsOfTheRunningProgram) {
    EXPECT_TRUE(fs::exists(fs::path(ExecutableFolder()) / "test_platform"));
    EXPECT_EQ(WorkingFolder(), fs::current_path().string());
    EXPECT_EQ(AbsolutePath("/a/b"), "/a/b");
    // The backslash counts as a separator before the path is joined to the working folder; an
    // empty path stays empty.
    EXPECT_EQ(AbsolutePath("a\\b"), (fs::current_path() / "a/b").string());
    EXPECT_EQ(AbsolutePath(""), "");
}

}  // namespace
