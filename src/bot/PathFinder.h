#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A cell of a tile grid: column and row from the top-left.
struct GridCell {
    int column = 0;
    int row = 0;

    bool operator==(const GridCell&) const = default;
};

// What the bot knows of a map: for every cell whether a character can stand in it, and what
// stepping into it costs beyond its distance (a trap or a hazard makes a cell dear, never
// impassable, so a way that has to cross one is still found).
class TileGrid {
public:
    TileGrid() = default;
    TileGrid(int columns, int rows);

    int Columns() const { return columns; }
    int Rows() const { return rows; }
    bool Contains(GridCell cell) const {
        return cell.column >= 0 && cell.row >= 0 && cell.column < columns && cell.row < rows;
    }
    // A cell off the grid is never passable.
    bool IsPassable(GridCell cell) const { return Contains(cell) && passable[Index(cell)] != 0; }
    void SetPassable(GridCell cell, bool value);
    float ExtraCost(GridCell cell) const { return Contains(cell) ? extraCost[Index(cell)] : 0.0f; }
    void SetExtraCost(GridCell cell, float cost);

private:
    size_t Index(GridCell cell) const {
        return static_cast<size_t>(cell.row) * static_cast<size_t>(columns) +
               static_cast<size_t>(cell.column);
    }

    int columns = 0;
    int rows = 0;
    std::vector<uint8_t> passable;
    std::vector<float> extraCost;
};

// Shortest ways over the passable cells of a grid (A* with eight neighbours). A diagonal step
// is taken only when both cells beside it are passable too, since a character's box would
// catch on the corner between them.
class PathFinder {
public:
    // The cells from `from` (excluded) to `to` (included); empty when `from` is `to`; none when
    // no way exists or `to` is not passable, or when more than `searchLimit` cells were
    // looked at (a bound on the work of one search on a large map). A start cell that is not
    // passable (a character pushed half into a wall) is left as if it were.
    static std::optional<std::vector<GridCell>> Find(const TileGrid& grid, GridCell from, GridCell to,
                                                     size_t searchLimit = kDefaultSearchLimit);
    // The passable cell nearest to `cell` (itself when passable), within `radius` cells; none
    // when there is none.
    static std::optional<GridCell> NearestPassable(const TileGrid& grid, GridCell cell, int radius);

    static constexpr size_t kDefaultSearchLimit = 200000;
};
