#pragma once

#include <optional>
#include <vector>

#include "bot/PathFinder.h"
#include "framework/Geometry.h"

class Layer;

// The bot's picture of the world's collision layer: which cells a character can walk through,
// with traps made dear. It is read again now and then, since the world changes under it (a wall
// that opens when an objective is done).
class BotMap {
public:
    // Reads `layer`; the traps' rectangles (in pixels) make the cells they cover dear.
    void Read(const Layer& layer, const std::vector<KRN::Rectangle>& traps);

    const TileGrid& Grid() const { return grid; }
    KRN::Size TileSize() const { return tileSize; }
    bool IsEmpty() const { return grid.Columns() == 0 || grid.Rows() == 0; }

    // The cell under a point (clamped into the grid), and a cell's centre in pixels.
    GridCell CellAt(KRN::Point point) const;
    KRN::Point CentreOf(GridCell cell) const;

    // The cost a trap adds to its cells: a detour of this many cells is taken rather than
    // stepping into one.
    static constexpr float kTrapCost = 200.0f;
    static constexpr float kBesideTrapCost = 15.0f;

private:
    TileGrid grid;
    KRN::Size tileSize;
};
