/*
 * Assembles a complete save document as XML text by setting the fixture's fields between fixed
 * pieces. The values go in as they are, so they must already be fit for an XML attribute.
 */
#include "support/SaveFixture.h"

namespace TestSupport {

std::string SaveFixture::Text() const {
    // With no objective the whole attribute is left out, not written empty.
    const std::string current = objective.empty() ? "" : " currentObjective=\"" + objective + "\"";
    // Each layer lists 4 × 6 numbers row by row. In the second, the 2 at index 5 is column 5, row
    // 0, and the 3 at index 18 is column 0, row 3: the two objectives' locations.
    return R"(<?xml version="1.0" encoding="utf-8"?>
<World rows="4" columns="6")" +
           current + R"(>
  <tileset numColumns="4" numRows="4" tileHeight="64" tileWidth="64" filename="tiles.png"/>
  <Tiles>
    <Tile event="" isPassable="1" tileNumber="0" X="0" Y="0"/>
    <Tile event="" isPassable="0" tileNumber="2" X="2" Y="0"/>
    <Tile event="Reached Bobville" isPassable="0" tileNumber="3" X="2" Y="0"/>
    <Tile event="Reached Fudge" isPassable="0" tileNumber="4" X="2" Y="0"/>
  </Tiles>
  <Layers>
    <Layer>0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,</Layer>
    <Layer>1,1,1,1,1,2,1,-1,-1,-1,-1,1,1,-1,-1,-1,-1,1,3,1,1,1,1,1,</Layer>
  </Layers>
  <Spawns>
    <Spawn SpawnType="Player" X=")" +
           std::to_string(x) + R"(" Y=")" + std::to_string(y) + R"(" Class=")" + className +
           R"(" Difficulty=")" + std::to_string(difficulty) + R"(" Level=")" + std::to_string(level) + R"("/>
  </Spawns>
  <Objectives>
    <Objective StringToCompare="Reached Bobville" StringToDisplay="Explore Bobville" LocationX="5" LocationY="0"/>
    <Objective StringToCompare="Reached Fudge" StringToDisplay="Go to Fudge" LocationX="0" LocationY="3"/>
  </Objectives>
</World>
)";
}

}  // namespace TestSupport
