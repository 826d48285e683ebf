#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "entities/IEntity.h"
#include "framework/Geometry.h"

// A spatial hash over the rectangles of one bucket's slots, as GetRect answered when the index
// was built: the collision passes ask it which slots may meet a rectangle instead of testing
// every slot. It only narrows the search: every slot it names is tested again with the real
// rectangle test, and it never leaves out a slot whose indexed rectangle meets the one asked
// about. An empty rectangle meets nothing and is left out; a rectangle too large or too far
// out for the grid is named by every query.
class CollisionIndex {
public:
    // Reads the rectangle of every slot of `slots[0, count)` (null slots are skipped). The
    // cells are sized for the slots and for queries of about `queryExtent` pixels.
    void Build(IEntity* const* slots, size_t count, float queryExtent);
    // The typical width or height of a few rectangles of `slots[0, count)`; 0 if none.
    static float TypicalExtent(IEntity* const* slots, size_t count);
    // How many slots the index was built over.
    size_t SlotCount() const { return rects.size(); }
    // The rectangle slot `slot` had when the index was built.
    const KRN::Rectangle& RectOf(size_t slot) const { return rects[slot]; }
    // Replaces `out` with the slots from `firstSlot` on whose rectangle may meet `rect`, in
    // ascending order.
    void Query(const KRN::Rectangle& rect, size_t firstSlot, std::vector<uint32_t>& out);

private:
    struct CellRange {
        int32_t left, top, right, bottom;
    };
    // False when the rectangle is too large or too far out to be placed in cells.
    bool Cells(const KRN::Rectangle& rect, CellRange& range, int64_t mostCellsPerSide) const;
    uint32_t Hash(int64_t column, int64_t row) const;

    float cellsPerPixel = 1.0f / 64.0f;
    std::vector<KRN::Rectangle> rects;
    std::vector<uint32_t> everywhere;  // slots every query names
    // Slot lists per hash cell: cell h holds entries[cellStart[h], cellStart[h + 1]), ascending.
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> entries;
    // Scratch of Build, kept so that building every pass allocates nothing once warm.
    std::vector<CellRange> ranges;
    std::vector<uint32_t> nextEntry;
    uint32_t cellMask = 0;
    // Slot → the query that last named it, so a slot in several cells is named once.
    std::vector<uint32_t> namedBy;
    uint32_t queryCount = 0;
};
