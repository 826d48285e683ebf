/*
 * Takes the program from its command line to its exit code. RunApplication settles options, seed,
 * recording, data and the second-copy check first, then opens the window, initializes Game and
 * loops: one waiting window event, or else one frame. ReplaySession and BotSession wrap the game
 * from before Initialize to Finish, and either may end the run. The loop itself ends only at a
 * Quit event, after which the teardown follows in a fixed order.
 */
#include "app/Application.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/Game.h"
#include "app/RequiredFiles.h"
#include "bot/BotSession.h"
#include "framework/platform/DebugLog.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/SingleInstance.h"
#include "framework/platform/Window.h"
#include "replay/ReplaySession.h"

namespace {

constexpr const char* kWindowTitle = "Tarnholm";
constexpr const char* kIconFile = "resources/graphics/tarnholmIcon.ico";
constexpr int kIconSize = 48;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

constexpr int kExitAnotherCopy = 1;
constexpr int kExitNoWindow = -2;
constexpr int kExitNoManagers = -3;
constexpr int kExitNoData = -4;

constexpr const char* kLogFolderName = "Tarnholm";
constexpr const char* kCannotStartCaption = "Tarnholm cannot start";

// The run's log stays open until the program ends, whichever way it ends.
struct DebugLogSession {
    DebugLogSession() {
        const std::string state = KRN::Platform::StateFolder();
        // With no state folder the run goes on without a log.
        if (!state.empty()) {
            (void)KRN::Platform::StartDebugLog(state + "/" + kLogFolderName, CommandLine::Version());
        }
    }
    ~DebugLogSession() { KRN::Platform::StopDebugLog(); }
    // A copy's destructor would stop the log while the run still needs it.
    DebugLogSession(const DebugLogSession&) = delete;
    DebugLogSession& operator=(const DebugLogSession&) = delete;
};

// Finds the data and makes it the working folder, then checks the files the game cannot do
// without. False when the game cannot start; the player has been told why.
bool PrepareData() {
    using namespace KRN::Platform;
    const DataFolder::Places places = DataFolder::ThisProcess();
    const DataFolder::Search search = DataFolder::Find(places);
    if (search.found.empty()) {
        ShowMessageBox(kCannotStartCaption, DataFolder::NotFoundMessage(search), true);
        return false;
    }
    // Reported only when the player named a folder and another was chosen; the named one is made
    // absolute before the comparison.
    if (!places.variable.empty() && search.found != AbsolutePath(places.variable)) {
        DebugOutput("!!! DataFolder::Find - %s=%s holds no game data; using %s !!!\n", DataFolder::kVariable,
                    places.variable.c_str(), search.found.c_str());
    }
    // Paths such as kIconFile are relative, so this has to succeed before such files are opened.
    if (!ChangeWorkingFolder(search.found)) {
        ShowMessageBox(kCannotStartCaption, "Tarnholm cannot open its data folder " + search.found + ".",
                       true);
        return false;
    }
    AppendToDebugLog("data: " + search.found + "\n");
    const std::vector<RequiredFiles::Problem> problems = RequiredFiles::Check();
    if (!problems.empty()) {
        ShowMessageBox(kCannotStartCaption, RequiredFiles::Message(problems, search.found), true);
        return false;
    }
    return true;
}

// A seed as typed: decimal digits only, within 32 bits.
std::optional<uint32_t> ParseSeed(const std::string& text) {
    // Ten digits at most keep std::stoull within 64 bits, and digits alone rule out signs and
    // blanks. 4294967295 passes; 4294967296 has ten digits too and is refused by the range check
    // below.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const unsigned long long value = std::stoull(text);
    if (value > 0xFFFFFFFFull) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

}  // namespace

void HandleWindowEvent(const KRN::Platform::WindowEvent& event) {
    switch (event.kind) {
        case KRN::Platform::WindowEvent::Kind::Size:
            // The picture stays 800 x 600 whatever the window's size: the graphics manager
            // scales it to fit the new client area from the next frame on, as in full screen.
            break;
        case KRN::Platform::WindowEvent::Kind::FocusLost:
            // The replay session is asked first; the game pauses only when the session does not
            // take the focus loss for itself.
            if (!ReplaySession::GetInstance()->TakeFocusLoss()) {
                Game::GetInstance()->PauseOnFocusLoss();
            }
            break;
        case KRN::Platform::WindowEvent::Kind::Paint:
        case KRN::Platform::WindowEvent::Kind::Quit:
            break;
    }
}

int RunApplication(int argc, const char* const* argv) {
    using namespace KRN::Platform;
    // File names on the command line are the player's, taken from the folder the game was
    // started in, before the data folder becomes the working folder.
    const CommandLine::ParseResult options =
        CommandLine::GetInstance()->Parse(std::span(argv + 1, argc > 0 ? argc - 1 : 0), WorkingFolder());
    if (options.action != CommandLine::Action::Run) {
        std::fputs(options.text.c_str(), options.action == CommandLine::Action::UsageError ? stderr : stdout);
        return options.exitCode;
    }
    // Empty means no seed was asked for, which a plain 0 could not say, since 0 is a valid seed.
    std::optional<uint32_t> seed;
    if (CommandLine::GetInstance()->Has("--seed")) {
        seed = ParseSeed(CommandLine::GetInstance()->Argument("--seed"));
        if (!seed) {
            const CommandLine::ParseResult error = CommandLine::GetInstance()->UsageError(
                "'--seed' needs a whole number from 0 to 4294967295, not '" +
                CommandLine::GetInstance()->Argument("--seed") + "'");
            std::fputs(error.text.c_str(), stderr);
            return error.exitCode;
        }
    }
    std::string message;
    BotSession* bot = BotSession::GetInstance();
    if (!bot->Prepare(*CommandLine::GetInstance(), message)) {
        std::fputs(message.c_str(), stderr);
        return CommandLine::kExitUsage;
    }
    // A recording to replay is checked before any window opens.
    ReplaySession* session = ReplaySession::GetInstance();
    const bool sessionReady = session->Prepare(*CommandLine::GetInstance(), message);
    std::fputs(message.c_str(), stderr);
    if (!sessionReady) {
        return ReplaySession::kExitBadRecording;
    }

    // Lives until RunApplication returns, so each later return closes the log through the
    // destructor.
    const DebugLogSession log;
    // Video first, so a missing file is reported in a box the player sees.
    const bool video = StartVideo();
    // A failed StartVideo is not acted on until the window is due, so data trouble is reported
    // first.
    if (!PrepareData()) {
        StopVideo();
        return kExitNoData;
    }

    // Declared at this level so that it outlives the frame loop, which asks it for raise requests.
    SingleInstance singleInstance;
    if (singleInstance.Acquire() == SingleInstance::Result::AnotherRunning) {
        StopVideo();
        return kExitAnotherCopy;
    }
    // Opened only after the second-copy check, so a refused copy does not touch the recording
    // file.
    if (!session->OpenRecordingFile(message)) {
        std::fputs(message.c_str(), stderr);
        StopVideo();
        return ReplaySession::kExitBadRecording;
    }

    if (!video || !CreateMainWindow(kWindowTitle, kScreenWidth, kScreenHeight)) {
        ShowMessageBox(kWindowTitle, "ERROR: Failed to create the Main Window.", true);
        return kExitNoWindow;
    }
    SetMainWindowIcon(kIconFile, kIconSize);
    ShowMainWindow();

    Game* game = Game::GetInstance();
    // The speed cap, the seed and both sessions' preparations come before Initialize, so that it
    // runs with them in force.
    game->SetUncapped(CommandLine::GetInstance()->Has("--uncapped"));
    if (seed) {
        game->SetRandomSeed(*seed);
    }
    session->BeforeInitialize(*game);
    bot->BeforeInitialize(*game);
    if (!game->Initialize(kScreenWidth, kScreenHeight)) {
        return kExitNoManagers;
    }
    session->AfterInitialize(*game);

    int exitCode = 0;
    for (;;) {
        WindowEvent event;
        // One event per pass: the continue below drains the queue before the next frame runs.
        if (PollWindowEvent(event)) {
            if (event.kind == WindowEvent::Kind::Quit) {
                exitCode = event.exitCode;
                break;
            }
            HandleWindowEvent(event);
            continue;
        }
        if (singleInstance.TakeRaiseRequest()) {
            RaiseMainWindow();
        }
        // A stop here skips the frame. PostQuit does not leave the loop: the exit code is picked
        // up when the Quit event is polled.
        if (const std::optional<int> stop = session->BeginFrame(*game)) {
            PostQuit(*stop);
            continue;
        }
        bot->BeginFrame(*game);
        const int result = game->Update();
        // The replay's verdict comes first, then the bot's, then the game's own result; the bot's
        // EndFrame is not called on a frame where the replay stops the run.
        if (const std::optional<int> stop = session->EndFrame(*game, result)) {
            PostQuit(*stop);
        } else if (const std::optional<int> ended = bot->EndFrame(*game, result)) {
            PostQuit(*ended);
        } else if (result != 0) {
            PostQuit(result);
        }
    }

    // Both sessions see the game before Terminate, and each may replace the exit code; the bot is
    // given the replay's answer and so has the last word.
    exitCode = session->Finish(*game, exitCode);
    exitCode = bot->Finish(*game, exitCode);
    // The game is taken down before the window and the video it runs on.
    game->Terminate();
    Game::DeleteInstance();
    DestroyMainWindow();
    StopVideo();
    return exitCode;
}
