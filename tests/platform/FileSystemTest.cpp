/*
 * Exercises path mapping, whole-file reads, atomic writes, folder listing, file times, the
 * settings folder and local date text on a real file system. The atomic-write tests work from the
 * outside: they write, provoke a failure or kill the writer, then look at what the folder holds.
 * Tests that depend on environment variables change them through ScopedEnvironment, which puts the
 * old values back at the end of its scope, so nested scopes must end in reverse order.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "framework/platform/FileSystem.h"
#include "framework/platform/LocalTime.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using namespace KRN::Platform;

TEST(FileSystemTest, BackslashesAreFolderSeparators) {
    EXPECT_EQ(MapPath("resources\\graphics\\cursorTex.png"), "resources/graphics/cursorTex.png");
    // Only backslashes are changed; doubled slashes are left as they are.
    EXPECT_EQ(MapPath("resources//graphics//normalv2.png"), "resources//graphics//normalv2.png");
}

TEST(FileSystemTest, ReadingGivesNothingForFoldersMissingFilesAndOverlongPaths) {
    TestSupport::ScratchFolder scratch;
    scratch.Write("a.txt", "hello");
    const std::string folder = scratch.Path().string();
    // The fallback is a text the file does not hold, so a failed read cannot pass for a good one.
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
    // Counts whatever is left in the folder: one entry means that the target is there and no
    // temporary file stayed beside it.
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
    // Creates the folder "blocked" as well. A file cannot be renamed over a folder, so this write
    // fails at its last step, while the next one fails at once because its parent folder is
    // missing.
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
    // Makes a folder "c" with a file in it. The listing shows "c" but not "d.xml", so it names
    // folders and does not go down into them.
    scratch.Write("c/d.xml", "");
    const auto names = ListFolder(scratch.Path().string());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "a.xml");
    EXPECT_EQ(names[1], "b.xml");
    EXPECT_EQ(names[2], "c");
    EXPECT_TRUE(ListFolder((scratch.Path() / "missing").string()).empty());
}

// A write killed mid-way (here by the file-size limit, whose signal ends the process) leaves
// its temporary file; the start-up clean-up removes exactly such files and nothing else.
TEST(FileSystemTest, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
    TestSupport::ScratchFolder scratch;
    const std::string folder = scratch.Path().string();
    ASSERT_TRUE(WriteFileAtomically(folder + "/Slot1.xml", "old save"));
    // The write has to die in a process of its own: the size limit and the fatal signal then touch
    // the child alone, while the files it leaves can be seen by the parent.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Soft and hard limit are both 1000 bytes, so the write of 100000 bytes goes past them and
        // SIGXFSZ ends the child before the rename.
        const rlimit limit{1000, 1000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        (void)WriteFileAtomically(folder + "/Slot1.xml", std::string(100000, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Had the write got through or merely returned false, the child would have left with _exit(0),
    // and the rest of the test would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the write was not cut short";
    int leftovers = 0;
    for (const std::string& name : ListFolder(folder)) {
        leftovers += IsAtomicWriteTemporary(name) ? 1 : 0;
    }
    ASSERT_EQ(leftovers, 1) << "the killed write left no temporary file";

    // Beside it: files that only look alike, and a link named like a leftover.
    const char* kept[] = {".tmp123", "Slot2.xml.tmp1", ".Slot3.xml.tmp", ".Slot4.xml.tmpx1", "notes.txt"};
    // Each name lacks one part of the form that ".Slot5.xml.tmp42" has: a file name before ".tmp",
    // the leading dot, the digits at the end, digits only after ".tmp", or the whole pattern.
    for (const char* name : kept) {
        scratch.Write(name, "keep");
    }
    scratch.Write("outside/target.txt", "keep");
    // The link's name does fit the pattern, so only its being a link can save it. Neither the link
    // nor the file it points to may go.
    fs::create_symlink(scratch.Path() / "outside/target.txt", scratch.Path() / ".Slot5.xml.tmp42");

    EXPECT_EQ(RemoveAtomicWriteLeftovers(folder), 1);
    EXPECT_EQ(ReadWholeFile(folder + "/Slot1.xml").value_or(""), "old save");
    for (const char* name : kept) {
        EXPECT_TRUE(fs::exists(scratch.Path() / name)) << name;
    }
    EXPECT_TRUE(fs::is_symlink(scratch.Path() / ".Slot5.xml.tmp42"));
    EXPECT_EQ(ReadWholeFile(folder + "/outside/target.txt").value_or(""), "keep");
    // A missing folder counts as nothing to remove, not as a failure.
    EXPECT_EQ(RemoveAtomicWriteLeftovers(folder + "/missing"), 0);
}

TEST(FileSystemTest, LastWriteTimeIsTheFilesOwnNotALinksTarget) {
    TestSupport::ScratchFolder scratch;
    scratch.Write("a.xml", "x");
    const fs::path file = scratch.Path() / "a.xml";
    // Setting the file back by 48 hours keeps its time well apart from that of the link made
    // below, which is new.
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(48));
    const std::optional<int64_t> written = LastWriteTime(file.string());
    ASSERT_TRUE(written.has_value());
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // 48 hours are 172800 seconds; the 5 seconds of leeway cover rounding to whole seconds and the
    // time the test itself takes.
    EXPECT_NEAR(static_cast<double>(now - *written), 48.0 * 3600.0, 5.0);
    fs::create_symlink(file, scratch.Path() / "link.xml");
    EXPECT_FALSE(IsRegularFile((scratch.Path() / "link.xml").string()));
    // If the link were followed, both times would be equal.
    EXPECT_NE(LastWriteTime((scratch.Path() / "link.xml").string()), written);
    EXPECT_FALSE(LastWriteTime((scratch.Path() / "missing.xml").string()).has_value());
}

// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    // A null value removes the variable for the scope instead of setting it.
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        // The old value is copied into a string before the change, because setenv may invalidate
        // the pointer that getenv gave.
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~ScopedEnvironment() {
        if (previous) {
            ::setenv(name, previous->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name;
    // Empty when the variable was not set, which differs from being set to an empty text.
    std::optional<std::string> previous;
};

TEST(FileSystemTest, TheSettingsFolderFollowsXdgConfigHome) {
    ScopedEnvironment home("HOME", "/home/player");
    {
        ScopedEnvironment config("XDG_CONFIG_HOME", "/tmp/settings");
        EXPECT_EQ(ConfigFolder(), "/tmp/settings");
    }
    {
        // A relative value is ignored, as the XDG rules say: the default then.
        ScopedEnvironment config("XDG_CONFIG_HOME", "relative");
        EXPECT_EQ(ConfigFolder(), "/home/player/.config");
    }
    // With the variable missing altogether, the default under HOME applies, just as for a relative
    // value.
    ScopedEnvironment config("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(ConfigFolder(), "/home/player/.config");
}

TEST(LocalTimeTest, DatesAreInTheLocalZoneWithoutSeconds) {
    ScopedEnvironment locale("LC_ALL", "C");
    // 2025-03-14 21:26:53 UTC.
    const int64_t moment = 1741987613;
    {
        ScopedEnvironment zone("TZ", "UTC0");
        // The 53 seconds are dropped, not rounded up to 21:27.
        EXPECT_EQ(FormatLocalDateTime(moment), "03/14/25 21:26");
    }
    {
        // Three hours ahead of UTC: past midnight, so the date moves too.
        ScopedEnvironment zone("TZ", "EAST-3");
        // POSIX zone texts count hours west of UTC, so -3 lies east: 21:26 plus three hours is
        // 00:26 on the 15th.
        EXPECT_EQ(FormatLocalDateTime(moment), "03/15/25 00:26");
    }
    ::tzset();
}
