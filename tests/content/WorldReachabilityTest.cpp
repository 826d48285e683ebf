// Walks the shipped world from the player's start over every cell that both layers let a
// character enter, and checks that the journey can be made: every objective's place, every
// town, save point, townsperson and ground weapon is reachable; Jane's compound only once
// the gate is open, as talking to the mayor leaves it.
#include <gtest/gtest.h>

#include <deque>

#include "WorldMapFixture.h"
#include "entities/GameEventNames.h"

namespace {

using namespace WorldMapTesting;

class WorldReach : public WorldMap {
protected:
    // Cells a character can walk to from the start, moving between side-by-side cells.
    std::vector<bool> Reachable(bool wallOpen) const {
        std::vector<bool> seen(size_t(Columns()) * Rows(), false);
        std::deque<Place> queue{PlayerCell()};
        seen[Index(PlayerCell())] = true;
        while (!queue.empty()) {
            const Place p = queue.front();
            queue.pop_front();
            for (const auto& [dc, dr] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const Place next{p.column + dc, p.row + dr};
                if (Inside(next) && !seen[Index(next)] && Passable(next, wallOpen)) {
                    seen[Index(next)] = true;
                    queue.push_back(next);
                }
            }
        }
        return seen;
    }
    size_t Index(Place p) const { return size_t(p.row) * Columns() + p.column; }
    // A place counts as reached when the character can stand on it or beside it: tile
    // events fire from the four neighbours too, and a character is reached by walking up.
    bool Reaches(const std::vector<bool>& seen, Place p) const {
        for (const auto& [dc, dr] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const Place q{p.column + dc, p.row + dr};
            if (Inside(q) && seen[Index(q)]) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(WorldReach, EveryObjectiveCanBeReachedInTurn) {
    const std::vector<bool> shut = Reachable(false);
    const std::vector<bool> open = Reachable(true);
    const std::vector<ObjectiveRow>& chain = Data().objectives;
    for (size_t i = 0; i < chain.size(); ++i) {
        const Place place{chain[i].locationX, chain[i].locationY};
        // The last two lie at and behind the compound gate, which the mayor's objective opens.
        const bool behindTheGate = i + 2 >= chain.size();
        EXPECT_TRUE(Reaches(behindTheGate ? open : shut, place))
            << "objective " << i << " (" << chain[i].stringToCompare << ") at " << place.column << ","
            << place.row;
    }
}

TEST_F(WorldReach, TheCompoundStaysShutUntilTheGateOpens) {
    const std::vector<bool> shut = Reachable(false);
    for (const NpcSpawn& npc : SpawnsOf<NpcSpawn>()) {
        if (npc.npcClass == NpcClass::Jane) {
            EXPECT_FALSE(Reaches(shut, {npc.x, npc.y})) << "a way into the compound bypasses its gate";
        }
    }
    bool gateReached = false;
    for (Place gate : CellsWithEvent(GameEvents::JanesCompoundWall)) {
        gateReached = gateReached || Reaches(shut, gate);
    }
    EXPECT_TRUE(gateReached) << "the gate can be walked up to before it opens";
}

TEST_F(WorldReach, EveryTownSavePointTownspersonAndWeaponIsReachable) {
    const std::vector<bool> shut = Reachable(false);
    const std::vector<bool> open = Reachable(true);
    for (const char* area : GameEvents::kAreaNames) {
        if (std::string(area) == GameEvents::JanesCompoundWall) {
            continue;
        }
        const std::vector<Place> band = CellsWithEvent(area);
        ASSERT_FALSE(band.empty()) << area;
        for (Place cell : band) {
            EXPECT_TRUE(Reaches(shut, cell)) << area << " at " << cell.column << "," << cell.row;
        }
    }
    for (Place save : CellsWithEvent(GameEvents::Save)) {
        EXPECT_TRUE(Reaches(shut, save)) << "save point at " << save.column << "," << save.row;
    }
    for (const NpcSpawn& npc : SpawnsOf<NpcSpawn>()) {
        if (!npc.isEnemy) {
            EXPECT_TRUE(Reaches(shut, {npc.x, npc.y}))
                << NpcClassName(npc.npcClass) << " at " << npc.x << "," << npc.y;
        }
        if (npc.isEnemy && npc.npcClass != NpcClass::Jane) {
            EXPECT_TRUE(Reaches(open, {npc.x, npc.y}))
                << NpcClassName(npc.npcClass) << " at " << npc.x << "," << npc.y;
        }
    }
    for (const WeaponSpawn& weapon : SpawnsOf<WeaponSpawn>()) {
        EXPECT_TRUE(Reaches(open, {weapon.x, weapon.y})) << "weapon at " << weapon.x << "," << weapon.y;
    }
}

}  // namespace
