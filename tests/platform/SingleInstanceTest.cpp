/*
 * Tests the lock that lets one copy of the program run per folder, and how a later copy asks the
 * first to come forward. Acquire decides which of the two an object is; the first then polls
 * TakeRaiseRequest. Each test gets a new private folder, since Acquire refuses one that others can
 * write into.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "framework/platform/SingleInstance.h"

namespace {

using KRN::Platform::SingleInstance;

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so this must be a writable array. The folder it makes
        // is open to its owner only.
        char pattern[] = "/tmp/tarnholm-instance-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure there instead of throwing out of
        // TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

TEST_F(SingleInstanceTest, ALaterCopyAsksTheFirstToComeForward) {
    SingleInstance first;
    ASSERT_EQ(first.Acquire(folder), SingleInstance::Result::First);
    EXPECT_FALSE(first.TakeRaiseRequest());

    SingleInstance second;
    // Both objects live in one process, so the lock has to hold between objects, not just between
    // processes.
    EXPECT_EQ(second.Acquire(folder), SingleInstance::Result::AnotherRunning);
    EXPECT_TRUE(first.TakeRaiseRequest());
    // Taking the request clears it: one later copy raises the window once.
    EXPECT_FALSE(first.TakeRaiseRequest());
    EXPECT_FALSE(second.TakeRaiseRequest());
}

TEST_F(SingleInstanceTest, TheLockEndsWithTheFirstCopy) {
    {
        SingleInstance first;
        ASSERT_EQ(first.Acquire(folder), SingleInstance::Result::First);
    }
    // The folder and whatever the first copy left in it are still there; only the end of that
    // object frees the lock.
    SingleInstance next;
    EXPECT_EQ(next.Acquire(folder), SingleInstance::Result::First);
}

TEST_F(SingleInstanceTest, FoldersOthersCanWriteIntoAreNotUsed) {
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    EXPECT_FALSE(KRN::Platform::IsPrivateFolder(folder));
    SingleInstance instance;
    EXPECT_EQ(instance.Acquire(folder), SingleInstance::Result::Unavailable);
    EXPECT_FALSE(KRN::Platform::IsPrivateFolder("relative/folder"));
    EXPECT_FALSE(KRN::Platform::IsPrivateFolder(folder + "/missing"));
}

TEST_F(SingleInstanceTest, AnUnsafeRuntimeFolderFallsBackToTheSaveFolder) {
    const std::string shared = folder + "/shared";
    const std::string data = folder + "/data";
    std::filesystem::create_directories(shared);
    // chmod sets the mode exactly, whereas the mode of a newly created folder depends on the
    // umask.
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const char* oldData = std::getenv("XDG_DATA_HOME");
    // Copied now, because the setenv calls below may invalidate the pointers from getenv.
    const std::string savedRuntime = oldRuntime ? oldRuntime : "";
    const std::string savedData = oldData ? oldData : "";
    ::setenv("XDG_RUNTIME_DIR", shared.c_str(), 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::filesystem::create_directories(data);
    ::chmod(data.c_str(), 0700);
    EXPECT_EQ(SingleInstance::DefaultFolder(), data + "/Tarnholm");

    ::chmod(shared.c_str(), 0700);
    // Once private, the runtime folder is used itself, without a subfolder of its own.
    EXPECT_EQ(SingleInstance::DefaultFolder(), shared);

    // The old pointers only tell whether the variable was set; its value comes from the copy.
    oldRuntime ? ::setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
    oldData ? ::setenv("XDG_DATA_HOME", savedData.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
