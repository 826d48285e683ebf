#pragma once

#include "Legend.h"
#include "common/Image.h"

namespace worldgen {

// Props seen from slightly south of above: one-cell things (cacti, barrels, graves, the save
// point) and the cells of props that span several cells (wagons, wrecks, towers, tents).
Image DrawProp(Feature feature, int variant);
// The whole picture of a multi-cell prop lying east-west, width x height cells.
Image DrawMultiProp(Feature feature);

}  // namespace worldgen
