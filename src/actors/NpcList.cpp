/*
 * Keeps controllers in list order and narrows proximity searches with a grid of character
 * positions. Each controller stores its own slot number, so membership tests and removal need no
 * search, and Append and Compact keep that number in step with the vector. RefreshIndex sorts the
 * slots into cells; a search gathers the cells under its square, adds the slots the grid does not
 * cover, and restores list order. Remove only blanks a slot, so grid entries stay valid until
 * Compact renumbers the slots and drops the grid.
 */
#include "actors/NpcList.h"

#include <algorithm>
#include <cmath>

#include "actors/NPC.h"
#include "entities/Character.h"

namespace {

// Cells are at least this wide; a world spread wider than kMaxCells cells a side gets wider
// cells instead of more of them.
constexpr float kSmallestCell = 256.0f;
constexpr int kMaxCells = 256;

bool IsFinite(KRN::Point point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

}  // namespace

bool NpcList::HasCharacter(const NPC& npc) {
    return npc.GetCharacter() != nullptr;
}

// The stored slot number is only a hint: a removed controller keeps its old number, so the pointer
// found there has to match as well.
bool NpcList::Contains(const NPC* npc) const {
    return npc != nullptr && npc->GetListSlot() < controllers.size() &&
           controllers[npc->GetListSlot()] == npc;
}

void NpcList::Append(NPC* npc) {
    if (npc == nullptr || Contains(npc)) {
        return;
    }
    // The new slot number is the size before the push. A controller removed during a walk and
    // appended again lands at the end, not in its old slot.
    npc->SetListSlot(controllers.size());
    controllers.push_back(npc);
}

void NpcList::Remove(const NPC* npc) {
    if (Contains(npc)) {
        controllers[npc->GetListSlot()] = nullptr;
    }
}

void NpcList::Compact() {
    size_t kept = 0;
    // Compacting in place works because kept never runs ahead of the slot being read: [A, null, B]
    // becomes A in slot 0 and B in slot 1.
    for (NPC* npc : controllers) {
        if (npc != nullptr) {
            npc->SetListSlot(kept);
            controllers[kept++] = npc;
        }
    }
    if (kept == controllers.size()) {
        return;
    }
    controllers.resize(kept);
    // The slots moved: until the next refresh every search walks the whole list.
    indexedCount = 0;
    cellStart.clear();
    cellEntries.clear();
    unplaced.clear();
}

void NpcList::Clear() {
    controllers.clear();
    indexedCount = 0;
    cellStart.clear();
    cellEntries.clear();
    unplaced.clear();
}

int NpcList::CellColumn(float x) const {
    // The clamp comes before the cast because converting an out-of-range double to int is
    // undefined. Coordinates left of the grid fall in column 0, those past its right edge in the
    // last column.
    const double cell = std::floor((static_cast<double>(x) - originX) / cellSize);
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(columns - 1)));
}

int NpcList::CellRow(float y) const {
    const double cell = std::floor((static_cast<double>(y) - originY) / cellSize);
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(rows - 1)));
}

void NpcList::RefreshIndex() {
    unplaced.clear();
    indexedCount = controllers.size();
    // The grid spans the characters' bounding box.
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool any = false;
    for (size_t slot = 0; slot < controllers.size(); ++slot) {
        const NPC* npc = controllers[slot];
        if (npc == nullptr || npc->GetCharacter() == nullptr) {
            continue;
        }
        const KRN::Point p = npc->GetCharacter()->GetPosition();
        if (!IsFinite(p)) {
            unplaced.push_back(static_cast<uint32_t>(slot));
            continue;
        }
        left = any ? std::min(left, p.x) : p.x;
        top = any ? std::min(top, p.y) : p.y;
        right = any ? std::max(right, p.x) : p.x;
        bottom = any ? std::max(bottom, p.y) : p.y;
        any = true;
    }
    originX = left;
    originY = top;
    const double span = std::max(static_cast<double>(right) - left, static_cast<double>(bottom) - top);
    // Dividing by one less than the limit leaves room for the extra cell added below: a span of
    // 130560 gives cells 512 wide, and 130560 / 512 + 1 is exactly 256.
    cellSize = static_cast<float>(std::max(static_cast<double>(kSmallestCell), span / (kMaxCells - 1)));
    columns = any ? static_cast<int>((static_cast<double>(right) - left) / cellSize) + 1 : 1;
    rows = any ? static_cast<int>((static_cast<double>(bottom) - top) / cellSize) + 1 : 1;
    columns = std::clamp(columns, 1, kMaxCells);
    rows = std::clamp(rows, 1, kMaxCells);

    // Counting sort of the slots by cell: slots stay in list order within a cell.
    const size_t cellCount = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    cellStart.assign(cellCount + 1, 0);
    std::vector<uint32_t> cellOf(controllers.size(), UINT32_MAX);
    for (size_t slot = 0; slot < controllers.size(); ++slot) {
        const NPC* npc = controllers[slot];
        if (npc == nullptr || npc->GetCharacter() == nullptr ||
            !IsFinite(npc->GetCharacter()->GetPosition())) {
            continue;
        }
        const KRN::Point p = npc->GetCharacter()->GetPosition();
        const auto cell = static_cast<uint32_t>(CellRow(p.y) * columns + CellColumn(p.x));
        cellOf[slot] = cell;
        // Counts go one place up so that the running sum turns them into starts: cells holding 2,
        // 0 and 3 slots give 0, 2, 0, 3 and then 0, 2, 2, 5.
        ++cellStart[cell + 1];
    }
    for (size_t cell = 0; cell < cellCount; ++cell) {
        cellStart[cell + 1] += cellStart[cell];
    }
    cellEntries.assign(cellStart[cellCount], 0);
    // A working copy of the starts moves forward as the cells fill, leaving cellStart intact for
    // the searches.
    std::vector<uint32_t> filled(cellStart.begin(), cellStart.end() - 1);
    for (size_t slot = 0; slot < controllers.size(); ++slot) {
        if (cellOf[slot] != UINT32_MAX) {
            cellEntries[filled[cellOf[slot]]++] = static_cast<uint32_t>(slot);
        }
    }
}

void NpcList::NoteMoved(const NPC* npc) {
    if (Contains(npc) && npc->GetListSlot() < indexedCount) {
        // The old cell still lists this slot, and repeated moves add it again; Candidates drops
        // the repeats. Slots from indexedCount on need no note, as each search adds them itself.
        unplaced.push_back(static_cast<uint32_t>(npc->GetListSlot()));
    }
}

std::vector<uint32_t> NpcList::Candidates(KRN::Point centre, float radius) {
    ++searches;
    std::vector<uint32_t> found;
    // Without an index (never refreshed, or compacted since), everyone is a candidate.
    if (cellStart.empty() || !IsFinite(centre) || !std::isfinite(radius)) {
        found.resize(controllers.size());
        for (size_t slot = 0; slot < controllers.size(); ++slot) {
            found[slot] = static_cast<uint32_t>(slot);
        }
        candidatesVisited += found.size();
        return found;
    }
    const float reach = std::max(radius, 0.0f);
    const int firstColumn = CellColumn(centre.x - reach);
    const int lastColumn = CellColumn(centre.x + reach);
    const int firstRow = CellRow(centre.y - reach);
    const int lastRow = CellRow(centre.y + reach);
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const size_t cell =
                static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
            found.insert(found.end(), cellEntries.begin() + cellStart[cell],
                         cellEntries.begin() + cellStart[cell + 1]);
        }
    }
    found.insert(found.end(), unplaced.begin(), unplaced.end());
    for (size_t slot = indexedCount; slot < controllers.size(); ++slot) {
        found.push_back(static_cast<uint32_t>(slot));
    }
    // Slots were gathered cell by cell, so sorting restores list order and also puts repeats side
    // by side, as std::unique needs.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    candidatesVisited += found.size();
    return found;
}
