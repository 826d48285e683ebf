#include "support/GameHarness.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

#include "framework/AudioManager.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/platform/Clock.h"

namespace TestSupport {

void GameHarness::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Several worktrees and CI runs share the temporary folder and run the same tests at the
    // same time: each run gets a folder of its own.
    // Parameterised tests have slashes in their names: one folder, not a tree.
    std::string name = "tarnholm-game-" + std::string(test->test_suite_name()) + "-" + test->name() + "-";
    std::replace(name.begin(), name.end(), '/', '_');
    std::random_device device;
    do {
        folder = std::filesystem::temp_directory_path() / (name + std::to_string(device()));
    } while (!std::filesystem::create_directory(folder));
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    // The game's data folder (saves) lies inside the test's folder, never in the user's.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    previousDataHome = dataHome != nullptr ? std::optional<std::string>(dataHome) : std::nullopt;
    ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    // And so is the player's settings folder.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    previousConfigHome = configHome != nullptr ? std::optional<std::string>(configHome) : std::nullopt;
    ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);

    graphics = new RecordingGraphicsManager();
    input = new ScriptedInputManager();
    audio = new SilentAudioManager();
    KRN::GraphicsManager::SetInstance(graphics);
    KRN::InputManager::SetInstance(input);
    KRN::AudioManager::SetInstance(audio);
    KRN::Platform::SetTickSource([this] { return now; });
    // The frame pacer's clock runs with the test's; its sleeps pass no real time.
    KRN::Platform::SetMicrosecondClock([this] { return now * 1000 + slept; },
                                       [this](uint64_t microseconds) {
                                           slept += microseconds;
                                           sleeps.push_back({microseconds, graphics->frames, input->updates});
                                       });
    game = Game::GetInstance();
}

void GameHarness::TearDown() {
    if (Game::GetInstance()->GetGraphics() != nullptr) {
        game->Terminate();
    }
    Game::DeleteInstance();
    // Terminate deletes the managers it started; the rest go here.
    KRN::GraphicsManager::SetInstance(nullptr);
    KRN::InputManager::SetInstance(nullptr);
    KRN::AudioManager::SetInstance(nullptr);
    KRN::Platform::SetTickSource(nullptr);
    KRN::Platform::SetMicrosecondClock(nullptr, nullptr);
    std::filesystem::current_path(previousFolder);
    if (previousDataHome) {
        ::setenv("XDG_DATA_HOME", previousDataHome->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    if (previousConfigHome) {
        ::setenv("XDG_CONFIG_HOME", previousConfigHome->c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void GameHarness::StartGame() {
    ASSERT_TRUE(game->Initialize(800, 600));
}

int GameHarness::Frame(uint64_t milliseconds) {
    now += milliseconds;
    return game->Update();
}

int GameHarness::Tap(int key) {
    input->Press(key);
    const int result = Frame();
    input->Lift(key);
    if (result != 0) {
        return result;
    }
    return Frame();
}

void GameHarness::WriteFile(const std::string& relativePath, const std::string& contents) {
    const std::filesystem::path path = folder / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

}  // namespace TestSupport
