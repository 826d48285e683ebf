/*
 * Turns a tile layer and trap rectangles into a grid of passable cells and extra costs, and
 * converts between pixels and cells. Read sets the tile size and the grid before it marks traps,
 * since CellAt needs both.
 */
#include "bot/BotMap.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Layer.h"
#include "gameplay/Tile.h"

void BotMap::Read(const Layer& layer, const std::vector<KRN::Rectangle>& traps) {
    tileSize = layer.GetTileSize();
    const int columns = layer.GetColumns();
    const int rows = layer.GetRows();
    // Written as negated comparisons so that a NaN size also ends in an empty grid.
    if (!(tileSize.width > 0.0f) || !(tileSize.height > 0.0f) || columns <= 0 || rows <= 0) {
        grid = TileGrid();
        return;
    }
    grid = TileGrid(columns, rows);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Tile* tile = layer.GetTile(column, row);
            grid.SetPassable({column, row}, tile == nullptr || tile->isPassable);
        }
    }
    for (const KRN::Rectangle& trap : traps) {
        const GridCell first = CellAt(KRN::Point(trap.left, trap.top));
        const GridCell last = CellAt(KRN::Point(trap.right, trap.bottom));
        // The cells beside a trap cost a little too: a character's box reaches over its cell.
        for (int row = first.row - 1; row <= last.row + 1; ++row) {
            for (int column = first.column - 1; column <= last.column + 1; ++column) {
                const bool under =
                    row >= first.row && row <= last.row && column >= first.column && column <= last.column;
                const GridCell cell{column, row};
                // The larger cost wins, so overlapping traps do not add up. With 32-pixel tiles, a
                // trap from x = 32 to 64 gives columns 1 and 2 a cost of 200, columns 0 and 3 a
                // cost of 15.
                grid.SetExtraCost(cell, std::max(grid.ExtraCost(cell), under ? kTrapCost : kBesideTrapCost));
            }
        }
    }
}

GridCell BotMap::CellAt(KRN::Point point) const {
    if (IsEmpty()) {
        return {};
    }
    const auto clamp = [](float coordinate, float size, int count) {
        const double cell = std::floor(static_cast<double>(coordinate) / size);
        if (!(cell > 0.0)) {
            return 0;
        }
        // Limited while still a double, so a huge coordinate cannot overflow the int. With
        // 32-pixel tiles and 10 columns, x = 70 gives 2 and x = 5000 gives 9.
        return static_cast<int>(std::min(cell, static_cast<double>(count - 1)));
    };
    return {clamp(point.x, tileSize.width, grid.Columns()), clamp(point.y, tileSize.height, grid.Rows())};
}

KRN::Point BotMap::CentreOf(GridCell cell) const {
    return {(static_cast<float>(cell.column) + 0.5f) * tileSize.width,
            (static_cast<float>(cell.row) + 0.5f) * tileSize.height};
}
