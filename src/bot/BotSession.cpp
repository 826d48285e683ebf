/*
 * Plays a whole game without a person and reports how it went. Prepare checks the options and
 * stores the choices; BeforeInitialize then makes the pilot, sets up folders and clock, and
 * installs this object as the source of input. In each frame NextFrame supplies keys, first to get
 * through the menus and then from the pilot, while EndFrame measures time, updates the summary and
 * decides whether the run is over. Finish puts the global settings back and picks the exit code.
 */
#include "bot/BotSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "actors/Player.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "entities/Character.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "framework/platform/Clock.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/TemporaryFolder.h"
#include "gameplay/GameplayState.h"
#include "menus/MainMenuState.h"
#include "menus/NewGameState.h"

namespace Platform = KRN::Platform;

namespace {

constexpr const char* kBotOption = "--bot";
constexpr const char* kFastOption = "--fast";
constexpr const char* kObjectivesOption = "--bot-objectives";
constexpr const char* kReplayOption = "--replay";

// The game's own longest frame: a frame's game time is cut to it, as the game cuts it.
constexpr float kLongestFrameSeconds = 0.075f;
// Menu keys come this many frames apart, so each screen sees every one.
constexpr int kMenuKeyFrames = 6;
// The win or lose screen is shown this long before the run ends.
constexpr double kEndScreenSeconds = 3.0;
// A fast run shows a picture this often (real milliseconds).
constexpr uint64_t kFastPictureInterval = 40;

// A fast run installs its own tick source, so the pacing of pictures is measured with this counter
// and not with virtualNow.
uint64_t RealMilliseconds() {
    return Platform::MicrosecondCount() / 1000;
}

// The folders a bot run keeps its saves and settings in, removed at the end: a bot never
// touches the player's.
std::unique_ptr<Platform::TemporaryFolder>& PrivateFolder() {
    static std::unique_ptr<Platform::TemporaryFolder> folder;
    return folder;
}

}  // namespace

// The tick source captures this object and the input manager holds a pointer to it, so it has to
// outlive both uses; Finish detaches them.
BotSession* BotSession::GetInstance() {
    static BotSession instance;
    return &instance;
}

BotSession::~BotSession() = default;

// True with an empty message means the program can go on, whether or not a bot was asked for.
// False means the message holds the usage error.
bool BotSession::Prepare(const CommandLine& commandLine, std::string& message) {
    message.clear();
    active = commandLine.Has(kBotOption);
    if (!active) {
        return true;
    }
    if (commandLine.Has(kReplayOption)) {
        message = commandLine.UsageError("'--bot' plays a game of its own and cannot replay one").text;
        return false;
    }
    const std::string className = commandLine.Argument(kBotOption, 0);
    const std::string difficultyName = commandLine.Argument(kBotOption, 1);
    const std::optional<int> chosenClass = BotClassIndex(className);
    if (!chosenClass) {
        message =
            commandLine
                .UsageError("'--bot' needs a class: Gunslinger, Sniper, Brawler, Medic or Cyborg, not '" +
                            className + "'")
                .text;
        return false;
    }
    const std::optional<int> chosenDifficulty = BotDifficulty(difficultyName);
    if (!chosenDifficulty) {
        message =
            commandLine
                .UsageError("'--bot' needs a difficulty: Easy, Medium or Hard, not '" + difficultyName + "'")
                .text;
        return false;
    }
    if (commandLine.Has(kObjectivesOption)) {
        const std::string count = commandLine.Argument(kObjectivesOption);
        char* end = nullptr;
        const unsigned long value = std::strtoul(count.c_str(), &end, 10);
        // strtoul accepts a minus sign and wraps the value round, so a leading one is refused by
        // hand. "12" passes; "12x" stops at the x and is refused, as are "0" and "1001". A number
        // too large for the type comes back as ULONG_MAX and fails the upper limit.
        if (count.empty() || count[0] == '-' || end == nullptr || *end != '\0' || value == 0 ||
            value > 1000) {
            message =
                commandLine.UsageError("'--bot-objectives' needs a number of objectives, not '" + count + "'")
                    .text;
            return false;
        }
        objectiveGoal = static_cast<size_t>(value);
    }
    classIndex = *chosenClass;
    difficulty = *chosenDifficulty;
    fast = commandLine.Has(kFastOption);
    summary = BotSummary();
    summary.className = NewGameState::kClassNames[classIndex];
    summary.difficulty = difficulty;
    return true;
}

void BotSession::BeforeInitialize(Game& game) {
    if (!active) {
        return;
    }
    PrivateFolder() = std::make_unique<Platform::TemporaryFolder>("tarnholm-bot-");
    if (!PrivateFolder()->Path().empty()) {
        Platform::SetRoamingDataFolder(PrivateFolder()->Path() + "/data");
        Platform::SetConfigFolder(PrivateFolder()->Path() + "/config");
    }
    const uint32_t seed = game.GetRandomSeed().value_or(static_cast<uint32_t>(RealMilliseconds()));
    // The pilot's seed follows from the game's but differs from it, so a given seed also fixes the
    // pilot's random numbers. Should the result be 0, the pilot's constructor turns it into 1.
    pilot = std::make_unique<BotPilot>(seed ^ 0x9E3779B9u);
    if (fast) {
        game.SetUncapped(true);
        // The virtual clock starts at the present tick count and from then on moves when
        // BeginFrame advances it, so reads within one frame agree.
        virtualNow = Platform::TickCount64();
        Platform::SetTickSource([this] { return virtualNow; });
    }
    // The pilot must exist by now, since NextFrame uses it without a check.
    KRN::InputManager::SetFrameSource(this);
}

void BotSession::BeginFrame(Game& game) {
    if (!active) {
        return;
    }
    if (fast) {
        // A fixed step for each frame makes game time depend on the number of frames, not on how
        // fast the machine runs them.
        virtualNow += kFastFrameMilliseconds;
        const uint64_t now = RealMilliseconds();
        // With the last picture at 1000, a frame at 1039 is skipped and one at 1040 is drawn. Once
        // the end screen's time is running, every frame is drawn.
        const bool drawn = now - lastDrawn >= kFastPictureInterval || endScreenSeconds > 0.0;
        if (drawn) {
            lastDrawn = now;
        }
        if (game.GetGraphics() != nullptr) {
            game.GetGraphics()->SetDrawing(drawn);
        }
    }
}

void BotSession::NextFrame(KRN::InputFrame& frame, bool escapeDown) {
    (void)escapeDown;
    hands.BeginFrame();
    Game* game = Game::GetInstance();
    GameplayState* state = GameplayState::GetInstance();
    if (game->GetCurrentState() == state) {
        if (!playing) {
            playing = true;
            std::fputs(("tarnholm: bot " + summary.className + " " + BotDifficultyName(difficulty) +
                        ": a new game has begun\n")
                           .c_str(),
                       stdout);
            std::fflush(stdout);
        }
        // This frame's length is not measured until EndFrame, so the pilot gets that of the frame
        // before.
        pilot->Play(*state, hands, lastElapsed);
    } else if (!started) {
        DriveMenus(*game);
    }
    frame = hands.Frame();
}

void BotSession::DriveMenus(Game& game) {
    // After a tap on frame 0, frames 1 to 6 count the wait down and the next tap comes on frame 7.
    if (menuWait > 0) {
        --menuWait;
        return;
    }
    menuWait = kMenuKeyFrames;
    const IGameState* current = game.GetCurrentState();
    if (current == MainMenuState::GetInstance()) {
        // Play, then New Game: both the first row.
        hands.Tap(MainMenuState::GetInstance()->GetSelectedIndex() != 0 ? KRN::Keys::Up : KRN::Keys::Enter);
        return;
    }
    // The screen's state is read afresh before each tap, so a key that had no effect is simply
    // tried again. Class comes first, then difficulty, then the begin row.
    if (current == NewGameState::GetInstance()) {
        const NewGameState* screen = NewGameState::GetInstance();
        const int row = screen->GetFocusRow();
        // Call this with a row other than the current one; for an equal row it would tap Up.
        const auto goToRow = [&](int wanted) { hands.Tap(row < wanted ? KRN::Keys::Down : KRN::Keys::Up); };
        if (screen->GetSelectedClass() != classIndex) {
            row == NewGameState::kClassRow ? hands.Tap(KRN::Keys::Right) : goToRow(NewGameState::kClassRow);
        } else if (screen->GetSelectedDifficulty() != difficulty) {
            row == NewGameState::kDifficultyRow ? hands.Tap(KRN::Keys::Right)
                                                : goToRow(NewGameState::kDifficultyRow);
        } else if (row != NewGameState::kBeginRow) {
            goToRow(NewGameState::kBeginRow);
        } else {
            hands.Tap(KRN::Keys::Enter);
            // From here on the menus get no more taps, even if the game state is not yet the
            // current one.
            started = true;
        }
        return;
    }
    // Any other screen (instructions, options, credits, load game) is left.
    hands.Tap(KRN::Keys::Escape);
}

// Returns the exit code once the run is over, or nothing to go on.
std::optional<int> BotSession::EndFrame(Game& game, int updateResult) {
    if (!active || ended) {
        return std::nullopt;
    }
    const uint64_t tick = game.GetFrameTick();
    // A previousTick of 0 marks the first measured frame, which has no length. Later a gap of 100
    // ms counts as 0.075 s.
    const float elapsed =
        previousTick == 0 ? 0.0f
                          : std::min(static_cast<float>(tick - previousTick) / 1000.0f, kLongestFrameSeconds);
    previousTick = tick;
    lastElapsed = elapsed;
    if (updateResult != 0) {
        return std::nullopt;
    }
    // Comes before the checks below, so they judge by this frame's counts.
    Observe(game, elapsed);
    GameplayState* state = GameplayState::GetInstance();
    if (game.GetCurrentState() != state) {
        return std::nullopt;
    }
    // Tested before the goal and the stuck limit, so a win on the last wanted objective is
    // reported as a win.
    if (state->GetWon() || state->GetLost()) {
        endScreenSeconds += elapsed;
        if (endScreenSeconds >= kEndScreenSeconds) {
            return End(state->GetWon() ? BotSummary::Result::Won : BotSummary::Result::Lost);
        }
        return std::nullopt;
    }
    if (objectiveGoal && summary.objectivesDone >= *objectiveGoal) {
        return End(BotSummary::Result::ReachedGoal);
    }
    if (secondsSinceProgress >= BotSummary::kStuckSeconds) {
        return End(BotSummary::Result::Stuck);
    }
    return std::nullopt;
}

void BotSession::Observe(Game& game, float elapsedSeconds) {
    GameplayState* state = GameplayState::GetInstance();
    if (game.GetCurrentState() != state) {
        return;
    }
    // Paused time is left out, so a pause does not bring the stuck limit nearer.
    if (!state->GetPaused()) {
        summary.gameSeconds += elapsedSeconds;
        secondsSinceProgress += elapsedSeconds;
    }
    const Character* me = state->GetPlayerCharacter();
    const bool alive = me != nullptr && me->GetHealth() > 0.0f;
    // Counts the change from alive to not alive, so a character that stays dead for many frames
    // adds one death. A missing character counts as not alive.
    if (wasAlive && !alive) {
        ++summary.deaths;
    }
    wasAlive = alive;
    if (me != nullptr) {
        summary.level = me->GetLevel();
    }
    if (const Player* player = state->GetPlayer()) {
        summary.reputation = player->GetReputation();
    }
    const BotObjective objective = CurrentObjective(*state);
    // Must be compared before objectivesDone is overwritten below. Going from 3 to 4 restarts the
    // stuck timer; falling from 4 to 2 does not, but a later rise to 3 does.
    if (objective.index > summary.objectivesDone) {
        secondsSinceProgress = 0.0;
    }
    summary.objectivesDone = objective.index;
    summary.objectiveCount = objective.count;
}

std::optional<int> BotSession::End(BotSummary::Result result) {
    // Keeps EndFrame from judging the run again and Finish from printing a second summary.
    ended = true;
    summary.result = result;
    std::fputs(("tarnholm: " + summary.Line() + "\n").c_str(), stdout);
    std::fflush(stdout);
    return summary.ExitCode();
}

int BotSession::Finish(Game& game, int exitCode) {
    (void)game;
    if (!active) {
        return exitCode;
    }
    if (!ended) {
        (void)End(BotSummary::Result::Stopped);
    }
    KRN::InputManager::SetFrameSource(nullptr);
    if (fast) {
        Platform::SetTickSource(nullptr);
    }
    // Both folder settings are replaced before the temporary folder is released, so neither still
    // names a path inside it.
    Platform::SetRoamingDataFolder(std::string());
    Platform::SetConfigFolder(std::string());
    PrivateFolder().reset();
    active = false;
    // A run stopped from outside keeps the caller's exit code; one that ended by itself returns
    // the code of its result.
    return summary.result == BotSummary::Result::Stopped ? exitCode : summary.ExitCode();
}
