/*
 * Finds the cheapest way between two cells of a tile grid with A*, and the closest usable cell
 * when a wanted one is blocked. The grid holds a passable flag and an extra cost for each cell;
 * the search reads both and keeps its own working arrays, so the grid is never changed by it.
 * Costs are kept finite and non-negative on entry to the grid, which the search relies on for its
 * estimate and for closing cells for good.
 */
#include "bot/PathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>

namespace {

constexpr float kStraightStep = 1.0f;
constexpr float kDiagonalStep = 1.41421356f;
// Larger than any finite cost, so the first way found to a cell is always an improvement.
constexpr float kUnreached = std::numeric_limits<float>::infinity();

// The octile distance: the exact cost of the way on an empty grid, so A* stays exact.
float Estimate(GridCell a, GridCell b) {
    // Five columns and two rows apart gives 5 + 0.414 * 2 = 5.83, which is two diagonal steps and
    // three straight ones. Extra costs can only add to this, so the estimate never exceeds the
    // true cost.
    const float dx = static_cast<float>(std::abs(a.column - b.column));
    const float dy = static_cast<float>(std::abs(a.row - b.row));
    return std::max(dx, dy) + (kDiagonalStep - kStraightStep) * std::min(dx, dy);
}

struct Open {
    float priority;
    // Ties go to the cell found first, so the same grid always gives the same way.
    uint64_t order;
    int index;

    // With std::greater the queue puts the smallest priority on top, where std::priority_queue
    // would otherwise put the largest.
    bool operator>(const Open& other) const {
        return priority != other.priority ? priority > other.priority : order > other.order;
    }
};

}  // namespace

// Every cell starts passable and without extra cost, and negative sizes give an empty grid. The
// members are initialized in the order they are declared, so passable can use the clamped sizes
// and extraCost can take its length from passable; keep that order in the class.
TileGrid::TileGrid(int columns, int rows)
    : columns(std::max(columns, 0)),
      rows(std::max(rows, 0)),
      passable(static_cast<size_t>(this->columns) * static_cast<size_t>(this->rows), 1),
      extraCost(passable.size(), 0.0f) {}

void TileGrid::SetPassable(GridCell cell, bool value) {
    if (Contains(cell)) {
        passable[Index(cell)] = value ? 1 : 0;
    }
}

void TileGrid::SetExtraCost(GridCell cell, float cost) {
    if (Contains(cell)) {
        // A negative cost would make the estimate too high and could reopen the question of a
        // closed cell, so it becomes zero. NaN and infinity become zero too; blocking a cell is
        // done with SetPassable.
        extraCost[Index(cell)] = std::isfinite(cost) ? std::max(cost, 0.0f) : 0.0f;
    }
}

std::optional<std::vector<GridCell>> PathFinder::Find(const TileGrid& grid, GridCell from, GridCell to,
                                                      size_t searchLimit) {
    // The goal must be passable, but the start only has to lie on the grid.
    if (!grid.Contains(from) || !grid.IsPassable(to)) {
        return std::nullopt;
    }
    if (from == to) {
        return std::vector<GridCell>{};
    }
    const int columns = grid.Columns();
    const auto indexOf = [columns](GridCell cell) { return cell.row * columns + cell.column; };
    const auto cellOf = [columns](int index) { return GridCell{index % columns, index / columns}; };

    const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(grid.Rows());
    std::vector<float> cost(count, kUnreached);
    std::vector<int> cameFrom(count, -1);
    std::vector<uint8_t> closed(count, 0);
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    uint64_t order = 0;

    const int start = indexOf(from);
    const int goal = indexOf(to);
    cost[static_cast<size_t>(start)] = 0.0f;
    open.push({Estimate(from, to), order++, start});
    size_t looked = 0;

    constexpr int kSteps[8][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    while (!open.empty()) {
        const Open top = open.top();
        open.pop();
        const size_t here = static_cast<size_t>(top.index);
        // A cell is pushed again each time a cheaper way to it turns up, and its older entries
        // stay in the queue. Once the cheapest has been handled, the rest are dropped here.
        if (closed[here] != 0) {
            continue;
        }
        // The goal is tested when it is taken from the queue, not when it is first seen, because
        // only then is no cheaper way to it left.
        if (top.index == goal) {
            std::vector<GridCell> path;
            // The links lead from the goal back to the start, so the cells come out in reverse.
            // The loop ends before adding the start, which the caller already stands on.
            for (int at = goal; at != start; at = cameFrom[static_cast<size_t>(at)]) {
                path.push_back(cellOf(at));
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        closed[here] = 1;
        // Only closed cells count against the limit; dropped duplicates and the goal itself do
        // not.
        if (++looked > searchLimit) {
            return std::nullopt;
        }
        const GridCell cell = cellOf(top.index);
        for (const auto& step : kSteps) {
            const GridCell next{cell.column + step[0], cell.row + step[1]};
            if (!grid.IsPassable(next)) {
                continue;
            }
            const bool diagonal = step[0] != 0 && step[1] != 0;
            if (diagonal && (!grid.IsPassable({cell.column + step[0], cell.row}) ||
                             !grid.IsPassable({cell.column, cell.row + step[1]}))) {
                continue;
            }
            const size_t there = static_cast<size_t>(indexOf(next));
            if (closed[there] != 0) {
                continue;
            }
            // The extra cost is paid on entering a cell, so the start's own is never charged. A
            // diagonal step into a cell with an extra cost of 5 adds about 6.41.
            const float reached =
                cost[here] + (diagonal ? kDiagonalStep : kStraightStep) + grid.ExtraCost(next);
            if (reached < cost[there]) {
                cost[there] = reached;
                cameFrom[there] = top.index;
                open.push({reached + Estimate(next, to), order++, static_cast<int>(there)});
            }
        }
    }
    return std::nullopt;
}

// Looks at square rings of growing size around the cell and stops at the first ring that has a
// passable cell. Within a ring the least straight-line distance wins, and a tie keeps the one met
// first, going row by row from the top. A radius of zero or less tests just the cell itself.
std::optional<GridCell> PathFinder::NearestPassable(const TileGrid& grid, GridCell cell, int radius) {
    if (grid.IsPassable(cell)) {
        return cell;
    }
    for (int ring = 1; ring <= radius; ++ring) {
        std::optional<GridCell> best;
        float bestDistance = kUnreached;
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                // Cells inside the ring were already tried in the smaller rings.
                if (std::max(std::abs(dx), std::abs(dy)) != ring) {
                    continue;
                }
                const GridCell candidate{cell.column + dx, cell.row + dy};
                // The squared distance orders cells the same way as the distance, without a root.
                const float distance = static_cast<float>(dx * dx + dy * dy);
                if (grid.IsPassable(candidate) && distance < bestDistance) {
                    best = candidate;
                    bestDistance = distance;
                }
            }
        }
        if (best) {
            return best;
        }
    }
    return std::nullopt;
}
