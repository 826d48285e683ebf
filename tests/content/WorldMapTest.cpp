// Checks the shipped world.xml: it loads through the game's own loader, its tiles and tileset
// agree, and it holds what the game relies on — the start and tutorial in Bobville, every
// class and trap and weapon, the mayor and Jane at the ends of a sound objective chain.
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "WorldMapFixture.h"
#include "app/Game.h"
#include "entities/GameEventNames.h"
#include "framework/platform/DebugOutput.h"
#include "gameplay/World.h"
#include "support/PictureFile.h"
#include "support/RecordingGraphicsManager.h"

namespace {

using namespace WorldMapTesting;

// Checks the parsed map against rules the game relies on. Most tests go through the shared
// fixture, which reads the world file once and answers questions about cells, records and spawns
// without changing them. The load test instead drives the World and Game singletons, with a
// recording graphics manager in place and debug output collected. Where it matters whether an
// attribute is written at all, the XML is opened again beside the parsed data. Positions are
// compared in cells, so pixel positions are first divided by the tile size of 64: the weapon below
// lies in column 74, row 340.
constexpr Place kNewGameWeapon = {4736 / 64, 21760 / 64};
// Each name is appended to "Reached " to form the event on that town's tiles, so the spelling must
// match the map exactly.
const std::vector<std::string> kTowns = {"Bobville",  "Fudge",         "That Other Place", "Area 15",
                                         "Jamestown", "The Outskirts", "That Place"};

// Keeps these four from counting as the ordinary bandit of the tutorial.
bool IsBoss(NpcClass c) {
    return c == NpcClass::GatlingGunGuy || c == NpcClass::BuzzsawBerserker || c == NpcClass::Radzilla ||
           c == NpcClass::Jane;
}

// A PNG's width and height from its header.
std::pair<int, int> PngSize(const std::string& path) {
    // A PNG begins with an 8-byte signature and the 8-byte length and type of its first chunk, so
    // the width is at byte 16 and the height at 20, high byte first: 00 00 06 B8 is 1720.
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    auto big = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    // A missing file or one shorter than 24 bytes puts the stream in a failed state and gives 0 by
    // 0, which then fails the size comparison.
    return in ? std::pair{big(16), big(20)} : std::pair{0, 0};
}

TEST(WorldMapLoad, TheGameLoadsItWithoutAComplaint) {
    std::vector<std::string> debugLines;
    auto* graphics = new TestSupport::RecordingGraphicsManager();
    KRN::GraphicsManager::SetInstance(graphics);
    // Installed before the load so that its messages are caught. The sink refers to the local
    // vector, so it has to be removed before that vector goes away.
    KRN::Platform::SetDebugSink([&](const std::string& line) { debugLines.push_back(line); });
    Game::GetInstance()->SetScreenSize(800, 600);
    World* world = World::GetInstance();
    EXPECT_TRUE(world->Load(kWorldPath));
    ASSERT_EQ(world->GetLayers().size(), 2u);
    for (const Layer* layer : world->GetLayers()) {
        EXPECT_EQ(layer->GetTileSize().width, 64);
        EXPECT_EQ(layer->GetTileSize().height, 64);
        // The new game's weapon lies in column 74, row 340, and counting starts at 0, so a smaller
        // map would not contain it.
        EXPECT_GE(layer->GetColumns(), 75);
        EXPECT_GE(layer->GetRows(), 341);
    }
    // The message is built only when the expectation fails, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(debugLines.empty()) << debugLines.front();
    world->Clear();
    KRN::Platform::SetDebugSink(nullptr);
    KRN::GraphicsManager::SetInstance(nullptr);
}

TEST_F(WorldMap, TilesetAndRecordsAgree) {
    const TilesetInfo& tileset = Data().tileset;
    EXPECT_EQ(tileset.tileWidth, 64);
    EXPECT_EQ(tileset.tileHeight, 64);
    const auto [width, height] =
        PngSize(std::string(TARNHOLM_SOURCE_DIR) + "/resources/graphics/" + tileset.filename);
    // PictureLeft(numColumns) is where a picture one past the last column would begin; without its
    // gutter that is the right edge of the sheet. The height follows the same way from the rows.
    EXPECT_EQ(width, tileset.PictureLeft(tileset.numColumns) - tileset.gutter) << tileset.filename;
    EXPECT_EQ(height, tileset.PictureTop(tileset.numRows) - tileset.gutter) << tileset.filename;
    std::set<std::tuple<int, int, std::string, bool>> seen;
    for (size_t i = 0; i < Data().tiles.size(); ++i) {
        const Tile& t = Data().tiles[i];
        // Layers refer to a record by its position in the list, so the number a record carries
        // must be that position.
        EXPECT_EQ(t.tileNumber, int(i));
        // A record without a picture has -1 in both coordinates; -1 in just one of them fails.
        EXPECT_TRUE((t.X == -1 && t.Y == -1) ||
                    (t.X >= 0 && t.X < tileset.numColumns && t.Y >= 0 && t.Y < tileset.numRows))
            << "record " << i;
        EXPECT_FALSE(IsReservedGameEventName(t.event)) << "record " << i << " sends " << t.event;
        // Two records may share a picture if they differ in event or passability; only a full
        // repeat of all four values is refused.
        EXPECT_TRUE(seen.insert({t.X, t.Y, t.event, t.isPassable}).second)
            << "record " << i << " repeats another";
    }
}

// A renderer at a fractional camera position may sample a pixel past a tile's cut: each
// picture is ringed by its own edge pixels, as wide as that needs and no wider, and the
// tileset stores no picture slots the world leaves unused but the end of its last row.
TEST_F(WorldMap, EveryTilePictureIsRingedByItsOwnEdgePixelsAndNoSlotIsWasted) {
    const TilesetInfo& info = Data().tileset;
    EXPECT_GE(info.gutter, 1);
    EXPECT_LE(info.gutter, 2);
    TestSupport::PictureFile tileset;
    ASSERT_TRUE(TestSupport::LoadPictureFile(
        std::string(TARNHOLM_SOURCE_DIR) + "/resources/graphics/" + info.filename, tileset));
    const int ring = info.gutter;
    std::set<std::pair<int, int>> checked;
    for (const Tile& t : Data().tiles) {
        // Skips records without a picture, and pictures already checked, since several records may
        // show the same one.
        if (t.X < 0 || !checked.insert({t.X, t.Y}).second) {
            continue;
        }
        const int left = info.PictureLeft(t.X), top = info.PictureTop(t.Y);
        int wrong = 0;
        // Visits the tile and its ring and skips the tile itself. With a gutter of 1 that leaves
        // 66 * 66 - 64 * 64 = 260 pixels to compare.
        for (int y = top - ring; y < top + 64 + ring; ++y) {
            for (int x = left - ring; x < left + 64 + ring; ++x) {
                const bool inside = x >= left && x < left + 64 && y >= top && y < top + 64;
                if (inside) {
                    continue;
                }
                // Clamping finds the nearest pixel of the tile: (left - 1, top + 5) must match
                // (left, top + 5), and all ring pixels beyond a corner must match that corner
                // pixel.
                const int edgeX = std::clamp(x, left, left + 63), edgeY = std::clamp(y, top, top + 63);
                const uint32_t expected = tileset.At(edgeX, edgeY), actual = tileset.At(x, y);
                // Fully transparent pixels may differ in their colour bits.
                wrong += (expected >> 24 == 0 && actual >> 24 == 0) || expected == actual ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << "the picture at (" << t.X << ", " << t.Y << ")";
    }
    // Fewer slots than one row may stay unused: a sheet of 10 columns and 5 rows needs at least 41
    // different pictures in use.
    EXPECT_GT(checked.size(), size_t(info.numColumns) * size_t(info.numRows - 1))
        << "a whole row of the tileset is unused";
}

TEST_F(WorldMap, LayersKeepTheirRoles) {
    std::map<int, int> groundUses;
    for (int number : Data().layers[0]) {
        // Has to stop the test, because a negative number would index outside the tile list on the
        // next line.
        ASSERT_GE(number, 0) << "the ground has no holes";
        const Tile& t = Data().tiles[number];
        // Only layer 1 may block or send events. The fixture's Event looks at that layer alone, so
        // an event on the ground would go unnoticed by the other tests.
        EXPECT_TRUE(t.isPassable && t.event.empty() && t.X >= 0) << "ground record " << number;
        // Counted per record so that the road can be recognised by its number. Inserting a record
        // ahead of it would shift that number and show up in the next check.
        ++groundUses[number];
    }
    // The minimap draws the cells over record 6 dimmer: it is the plain road.
    EXPECT_GT(groundUses[6], 500);
    // The gate may consist of several records, for instance with different pictures. The set holds
    // each of them once, however many cells use it.
    std::set<int> wallRecords;
    for (size_t i = 0; i < Data().layers[1].size(); ++i) {
        const int number = Data().layers[1][i];
        if (number >= 0 && Data().tiles[number].event == GameEvents::JanesCompoundWall) {
            wallRecords.insert(number);
        }
    }
    ASSERT_FALSE(wallRecords.empty()) << "Jane's compound needs its gate";
    for (int number : wallRecords) {
        const Tile& t = Data().tiles[number];
        EXPECT_FALSE(t.isPassable) << "the gate is shut until the mayor opens it";
        EXPECT_GE(t.X, 0) << "the gate has a picture of its own";
        for (int ground : Data().layers[0]) {
            ASSERT_NE(ground, number) << "gate records belong to layer 1 alone";
        }
    }
}

TEST_F(WorldMap, ANewGameStartsInBobvilleBesideItsWeapon) {
    const Place start = PlayerCell();
    EXPECT_LE(Distance(start, kNewGameWeapon), 4.0);
    EXPECT_TRUE(Passable(kNewGameWeapon));
    EXPECT_TRUE(Passable(start));
    bool inBobville = false;
    // Looks at the start cell and its eight neighbours. The fixture does not check bounds in
    // Event, so the start must lie at least one cell inside the map.
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            inBobville =
                inBobville || Event({start.column + dc, start.row + dr}) == GameEvents::ReachedBobville;
        }
    }
    EXPECT_TRUE(inBobville) << "the start should tell the player at once that this is Bobville";
    for (const char* name : {"Difficulty", "Level", "Experience", "HP", "Rep"}) {
        tinyxml2::XMLDocument document;
        ASSERT_EQ(document.LoadFile(kWorldPath.c_str()), tinyxml2::XML_SUCCESS);
        // Only the first Spawn element is examined, so the player's entry has to stay first in the
        // file for this check to concern the player.
        const tinyxml2::XMLElement* spawn =
            document.RootElement()->FirstChildElement("Spawns")->FirstChildElement("Spawn");
        EXPECT_EQ(spawn->Attribute(name), nullptr)
            << "a new game takes its " << name << " from the player's choice";
    }
}

TEST_F(WorldMap, TheTutorialIsLaidOutAroundTheStart) {
    const Place start = PlayerCell();
    bool bandit = false;
    std::set<NpcClass> recruits;
    for (const NpcSpawn& npc : SpawnsOf<NpcSpawn>()) {
        // NPC, trap and weapon spawns give their positions in cells already; only the player's is
        // in pixels and converted by PlayerCell.
        const Place at{npc.x, npc.y};
        // Rows count from the north, so a smaller row is further north. The distance is a straight
        // line in cells: 6 columns and 12 rows away is about 13.4 and still within 14.
        if (npc.isEnemy && !IsBoss(npc.npcClass) && npc.level == 1 && at.row < start.row &&
            Distance(at, start) <= 14) {
            bandit = true;
        }
        // An NPC with an event of its own, such as the mayor, does not count as a recruit. Classes
        // are gathered in a set, so two Medics count once and a size of 5 needs five different
        // classes.
        if (!npc.isEnemy && IsPlayableNpcClass(npc.npcClass) && npc.event.empty() && npc.level <= 3 &&
            Distance(at, start) <= 20) {
            recruits.insert(npc.npcClass);
        }
    }
    EXPECT_TRUE(bandit) << "a level-1 bandit waits just north of the start";
    EXPECT_EQ(recruits.size(), 5u) << "one recruitable townsperson of every class near the start";
    std::set<int> kinds;
    for (const TrapSpawn& trap : SpawnsOf<TrapSpawn>()) {
        // Traps further away are not part of the tutorial and need no ring.
        if (Distance({trap.x, trap.y}, start) > 10) {
            continue;
        }
        kinds.insert(trap.hazardKind);
        int ring = 0;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                // Counts over the 3 by 3 block, the trap's own cell included. Five of the nine are
                // enough, so walls or other tiles may interrupt the ring.
                ring += Event({trap.x + dc, trap.y + dr}) == GameEvents::AvoidedTrap;
            }
        }
        EXPECT_GE(ring, 5) << "trap at " << trap.x << "," << trap.y
                           << " needs its ring of Avoided Trap tiles";
    }
    EXPECT_EQ(kinds.size(), 3u) << "a bear trap, a radiation pool and a pitfall by the start";
}

TEST_F(WorldMap, EveryKindOfCharacterTrapAndWeaponAppears) {
    std::set<NpcClass> classes;
    int packMutts = 0, hardyRazards = 0;
    const std::vector<NpcSpawn> npcs = SpawnsOf<NpcSpawn>();
    for (const NpcSpawn& npc : npcs) {
        classes.insert(npc.npcClass);
        packMutts += npc.npcClass == NpcClass::MUTt && npc.level >= 5;
        hardyRazards += npc.npcClass == NpcClass::Razard && npc.level >= 12;
        // Inside comes first because Passable indexes the layers without checking bounds; the &&
        // keeps it from running for a cell outside the map.
        EXPECT_TRUE(Inside({npc.x, npc.y}) && Passable({npc.x, npc.y}))
            << NpcClassName(npc.npcClass) << " at " << npc.x << "," << npc.y;
        // A negative index means no leader. Otherwise it counts NPC spawns only, in file order,
        // which is the order SpawnsOf returns them in.
        if (npc.anchorIndex >= 0) {
            const NpcClass leader = npcs[npc.anchorIndex].npcClass;
            EXPECT_TRUE(IsPlayableNpcClass(leader) || leader == NpcClass::GatlingGunGuy ||
                        leader == NpcClass::BuzzsawBerserker)
                << "followers follow a class character";
        }
        if (npc.hasAnchorPoint) {
            EXPECT_TRUE(Passable({npc.anchorPointX, npc.anchorPointY})) << "guard post on a wall";
        }
    }
    EXPECT_EQ(classes.size(), 12u) << "every class the loader knows";
    EXPECT_GT(packMutts, 0) << "MUTts of level 5 or more call their pack";
    EXPECT_GT(hardyRazards, 0) << "Razards of level 12 or more resist afflictions";

    std::set<int> traps;
    for (const TrapSpawn& trap : SpawnsOf<TrapSpawn>()) {
        traps.insert(trap.hazardKind);
        EXPECT_TRUE(Passable({trap.x, trap.y})) << "trap at " << trap.x << "," << trap.y;
    }
    // The sets are compared whole, so an unknown kind fails just as a missing one does.
    EXPECT_EQ(traps, (std::set<int>{1, 2, 3}));
    std::set<std::pair<int, int>> weapons;
    std::set<int> kinds, levels;
    for (const WeaponSpawn& weapon : SpawnsOf<WeaponSpawn>()) {
        kinds.insert(weapon.kind);
        levels.insert(weapon.level);
        EXPECT_TRUE(Passable({weapon.x, weapon.y})) << "weapon at " << weapon.x << "," << weapon.y;
    }
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2}));

    // Every NPC names its level: an absent one would read as 0.
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(kWorldPath.c_str()), tinyxml2::XML_SUCCESS);
    for (const tinyxml2::XMLElement* spawn =
             document.RootElement()->FirstChildElement("Spawns")->FirstChildElement("Spawn");
         spawn; spawn = spawn->NextSiblingElement("Spawn")) {
        if (std::string(spawn->Attribute("SpawnType")) == "NPC") {
            EXPECT_NE(spawn->Attribute("Level"), nullptr) << spawn->Attribute("Class");
        }
    }
}

TEST_F(WorldMap, EnemiesGrowStrongerTowardTheCompound) {
    // Average enemy level by a fifth of the map, from the south end (the start) to the north.
    std::map<int, std::pair<int, int>> bands;
    for (const NpcSpawn& npc : SpawnsOf<NpcSpawn>()) {
        if (npc.isEnemy && npc.npcClass != NpcClass::Jane) {
            // Integer division sorts the rows into bands 0 (south) to 4 (north). With 400 rows, y
            // 399 gives 0, y 319 gives 80 * 5 / 400 = 1 and y 0 gives 1995 / 400 = 4. Subtracting
            // 1 from Rows() keeps the southernmost row at 0 and the result below 5.
            auto& [sum, count] = bands[(Rows() - 1 - npc.y) * 5 / Rows()];
            sum += npc.level;
            ++count;
        }
    }
    double previous = 0;
    for (int band = 0; band < 5; ++band) {
        // Stops the test before the division below could meet an empty band, and keeps one or two
        // NPCs from deciding an average.
        ASSERT_GT(bands[band].second, 5) << "band " << band << " has hardly any enemies";
        const double average = double(bands[band].first) / bands[band].second;
        EXPECT_GT(average, previous) << "band " << band;
        previous = average;
    }
    EXPECT_LT(double(bands[0].first) / bands[0].second, 4);
    // After the loop, previous holds the average of band 4, the northernmost.
    EXPECT_GT(previous, 15);
}

TEST_F(WorldMap, TheObjectiveChainLeadsFromBobvilleToJane) {
    const std::vector<ObjectiveRow>& chain = Data().objectives;
    ASSERT_GE(chain.size(), 10u);
    std::set<std::string> names;
    for (const ObjectiveRow& objective : chain) {
        // insert reports false for a string already in the set, so each objective must wait for a
        // different event.
        EXPECT_TRUE(names.insert(objective.stringToCompare).second) << objective.stringToCompare << " twice";
        EXPECT_NE(objective.stringToCompare, "Tutorial");
        EXPECT_FALSE(IsReservedGameEventName(objective.stringToCompare));
        EXPECT_TRUE(Inside({objective.locationX, objective.locationY})) << objective.stringToCompare;
        // At 8 per byte this allows 95 bytes. size() counts bytes, so a character outside ASCII
        // uses up more than one of them in UTF-8.
        EXPECT_LE(objective.stringToDisplay.size() * 8, 760u) << "the objective bar is one line";
    }
    EXPECT_EQ(chain.front().stringToCompare, GameEvents::ReachedBobville);
    // The eighth objective. The length assertion at the top keeps this index in range, and the
    // mayor is found below by this same string, so moving objectives about means changing the
    // index here.
    EXPECT_EQ(chain[7].stringToCompare, "Talked to the mayor of Jamestown");
    int mayors = 0, janes = 0;
    const std::vector<Place> jamestown = CellsWithEvent(GameEvents::ReachedJamestown);
    ASSERT_FALSE(jamestown.empty());
    for (const NpcSpawn& npc : SpawnsOf<NpcSpawn>()) {
        if (npc.event == chain[7].stringToCompare) {
            ++mayors;
            EXPECT_FALSE(npc.isEnemy);
            EXPECT_TRUE(IsPlayableNpcClass(npc.npcClass));
            // front() is the northernmost tile of the band, and the westernmost in that row,
            // because cells are gathered row by row. The distance is measured from that one tile.
            EXPECT_LE(Distance({npc.x, npc.y}, jamestown.front()), 30) << "the mayor lives in Jamestown";
        }
        if (npc.npcClass == NpcClass::Jane) {
            ++janes;
            // Ties the last objective to Jane's spawn: adding an objective after hers would break
            // this match.
            EXPECT_EQ(npc.event, chain.back().stringToCompare) << "Jane's death wins the game";
        }
    }
    EXPECT_EQ(mayors, 1);
    EXPECT_EQ(janes, 1);
}

TEST_F(WorldMap, EveryTownHasItsBandsAndASavePoint) {
    const std::vector<Place> saves = CellsWithEvent(GameEvents::Save);
    EXPECT_FALSE(CellsWithEvent(GameEvents::Leaving).empty());
    for (const std::string& town : kTowns) {
        const std::vector<Place> band = CellsWithEvent("Reached " + town);
        ASSERT_FALSE(band.empty()) << town;
        // One save point within 25 cells of any tile of the band is enough, and the same one may
        // serve two neighbouring towns.
        const bool saved = std::any_of(saves.begin(), saves.end(), [&](Place save) {
            return std::any_of(band.begin(), band.end(), [&](Place b) { return Distance(save, b) <= 25; });
        });
        EXPECT_TRUE(saved) << town << " has no save point";
        for (Place cell : band) {
            EXPECT_TRUE(Passable(cell)) << town << " band at " << cell.column << "," << cell.row;
        }
    }
    for (Place save : saves) {
        EXPECT_TRUE(Passable(save)) << "save point at " << save.column << "," << save.row;
    }
    // A cell that touches both a "Leaving" and a "Reached" tile would switch the music back and
    // forth every frame the player stands on it.
    for (int row = 1; row + 1 < Rows(); ++row) {
        // Both loops leave out the map's border, so the four neighbours looked up below are always
        // inside.
        for (int column = 1; column + 1 < Columns(); ++column) {
            bool leaving = false, reached = false;
            // The cell itself and its four direct neighbours; bands that meet only diagonally are
            // allowed.
            for (const auto& [dc, dr] : {std::pair{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const std::string event = Event({column + dc, row + dr});
                leaving = leaving || event == GameEvents::Leaving;
                // rfind with position 0 can match only at the start of the string, which makes it
                // a prefix test covering every town.
                reached = reached || event.rfind("Reached ", 0) == 0;
            }
            EXPECT_FALSE(leaving && reached) << "cell " << column << "," << row << " touches both bands";
        }
    }
}

}  // namespace
