/*
 * Runs the game from a recording, records it, or does both at once, by standing in for the clock
 * and the input and watching every frame. A replay decodes a frame into `current` in BeginFrame,
 * lets the game update with it, and compares the result in EndFrame; recording gathers the same
 * kind of frame in `pending` and hands it to the writer in EndFrame. The game's time is
 * `virtualNow`, moved only by recorded elapsed times, while real time serves the pace, the
 * pictures and the Escape presses. The clock, input and folder hooks are global, so Finish must
 * run to take them back through Reset.
 */
#include "replay/ReplaySession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/platform/Clock.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/TemporaryFolder.h"
#include "menus/OptionsFile.h"
#include "menus/OptionsState.h"
#include "replay/StateDigest.h"

namespace Platform = KRN::Platform;

namespace {

constexpr const char* kRecordOption = "--record";
constexpr const char* kReplayOption = "--replay";
constexpr const char* kFastOption = "--fast";
constexpr const char* kPictureOption = "--screenshot";

// The player's settings, as the header keeps them.
constexpr const char* kMusicVolumeOption = "music volume";
constexpr const char* kSoundVolumeOption = "sound volume";
constexpr const char* kFullScreenOption = "full screen";

// A replay keeps the recorded pace, but never waits more than this for one frame (the game
// clamps a longer frame anyway), and never hurries to catch up more than this.
constexpr uint64_t kLongestWait = 100;
constexpr uint64_t kLongestLag = 250;
// Days of play: a file larger than this is no recording, and is not read into memory.
constexpr uintmax_t kLargestRecording = uintmax_t{1} << 30;
// A fast replay shows a picture this often (milliseconds).
constexpr uint64_t kFastPictureInterval = 40;

// Real time, which a replay keeps its pace by and times Escape presses with, whatever the
// game's clock says.
uint64_t RealMilliseconds() {
    return Platform::MicrosecondCount() / 1000;
}

void SleepMilliseconds(uint64_t milliseconds) {
    Platform::SleepMicroseconds(milliseconds * 1000);
}

// The options that record and replay are not settings of the game played.
bool IsRecordingOption(const std::string& name) {
    return name == kRecordOption || name == kReplayOption || name == kFastOption || name == kPictureOption;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// One decimal is enough for messages: 12345 gives "12.3 s".
std::string Seconds(uint64_t milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(milliseconds) / 1000.0);
    return text;
}

// The time comes out of the recording and may be any number, so a date that cannot be converted
// gets a fallback text instead of a null pointer being used.
std::string UtcTime(uint64_t secondsSince1970) {
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    const std::tm* parts = std::gmtime(&time);
    char text[40];
    if (parts == nullptr || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", parts) == 0) {
        return "an unknown date";
    }
    return text;
}

// Flushed at once, so that the message shows in its place even when the stream is a buffered pipe
// or file.
void Say(std::FILE* stream, const std::string& text) {
    std::fputs(("tarnholm: " + text + "\n").c_str(), stream);
    std::fflush(stream);
}

}  // namespace

ReplaySession* ReplaySession::GetInstance() {
    static ReplaySession instance;
    return &instance;
}

// Defined here and not in the header, because the header only declares TemporaryFolder and the
// unique_ptr needs the whole type to destroy it.
ReplaySession::ReplaySession() = default;

// Finish has put the clock, the input and the save folder back; what is left (the private
// save folder, a recording the program left early) goes with the members.
ReplaySession::~ReplaySession() = default;

// Returns early when there is nothing to replay. Otherwise the steps run from cheap to costly, and
// a refusal at any of them leaves the clock, the input and the folders untouched, since those are
// only hooked in BeforeInitialize.
bool ReplaySession::Prepare(const CommandLine& commandLine, std::string& message) {
    message.clear();
    recording = commandLine.Has(kRecordOption);
    replaying = commandLine.Has(kReplayOption);
    fast = commandLine.Has(kFastOption);
    recordPath = commandLine.Argument(kRecordOption);
    replayPath = commandLine.Argument(kReplayOption);
    picturePath = commandLine.Argument(kPictureOption);
    if (!replaying) {
        return true;
    }
    if (recording && recordPath == replayPath) {
        message = "tarnholm: cannot record into " + Quoted(recordPath) + " while replaying it\n";
        return false;
    }

    // The error code form does not throw. When the size cannot be found, the check is passed over
    // and the read below reports the trouble.
    std::error_code sizeError;
    const uintmax_t size = std::filesystem::file_size(Platform::MapPath(replayPath), sizeError);
    if (!sizeError && size > kLargestRecording) {
        message = "tarnholm: cannot replay " + Quoted(replayPath) + ": it is larger than any recording (" +
                  std::to_string(size) + " bytes)\n";
        return false;
    }
    const std::optional<std::string> contents = Platform::ReadWholeFile(replayPath);
    if (!contents) {
        message = "tarnholm: cannot replay " + Quoted(replayPath) + ": it cannot be read\n";
        return false;
    }
    RecordingReadResult read =
        ReadRecording(std::span(reinterpret_cast<const uint8_t*>(contents->data()), contents->size()));
    if (!read.recording) {
        message = "tarnholm: cannot replay " + Quoted(replayPath) + ": " + read.error + "\n";
        return false;
    }
    replay = std::move(read.recording);

    saveFolder = std::make_unique<Platform::TemporaryFolder>("tarnholm-replay-");
    if (saveFolder->Path().empty()) {
        message = "tarnholm: cannot replay " + Quoted(replayPath) +
                  ": no private folder can be made for its saves (is the temporary folder writable?)\n";
        return false;
    }

    // Both warnings are appended, since a recording can come from another version and be cut short
    // as well.
    if (replay->header.gameVersion != CommandLine::Version()) {
        message += "tarnholm: " + Quoted(replayPath) + " was recorded by " + replay->header.gameVersion +
                   " and this is " + CommandLine::Version() +
                   ": it may play out differently, and a difference will be reported\n";
    }
    if (!replay->end) {
        message +=
            "tarnholm: " + Quoted(replayPath) + " stops after frame " + std::to_string(replay->frameCount) +
            " without its end (the game stopped while recording it, perhaps it crashed): it replays up "
            "to there\n";
    }
    return true;
}

// Called after Prepare, so a replay that was refused has not yet created or emptied a file to
// record into.
bool ReplaySession::OpenRecordingFile(std::string& message) {
    if (!recording) {
        return true;
    }
    writer = std::make_unique<RecordingWriter>();
    std::string error;
    if (!writer->Open(recordPath, error)) {
        message = "tarnholm: cannot record into " + Quoted(recordPath) + ": " + error + "\n";
        writer.reset();
        return false;
    }
    return true;
}

// Seed, clock, folders and input source have to be in place before the game initializes, or it
// would start from the player's own settings and the real time.
void ReplaySession::BeforeInitialize(Game& game) {
    frameNumber = 0;
    if (replaying) {
        // As fast as it goes means without waiting for the display either.
        if (fast) {
            game.SetUncapped(true);
        }
        game.SetRandomSeed(replay->header.seed);
        virtualNow = replay->header.startTick;
        // The clock reads `virtualNow` through this object, so time stands still within a frame
        // and Reset must remove the source.
        Platform::SetTickSource([this] { return virtualNow; });
        UsePrivateFolders();
        KRN::InputManager::SetFrameSource(this);
        frames = std::make_unique<RecordedFrames>(*replay);
        // The pair is an anchor: virtual time `paceVirtual` belongs to real time `paceReal`, and
        // later frames are due relative to it.
        paceReal = RealMilliseconds();
        paceVirtual = virtualNow;
    }
    // Set during a replay as well, which is what makes a re-recording.
    if (recording) {
        KRN::InputManager::SetFrameObserver(this);
    }
}

void ReplaySession::AfterInitialize(Game& game) {
    if (recording) {
        // The same tick goes into the header as the start tick, so the first frame's elapsed time
        // counts from there and leaves out the time spent initializing.
        previousTick = game.GetFrameTick();
        // A failure here does not stop the game: the writer marks itself failed and ignores the
        // frames that follow.
        if (!writer->Begin(MakeHeader(game))) {
            Say(stderr, "the recording " + Quoted(recordPath) + " cannot be written: nothing is recorded");
        }
    }
    if (replaying) {
        std::string summary = "replaying " + Quoted(replayPath) + ", recorded by " +
                              replay->header.gameVersion + " on " + UtcTime(replay->header.recordedAt) +
                              ": " + std::to_string(replay->frameCount) + " frames";
        Say(stdout, summary + (fast ? ", as fast as it goes" : "") + "; Escape twice ends it");
        // Anchored again because loading took real time while the virtual clock stood still;
        // otherwise the replay would begin by hurrying to catch up.
        paceReal = RealMilliseconds();
    }
}

// The folders are switched before the settings are saved below, so that the save lands in the
// private folder and not over the player's file.
void ReplaySession::UsePrivateFolders() {
    Platform::SetRoamingDataFolder(saveFolder->Path() + "/data");
    Platform::SetConfigFolder(saveFolder->Path() + "/config");
    // The replay starts from the recording's settings, as the recorded game did.
    OptionsValues settings;
    bool recorded = false;
    for (const RecordingOption& option : replay->header.options) {
        // These names must stay the ones MakeHeader writes, or the settings in existing recordings
        // would no longer be found.
        if (option.name == kMusicVolumeOption) {
            recorded = true;
            // Text that is no number counts as 0 and the range is forced: "150" gives 100, "loud"
            // gives 0.
            settings.musicVolume = std::clamp(std::atoi(option.value.c_str()), 0, 100);
        } else if (option.name == kSoundVolumeOption) {
            settings.sfxVolume = std::clamp(std::atoi(option.value.c_str()), 0, 100);
        } else if (option.name == kFullScreenOption) {
            settings.fullscreen = option.value == "on";
        }
    }
    // The music volume stands for all three settings, which MakeHeader writes together. Without it
    // no file is saved and the game starts with what it does for an empty folder.
    if (recorded) {
        (void)OptionsFile::Save(settings);
    }
}

RecordingHeader ReplaySession::MakeHeader(const Game& game) const {
    RecordingHeader header;
    header.gameVersion = CommandLine::Version();
    header.seed = game.GetRandomSeed().value_or(0);
    header.startTick = game.GetFrameTick();
    // A re-recording keeps the date its play was recorded on.
    header.recordedAt = replaying ? replay->header.recordedAt
                                  : static_cast<uint64_t>(std::max<std::time_t>(0, std::time(nullptr)));
    const CommandLine* commandLine = CommandLine::GetInstance();
    for (const CommandLineOption& option : ProgramOptions()) {
        // Leaving out the record and replay options keeps a header about the game played, not
        // about how this run was started.
        if (!commandLine->Has(option.name) || IsRecordingOption(option.name)) {
            continue;
        }
        std::string value;
        // Several arguments are joined with spaces, so "a" and "b" are kept as "a b"; the first
        // empty one ends the list.
        for (size_t i = 0; !commandLine->Argument(option.name, i).empty(); ++i) {
            value += (i > 0 ? " " : "") + commandLine->Argument(option.name, i);
        }
        header.options.push_back({option.name, value});
    }
    const OptionsState* options = OptionsState::GetInstance();
    header.options.push_back({kMusicVolumeOption, std::to_string(options->GetMusicVolume())});
    header.options.push_back({kSoundVolumeOption, std::to_string(options->GetSfxVolume())});
    header.options.push_back({kFullScreenOption, options->GetFullscreen() ? "on" : "off"});
    return header;
}

// Replaying is asked first, so in a re-recording the real window's focus is ignored and only the
// recorded loss counts. In a plain recording the loss is noted for the next frame written, and the
// game still pauses.
bool ReplaySession::TakeFocusLoss() {
    if (replaying) {
        return true;
    }
    if (recording) {
        pending.focusLost = true;
    }
    return false;
}

std::optional<int> ReplaySession::BeginFrame(Game& game) {
    if (recording) {
        pending.screenWidth = game.GetScreenWidth();
        pending.screenHeight = game.GetScreenHeight();
    }
    if (!replaying) {
        return std::nullopt;
    }
    // Once the outcome is settled no more frames are decoded, and another call gives the same
    // answer: kExitDiffers after a difference, otherwise 0.
    if (outcome != Outcome::Running || !frames->Next(current)) {
        // Only a recording without frames gets here: every other ends at its last frame.
        outcome = outcome == Outcome::Running ? Outcome::Finished : outcome;
        return outcome == Outcome::Differs ? kExitDiffers : 0;
    }
    // Moved before the update, so that the game sees this frame's recorded time when it asks for
    // the tick.
    virtualNow += current.elapsedMilliseconds;
    game.SetScreenSize(current.screenWidth, current.screenHeight);
    if (current.focusLost) {
        game.PauseOnFocusLoss();
        // Carries the loss into the new file when re-recording; RecordFrame clears it after the
        // frame is written.
        pending.focusLost = recording;
    }
    if (fast) {
        ChooseFramesToDraw(game);
    } else {
        WaitForRecordedPace();
    }
    return std::nullopt;
}

void ReplaySession::ChooseFramesToDraw(Game& game) {
    // Drawing is most of a frame's cost: as fast as it goes, the window shows a picture now
    // and then, and the frames that are checked (a difference keeps its picture) and the last.
    const uint64_t now = RealMilliseconds();
    // EndFrame does the counting, so the frame about to run is one further: while `frameNumber` is
    // 0, this is frame 1.
    const uint64_t frame = frameNumber + 1;
    const bool drawn = frame == replay->frameCount || frame % RecordingFormat::kDigestInterval == 0 ||
                       now - lastDrawn >= kFastPictureInterval;
    if (drawn) {
        lastDrawn = now;
    }
    if (game.GetGraphics() != nullptr) {
        // The choice holds until the next frame changes it, and Finish turns drawing on again.
        game.GetGraphics()->SetDrawing(drawn);
    }
}

// Sleeps until the frame is due, measuring from the anchor and not from the last frame, so that
// small oversleeps do not add up.
void ReplaySession::WaitForRecordedPace() {
    const uint64_t now = RealMilliseconds();
    // With the anchor at real 5000 and virtual 200, a frame at virtual 700 is due at 5500; at real
    // 5480 this sleeps 20 ms.
    const uint64_t due = paceReal + (virtualNow - paceVirtual);
    if (due > now + kLongestWait) {
        // The wait is cut short, so the anchor moves to the moment it ends. Without that, the rest
        // of a long recorded frame would be waited out over the frames after it.
        paceReal = now + kLongestWait;
        paceVirtual = virtualNow;
        SleepMilliseconds(kLongestWait);
    } else if (due > now) {
        SleepMilliseconds(due - now);
    } else if (now - due > kLongestLag) {
        // Too far behind: the lost time is given up and the pace starts afresh from now. A smaller
        // lag is made up by not sleeping.
        paceReal = now;
        paceVirtual = virtualNow;
    }
}

// Only kept here; RecordFrame writes it at the end of the frame. A second read within the same
// frame would replace the first.
void ReplaySession::FrameRead(const KRN::InputFrame& frame) {
    pending.input = frame;
}

// Gives the game the input that BeginFrame decoded, and watches the real Escape key on the side.
void ReplaySession::NextFrame(KRN::InputFrame& frame, bool escapeDown) {
    frame = current.input;
    // Only the change from up to down counts, so holding the key is one press. Each press becomes
    // the start of the next measurement: presses at 10000, 11200 and 12000 end the replay at the
    // third, 800 ms after the second.
    if (escapeDown && !escapeWasDown) {
        const uint64_t now = RealMilliseconds();
        if (lastEscapePress && now - *lastEscapePress <= kEscapeTwiceMilliseconds) {
            escapeTwice = true;
        }
        lastEscapePress = now;
    }
    escapeWasDown = escapeDown;
}

// Recording comes before checking, so the frame on which a replay ends is already in the new file.
// Only a replay can end the program from here.
std::optional<int> ReplaySession::EndFrame(Game& game, int updateResult) {
    if (!recording && !replaying) {
        return std::nullopt;
    }
    ++frameNumber;
    lastUpdateResult = updateResult;
    if (recording) {
        RecordFrame(game, updateResult);
    }
    return replaying ? CheckReplayedFrame(game, updateResult) : std::nullopt;
}

void ReplaySession::RecordFrame(Game& game, int updateResult) {
    (void)updateResult;
    const uint64_t tick = game.GetFrameTick();
    // Ticks 1000 and then 1016 give 16. A gap too large for 32 bits is held at the largest value
    // instead of wrapping to a small one.
    pending.elapsedMilliseconds = static_cast<uint32_t>(std::min<uint64_t>(tick - previousTick, UINT32_MAX));
    previousTick = tick;
    // A digest also makes the writer seal its block, so this interval decides how often the file
    // grows.
    if (frameNumber % RecordingFormat::kDigestInterval == 0) {
        pending.digest = CaptureStateDigest();
    }
    writer->AddFrame(pending);
    // Both belong to this frame alone. Left in place, they would be written again with the
    // following frames.
    pending.focusLost = false;
    pending.digest.reset();
}

// Looks for a difference first, then for reasons to stop. The checks run in order and the first
// one to find something supplies the text; an empty `difference` means that the frame matched or
// had nothing to compare.
std::optional<int> ReplaySession::CheckReplayedFrame(Game& game, int updateResult) {
    const bool last = frameNumber == replay->frameCount;
    std::string difference;
    if (current.digest) {
        ++checks;
        difference = DescribeDigestDifferences(*current.digest, CaptureStateDigest());
    }
    // A recording cut short has no end to compare with, so its last frame passes on its own
    // digest, if it has one.
    if (difference.empty() && last && replay->end) {
        if (updateResult != replay->end->lastUpdateResult) {
            difference = "how the frame ended (the game's frame gave " + std::to_string(updateResult) +
                         ", the recording's " + std::to_string(replay->end->lastUpdateResult) + ")";
        } else if (replay->end->finalDigest) {
            ++checks;
            difference = DescribeDigestDifferences(*replay->end->finalDigest, CaptureStateDigest());
        }
    }
    // A result other than 0 means the game wants to end. Result 1 at frame 500 of 900 is a
    // difference even if no digest was due there.
    if (difference.empty() && !last && updateResult != 0) {
        difference = "the game ended (its frame gave " + std::to_string(updateResult) +
                     "), but the recording goes on to frame " + std::to_string(replay->frameCount);
    }
    // Measured on the virtual clock, so a fast replay names the same moment as one at the recorded
    // pace.
    const uint64_t played = virtualNow - replay->header.startTick;
    // Re-recording is for a game whose rules changed: the first difference is told, and the
    // old input plays on into the new recording until either ends.
    if (!difference.empty() && recording) {
        if (!differenceTold) {
            Say(stdout, "re-recording " + Quoted(replayPath) + ": the game differs from it from frame " +
                            std::to_string(frameNumber) + " on: " + difference);
            differenceTold = true;
        }
        // Cleared so that the difference does not end the run below; Escape and the last frame
        // still can.
        difference.clear();
        // The game has ended before the old input ran out, so there is nothing more to record.
        // This counts as success, with exit code 0.
        if (updateResult != 0 && !last) {
            outcome = Outcome::Finished;
            Say(stdout, "re-recorded " + Quoted(replayPath) + " into " + Quoted(recordPath) +
                            " up to frame " + std::to_string(frameNumber) + ", where the game now ends");
            SavePicture(game);
            return 0;
        }
    }
    if (!difference.empty()) {
        outcome = Outcome::Differs;
        Say(stderr, "the replay of " + Quoted(replayPath) + " differs from the recording at frame " +
                        std::to_string(frameNumber) + " (" + Seconds(played) + " into it): " + difference);
        SavePicture(game);
        return kExitDiffers;
    }
    // Asked after the difference, so a frame that differs is reported as such even when Escape was
    // pressed twice on it.
    if (escapeTwice) {
        outcome = Outcome::StoppedByPlayer;
        Say(stdout, "replay stopped with Escape at frame " + std::to_string(frameNumber) + " of " +
                        std::to_string(replay->frameCount) + "; the " + std::to_string(checks) +
                        " checks until then matched the recording");
        SavePicture(game);
        return 0;
    }
    // Ending here, right after the last frame's checks, keeps the game from updating once more
    // without recorded input.
    if (last) {
        outcome = Outcome::Finished;
        if (recording) {
            Say(stdout, "re-recorded " + Quoted(replayPath) + " into " + Quoted(recordPath) + ": " +
                            std::to_string(frameNumber) + " frames (" + Seconds(played) + ")" +
                            (differenceTold ? "" : ", playing as before"));
        } else {
            Say(stdout, "replayed " + Quoted(replayPath) + " to its end: " + std::to_string(frameNumber) +
                            " frames (" + Seconds(played) + "), " + std::to_string(checks) +
                            " checks, all matching the recording");
        }
        SavePicture(game);
        return 0;
    }
    return std::nullopt;
}

// Does nothing without a path or without graphics. A failed save is only reported and leaves the
// exit code alone.
void ReplaySession::SavePicture(Game& game) {
    if (picturePath.empty() || game.GetGraphics() == nullptr) {
        return;
    }
    if (!game.GetGraphics()->SavePicture(picturePath)) {
        Say(stderr, "the last picture could not be saved as " + Quoted(picturePath));
    }
}

int ReplaySession::Finish(Game& game, int exitCode) {
    if (replaying && game.GetGraphics() != nullptr) {
        game.GetGraphics()->SetDrawing(true);
    }
    if (recording && writer) {
        RecordingEnd end;
        end.frameCount = writer->FrameCount();
        end.lastUpdateResult = lastUpdateResult;
        // Taken while the game is still initialized; a replay compares it after its last frame.
        end.finalDigest = CaptureStateDigest();
        const bool failed = writer->Failed();
        if (!writer->Finish(end) || failed) {
            Say(stderr,
                "the recording " + Quoted(recordPath) + " could not be written whole (is the disk full?)");
        }
        writer.reset();
    }
    int result = exitCode;
    if (replaying) {
        // Running means that the loop ended for a reason of its own, so the caller's exit code
        // stands. The other outcomes decide the code themselves.
        switch (outcome) {
            case Outcome::Running:
                Say(stdout, "replay stopped at frame " + std::to_string(frameNumber) + " of " +
                                std::to_string(replay->frameCount) + "; the " + std::to_string(checks) +
                                " checks until then matched the recording");
                break;
            case Outcome::Differs:
                result = kExitDiffers;
                break;
            case Outcome::Finished:
            case Outcome::StoppedByPlayer:
                result = 0;
                break;
        }
    }
    // Comes last, because the messages above still need the replay, the counters and the paths.
    Reset();
    return result;
}

// The hooks go first, since they point into this object or its private folder, and the two flags
// that say which were set are cleared after them. The paths and `fast` stay, as Prepare sets them
// anew.
void ReplaySession::Reset() {
    if (replaying) {
        Platform::SetTickSource(nullptr);
        Platform::SetRoamingDataFolder(std::string());
        Platform::SetConfigFolder(std::string());
        KRN::InputManager::SetFrameSource(nullptr);
    }
    if (recording) {
        KRN::InputManager::SetFrameObserver(nullptr);
    }
    writer.reset();
    // Dropped before `replay`, from whose frame bytes it was built.
    frames.reset();
    replay.reset();
    saveFolder.reset();
    recording = false;
    replaying = false;
    outcome = Outcome::Running;
    checks = 0;
    frameNumber = 0;
    escapeTwice = false;
    differenceTold = false;
    escapeWasDown = false;
    lastEscapePress.reset();
    pending = FrameRecord{};
}
