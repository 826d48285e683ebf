#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/Geometry.h"

class NPC;

// The gameplay state's list of computer controllers in play, in the order they came into
// play, each at most once, with a spatial index of where their characters stand.
//
// A walk goes by index and reads the size again each step; a controller removed during a
// walk leaves an empty slot (At answers null) until Compact closes the gaps.
//
// The index answers "which controllers may have a character near this point" from a grid of
// the positions taken at the last RefreshIndex, plus every controller appended or noted as
// moved since. It is exact as long as characters move between refreshes only through
// NoteMoved: the gameplay state refreshes it after the entity manager has moved everyone,
// before the controllers that search it run. ForEachNear hands out a superset in list
// order, so a caller that tests the distance itself gets exactly what a walk of the whole
// list would give, at the cost of the characters near the point.
class NpcList {
public:
    size_t Size() const { return controllers.size(); }
    // Null for a slot emptied during a walk, and past the end.
    NPC* At(size_t index) const { return index < controllers.size() ? controllers[index] : nullptr; }
    bool Contains(const NPC* npc) const;
    // Appends `npc` unless it is listed already (null is ignored).
    void Append(NPC* npc);
    // Empties its slot; the controller itself is the caller's.
    void Remove(const NPC* npc);
    // Closes the emptied slots, keeping the order.
    void Compact();
    void Clear();

    // Takes every character's position afresh.
    void RefreshIndex();
    // `npc`'s character was placed elsewhere since the last refresh.
    void NoteMoved(const NPC* npc);
    // Calls visit(NPC&) for every listed controller whose character may lie within `radius`
    // of `centre` (and for some farther away), in list order. Controllers without a character
    // are skipped. The visit may append, remove or move controllers; it must not refresh.
    template <typename Visit>
    void ForEachNear(KRN::Point centre, float radius, Visit&& visit) {
        std::vector<uint32_t> found = Candidates(centre, radius);
        for (const uint32_t slot : found) {
            if (NPC* npc = At(slot); npc != nullptr && HasCharacter(*npc)) {
                visit(*npc);
            }
        }
    }

    // How many searches ran and how many candidates they handed out, for the benchmarks.
    uint64_t Searches() const { return searches; }
    uint64_t CandidatesVisited() const { return candidatesVisited; }

private:
    static bool HasCharacter(const NPC& npc);
    // Slots near the point, sorted and without repeats.
    std::vector<uint32_t> Candidates(KRN::Point centre, float radius);
    // The grid cell range a coordinate span covers, clamped into the grid.
    int CellColumn(float x) const;
    int CellRow(float y) const;

    std::vector<NPC*> controllers;

    // The grid: cellStart[c] … cellStart[c + 1] index `cellEntries` for cell c, row by row.
    float originX = 0.0f;
    float originY = 0.0f;
    float cellSize = 256.0f;
    int columns = 0;
    int rows = 0;
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> cellEntries;
    // Slots the grid does not place: appended or moved since the refresh, or at positions
    // that are not finite. Every search hands them out.
    std::vector<uint32_t> unplaced;
    // The list's size at the last refresh; later slots are unplaced.
    size_t indexedCount = 0;
    uint64_t searches = 0;
    uint64_t candidatesVisited = 0;
};
