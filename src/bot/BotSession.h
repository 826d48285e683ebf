#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bot/BotHands.h"
#include "bot/BotPilot.h"
#include "bot/BotSummary.h"
#include "framework/InputFrame.h"

class CommandLine;
class Game;

// `--bot CLASS DIFFICULTY [--fast] [--bot-objectives N]`: the game plays itself. The bot stands
// in for the devices as the input manager's frame source, so it acts only through the keys and
// the mouse a person uses; it reads the game's state to decide. It starts a new game from the
// main menu and plays until the win or the lose screen, and prints a summary line. A bot that
// gets no objective done for ten game minutes is stuck and ends the run. With `--record FILE`
// the run is a recording like any other (the replay session records the frames the bot gives).
//
// `--fast` runs the game on a clock of the bot's own, a sixtieth of a second a frame, as fast as
// the machine goes, drawing a picture now and then.
//
// The shell calls these in this order; each does nothing without `--bot`.
class BotSession : private KRN::InputFrameSource {
public:
    static BotSession* GetInstance();

    BotSession() = default;
    ~BotSession() override;
    BotSession(const BotSession&) = delete;
    BotSession& operator=(const BotSession&) = delete;

    // Reads the options. False with `message` (a usage error, exit code 2) when they are wrong.
    bool Prepare(const CommandLine& commandLine, std::string& message);
    void BeforeInitialize(Game& game);
    void BeginFrame(Game& game);
    std::optional<int> EndFrame(Game& game, int updateResult);
    // Prints the summary if the run ended otherwise (the window closed), puts the devices and
    // the clock back, and returns the program's exit code.
    int Finish(Game& game, int exitCode);

    bool IsActive() const { return active; }
    const BotSummary& GetSummary() const { return summary; }

    // Milliseconds of game time one fast frame takes.
    static constexpr uint64_t kFastFrameMilliseconds = 17;

private:
    void NextFrame(KRN::InputFrame& frame, bool escapeDown) override;
    void DriveMenus(Game& game);
    void Observe(Game& game, float elapsedSeconds);
    std::optional<int> End(BotSummary::Result result);

    bool active = false;
    bool fast = false;
    int classIndex = 0;
    int difficulty = 0;
    std::optional<size_t> objectiveGoal;

    BotHands hands;
    std::unique_ptr<BotPilot> pilot;
    BotSummary summary;
    bool ended = false;
    // The game has been started from the menus (the menus are not driven again after that).
    bool started = false;
    // The game has been seen running.
    bool playing = false;
    // Frames to wait before the next menu key, so every screen sees each one.
    int menuWait = 0;
    uint64_t virtualNow = 0;
    uint64_t previousTick = 0;
    uint64_t lastDrawn = 0;
    float lastElapsed = 0.0f;
    bool wasAlive = false;
    double secondsSinceProgress = 0.0;
    double endScreenSeconds = 0.0;
};
