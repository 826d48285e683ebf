// Starting the game and entering a new game, each against decoding the files it needs, in one
// run so that the ratios hold on a machine whose speed drifts. Needs a display (Xvfb does):
// the game's own window, renderer and managers are used, with SDL_AUDIODRIVER=dummy.
//   SDL_AUDIODRIVER=dummy build/release/bench/bench_loading
// StartToFirstMenuFrame: the managers, the shared files and the main menu, until its first
// frame is presented. DecodeFirstMenuFrameFiles: reading and decoding the images, fonts,
// particles and music packets that frame needs. EnterNewGame: the gameplay state's Enter
// and its first frame presented. DecodeNewGameFiles: parsing the world, the statistics, the
// animations and particles, and decoding every image and sound effect the game loads.
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/BitmapFont.h"
#include "app/Game.h"
#include "framework/GraphicsManager.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Window.h"
#include "framework/sdl/GraphicsManager.h"
#include "framework/sdl/SoundFile.h"
#include "gameplay/GameplayState.h"
#include "gameplay/WorldFile.h"
#include "menus/MainMenuState.h"

namespace {

namespace fs = std::filesystem;
using KRN::KRN_IMPLEMENTATION::DecodedSound;
using KRN::KRN_IMPLEMENTATION::SoundFile;
using KRN::KRN_IMPLEMENTATION::SoundFileError;

constexpr int kOutputRate = 44100;

bool OpenWindow() {
    KRN::Platform::SetDebugSink([](const std::string&) {});
    fs::current_path(TARNHOLM_SOURCE_DIR);
    // Video starts once per process, as in the game (starting it again in one process is
    // not what is measured, and X11 does not always take it).
    static const bool video = KRN::Platform::StartVideo();
    if (!video) {
        std::fprintf(stderr, "video: %s\n", SDL_GetError());
        return false;
    }
    if (!KRN::Platform::CreateMainWindow("Tarnholm", 800, 600)) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

void CloseWindow() {
    KRN::Platform::DestroyMainWindow();
}

// The game as `--uncapped` runs it: the frames are timed to their present, not to the
// display's next beat the pacer would wait for after it.
Game* StartingGame() {
    Game* game = Game::GetInstance();
    game->SetUncapped(true);
    return game;
}

// Two frames: the first is drawn, the second's graphics update presents it.
void DrawFirstFrame(Game* game) {
    for (int frame = 0; frame < 2; ++frame) {
        benchmark::DoNotOptimize(game->Update());
    }
}

std::vector<std::string> ImagesOnDevice() {
    std::vector<std::string> files;
    auto* graphics =
        dynamic_cast<KRN::KRN_IMPLEMENTATION::GraphicsManager*>(Game::GetInstance()->GetGraphics());
    if (graphics != nullptr) {
        for (const auto& image : graphics->ImagesOnDevice()) {
            files.push_back(image.fileName);
        }
    }
    return files;
}

void DecodeImages(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const std::optional<std::string> bytes = KRN::Platform::ReadWholeFile(file);
        if (!bytes) {
            continue;
        }
        SDL_Surface* surface =
            IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        benchmark::DoNotOptimize(surface);
        SDL_FreeSurface(surface);
    }
}

void ParseXml(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const std::optional<std::string> text = KRN::Platform::ReadWholeFile(file);
        tinyxml2::XMLDocument document;
        if (text) {
            benchmark::DoNotOptimize(document.Parse(text->data(), text->size()));
        }
    }
}

std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(entry.path().string());
        }
    }
    return files;
}

const std::vector<std::string> kFonts = {
    "resources/graphics/fonts/font.fnt", "resources/graphics/fonts/fontThick.fnt",
    "resources/graphics/fonts/title.fnt", "resources/graphics/fonts/button.fnt"};

void StartToFirstMenuFrame(benchmark::State& state) {
    std::vector<std::string> images;
    for (auto _ : state) {
        state.PauseTiming();
        if (!OpenWindow()) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        state.ResumeTiming();
        Game* game = StartingGame();
        if (!game->Initialize(800, 600)) {
            state.SkipWithError("the game did not start");
            return;
        }
        DrawFirstFrame(game);
        state.PauseTiming();
        images = ImagesOnDevice();
        game->Terminate();
        Game::DeleteInstance();
        CloseWindow();
        state.ResumeTiming();
    }
    state.counters["images"] = static_cast<double>(images.size());
}
BENCHMARK(StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void DecodeFirstMenuFrameFiles(benchmark::State& state) {
    if (!OpenWindow()) {
        state.SkipWithError("no window");
        return;
    }
    Game* game = StartingGame();
    if (!game->Initialize(800, 600)) {
        state.SkipWithError("the game did not start");
        return;
    }
    DrawFirstFrame(game);
    const std::vector<std::string> images = ImagesOnDevice();
    game->Terminate();
    Game::DeleteInstance();
    CloseWindow();
    const std::vector<std::string> music = FilesIn("resources/audio/Background Music", ".xwm");
    std::vector<std::string> xml = kFonts;
    xml.push_back("resources/Particles/menuDust.xml");
    for (auto _ : state) {
        DecodeImages(images);
        ParseXml(xml);
        for (const std::string& track : music) {
            SoundFile file;
            SoundFileError error;
            benchmark::DoNotOptimize(KRN::KRN_IMPLEMENTATION::ReadSoundFile(track, file, error));
        }
    }
    state.counters["images"] = static_cast<double>(images.size());
}
BENCHMARK(DecodeFirstMenuFrameFiles)->Unit(benchmark::kMillisecond)->Iterations(10);

void EnterNewGame(benchmark::State& state) {
    if (!OpenWindow()) {
        state.SkipWithError("no window");
        return;
    }
    Game* game = StartingGame();
    if (!game->Initialize(800, 600)) {
        state.SkipWithError("the game did not start");
        return;
    }
    DrawFirstFrame(game);
    for (auto _ : state) {
        game->SetClassName("Gunslinger");
        game->SetDifficulty(1);
        game->SetIsLoadingSave(false);
        GameplayState::GetInstance()->SetNewGame(true);
        game->ChangeState(GameplayState::GetInstance());
        DrawFirstFrame(game);
        state.PauseTiming();
        game->ChangeState(MainMenuState::GetInstance());
        DrawFirstFrame(game);
        state.ResumeTiming();
    }
    game->Terminate();
    Game::DeleteInstance();
    CloseWindow();
}
BENCHMARK(EnterNewGame)->Unit(benchmark::kMillisecond)->Iterations(10);

void DecodeNewGameFiles(benchmark::State& state) {
    // What the game has on the device once a new game runs, less what the menu had.
    if (!OpenWindow()) {
        state.SkipWithError("no window");
        return;
    }
    Game* game = StartingGame();
    if (!game->Initialize(800, 600)) {
        state.SkipWithError("the game did not start");
        return;
    }
    DrawFirstFrame(game);
    const std::vector<std::string> menuImages = ImagesOnDevice();
    game->SetClassName("Gunslinger");
    game->SetDifficulty(1);
    GameplayState::GetInstance()->SetNewGame(true);
    game->ChangeState(GameplayState::GetInstance());
    DrawFirstFrame(game);
    // What the textures in use hold once decoded (four bytes a pixel), menu ones included.
    double imageBytes = 0.0;
    auto* graphics = dynamic_cast<KRN::KRN_IMPLEMENTATION::GraphicsManager*>(game->GetGraphics());
    for (const auto& image : graphics->ImagesOnDevice()) {
        imageBytes += 4.0 * image.width * image.height;
    }
    std::vector<std::string> images;
    for (const std::string& file : ImagesOnDevice()) {
        if (std::find(menuImages.begin(), menuImages.end(), file) == menuImages.end()) {
            images.push_back(file);
        }
    }
    game->Terminate();
    Game::DeleteInstance();
    CloseWindow();
    std::vector<std::string> xml = FilesIn("resources/xml", ".xml");
    for (const std::string& particle : FilesIn("resources/Particles", ".xml")) {
        xml.push_back(particle);
    }
    const std::vector<std::string> effects = FilesIn("resources/audio/Sound Effects", ".wav");
    for (auto _ : state) {
        const std::optional<WorldFileData> world = ReadWorldFile("world.xml");
        benchmark::DoNotOptimize(world);
        ParseXml(xml);
        DecodeImages(images);
        for (const std::string& effect : effects) {
            DecodedSound sound;
            SoundFileError error;
            benchmark::DoNotOptimize(
                KRN::KRN_IMPLEMENTATION::LoadSoundFile(effect, kOutputRate, sound, error));
        }
    }
    double effectBytes = 0.0;
    for (const std::string& effect : effects) {
        DecodedSound sound;
        SoundFileError error;
        if (KRN::KRN_IMPLEMENTATION::LoadSoundFile(effect, kOutputRate, sound, error)) {
            effectBytes += static_cast<double>(sound.samples.size() * sizeof(sound.samples[0]));
        }
    }
    state.counters["images"] = static_cast<double>(images.size());
    state.counters["effects"] = static_cast<double>(effects.size());
    state.counters["decodedImagesMB"] = imageBytes / (1024.0 * 1024.0);
    state.counters["decodedEffectsMB"] = effectBytes / (1024.0 * 1024.0);
}
BENCHMARK(DecodeNewGameFiles)->Unit(benchmark::kMillisecond)->Iterations(10);

// The world's tileset alone: reading and decoding it, and what it holds decoded.
void DecodeTileset(benchmark::State& state) {
    fs::current_path(TARNHOLM_SOURCE_DIR);
    const std::optional<WorldFileData> world = ReadWorldFile("world.xml");
    if (!world) {
        state.SkipWithError("no world.xml");
        return;
    }
    const std::string file = "resources/graphics/" + world->tileset.filename;
    double decodedBytes = 0.0;
    for (auto _ : state) {
        const std::optional<std::string> bytes = KRN::Platform::ReadWholeFile(file);
        SDL_Surface* surface =
            bytes ? IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)
                  : nullptr;
        if (surface == nullptr) {
            state.SkipWithError("the tileset does not decode");
            return;
        }
        decodedBytes = static_cast<double>(surface->pitch) * surface->h;
        SDL_FreeSurface(surface);
    }
    state.counters["decodedMB"] = decodedBytes / (1024.0 * 1024.0);
}
BENCHMARK(DecodeTileset)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
