// What `--record` and `--replay` say before the game starts: a recording that cannot be
// replayed is refused with the reason (the shell then exits with 2 before any window opens);
// one from another game version, or cut short by a crash, replays with a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ReplayTestSupport.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "framework/platform/FileSystem.h"
#include "menus/OptionsFile.h"
#include "replay/RecordingWriter.h"
#include "replay/ReplaySession.h"

namespace {

// Gives each test a folder of its own under the system's temporary directory, named after the
// test, and helpers to write a recording there and run a session's command line against it. SetUp
// has to come before Path or WriteRecording, since both build on `folder`. A test may call Prepare
// several times: the session is replaced each time, while the command line and the message string
// are reused.
class ReplaySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() / ("tarnholm-session-" + std::string(test->name()));
        // A run that stopped before TearDown may have left its files here, so the folder is
        // emptied first; remove_all accepts a path that does not exist.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Path(const std::string& name) const { return (folder / name).string(); }

    // Writes three frames with the real RecordingWriter. With `finish` false the end is never
    // written, which leaves the file as a crash after frame 3 would. The ASSERTs return from this
    // helper only, so after a failure the calling test still runs on.
    void WriteRecording(const std::string& name, const std::string& version, bool finish,
                        std::vector<RecordingOption> options = {}) {
        RecordingWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(Path(name), error)) << error;
        RecordingHeader header;
        header.gameVersion = version;
        header.options = std::move(options);
        ASSERT_TRUE(writer.Begin(header));
        for (const FrameRecord& frame : ReplayTest::SomeFrames(3)) {
            writer.AddFrame(frame);
        }
        if (finish) {
            RecordingEnd end;
            // The same 3 as in SomeFrames(3) above; change the two together.
            end.frameCount = 3;
            ASSERT_TRUE(writer.Finish(end));
        }
    }

    // Prepares a fresh session for these words; its message lands in `message`.
    bool Prepare(std::vector<std::string> words) {
        // These pointers borrow the text of `words`, a by-value parameter, so they stay valid
        // through Parse and the session's Prepare but not after this method returns.
        std::vector<const char*> pointers;
        for (const std::string& word : words) {
            pointers.push_back(word.c_str());
        }
        EXPECT_EQ(commandLine.Parse(pointers).action, CommandLine::Action::Run);
        // The new session is constructed before the assignment destroys the previous one, so for a
        // moment both exist.
        session = std::make_unique<ReplaySession>();
        return session->Prepare(commandLine, message);
    }

    std::filesystem::path folder;
    CommandLine commandLine;
    // Null until the first Prepare. It is declared after `commandLine`, so it is destroyed before
    // the command line it was prepared with.
    std::unique_ptr<ReplaySession> session;
    std::string message;
};

TEST_F(ReplaySessionTest, WithoutTheOptionsNothingHappens) {
    EXPECT_TRUE(Prepare({}));
    EXPECT_EQ(message, "");
    EXPECT_FALSE(session->IsRecording());
    EXPECT_FALSE(session->IsReplaying());
}

TEST_F(ReplaySessionTest, RecordingsThatCannotBeReplayedAreRefusedWithTheReason) {
    // The one complete recording; the cut and the damaged file are both made from its bytes, so
    // each differs from a good file in one way only.
    WriteRecording("good.tnr", CommandLine::Version(), true);
    std::ofstream(Path("text.tnr")) << "<?xml version=\"1.0\"?>";
    std::vector<char> bytes(std::filesystem::file_size(Path("good.tnr")));
    std::ifstream(Path("good.tnr"), std::ios::binary)
        .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Three bytes short at the end and otherwise unchanged: this has to be written before the bit
    // is flipped below. The temporary stream closes at the semicolon, so the file is complete when
    // a session reads it.
    std::ofstream(Path("cut.tnr"), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 3));
    // Sparse: it takes no room on the disk.
    std::ofstream(Path("huge.tnr")).close();
    // 1 << 30 is 1073741824, and the extra byte makes the 1073741825 that the expected message
    // quotes.
    std::filesystem::resize_file(Path("huge.tnr"), (uintmax_t{1} << 30) + 1);
    // XOR changes the middle byte whatever its value was, and the length stays the same, so this
    // file is altered but not truncated.
    bytes[bytes.size() / 2] ^= 0x10;
    std::ofstream(Path("damaged.tnr"), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    // `expected` is looked for inside the message, so a row may give the whole line with its
    // newline or only the part that tells its reason. `words[1]` is the recording's path in each
    // row and labels a failure.
    const struct {
        std::vector<std::string> words;
        std::string expected;
    } cases[] = {
        {{"--replay", Path("missing.tnr")},
         "tarnholm: cannot replay '" + Path("missing.tnr") + "': it cannot be read\n"},
        {{"--replay", folder.string()},
         "tarnholm: cannot replay '" + folder.string() + "': it cannot be read\n"},
        {{"--replay", Path("text.tnr")},
         "tarnholm: cannot replay '" + Path("text.tnr") + "': it is not a Tarnholm recording\n"},
        {{"--replay", Path("cut.tnr")}, "': it is truncated"},
        {{"--replay", Path("huge.tnr")}, "': it is larger than any recording (1073741825 bytes)"},
        {{"--replay", Path("damaged.tnr")}, "': it is damaged"},
        {{"--replay", Path("good.tnr"), "--record", Path("good.tnr")},
         "cannot record into '" + Path("good.tnr") + "' while replaying it"},
    };
    for (const auto& test : cases) {
        EXPECT_FALSE(Prepare(test.words)) << test.words[1];
        EXPECT_NE(message.find(test.expected), std::string::npos) << message;
    }
}

TEST_F(ReplaySessionTest, AnotherVersionOrACrashReplaysWithAWarning) {
    WriteRecording("old.tnr", "Tarnholm 0.0.1", true);
    // Prepare succeeds here although it leaves a message: the return value decides whether the
    // replay goes on, and the text alone is only a warning.
    ASSERT_TRUE(Prepare({"--replay", Path("old.tnr"), "--fast"}));
    EXPECT_TRUE(session->IsReplaying());
    EXPECT_EQ(message, "tarnholm: '" + Path("old.tnr") + "' was recorded by Tarnholm 0.0.1 and this is " +
                           CommandLine::Version() +
                           ": it may play out differently, and a difference will be reported\n");

    WriteRecording("crashed.tnr", CommandLine::Version(), false);
    ASSERT_TRUE(Prepare({"--replay", Path("crashed.tnr")}));
    EXPECT_NE(message.find("stops after frame 3 without its end"), std::string::npos) << message;

    // The counterpart to the two cases above: same version, properly finished, no warning.
    // `message` still holds the crash warning at this point, so the empty string also shows that
    // Prepare replaces old text.
    WriteRecording("current.tnr", CommandLine::Version(), true);
    ASSERT_TRUE(Prepare({"--replay", Path("current.tnr")}));
    EXPECT_EQ(message, "");
}

TEST_F(ReplaySessionTest, AReplaySavesAndKeepsItsSettingsInAFolderOfItsOwn) {
    // Both folders are noted before the session redirects them, to compare against during the
    // replay and again after it.
    const std::string playerSaves = KRN::Platform::RoamingDataFolder();
    const std::string playerSettings = KRN::Platform::ConfigFolder();
    WriteRecording("set.tnr", CommandLine::Version(), true,
                   {{"music volume", "70"}, {"sound volume", "20"}, {"full screen", "off"}});
    ASSERT_TRUE(Prepare({"--replay", Path("set.tnr")}));
    session->BeforeInitialize(*Game::GetInstance());

    const std::string saves = KRN::Platform::RoamingDataFolder();
    const std::string settings = KRN::Platform::ConfigFolder();
    EXPECT_NE(saves, playerSaves);
    EXPECT_NE(settings, playerSettings);
    // Saves and settings share one parent folder, and that parent is what must be gone at the end
    // of the test.
    EXPECT_EQ(std::filesystem::path(saves).parent_path(), std::filesystem::path(settings).parent_path());
    // The options were recorded as text, and "70", "20" and "off" have to come back as 70, 20 and
    // false through the ordinary loading code.
    EXPECT_EQ(OptionsFile::Load(), (OptionsValues{70, 20, false})) << "the recording's settings";

    // Finish takes the game by reference, so the instance may be deleted only after it has
    // returned.
    EXPECT_EQ(session->Finish(*Game::GetInstance(), 0), 0);
    Game::DeleteInstance();
    EXPECT_EQ(KRN::Platform::RoamingDataFolder(), playerSaves);
    EXPECT_EQ(KRN::Platform::ConfigFolder(), playerSettings);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(saves).parent_path()))
        << "the private folder goes with the replay";
}

TEST_F(ReplaySessionTest, ARecordingThatCannotBeCreatedIsRefused) {
    // SetUp does not create the folder "nowhere", yet Prepare accepts the path: the failure
    // appears only when OpenRecordingFile tries to create the file.
    ASSERT_TRUE(Prepare({"--record", Path("nowhere/game.tnr")}));
    EXPECT_TRUE(session->IsRecording());
    EXPECT_FALSE(session->OpenRecordingFile(message));
    // The expected text stops at the colon, so the reason that follows it is left open.
    EXPECT_NE(message.find("tarnholm: cannot record into '" + Path("nowhere/game.tnr") + "': "),
              std::string::npos)
        << message;
}

TEST_F(ReplaySessionTest, FastAndScreenshotNeedAReplay) {
    for (const char* option : {"--fast", "--screenshot"}) {
        std::vector<const char*> words = {option};
        // The file name is supplied so that the error is about the absent '--replay' and not about
        // a screenshot option without its value.
        if (std::string(option) == "--screenshot") {
            words.push_back("last.png");
        }
        // Parse is called directly because the fixture's Prepare expects the action Run.
        const CommandLine::ParseResult result = commandLine.Parse(words);
        EXPECT_EQ(result.action, CommandLine::Action::UsageError) << option;
        EXPECT_NE(result.text.find("needs '--replay'"), std::string::npos) << result.text;
    }
}

}  // namespace
