// The world and save reader, and then the drawing of whatever it accepts, through the real
// SDL graphics manager on the software renderer: a tile that loads must also draw, at any
// camera position, without a conversion the sanitizers object to. The file's own tileset is
// swapped for the shipped one so that every tile reaches the renderer.
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "app/Game.h"
#include "framework/GraphicsManager.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/Window.h"
#include "gameplay/World.h"
#include "gameplay/WorldFile.h"

namespace {

constexpr const char* kTileset = "tarnholmTiles.png";

// The window and the graphics manager, once for the whole run.
bool StartGraphics() {
    KRN::Platform::SetDebugSink([](const std::string&) {});
    if (!KRN::Platform::StartVideo() || !KRN::Platform::CreateMainWindow("world draw", 800, 600)) {
        return false;
    }
    KRN::Platform::ShowMainWindow();
    Game::GetInstance()->SetScreenSize(800, 600);
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    if (!graphics->Initialize(false)) {
        return false;
    }
    // Kept loaded, so each input's world shares it instead of decoding it again.
    static const KRN::TextureHandle tileset = graphics->LoadTexture(
        (std::string("resources/graphics/") + kTileset).c_str(), KRN::Color(0, 0, 0, 0));
    return tileset.IsValid();
}

std::string ScratchFile() {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return (std::filesystem::temp_directory_path() /
            ("tarnholm-world-draw-" + std::to_string(stamp) + ".xml"))
        .string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = StartGraphics();
    static const std::string scratch = ScratchFile();
    if (!started) {
        __builtin_trap();
    }
    auto world = ParseWorldFile(reinterpret_cast<const char*>(data), size, "fuzz.xml");
    if (!world) {
        return 0;
    }
    world->tileset.filename = kTileset;
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out << WriteWorldFile(*world);
    }
    World* loaded = World::GetInstance();
    if (!loaded->Load(scratch)) {
        __builtin_trap();
    }
    // The view at a fraction of a pixel past the corner, the middle and the far end of the map
    // each way, then far off it.
    const float tileWidth = static_cast<float>(world->tileset.tileWidth);
    const float tileHeight = static_cast<float>(world->tileset.tileHeight);
    std::vector<KRN::Point> positions;
    for (int row : {0, world->rows / 2, world->rows - 1}) {
        for (int column : {0, world->columns / 2, world->columns - 1}) {
            positions.emplace_back(-static_cast<float>(column) * tileWidth + 0.5f,
                                   -static_cast<float>(row) * tileHeight + 0.25f);
        }
    }
    const float big = std::numeric_limits<float>::max();
    positions.emplace_back(-1.0e9f, 1.0e9f);
    positions.emplace_back(big, -big);
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    for (const KRN::Point& position : positions) {
        loaded->GetCamera().SetPosition(position.x, position.y);
        loaded->Render();
        graphics->ResetTransform();
        graphics->Update();
    }
    loaded->Clear();
    std::filesystem::remove(scratch);
    return 0;
}
