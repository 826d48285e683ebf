/*
 * Builds a small map as XML text, writes it to a scratch folder and has the World singleton load
 * it, so tests get known terrain through the ordinary loader.
 */
#include "support/WalledWorld.h"

#include <string>

#include "gameplay/World.h"
#include "support/ScratchFolder.h"

namespace TestSupport {

bool LoadWalledWorld(int side, int wallColumn, int fenceRow) {
    std::string ground;
    std::string walls;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            ground += "0,";
            // The tile numbers match the definitions below. With side 3, wallColumn 1 and fenceRow
            // 2, the rows are "-1,1,-1," twice and then "-1,2,-1,". A fenceRow outside the map
            // leaves the wall unbroken.
            walls += column != wallColumn ? "-1," : (row == fenceRow ? "2," : "1,");
        }
    }
    const std::string count = std::to_string(side);
    const std::string text = "<?xml version=\"1.0\"?><World rows=\"" + count + "\" columns=\"" + count +
                             "\"><tileset numColumns=\"4\" numRows=\"4\" tileHeight=\"64\" tileWidth=\"64\" "
                             "filename=\"tiles.png\"/><Tiles>"
                             "<Tile event=\"\" isPassable=\"1\" tileNumber=\"0\" X=\"0\" Y=\"0\"/>"
                             "<Tile event=\"\" isPassable=\"0\" tileNumber=\"1\" X=\"1\" Y=\"0\"/>"
                             "<Tile event=\"bp\" isPassable=\"0\" tileNumber=\"2\" X=\"2\" Y=\"0\"/>"
                             "</Tiles><Layers><Layer>" +
                             ground + "</Layer><Layer>" + walls +
                             "</Layer></Layers><Spawns/><Objectives/></World>";
    // Stays in scope until Load has returned, so the folder object outlives the reading of the
    // file.
    const ScratchFolder scratch;
    scratch.Write("world.xml", text);
    return World::GetInstance()->Load((scratch.Path() / "world.xml").string());
}

}  // namespace TestSupport
