/*
 * Draws small tile maps as text, runs the path search over them and checks the cells it answers.
 * Read turns each drawing into a grid with its start, target and gate cells, which the tests hand
 * to the search. Where the route itself matters, ExpectWalkable replays it from the start. A found
 * path leaves out the start and ends on the target, so its size is the number of steps; an empty
 * optional means there is no way.
 */
#include "bot/PathFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A map drawn as text: '#' is a wall, 'G' a closed gate, '~' a trap (passable but dear), 'S' the
// start, 'T' the target, anything else open ground.
struct FixtureMap {
    TileGrid grid;
    GridCell start;
    GridCell target;
    std::vector<GridCell> gate;
};

// The first line sets the width, so there must be at least one line and none longer than the
// first. A character's index is the column and its line the row, with row 0 on top. A map drawn
// without 'S' or 'T' leaves those cells as GridCell makes them.
FixtureMap Read(const std::vector<std::string>& lines) {
    FixtureMap map;
    map.grid = TileGrid(static_cast<int>(lines.front().size()), static_cast<int>(lines.size()));
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        for (int column = 0; column < static_cast<int>(lines[static_cast<size_t>(row)].size()); ++column) {
            const GridCell cell{column, row};
            switch (lines[static_cast<size_t>(row)][static_cast<size_t>(column)]) {
                case '#':
                    map.grid.SetPassable(cell, false);
                    break;
                case 'G':
                    map.grid.SetPassable(cell, false);
                    // The gate starts as a wall; its cell is kept so that a test can open it
                    // later.
                    map.gate.push_back(cell);
                    break;
                case '~':
                    map.grid.SetExtraCost(cell, 50.0f);
                    break;
                case 'S':
                    map.start = cell;
                    break;
                case 'T':
                    map.target = cell;
                    break;
                default:
                    break;
            }
        }
    }
    return map;
}

// Every step goes to a passable neighbour, and no diagonal step cuts a wall's corner.
void ExpectWalkable(const TileGrid& grid, GridCell from, const std::vector<GridCell>& path) {
    // The path does not hold the start, so the first step is measured from it.
    GridCell at = from;
    for (const GridCell& next : path) {
        const int dx = next.column - at.column;
        const int dy = next.row - at.row;
        // Staying on the same cell fails as well as a jump. A failed ASSERT leaves only this
        // function, and the calling test goes on with its own checks.
        ASSERT_TRUE(std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx != 0 || dy != 0))
            << "a jump from " << at.column << "," << at.row << " to " << next.column << "," << next.row;
        ASSERT_TRUE(grid.IsPassable(next)) << "through the wall at " << next.column << "," << next.row;
        if (dx != 0 && dy != 0) {
            // Both cells beside a diagonal must be open: a step from (1,1) to (2,0) needs (2,1)
            // and (1,0).
            ASSERT_TRUE(grid.IsPassable({at.column + dx, at.row}) &&
                        grid.IsPassable({at.column, at.row + dy}))
                << "across a corner at " << at.column << "," << at.row;
        }
        at = next;
    }
}

// The only gap is at (4,0). S at (1,2) and T at (7,2) lie six columns apart and a step gains at
// most one, so six is the least possible; the climb to row 0 and back fits into the same steps as
// diagonals.
TEST(PathFinderTest, GoesRoundAWall) {
    const FixtureMap map = Read({
        "..........",
        "....#.....",
        ".S..#..T..",
        "....#.....",
        "....#.....",
    });
    const auto path = PathFinder::Find(map.grid, map.start, map.target);
    ASSERT_TRUE(path.has_value());
    ExpectWalkable(map.grid, map.start, *path);
    EXPECT_EQ(path->back(), map.target);
    // Over the top of the wall: the shortest way is six steps (two of them diagonal).
    EXPECT_EQ(path->size(), 6u);
}

TEST(PathFinderTest, FindsNoWayIntoAWalledRoomOrOntoAWall) {
    const FixtureMap map = Read({
        ".....#####",
        ".S...#...#",
        ".....#.T.#",
        ".....#...#",
        ".....#####",
    });
    EXPECT_FALSE(PathFinder::Find(map.grid, map.start, map.target).has_value());
    // The goal here is itself a wall, and on the next line it lies left of the grid; both must
    // give no path.
    EXPECT_FALSE(PathFinder::Find(map.grid, map.start, {5, 0}).has_value());
    EXPECT_FALSE(PathFinder::Find(map.grid, map.start, {-1, 2}).has_value());
    // A search that may look at too few cells gives up rather than running on.
    const FixtureMap open = Read({"S........T"});
    // The last argument limits the cells looked at. T is nine steps away, out of reach with three
    // cells, while the default limit below is enough.
    EXPECT_FALSE(PathFinder::Find(open.grid, open.start, open.target, 3).has_value());
    EXPECT_TRUE(PathFinder::Find(open.grid, open.start, open.target).has_value());
}

TEST(PathFinderTest, SqueezesThroughNoDiagonalGap) {
    // Two walls touching at a corner leave no way through for a character's box.
    const FixtureMap map = Read({
        "S#",
        "#T",
    });
    // S at (0,0) and T at (1,1) touch only diagonally, and both cells beside that step are walls.
    EXPECT_FALSE(PathFinder::Find(map.grid, map.start, map.target).has_value());
}

TEST(PathFinderTest, WalksThroughAGateOnceItOpens) {
    FixtureMap map = Read({
        "###########",
        "#....#....#",
        "#.S..G..T.#",
        "#....#....#",
        "###########",
    });
    EXPECT_FALSE(PathFinder::Find(map.grid, map.start, map.target).has_value());
    for (const GridCell& cell : map.gate) {
        map.grid.SetPassable(cell, true);
    }
    const auto path = PathFinder::Find(map.grid, map.start, map.target);
    ASSERT_TRUE(path.has_value());
    ExpectWalkable(map.grid, map.start, *path);
    EXPECT_EQ(path->size(), 6u);
    // The gate at (5,2) is the one opening between the two halves, so any valid path holds it.
    EXPECT_NE(std::find(path->begin(), path->end(), map.gate.front()), path->end());
}

TEST(PathFinderTest, GoesRoundATrapWhenTheDetourIsShort) {
    const FixtureMap map = Read({
        ".......",
        "S..~..T",
        ".......",
    });
    const auto path = PathFinder::Find(map.grid, map.start, map.target);
    ASSERT_TRUE(path.has_value());
    // Passing through row 0 or row 2 also takes six steps, with two diagonals instead of the
    // trap's extra cost of 50.
    EXPECT_EQ(std::find(path->begin(), path->end(), GridCell{3, 1}), path->end());
    // A trap that blocks the only way is crossed.
    const FixtureMap corridor = Read({"S..~..T"});
    const auto through = PathFinder::Find(corridor.grid, corridor.start, corridor.target);
    ASSERT_TRUE(through.has_value());
    EXPECT_EQ(through->size(), 6u);
}

TEST(PathFinderTest, NearestPassableCellOfAWall) {
    const FixtureMap map = Read({
        ".....",
        ".###.",
        ".###.",
        ".###.",
        ".....",
    });
    EXPECT_EQ(PathFinder::NearestPassable(map.grid, {0, 0}, 3), (GridCell{0, 0}));
    // From (2,1) the open cell (2,0) is one straight step away, nearer than the diagonals (1,0)
    // and (3,0). The last argument is how far to look, in cells.
    const auto nearest = PathFinder::NearestPassable(map.grid, {2, 1}, 3);
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(*nearest, (GridCell{2, 0}));
    // All eight neighbours of (2,2) are wall and open ground begins two cells out, so a reach of 1
    // finds nothing.
    EXPECT_FALSE(PathFinder::NearestPassable(map.grid, {2, 2}, 1).has_value());
}

}  // namespace
