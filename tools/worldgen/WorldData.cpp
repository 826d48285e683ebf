#include "WorldData.h"

#include <cstdio>

#include "framework/platform/FileSystem.h"

namespace worldgen {

WorldFileData ToWorldFileData(const WorldModel& world, const TileSet& tiles) {
    WorldFileData data;
    data.rows = world.rows;
    data.columns = world.columns;
    data.tileset.numColumns = tiles.atlasColumns;
    data.tileset.numRows = tiles.atlasRows;
    data.tileset.tileWidth = kTileSize;
    data.tileset.tileHeight = kTileSize;
    data.tileset.filename = world.tileset;
    data.tileset.gutter = kTileGutter;
    for (size_t i = 0; i < tiles.records.size(); ++i) {
        const TileRecord& record = tiles.records[i];
        data.tiles.push_back(
            Tile{record.event, record.passable, int(i), record.pictureColumn, record.pictureRow});
    }
    data.layers = {tiles.ground, tiles.objects};

    PlayerSpawn player;
    player.x = world.playerColumn * kTileSize;
    player.y = world.playerRow * kTileSize;
    // The load screen shows a class; a new game plays the one the player picks.
    player.className = "Gunslinger";
    data.spawns.emplace_back(player);
    for (const PlacedNpc& npc : world.npcs) {
        NpcSpawn spawn = npc.spawn;
        // Only a guard post is written; a row without one reads back with no anchor point.
        if (!spawn.hasAnchorPoint) {
            spawn.anchorPointX = 0;
            spawn.anchorPointY = 0;
        }
        data.spawns.emplace_back(spawn);
    }
    data.spawns.insert(data.spawns.end(), world.traps.begin(), world.traps.end());
    data.spawns.insert(data.spawns.end(), world.weapons.begin(), world.weapons.end());
    data.objectives = world.objectives;
    return data;
}

bool WriteWorld(const WorldModel& world, const TileSet& tiles, const std::string& path) {
    const std::string text = WriteWorldFile(ToWorldFileData(world, tiles));
    // The game must load what it is given: its reader checks every rule of the format.
    if (!ParseWorldFile(text.data(), text.size(), path)) {
        std::fprintf(stderr, "worldgen: the game's reader refuses the world written to %s\n", path.c_str());
        return false;
    }
    return KRN::Platform::WriteFileAtomically(path, text);
}

}  // namespace worldgen
