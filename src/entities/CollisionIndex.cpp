#include "entities/CollisionIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// A slot wider or taller than this many cells is named by every query instead.
constexpr int64_t kMostCellsPerSlotSide = 8;
// A query rectangle spanning more cells than this on a side looks at every slot.
constexpr int64_t kMostCellsPerQuerySide = 64;
// Coordinates beyond this stay out of the grid, so cell numbers (at least 16 pixels a cell)
// fit in 32 bits.
constexpr float kFarthestCoordinate = 1.0e9f;
constexpr float kSmallestCell = 16.0f;
constexpr float kLargestCell = 4096.0f;

bool Usable(float value) {
    return std::isfinite(value) && std::fabs(value) < kFarthestCoordinate;
}

// floor for the values Cells meets, which Usable keeps well inside the int32 range.
int32_t Floor(float value) {
    const auto truncated = static_cast<int32_t>(value);
    return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

}  // namespace

bool CollisionIndex::Cells(const KRN::Rectangle& rect, CellRange& range, int64_t mostCellsPerSide) const {
    if (!Usable(rect.left) || !Usable(rect.top) || !Usable(rect.right) || !Usable(rect.bottom)) {
        return false;
    }
    // Closed ranges: rectangles that overlap (touching edges do not) share at least one cell.
    range.left = Floor(rect.left * cellsPerPixel);
    range.right = Floor(rect.right * cellsPerPixel);
    range.top = Floor(rect.top * cellsPerPixel);
    range.bottom = Floor(rect.bottom * cellsPerPixel);
    return range.right - range.left < mostCellsPerSide && range.bottom - range.top < mostCellsPerSide;
}

uint32_t CollisionIndex::Hash(int64_t column, int64_t row) const {
    const auto mixed = static_cast<uint64_t>(column) * 0x9E3779B97F4A7C15ull ^
                       static_cast<uint64_t>(row) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<uint32_t>(mixed >> 32) & cellMask;
}

float CollisionIndex::TypicalExtent(IEntity* const* slots, size_t count) {
    constexpr size_t kSamples = 32;
    const size_t step = std::max<size_t>(1, count / kSamples);
    double sum = 0.0;
    size_t sampled = 0;
    for (size_t slot = 0; slot < count; slot += step) {
        if (slots[slot] == nullptr) {
            continue;
        }
        const KRN::Rectangle rect = slots[slot]->GetRect();
        if (!rect.IsEmpty() && Usable(rect.Width()) && Usable(rect.Height())) {
            sum += std::max(rect.Width(), rect.Height());
            ++sampled;
        }
    }
    return sampled > 0 ? static_cast<float>(sum / static_cast<double>(sampled)) : 0.0f;
}

void CollisionIndex::Build(IEntity* const* slots, size_t count, float queryExtent) {
    rects.resize(count);
    everywhere.clear();
    namedBy.assign(count, 0);
    queryCount = 0;

    // Cells about twice the typical slot, and no smaller than a typical query, so most slots
    // sit in one to four cells and most queries look at a few.
    double extentSum = 0.0;
    size_t placed = 0;
    for (size_t slot = 0; slot < count; ++slot) {
        if (slots[slot] == nullptr) {
            rects[slot] = KRN::Rectangle();
            continue;
        }
        const KRN::Rectangle rect = slots[slot]->GetRect();
        rects[slot] = rect;
        if (!rect.IsEmpty() && Usable(rect.Width()) && Usable(rect.Height())) {
            extentSum += std::max(rect.Width(), rect.Height());
            ++placed;
        }
    }
    const float typical = placed > 0 ? static_cast<float>(extentSum / static_cast<double>(placed)) : 64.0f;
    cellsPerPixel = 1.0f / std::clamp(std::max(2.0f * typical, queryExtent), kSmallestCell, kLargestCell);

    // A slot left out of the grid (null, empty or named everywhere) gets an empty range.
    size_t cellEntries = 0;
    ranges.resize(count);
    for (size_t slot = 0; slot < count; ++slot) {
        CellRange& range = ranges[slot];
        if (slots[slot] == nullptr || rects[slot].IsEmpty()) {
            range = {0, 0, -1, -1};
        } else if (Cells(rects[slot], range, kMostCellsPerSlotSide)) {
            cellEntries +=
                static_cast<size_t>((range.right - range.left + 1) * (range.bottom - range.top + 1));
        } else {
            range = {0, 0, -1, -1};
            everywhere.push_back(static_cast<uint32_t>(slot));
        }
    }
    uint32_t cells = 16;
    while (cells < cellEntries) {
        cells *= 2;
    }
    cellMask = cells - 1;

    // Counting sort by cell: each cell's slots come out in slot order.
    cellStart.assign(static_cast<size_t>(cells) + 1, 0);
    for (size_t slot = 0; slot < count; ++slot) {
        const CellRange& range = ranges[slot];
        for (int32_t row = range.top; row <= range.bottom; ++row) {
            for (int32_t column = range.left; column <= range.right; ++column) {
                ++cellStart[Hash(column, row) + 1];
            }
        }
    }
    for (size_t cell = 0; cell < cells; ++cell) {
        cellStart[cell + 1] += cellStart[cell];
    }
    entries.resize(cellEntries);
    nextEntry.assign(cellStart.begin(), cellStart.end() - 1);
    for (size_t slot = 0; slot < count; ++slot) {
        const CellRange& range = ranges[slot];
        for (int32_t row = range.top; row <= range.bottom; ++row) {
            for (int32_t column = range.left; column <= range.right; ++column) {
                entries[nextEntry[Hash(column, row)]++] = static_cast<uint32_t>(slot);
            }
        }
    }
}

void CollisionIndex::Query(const KRN::Rectangle& rect, size_t firstSlot, std::vector<uint32_t>& out) {
    out.clear();
    if (rect.IsEmpty() || firstSlot >= rects.size()) {
        return;
    }
    CellRange range;
    if (!Cells(rect, range, kMostCellsPerQuerySide)) {
        for (size_t slot = firstSlot; slot < rects.size(); ++slot) {
            out.push_back(static_cast<uint32_t>(slot));
        }
        return;
    }
    if (++queryCount == 0) {
        std::fill(namedBy.begin(), namedBy.end(), 0);
        queryCount = 1;
    }
    auto name = [&](uint32_t slot) {
        if (slot >= firstSlot && namedBy[slot] != queryCount) {
            namedBy[slot] = queryCount;
            out.push_back(slot);
        }
    };
    for (int32_t row = range.top; row <= range.bottom; ++row) {
        for (int32_t column = range.left; column <= range.right; ++column) {
            const uint32_t cell = Hash(column, row);
            for (uint32_t at = cellStart[cell]; at < cellStart[cell + 1]; ++at) {
                name(entries[at]);
            }
        }
    }
    for (const uint32_t slot : everywhere) {
        name(slot);
    }
    if (out.size() > 1) {
        std::sort(out.begin(), out.end());
    }
}
