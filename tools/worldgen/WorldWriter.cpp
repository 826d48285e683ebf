/*
 * Serialises a finished world and its tile set into one XML document. The tree is built in memory
 * under a single World root and reaches the disk only in the last step, so a failure shows up
 * solely in the returned bool. Tile records and layers depend on each other: the layers hold
 * record numbers, and each record is written with its index as its number. Spawns and objectives
 * keep the order of the model's vectors.
 */
#include "WorldWriter.h"

#include <tinyxml2.h>

#include <string>

namespace worldgen {

namespace {

// Every number is followed by a comma, the last one too: 0, 12, 7 becomes "0,12,7,", and no cells
// give an empty string.
std::string LayerText(const std::vector<int>& cells) {
    std::string text;
    // Four characters per cell fit numbers up to 999 with their comma; longer ones still work, the
    // string just grows.
    text.reserve(cells.size() * 4);
    for (int record : cells) {
        text += std::to_string(record);
        text += ',';
    }
    return text;
}

}  // namespace

bool WriteWorldFile(const WorldModel& world, const TileSet& tiles, const std::string& path) {
    // The document owns every element created below and frees them on return, so the raw pointers
    // need no cleanup.
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\" encoding=\"utf-8\""));
    tinyxml2::XMLElement* root = document.NewElement("World");
    document.InsertEndChild(root);
    root->SetAttribute("rows", world.rows);
    root->SetAttribute("columns", world.columns);

    tinyxml2::XMLElement* tileset = root->InsertNewChildElement("tileset");
    tileset->SetAttribute("numColumns", tiles.atlasColumns);
    tileset->SetAttribute("numRows", tiles.atlasRows);
    tileset->SetAttribute("tileHeight", kTileSize);
    tileset->SetAttribute("tileWidth", kTileSize);
    tileset->SetAttribute("filename", world.tileset.c_str());

    tinyxml2::XMLElement* records = root->InsertNewChildElement("Tiles");
    for (size_t i = 0; i < tiles.records.size(); ++i) {
        const TileRecord& record = tiles.records[i];
        tinyxml2::XMLElement* tile = records->InsertNewChildElement("Tile");
        tile->SetAttribute("event", record.event.c_str());
        tile->SetAttribute("isPassable", record.passable ? 1 : 0);
        // The number is the position in the vector, so reordering the records without renumbering
        // the layers would change the picture on the map.
        tile->SetAttribute("tileNumber", int(i));
        tile->SetAttribute("X", record.pictureColumn);
        tile->SetAttribute("Y", record.pictureRow);
    }

    tinyxml2::XMLElement* layers = root->InsertNewChildElement("Layers");
    // Both elements share a name, so only their order tells them apart: ground first, then
    // objects.
    layers->InsertNewChildElement("Layer")->SetText(LayerText(tiles.ground).c_str());
    layers->InsertNewChildElement("Layer")->SetText(LayerText(tiles.objects).c_str());

    tinyxml2::XMLElement* spawns = root->InsertNewChildElement("Spawns");
    tinyxml2::XMLElement* player = spawns->InsertNewChildElement("Spawn");
    player->SetAttribute("SpawnType", "Player");
    // The model holds the player's position in cells, so it is scaled here: column 3 is written as
    // 192. The other spawns are written as stored.
    player->SetAttribute("X", world.playerColumn * kTileSize);
    player->SetAttribute("Y", world.playerRow * kTileSize);
    player->SetAttribute("Class", "Gunslinger");
    for (const NpcSpawn& npc : world.npcs) {
        tinyxml2::XMLElement* spawn = spawns->InsertNewChildElement("Spawn");
        spawn->SetAttribute("SpawnType", "NPC");
        spawn->SetAttribute("IsEnemy", npc.enemy ? 1 : 0);
        spawn->SetAttribute("X", npc.column);
        spawn->SetAttribute("Y", npc.row);
        spawn->SetAttribute("Class", npc.className.c_str());
        spawn->SetAttribute("Level", npc.level);
        if (!npc.event.empty()) {
            spawn->SetAttribute("Event", npc.event.c_str());
        }
        if (npc.hasPost) {
            spawn->SetAttribute("AnchorPointX", npc.postColumn);
            spawn->SetAttribute("AnchorPointY", npc.postRow);
        }
        // Zero is a valid index and is written; a negative one leaves the attribute out. Quality
        // below follows the same rule.
        if (npc.anchorIndex >= 0) {
            spawn->SetAttribute("AnchorIndex", npc.anchorIndex);
        }
        if (!npc.weaponAttribute.empty()) {
            // The attribute's name comes from the data. It must be a valid XML name and differ
            // from those set above, since setting an existing name replaces its value.
            spawn->SetAttribute(npc.weaponAttribute.c_str(), npc.weaponValue.c_str());
        }
        if (npc.quality >= 0) {
            spawn->SetAttribute("Quality", npc.quality);
        }
    }
    for (const TrapSpawn& trap : world.traps) {
        tinyxml2::XMLElement* spawn = spawns->InsertNewChildElement("Spawn");
        spawn->SetAttribute("SpawnType", "Trap");
        spawn->SetAttribute("X", trap.column);
        spawn->SetAttribute("Y", trap.row);
        spawn->SetAttribute("Type", trap.type.c_str());
    }
    for (const WeaponSpawn& weapon : world.weapons) {
        tinyxml2::XMLElement* spawn = spawns->InsertNewChildElement("Spawn");
        spawn->SetAttribute("SpawnType", "Weapon");
        spawn->SetAttribute("X", weapon.column);
        spawn->SetAttribute("Y", weapon.row);
        spawn->SetAttribute("Type", weapon.type.c_str());
        spawn->SetAttribute("Level", weapon.level);
    }

    tinyxml2::XMLElement* objectives = root->InsertNewChildElement("Objectives");
    for (const Objective& objective : world.objectives) {
        tinyxml2::XMLElement* element = objectives->InsertNewChildElement("Objective");
        element->SetAttribute("StringToCompare", objective.event.c_str());
        element->SetAttribute("StringToDisplay", objective.text.c_str());
        element->SetAttribute("LocationX", objective.column);
        element->SetAttribute("LocationY", objective.row);
    }
    return document.SaveFile(path.c_str()) == tinyxml2::XML_SUCCESS;
}

}  // namespace worldgen
