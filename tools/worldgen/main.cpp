// Generates the world of Tarnholm from the text sources in tools/worldgen/: world.xml, the
// tileset image under resources/graphics/, and the map pictures under docs/. Run it from the
// repository root (the build's "resources" target does). Deterministic: no clock, no
// unseeded randomness, so an unchanged source rewrites identical files.
//
//   tool_worldgen [--draft] [tools/worldgen/world.txt]
//
// --draft turns gaps in the objective chain into warnings, to look at an unfinished map.
#include <cstdio>
#include <string>

#include "MapPicture.h"
#include "MapSource.h"
#include "TileSet.h"
#include "WorldModel.h"
#include "WorldWriter.h"

using namespace worldgen;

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
    SourceGrid grid;
    WorldModel world;
    TileSet tiles;
    if (!ReadSource(source, grid, diagnostics) || !BuildWorld(grid, world, diagnostics) ||
        !BuildTileSet(world, tiles, diagnostics)) {
        diagnostics.Print();
        return 1;
    }
    const std::string tilesetPath = "resources/graphics/" + world.tileset;
    if (!tiles.atlas.SavePng(tilesetPath) || !WriteWorldFile(world, tiles, "world.xml")) {
        std::fprintf(stderr, "worldgen: cannot write %s or world.xml\n", tilesetPath.c_str());
        return 1;
    }
    if (!WriteOverview(world, tiles, "docs/map.png")) {
        std::fprintf(stderr, "worldgen: cannot write docs/map.png\n");
        return 1;
    }
    for (const CropSource& crop : grid.crops) {
        if (!WriteCrop(world, tiles, crop, "docs/map-" + crop.name + ".png")) {
            std::fprintf(stderr, "worldgen: cannot write docs/map-%s.png\n", crop.name.c_str());
            return 1;
        }
    }
    std::printf(
        "worldgen: %d x %d map, %zu pictures, %zu tile records, %zu characters, %zu traps, "
        "%zu ground weapons, %zu objectives\n",
        world.columns, world.rows, tiles.pictures.size(), tiles.records.size(), world.npcs.size(),
        world.traps.size(), world.weapons.size(), world.objectives.size());
    return 0;
}
