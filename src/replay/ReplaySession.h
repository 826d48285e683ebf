#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/InputFrame.h"
#include "replay/RecordingFormat.h"
#include "replay/RecordingReader.h"
#include "replay/RecordingWriter.h"

class CommandLine;
class Game;

namespace KRN::Platform {
class TemporaryFolder;
}

// `--record FILE` and `--replay FILE [--fast] [--screenshot FILE]`: records what the game takes
// from outside each frame (input, elapsed time, focus loss, the window's size, and the random
// seed once), or plays a recording back in its place. Both together re-record: the old
// recording's input played through today's game into a new file, with today's digests.
//
// While replaying, the devices are ignored except for Escape pressed twice within a second,
// which ends the replay; the game's saves and settings go to a private folder (the settings
// as recorded), so a replay never touches the player's. Every kDigestInterval frames the game's state digest
// is compared with the recording's, and the first difference ends the replay with a message naming the frame
// and what differs.
//
// The shell calls these in this order; each does nothing when neither option was given.
class ReplaySession : private KRN::InputFrameObserver, private KRN::InputFrameSource {
public:
    // Exit codes of a replay: the recording cannot be read, or the game played differently.
    static constexpr int kExitBadRecording = 2;
    static constexpr int kExitDiffers = 3;
    // Escape pressed twice within this many milliseconds ends a replay.
    static constexpr uint64_t kEscapeTwiceMilliseconds = 1000;

    static ReplaySession* GetInstance();

    ReplaySession();
    ~ReplaySession() override;
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Reads the options. A recording to replay is read and checked whole here, before any
    // window opens. False when the game must not start (exit code 2); `message` then says why.
    // True with a `message` is a warning for stderr (another game version, a cut-short file).
    bool Prepare(const CommandLine& commandLine, std::string& message);
    // Creates the file to record into. False when it cannot (exit code 2), with `message`.
    bool OpenRecordingFile(std::string& message);
    // Around Game::Initialize: the recording's seed and clock go in before, the header is
    // written after.
    void BeforeInitialize(Game& game);
    void AfterInitialize(Game& game);
    // The window lost the focus: true when the session took care of it (a replay keeps the
    // recorded focus and ignores the real window's), false when the game pauses as usual.
    bool TakeFocusLoss();
    // Around Game::Update. Each returns the exit code to end the program with (BeginFrame's
    // before the frame runs, when a replay has no frame left), or none to go on.
    std::optional<int> BeginFrame(Game& game);
    std::optional<int> EndFrame(Game& game, int updateResult);
    // Once the loop has ended with `exitCode` (before Game::Terminate): closes the recording,
    // says how a replay went, and returns the program's exit code.
    int Finish(Game& game, int exitCode);

    bool IsRecording() const { return recording; }
    bool IsReplaying() const { return replaying; }
    uint64_t FrameNumber() const { return frameNumber; }

private:
    enum class Outcome { Running, Finished, Differs, StoppedByPlayer };

    // InputFrameObserver / InputFrameSource.
    void FrameRead(const KRN::InputFrame& frame) override;
    void NextFrame(KRN::InputFrame& frame, bool escapeDown) override;

    // Saves and settings go to the replay's own folder, the settings as recorded.
    void UsePrivateFolders();
    RecordingHeader MakeHeader(const Game& game) const;
    void RecordFrame(Game& game, int updateResult);
    std::optional<int> CheckReplayedFrame(Game& game, int updateResult);
    void WaitForRecordedPace();
    void ChooseFramesToDraw(Game& game);
    void SavePicture(Game& game);
    void Reset();

    bool recording = false;
    bool replaying = false;
    bool fast = false;
    std::string recordPath;
    std::string replayPath;
    std::string picturePath;
    uint64_t frameNumber = 0;
    int lastUpdateResult = 0;

    // Recording.
    std::unique_ptr<RecordingWriter> writer;
    FrameRecord pending;
    uint64_t previousTick = 0;

    // Replaying.
    std::optional<Recording> replay;
    std::unique_ptr<RecordedFrames> frames;
    FrameRecord current;
    uint64_t virtualNow = 0;
    uint64_t checks = 0;
    Outcome outcome = Outcome::Running;
    std::unique_ptr<KRN::Platform::TemporaryFolder> saveFolder;
    uint64_t paceReal = 0;
    uint64_t paceVirtual = 0;
    uint64_t lastDrawn = 0;
    bool escapeWasDown = false;
    std::optional<uint64_t> lastEscapePress;
    bool escapeTwice = false;
    // Re-recording: the first difference from the old recording has been told.
    bool differenceTold = false;
};
