#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/IGameState.h"
#include "support/RecordingGraphicsManager.h"
#include "support/ScriptedInputManager.h"
#include "support/SilentAudioManager.h"

namespace TestSupport {

// Runs the real Game frame loop over the recording, scripted and silent managers, with a
// clock the test advances by hand, in a fresh working folder (so "resources/..." files are
// whatever the test puts there), with the data folder (saves) in its "data" folder and the
// settings folder in its "config" folder.
class GameHarness : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game (the main menu becomes current). Fails the test if it cannot.
    void StartGame();
    // Advances the clock by `milliseconds`, then runs one frame and returns its result.
    int Frame(uint64_t milliseconds = 16);
    // One frame with `key` held (pressed on its first frame), then one with it up.
    int Tap(int key);
    // Writes a file under the working folder, creating its folders.
    void WriteFile(const std::string& relativePath, const std::string& contents);

    RecordingGraphicsManager* graphics = nullptr;
    ScriptedInputManager* input = nullptr;
    SilentAudioManager* audio = nullptr;
    Game* game = nullptr;
    uint64_t now = 1000;
    // Every sleep of the frame pacer: how long, and how many graphics and input updates had
    // run when it slept.
    struct Sleep {
        uint64_t microseconds;
        int graphicsUpdates;
        int inputUpdates;
    };
    std::vector<Sleep> sleeps;
    uint64_t slept = 0;
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
    std::optional<std::string> previousDataHome;
    std::optional<std::string> previousConfigHome;
};

// A state that counts and records what the frame loop asks of it.
class RecordingState : public IGameState {
public:
    void Enter() override { ++entered; }
    void Exit() override { ++exited; }
    bool Input() override {
        ++inputs;
        return inputResult;
    }
    void Update(float elapsedSeconds) override {
        ++updates;
        lastElapsed = elapsedSeconds;
    }
    void Render() override { ++renders; }

    int entered = 0;
    int exited = 0;
    int inputs = 0;
    int updates = 0;
    int renders = 0;
    float lastElapsed = -1.0f;
    bool inputResult = true;
};

}  // namespace TestSupport
