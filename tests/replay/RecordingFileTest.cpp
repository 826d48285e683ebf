/*
 * Tests recording files from end to end: a file is written through RecordingWriter, its bytes are
 * read back, and ReadRecording judges them, often after the test has cut or changed them. The
 * writer wants Open, Begin, the frames and then Finish, in that order. ReadRecording gives either
 * a recording or an error text, and a recording without an end is still valid, which is what a
 * crashed game leaves. Whole frames are then decoded one after another by RecordedFrames.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ReplayTestSupport.h"
#include "replay/RecordingReader.h"
#include "replay/RecordingWriter.h"

namespace {

using ReplayTest::SameFrame;

class RecordingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the test, so tests that run at the same time do not share a folder.
        folder = std::filesystem::temp_directory_path() / ("tarnholm-recording-" + std::string(test->name()));
        // Clears what an interrupted earlier run of the same test may have left.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / "game.tnr").string();
        header.gameVersion = "Tarnholm 9.9.9";
        header.seed = 1234567;
        header.startTick = 4242;
        header.recordedAt = 1700000000;
        header.options = {{"--uncapped", ""}, {"music volume", "50"}};
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes the frames, and the end unless `finish` is false.
    void Write(const std::vector<FrameRecord>& frames, bool finish = true) {
        // The writer lives only inside this call, so the file is finished with before a test reads
        // it. The function returns void because the ASSERT macros need that.
        RecordingWriter writer;
        std::string error;
        ASSERT_TRUE(writer.Open(path, error)) << error;
        ASSERT_TRUE(writer.Begin(header));
        for (const FrameRecord& frame : frames) {
            writer.AddFrame(frame);
        }
        if (finish) {
            RecordingEnd end;
            // Has to be the true number of frames: ReadRecording compares it with what the file
            // holds and refuses a difference.
            end.frameCount = frames.size();
            end.lastUpdateResult = 1;
            end.finalDigest = ReplayTest::SomeDigest(99);
            ASSERT_TRUE(writer.Finish(end));
        }
    }
    // Gives an empty list if the file cannot be opened, which ReadRecording then reports as an
    // empty recording.
    std::vector<uint8_t> Bytes() const {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Stops at the first frame that Next does not give, whether at the end or on an error, so
    // callers check the number of frames as well.
    static std::vector<FrameRecord> FramesOf(const Recording& recording) {
        std::vector<FrameRecord> frames;
        RecordedFrames stream(recording);
        FrameRecord frame;
        while (stream.Next(frame)) {
            frames.push_back(frame);
        }
        return frames;
    }

    std::filesystem::path folder;
    std::string path;
    RecordingHeader header;
};

TEST_F(RecordingFileTest, ARecordingReadsBackAsItWasWritten) {
    const std::vector<FrameRecord> frames = ReplayTest::SomeFrames(250);
    Write(frames);
    const std::vector<uint8_t> bytes = Bytes();
    const RecordingReadResult read = ReadRecording(bytes);
    ASSERT_TRUE(read.recording) << read.error;
    const Recording& recording = *read.recording;
    EXPECT_EQ(recording.header, header);
    // The frames do not fill a whole number of blocks, so the last, shorter block that Finish
    // seals is tested too.
    EXPECT_EQ(recording.frameCount, 250u);
    EXPECT_EQ(recording.digestCount, 4u);
    ASSERT_TRUE(recording.end);
    EXPECT_EQ(recording.end->lastUpdateResult, 1);
    EXPECT_EQ(recording.end->finalDigest, ReplayTest::SomeDigest(99));
    const std::vector<FrameRecord> replayed = FramesOf(recording);
    ASSERT_EQ(replayed.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_TRUE(SameFrame(replayed[i], frames[i])) << "frame " << i + 1;
    }
}

TEST_F(RecordingFileTest, ForeignAndNewerFilesAreRefusedByName) {
    // The first eight bytes are the signature and the ninth is the format number. Half a signature
    // counts as a foreign file; a whole one with a known format and nothing behind it counts as
    // truncated.
    const struct {
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {{}, "it is empty"},
        {{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}, "it is not a Tarnholm recording"},
        {std::vector<uint8_t>({'<', '?', 'x', 'm', 'l', ' ', 'v', 'e', 'r', 's', 'i', 'o', 'n'}),
         "it is not a Tarnholm recording"},
        {{0x89, 'T', 'N', 'H'}, "it is not a Tarnholm recording"},
        {{0x89, 'T', 'N', 'H', 'R', 'E', 'C', '\n', 3, 0, 0, 0, 0, 0, 0}, "it was recorded in format 3"},
        {{0x89, 'T', 'N', 'H', 'R', 'E', 'C', '\n', 0, 0, 0, 0, 0, 0, 0}, "it was recorded in format 0"},
        {{0x89, 'T', 'N', 'H', 'R', 'E', 'C', '\n', 1}, "it is truncated: it ends inside its header"},
    };
    for (const auto& test : cases) {
        const RecordingReadResult read = ReadRecording(test.bytes);
        EXPECT_FALSE(read.recording);
        // Compares only the beginning, since some messages go on with more detail.
        EXPECT_EQ(read.error.rfind(test.error, 0), 0u) << read.error;
    }
}

// Recordings made before frames carried their typed text still replay: each frame types the
// keys that went down in it.
TEST_F(RecordingFileTest, AFormatOneRecordingStillReads) {
    std::vector<FrameRecord> frames = ReplayTest::SomeFrames(130);
    for (FrameRecord& frame : frames) {
        // Format 1 cannot hold typed text, so it is taken out before writing; the remaining frame
        // bytes are then the same in both formats.
        frame.input.typedText.clear();
    }
    Write(frames);
    std::vector<uint8_t> bytes = Bytes();
    // Makes sure that byte 8 really is the format number before it is overwritten.
    ASSERT_EQ(bytes[8], RecordingFormat::kVersion);
    // Changing this one byte is enough to make it a format 1 file; ReadRecording accepts the rest
    // as it is.
    bytes[8] = 1;
    const RecordingReadResult read = ReadRecording(bytes);
    ASSERT_TRUE(read.recording) << read.error;
    EXPECT_EQ(read.recording->formatVersion, 1);
    const std::vector<FrameRecord> replayed = FramesOf(*read.recording);
    ASSERT_EQ(replayed.size(), frames.size());
    // The originals lost their typed text above, so they get what the decoder should have derived:
    // a key typed in the frame where it went down, and nothing while it is held.
    for (size_t i = 0; i < frames.size(); ++i) {
        // W goes down at frame 21.
        frames[i].input.typedText =
            i == 20 ? std::vector<KRN::TypedKey>{{'W', 'w'}} : std::vector<KRN::TypedKey>{};
        EXPECT_TRUE(SameFrame(replayed[i], frames[i])) << "frame " << i + 1;
    }

    // Typed text in a file that says format 1 is no frame of it.
    std::filesystem::remove(path);
    // This time the typed text stays in. It first appears in frame 21, and that is the frame the
    // error must name.
    Write(ReplayTest::SomeFrames(130));
    bytes = Bytes();
    bytes[8] = 1;
    const std::string error = ReadRecording(bytes).error;
    EXPECT_NE(error.find("frame 21 cannot be read"), std::string::npos) << error;
}

// Cut anywhere, a recording is refused as truncated, unless the cut falls between two whole
// blocks: that is what a crash leaves, and it replays up to there.
TEST_F(RecordingFileTest, ACutRecordingIsRefusedUnlessItEndsBetweenBlocks) {
    Write(ReplayTest::SomeFrames(130));
    const std::vector<uint8_t> whole = Bytes();
    size_t accepted = 0;
    // Tries each length from nothing up to one byte short of the whole file. Because the full
    // length is left out, no accepted cut may have an end.
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length));
        const RecordingReadResult read = ReadRecording(cut);
        if (read.recording) {
            EXPECT_FALSE(read.recording->end) << "cut at " << length;
            ++accepted;
        } else if (length > 8) {
            // Cuts of up to eight bytes hold no more than the signature and may be called empty or
            // foreign instead, so the wording is checked only beyond that.
            EXPECT_NE(read.error.find("truncated"), std::string::npos)
                << "cut at " << length << ": " << read.error;
        }
    }
    // After the header, after each of the three frame blocks (sealed at frames 60 and 120, and
    // the ten frames Finish sealed).
    EXPECT_EQ(accepted, 4u);
}

TEST_F(RecordingFileTest, EveryFlippedBitIsCaught) {
    // Seventy frames make two blocks, one sealed at frame 60 and one by Finish, so the flips reach
    // more than a single block.
    Write(ReplayTest::SomeFrames(70));
    const std::vector<uint8_t> whole = Bytes();
    for (size_t byte = 0; byte < whole.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<uint8_t> damaged = whole;
            // Works on a new copy, so exactly one bit is wrong at a time. In the format byte, too,
            // one flip is enough to be noticed: turning format 2 into the readable format 1 would
            // take two.
            damaged[byte] ^= static_cast<uint8_t>(1 << bit);
            const RecordingReadResult read = ReadRecording(damaged);
            EXPECT_FALSE(read.recording) << "byte " << byte << " bit " << bit << " went unnoticed";
        }
    }
}

TEST_F(RecordingFileTest, BytesAfterTheEndAndAMiscountedEndAreDamage) {
    Write(ReplayTest::SomeFrames(10));
    std::vector<uint8_t> longer = Bytes();
    // Even one byte too many is refused, although the recording before it is complete.
    longer.push_back('F');
    RecordingReadResult read = ReadRecording(longer);
    EXPECT_FALSE(read.recording);
    EXPECT_NE(read.error.find("bytes after its end"), std::string::npos) << read.error;

    // Opening the same path again replaces the first file; otherwise the count below would not be
    // 1.
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path, error));
    ASSERT_TRUE(writer.Begin(header));
    writer.AddFrame(ReplayTest::SomeFrames(1)[0]);
    RecordingEnd end;
    // One frame was added but the end says two. Finish writes the number as given, so it is the
    // reader that finds the mismatch.
    end.frameCount = 2;
    ASSERT_TRUE(writer.Finish(end));
    read = ReadRecording(Bytes());
    EXPECT_FALSE(read.recording);
    EXPECT_NE(read.error.find("counts 2 frames, but it holds 1"), std::string::npos) << read.error;
}

TEST_F(RecordingFileTest, AFileThatCannotBeCreatedSaysWhy) {
    RecordingWriter writer;
    std::string error;
    // The parent folder is missing and Open does not create it. The error carries the system's own
    // text for that.
    EXPECT_FALSE(writer.Open((folder / "no such folder" / "game.tnr").string(), error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// A crash signal, whichever, leaves every frame added before it in the file.
TEST_F(RecordingFileTest, ACrashedGameLeavesAUsableRecording) {
    struct Crash {
        int signal;
        const char* name;
    };
    // Signal 0: a real fault, which the processor raises again when the handler returns.
    const Crash crashes[] = {{SIGABRT, "abort"},
                             {SIGSEGV, "segmentation fault"},
                             {SIGHUP, "hang-up"},
                             {0, "a write to a bad address"}};
    // Blocks are sealed at frames 60 and 120, so the last ten frames are still unsealed when the
    // crash comes. They reach the file only if the crash handling writes them out.
    const std::vector<FrameRecord> frames = ReplayTest::SomeFrames(130);
    for (const auto& crash : crashes) {
        // Without this, a child that wrote nothing would leave the file of the previous crash to
        // be read as its own.
        std::filesystem::remove(path);
        // The block runs in a child process, which may die while the file it wrote stays. The
        // check accepts any end except a normal exit with 0, so the exact signal does not matter.
        EXPECT_EXIT(
            {
                RecordingWriter writer;
                std::string error;
                if (!writer.Open(path, error) || !writer.Begin(header)) {
                    // Exit code 0 is what the check below refuses, so a recording that could not
                    // be started fails the test.
                    std::_Exit(0);
                }
                for (const FrameRecord& frame : frames) {
                    writer.AddFrame(frame);
                }
                if (crash.signal != 0) {
                    // If the handler returns from this signal, the child goes on to the bad write,
                    // which ends it anyway.
                    std::raise(crash.signal);
                }
                // Not null: the sanitizers would catch a null write before it faults.
                *reinterpret_cast<volatile int*>(uintptr_t{16}) = 1;
                std::_Exit(0);
            },
            [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); }, "")
            << crash.name;
        const RecordingReadResult read = ReadRecording(Bytes());
        ASSERT_TRUE(read.recording) << crash.name << ": " << read.error;
        // Finish was never reached, so the file must not claim a proper end.
        EXPECT_FALSE(read.recording->end) << crash.name;
        EXPECT_EQ(read.recording->frameCount, 130u) << crash.name;
        // The count alone could be right while a frame is unreadable, so the frames are decoded as
        // well.
        EXPECT_EQ(FramesOf(*read.recording).size(), 130u) << crash.name;
    }
}

}  // namespace
