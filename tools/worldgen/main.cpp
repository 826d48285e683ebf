// Generates the world of Tarnholm from the text sources in tools/worldgen/: world.xml, the
// tileset image under resources/graphics/, and the map pictures under docs/. It also builds
// the test fixture of tools/worldgen/fixtures/walls.txt (every impassable feature on open
// sand) into tests/fixtures/world/ with a tileset of its own, and its picture under docs/.
// Run it from the repository root (the build's "resources" target does). Deterministic: no
// clock, no unseeded randomness, so an unchanged source rewrites identical files.
//
//   tool_worldgen [--draft] [tools/worldgen/world.txt]
//
// --draft turns gaps in the objective chain into warnings, to look at an unfinished map.
#include <cstdio>
#include <string>

#include "MapPicture.h"
#include "MapSource.h"
#include "TileSet.h"
#include "WorldData.h"
#include "WorldModel.h"

using namespace worldgen;

namespace {

constexpr const char* kFixtureSource = "tools/worldgen/fixtures/walls.txt";
constexpr const char* kFixtureFolder = "tests/fixtures/world/";

struct Built {
    SourceGrid grid;
    WorldModel world;
    TileSet tiles;
};

bool Build(const std::string& source, Diagnostics& diagnostics, Built& built) {
    if (!ReadSource(source, built.grid, diagnostics) || !BuildWorld(built.grid, built.world, diagnostics) ||
        !BuildTileSet(built.world, built.tiles, diagnostics)) {
        diagnostics.Print();
        return false;
    }
    return true;
}

// Writes the world file, its tileset (in `tilesetFolder`) and the crops of the source.
bool Write(const Built& built, const std::string& worldPath, const std::string& tilesetFolder) {
    const std::string tilesetPath = tilesetFolder + built.world.tileset;
    if (!built.tiles.atlas.SavePng(tilesetPath) || !WriteWorld(built.world, built.tiles, worldPath)) {
        std::fprintf(stderr, "worldgen: cannot write %s or %s\n", tilesetPath.c_str(), worldPath.c_str());
        return false;
    }
    for (const CropSource& crop : built.grid.crops) {
        if (!WriteCrop(built.world, built.tiles, crop, "docs/map-" + crop.name + ".png")) {
            std::fprintf(stderr, "worldgen: cannot write docs/map-%s.png\n", crop.name.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Diagnostics diagnostics;
    std::string source = "tools/worldgen/world.txt";
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--draft") {
            diagnostics.draft = true;
        } else {
            source = argv[i];
        }
    }
    Built game;
    if (!Build(source, diagnostics, game) || !Write(game, "world.xml", "resources/graphics/")) {
        return 1;
    }
    if (!WriteOverview(game.world, game.tiles, "docs/map.png")) {
        std::fprintf(stderr, "worldgen: cannot write docs/map.png\n");
        return 1;
    }
    Diagnostics fixtureDiagnostics;
    fixtureDiagnostics.fixture = true;
    Built fixture;
    if (!Build(kFixtureSource, fixtureDiagnostics, fixture) ||
        !Write(fixture, std::string(kFixtureFolder) + "walls.xml", kFixtureFolder)) {
        return 1;
    }
    std::printf(
        "worldgen: %d x %d map, %zu pictures, %zu tile records, %zu characters, %zu traps, "
        "%zu ground weapons, %zu objectives\n",
        game.world.columns, game.world.rows, game.tiles.pictures.size(), game.tiles.records.size(),
        game.world.npcs.size(), game.world.traps.size(), game.world.weapons.size(),
        game.world.objectives.size());
    return 0;
}
