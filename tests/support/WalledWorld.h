#pragma once

namespace TestSupport {

// Loads into the world a square map of `side` × `side` 64-pixel tiles of open ground with a
// wall down column `wallColumn`, except at row `fenceRow`, where a fence stands that bullets
// fly over ("bp"). False when the world refused it.
bool LoadWalledWorld(int side, int wallColumn, int fenceRow);

}  // namespace TestSupport
