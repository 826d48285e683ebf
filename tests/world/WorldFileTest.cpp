/*
 * Tests reading and writing of world files without loading a World. Most tests take the text of
 * the fixture small.xml, change one passage with Replaced and hand it to Parse, which gives either
 * the whole data or nothing. Lines sent to the debug output are caught in debugLines, so a test
 * can check that a refusal is explained and a good file stays quiet. The writer is checked against
 * an exact text and then by reading its output back.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/platform/DebugOutput.h"
#include "gameplay/WorldFile.h"

namespace {

// Reads in binary mode, so line ends arrive as they are stored. A file that can't be opened gives
// an empty string, which then shows up as a failed parse.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(TARNHOLM_FIXTURE_DIR) + "/world/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Changes only the first match. A passage that is not found fails the test, because otherwise a
// case would quietly run on the unchanged fixture. EXPECT is used since ASSERT can't leave a
// function that returns a value.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class WorldFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds this fixture's address, so TearDown must take it out before the fixture
        // is destroyed.
        KRN::Platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
    }
    void TearDown() override { KRN::Platform::SetDebugSink(nullptr); }

    std::optional<WorldFileData> Parse(const std::string& text) {
        // The name serves the messages: the rejection test looks for it at the start of the debug
        // line.
        return ParseWorldFile(text.data(), text.size(), "small.xml");
    }

    std::vector<std::string> debugLines;
};

TEST_F(WorldFileTest, ReadsEverySectionByPosition) {
    const auto data = Parse(ReadFixture("small.xml"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->rows, 3);
    EXPECT_EQ(data->columns, 4);
    EXPECT_FALSE(data->currentObjective);
    EXPECT_EQ(data->tileset.numColumns, 16);
    EXPECT_EQ(data->tileset.numRows, 8);
    EXPECT_EQ(data->tileset.tileWidth, 64);
    EXPECT_EQ(data->tileset.filename, "testTiles.png");
    ASSERT_EQ(data->tiles.size(), 7u);
    // The fields are event, passable, tile number, then picture column and row.
    EXPECT_EQ(data->tiles[2], (Tile{"Save", true, 2, 2, 0}));
    EXPECT_FALSE(data->tiles[1].isPassable);
    ASSERT_EQ(data->layers.size(), 2u);
    // Twelve cells for 3 rows of 4 columns. A cell may be -1 as well as a tile number from 0 to 6.
    EXPECT_EQ(data->layers[1], (std::vector<int>{-1, 1, 2, -1, 3, -1, 5, 5, 4, -1, -1, 1}));
    ASSERT_EQ(data->objectives.size(), 2u);
    EXPECT_EQ(data->objectives[1], (ObjectiveRow{"Big Gun", "Silence the big gun", 2, 0}));

    // The unknown weapon type and the unknown spawn type create nothing.
    ASSERT_EQ(data->spawns.size(), 8u);
    const auto& player = std::get<PlayerSpawn>(data->spawns[0]);
    EXPECT_EQ(player.x, 100);
    EXPECT_EQ(player.className, "Medic");
    EXPECT_EQ(player.difficulty, 2);
    EXPECT_EQ(player.level, 7);
    EXPECT_EQ(player.experience, 1234);
    EXPECT_EQ(player.health, 88);
    EXPECT_EQ(player.reputation, 900);
    EXPECT_EQ(player.weapon, (SpawnWeaponChoice{SpawnWeapon::Shotgun, 1}));
    EXPECT_EQ(player.quality, 3);

    const auto& mate = std::get<NpcSpawn>(data->spawns[1]);
    EXPECT_EQ(mate.npcClass, NpcClass::Sniper);
    EXPECT_TRUE(mate.partyMate);
    EXPECT_EQ(mate.weapon, (SpawnWeaponChoice{SpawnWeapon::SniperRifle, 2}));
    // -1 stands for no anchor, since 0 is a valid index.
    EXPECT_EQ(mate.anchorIndex, -1);
    const auto& guard = std::get<NpcSpawn>(data->spawns[2]);
    EXPECT_TRUE(guard.isEnemy);
    EXPECT_TRUE(guard.hasAnchorPoint);
    EXPECT_EQ(guard.anchorPointY, 2);
    EXPECT_EQ(std::get<NpcSpawn>(data->spawns[3]).anchorIndex, 1);
    const auto& boss = std::get<NpcSpawn>(data->spawns[4]);
    EXPECT_EQ(boss.npcClass, NpcClass::GatlingGunGuy);
    EXPECT_EQ(boss.event, "Big Gun");
    // Levels are kept to 1 … 25.
    EXPECT_EQ(boss.level, 25);
    EXPECT_EQ(std::get<NpcSpawn>(data->spawns[5]).level, 1);
    // The fields are x, y, type and level, where type 2 is the file's "Pistol". The trap below has
    // the same order.
    EXPECT_EQ(std::get<WeaponSpawn>(data->spawns[6]), (WeaponSpawn{2, 2, 2, 1}));
    EXPECT_EQ(std::get<TrapSpawn>(data->spawns[7]), (TrapSpawn{1, 1, 1, 3}));
    // Unknown types are skipped without a message, unlike an unknown NPC class, which rejects the
    // file.
    EXPECT_TRUE(debugLines.empty());
}

TEST_F(WorldFileTest, PlayerAttributesThatAreAbsentStayAbsent) {
    // The passage must match the fixture's attributes exactly, order included, because Replaced
    // looks for it as one piece.
    const std::string text =
        Replaced(ReadFixture("small.xml"),
                 "Class=\"Medic\" Difficulty=\"2\" Level=\"7\" Experience=\"1234\" HP=\"88\" "
                 "Rep=\"900\" Shotgun=\"1\" Quality=\"3\"",
                 "Class=\"Medic\"");
    const auto data = Parse(text);
    ASSERT_TRUE(data);
    const auto& player = std::get<PlayerSpawn>(data->spawns[0]);
    EXPECT_FALSE(player.difficulty);
    EXPECT_FALSE(player.level);
    EXPECT_FALSE(player.health);
    EXPECT_FALSE(player.quality);
    EXPECT_EQ(player.weapon.weapon, SpawnWeapon::None);
}

TEST_F(WorldFileTest, TheFirstWeaponAttributeInTheFixedOrderWins) {
    // The order is that of the reader and not of the file: in the first three cases the winner is
    // written second or competes with a later one. The value is read as a leading number, so
    // "2abc" gives model 2, while "x", "none" and an empty text give 0.
    const struct {
        const char* attributes;
        SpawnWeaponChoice expected;
    } cases[] = {
        {"SniperRifle=\"1\" ChainsawLauncher=\"x\"", {SpawnWeapon::ChainsawLauncher, 0}},
        {"GatlingGun=\"\" Flamethrower=\"\"", {SpawnWeapon::Flamethrower, 0}},
        {"Pistol=\" 2\" Melee=\"1\"", {SpawnWeapon::Melee, 1}},
        {"Shotgun=\"2abc\" SniperRifle=\"1\"", {SpawnWeapon::Shotgun, 2}},
        {"Pistol=\"none\"", {SpawnWeapon::Pistol, 0}},
    };
    for (const auto& c : cases) {
        const std::string text =
            Replaced(ReadFixture("small.xml"), "Shotgun=\"1\" Quality=\"3\"", std::string(c.attributes));
        const auto data = Parse(text);
        ASSERT_TRUE(data) << c.attributes;
        EXPECT_EQ(std::get<PlayerSpawn>(data->spawns[0]).weapon, c.expected) << c.attributes;
    }
}

TEST_F(WorldFileTest, LayerTextIsCutAtCommasAndReadAsAtoiDoes) {
    // Empty pieces are dropped, so ",,0,,1" gives two numbers, while a piece without digits such
    // as "x" counts as 0. Blanks and signs before a number are accepted. Numbers too large for an
    // int stop at its limits, a case that C leaves undefined for atoi itself.
    const struct {
        const char* text;
        std::vector<int> numbers;
    } cases[] = {
        {"0,1,2,", {0, 1, 2}},
        {"0,1,2", {0, 1, 2}},
        {"\n0,1,\n2,", {0, 1, 2}},
        {"\n\n5\n6,", {5, 6}},
        {",,0,,1", {0, 1}},
        {" 7, -3,x,+4", {7, -3, 0, 4}},
        // A line break after the last comma is one more piece.
        {"0,1,\n", {0, 1, 0}},
        {"99999999999,-99999999999", {INT_MAX, INT_MIN}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseLayerNumbers(c.text), c.numbers) << c.text;
    }
    // A null text is allowed and gives no numbers, just as an empty one does.
    EXPECT_TRUE(ParseLayerNumbers(nullptr).empty());
}

TEST_F(WorldFileTest, FilesThatBreakARuleAreRejectedWholeWithALineNamingTheElement) {
    // Each case breaks one rule in this otherwise valid text, so the rejection can be put down to
    // that change.
    const std::string good = ReadFixture("small.xml");
    // Has to equal the fixture's first layer character for character, since the layer cases search
    // for it. It has 12 cells; the short and long cases have 11 and 13.
    const std::string layer0 = "<Layer>0,0,6,0,0,6,6,0,0,0,0,0,</Layer>";
    // Many cases sit just past a limit. With seven tiles the last valid cell is 6, so 7 fails;
    // with 16 × 8 pictures X = 16 and Y = 8 fail; the five NPCs take anchor indices 0 to 4, so 5
    // fails. The fixture already has one party mate, so the third one added is the fourth and is
    // refused at "Spawn 11". In the case where only layer 0 sends an event, tile 3 moves from
    // layer 1 to layer 0, and there it no longer serves its objective.
    const struct {
        const char* what;
        std::string text;
        // Searched for in the debug line. Elements are counted from 0 by their place in the file,
        // skipped spawns included.
        const char* element;
    } cases[] = {
        {"not XML", good.substr(0, good.size() / 2), "document"},
        {"empty", "", "document"},
        {"no sections", "<World rows=\"1\" columns=\"1\"/>", "World"},
        {"negative size", Replaced(good, "rows=\"3\"", "rows=\"-3\""), "World"},
        {"tile size 0", Replaced(good, "tileHeight=\"64\"", "tileHeight=\"0\""), "tileset"},
        {"tile width negative", Replaced(good, "tileWidth=\"64\"", "tileWidth=\"-64\""), "tileset"},
        {"no tileset file", Replaced(good, "filename=\"testTiles.png\"", ""), "tileset"},
        {"negative gutter", Replaced(good, "filename=\"testTiles.png\"", "filename=\"t.png\" gutter=\"-1\""),
         "tileset"},
        {"gutter wider than a tile",
         Replaced(good, "filename=\"testTiles.png\"", "filename=\"t.png\" gutter=\"65\""), "tileset"},
        {"tile without event", Replaced(good, "<Tile event=\"bp\"", "<Tile"), "Tile 4"},
        // The tileset holds 16 x 8 pictures.
        {"picture past the last column", Replaced(good, "X=\"4\" Y=\"1\"", "X=\"16\" Y=\"1\""), "Tile 4"},
        {"picture past the last row", Replaced(good, "X=\"4\" Y=\"1\"", "X=\"4\" Y=\"8\""), "Tile 4"},
        {"huge picture column", Replaced(good, "X=\"4\" Y=\"1\"", "X=\"99999999999\" Y=\"1\""), "Tile 4"},
        {"negative picture row", Replaced(good, "X=\"4\" Y=\"1\"", "X=\"4\" Y=\"-1\""), "Tile 4"},
        {"negative picture column", Replaced(good, "X=\"4\" Y=\"1\"", "X=\"-2\" Y=\"1\""), "Tile 4"},
        {"one layer", Replaced(good, layer0, ""), "Layers"},
        {"short layer", Replaced(good, layer0, "<Layer>0,0,6,0,0,6,6,0,0,0,0,</Layer>"), "Layer 0"},
        {"long layer", Replaced(good, layer0, "<Layer>0,0,6,0,0,6,6,0,0,0,0,0,0,</Layer>"), "Layer 0"},
        {"cell past the tiles", Replaced(good, layer0, "<Layer>0,0,6,0,0,6,6,0,0,0,0,7,</Layer>"), "Layer 0"},
        {"huge cell", Replaced(good, layer0, "<Layer>0,0,6,0,0,6,6,0,0,0,0,99999999999,</Layer>"), "Layer 0"},
        {"missing SpawnType", Replaced(good, "SpawnType=\"Trap\"", ""), "Spawn 8"},
        {"unknown class", Replaced(good, "Class=\"MUTt\"", "Class=\"Dragon\""), "Spawn 5"},
        {"no class", Replaced(good, "Class=\"MUTt\"", ""), "Spawn 5"},
        {"difficulty 3", Replaced(good, "Difficulty=\"2\"", "Difficulty=\"3\""), "Spawn 0"},
        {"quality 5", Replaced(good, "Quality=\"3\"", "Quality=\"5\""), "Spawn 0"},
        {"npc quality -1", Replaced(good, "Quality=\"1\"", "Quality=\"-1\""), "Spawn 1"},
        {"player weapon model 3", Replaced(good, "Shotgun=\"1\"", "Shotgun=\"3\""), "Spawn 0"},
        {"npc weapon model -1", Replaced(good, "Melee=\"0\"", "Melee=\"-1\""), "Spawn 3"},
        {"the spit in a hand", Replaced(good, "SniperRifle=\"2\"", "Pistol=\"3\""), "Spawn 1"},
        {"ground weapon model 3",
         Replaced(good, "Type=\"Pistol\" Level=\"1\"", "Type=\"Pistol\" Model=\"3\""), "Spawn 6"},
        {"ground weapon quality 5",
         Replaced(good, "Type=\"Pistol\" Level=\"1\"", "Type=\"Pistol\" Model=\"1\" Quality=\"5\""),
         "Spawn 6"},
        {"anchor index past the NPCs", Replaced(good, "AnchorIndex=\"1\"", "AnchorIndex=\"5\""), "Spawns"},
        {"second player",
         Replaced(good, "<Spawn SpawnType=\"Ghost\"", "<Spawn SpawnType=\"Player\" X=\"1\" Y=\"1\"/><Spawn"),
         "Spawn 9"},
        {"party mate before the player",
         Replaced(good, "<Spawns>", "<Spawns><Spawn SpawnType=\"NPC\" Class=\"Medic\" PartyMate=\"1\"/>"),
         "Spawn 0"},
        {"four party mates",
         Replaced(good, "<Spawn SpawnType=\"Ghost\"",
                  "<Spawn SpawnType=\"NPC\" Class=\"Medic\" PartyMate=\"1\"/>"
                  "<Spawn SpawnType=\"NPC\" Class=\"Medic\" PartyMate=\"1\"/>"
                  "<Spawn SpawnType=\"NPC\" Class=\"Medic\" PartyMate=\"1\"/><Spawn"),
         "Spawn 11"},
        {"no objectives section",
         good.substr(0, good.find("<Objectives>")) + good.substr(good.find("</Objectives>") + 13), "World"},
        // An objective nothing can complete, or one a save could not tell apart from another.
        {"objective nothing sends",
         Replaced(good, "StringToCompare=\"Big Gun\"", "StringToCompare=\"Bog Gun\""), "Objective 1"},
        {"objective only layer 0 sends",
         Replaced(Replaced(good, "<Layer>-1,1,2,-1,3,", "<Layer>-1,1,2,-1,-1,"), layer0,
                  "<Layer>0,0,6,3,0,6,6,0,0,0,0,0,</Layer>"),
         "Objective 0"},
        {"objective without an event", Replaced(good, "StringToCompare=\"Big Gun\"", ""), "Objective 1"},
        {"objective twice",
         Replaced(good, "StringToCompare=\"Big Gun\"", "StringToCompare=\"Reached Bobville\""),
         "Objective 1"},
        {"objective named Tutorial",
         Replaced(Replaced(good, "Event=\"Big Gun\"", "Event=\"Tutorial\""), "StringToCompare=\"Big Gun\"",
                  "StringToCompare=\"Tutorial\""),
         "Objective 1"},
        {"done past the chain", Replaced(good, "rows=\"3\"", "rows=\"3\" currentObjective=\"Big Gun\""),
         "World"},
    };
    for (const auto& c : cases) {
        // The sink adds to the list for the whole test, so it is emptied to count this case's
        // lines alone.
        debugLines.clear();
        EXPECT_FALSE(Parse(c.text)) << c.what;
        // Exactly one line per rejected file: reading stops at the first broken rule. The check
        // also guards the uses of debugLines[0] below.
        ASSERT_EQ(debugLines.size(), 1u) << c.what;
        // rfind with position 0 matches only at the very start, so this is a test for the prefix.
        EXPECT_EQ(debugLines[0].rfind("!!! World::Load - small.xml: ", 0), 0u) << debugLines[0];
        EXPECT_NE(debugLines[0].find(c.element), std::string::npos) << c.what << ": " << debugLines[0];
        // Every place carries its line.
        EXPECT_NE(debugLines[0].find(" (line "), std::string::npos) << c.what << ": " << debugLines[0];
    }
}

// A reserved name in a tile is milder than a broken rule: the file still loads, the tile's event
// becomes empty and one debug line reports it.
TEST_F(WorldFileTest, TileEventsNeverCarryTheGamesOwnEventNames) {
    for (const char* reserved : {"NPC_DEAD", "GainExp", "GameExit", "SetHealth", "Pickup Weapon"}) {
        debugLines.clear();
        const auto data = Parse(
            Replaced(ReadFixture("small.xml"), "event=\"bp\"", std::string("event=\"") + reserved + "\""));
        ASSERT_TRUE(data) << reserved;
        // Tile 4 is the one that carried "bp" in the fixture.
        EXPECT_EQ(data->tiles[4].event, "") << reserved;
        EXPECT_EQ(debugLines.size(), 1u) << reserved;
    }
    // The world's own names are kept.
    const auto data = Parse(ReadFixture("small.xml"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->tiles[2].event, "Save");
    EXPECT_EQ(data->tiles[5].event, "Janes Compound Wall");
}

TEST_F(WorldFileTest, AnEmptyLayerFitsAnEmptyMap) {
    // Zero rows and columns ask for zero cells, but both layers must still be there. They are
    // written in the two XML forms of an empty element, and the tileset leaves out its picture
    // counts.
    const std::string text =
        "<World rows=\"0\" columns=\"0\"><tileset tileWidth=\"64\" tileHeight=\"64\" filename=\"t.png\"/>"
        "<Tiles/><Layers><Layer/><Layer></Layer></Layers><Spawns/><Objectives/></World>";
    const auto data = Parse(text);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->layers.size(), 2u);
    EXPECT_TRUE(data->layers[0].empty());
}

TEST_F(WorldFileTest, WritesEveryElementAndAttributeInItsFixedOrder) {
    // The data is built by hand to reach each branch of the writer, not to be read back: the
    // reader would refuse the picture at (-1, -1), for one.
    WorldFileData data;
    data.rows = 1;
    data.columns = 2;
    data.currentObjective = "Tutorial";
    // Width 64 and height 32 differ so that a swap would show, as the file puts tileHeight before
    // tileWidth.
    data.tileset = {16, 8, 64, 32, "tiles.png"};
    data.tiles = {Tile{"", true, 0, 0, 0}, Tile{"bp", false, 1, -1, -1}};
    data.layers = {{0, 1}, {-1, 1}};
    PlayerSpawn player;
    player.x = 10;
    player.y = 20;
    player.className = "Sniper";
    player.difficulty = 1;
    player.level = 3;
    player.experience = 40;
    // Written as HP="1": the writer raises a health of 0 to 1.
    player.health = 0;
    player.reputation = 250;
    // The Gatling gun is written with its name, "Gatling Gun", in place of a model number. The
    // reader finds no leading number there and gets 0 again.
    player.weapon = {SpawnWeapon::GatlingGun, 0};
    player.quality = 4;
    NpcSpawn mate;
    mate.npcClass = NpcClass::Medic;
    mate.x = 1;
    mate.y = 2;
    mate.level = 2;
    // Written as PartyMate="PartyMate"; for the boss, which is no mate, the attribute is left out.
    mate.partyMate = true;
    mate.weapon = {SpawnWeapon::Pistol, 1};
    // A quality of 0 is still written, so zero is not treated as absent.
    mate.quality = 0;
    NpcSpawn boss;
    boss.npcClass = NpcClass::BuzzsawBerserker;
    boss.isEnemy = true;
    boss.level = 9;
    boss.event = "Saw";
    boss.hasAnchorPoint = true;
    boss.anchorPointX = 4;
    boss.anchorPointY = 5;
    // Index 0 is written too, while the mate, whose index is never set, gets no AnchorIndex.
    boss.anchorIndex = 0;
    boss.quality = 2;
    boss.weapon = {SpawnWeapon::Shotgun, 2};
    // Type 3 is written as "Sniper". With model and quality set, both attributes follow Level; the
    // other ground weapon in the list leaves them unset and gets neither.
    WeaponSpawn saved{5, 6, 3, 2};
    saved.model = 1;
    saved.quality = 4;
    // The list mixes the spawn kinds, and the output must keep its order. The trap's type 3
    // becomes "Pitfall" and its level 9 appears nowhere.
    data.spawns = {player, mate, boss, TrapSpawn{3, 4, 3, 9}, WeaponSpawn{7, 8, 1, 0}, saved};
    data.objectives = {ObjectiveRow{"A", "Do A", 7, 8}};

    // Compared character by character, so indentation, line ends, attribute order and the comma
    // after a layer's last number are all part of the format.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<World rows=\"1\" columns=\"2\" currentObjective=\"Tutorial\">\n"
        "    <tileset numColumns=\"16\" numRows=\"8\" tileHeight=\"32\" tileWidth=\"64\" "
        "filename=\"tiles.png\"/>\n"
        "    <Tiles>\n"
        "        <Tile event=\"\" isPassable=\"1\" tileNumber=\"0\" X=\"0\" Y=\"0\"/>\n"
        "        <Tile event=\"bp\" isPassable=\"0\" tileNumber=\"1\" X=\"-1\" Y=\"-1\"/>\n"
        "    </Tiles>\n"
        "    <Layers>\n"
        "        <Layer>0,1,</Layer>\n"
        "        <Layer>-1,1,</Layer>\n"
        "    </Layers>\n"
        "    <Spawns>\n"
        "        <Spawn SpawnType=\"Player\" X=\"10\" Y=\"20\" Class=\"Sniper\" Difficulty=\"1\" Level=\"3\" "
        "Experience=\"40\" HP=\"1\" Rep=\"250\" GatlingGun=\"Gatling Gun\" Quality=\"4\"/>\n"
        "        <Spawn SpawnType=\"NPC\" IsEnemy=\"0\" X=\"1\" Y=\"2\" Class=\"Medic\" Level=\"2\" "
        "PartyMate=\"PartyMate\" Pistol=\"1\" Quality=\"0\"/>\n"
        "        <Spawn SpawnType=\"NPC\" IsEnemy=\"1\" X=\"0\" Y=\"0\" Class=\"Buzzsaw Berserker\" "
        "Level=\"9\" "
        "Event=\"Saw\" Shotgun=\"2\" Quality=\"2\" AnchorPointX=\"4\" AnchorPointY=\"5\" "
        "AnchorIndex=\"0\"/>\n"
        "        <Spawn SpawnType=\"Trap\" X=\"3\" Y=\"4\" Type=\"Pitfall\"/>\n"
        "        <Spawn SpawnType=\"Weapon\" X=\"7\" Y=\"8\" Type=\"Melee\" Level=\"0\"/>\n"
        "        <Spawn SpawnType=\"Weapon\" X=\"5\" Y=\"6\" Type=\"Sniper\" Level=\"2\" Model=\"1\" "
        "Quality=\"4\"/>\n"
        "    </Spawns>\n"
        "    <Objectives>\n"
        "        <Objective StringToCompare=\"A\" StringToDisplay=\"Do A\" LocationX=\"7\" "
        "LocationY=\"8\"/>\n"
        "    </Objectives>\n"
        "</World>\n";
    EXPECT_EQ(WriteWorldFile(data), expected);
}

TEST_F(WorldFileTest, TextsWithMarkupCharactersSurviveAWriteAndARead) {
    auto data = Parse(ReadFixture("small.xml"));
    ASSERT_TRUE(data);
    // Quotes, an ampersand and angle brackets would break the attribute if the writer did not
    // escape them.
    data->objectives[0].stringToDisplay = "Say \"hi\" & <run>";
    data->currentObjective = "Tutorial";
    const std::string text = WriteWorldFile(*data);
    const auto again = Parse(text);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->objectives[0].stringToDisplay, "Say \"hi\" & <run>");
    EXPECT_EQ(again->currentObjective, "Tutorial");
    // A trap's level is read and never written; every NPC keeps its weapon.
    std::get<TrapSpawn>(data->spawns[7]).level = 0;
    // Sizes are compared first, as the loop below indexes both lists. The fixture's trap has level
    // 3, but its reread copy has 0, hence the reset above.
    ASSERT_EQ(again->spawns.size(), data->spawns.size());
    for (size_t i = 0; i < data->spawns.size(); ++i) {
        EXPECT_TRUE(again->spawns[i] == data->spawns[i]) << i;
    }
}

}  // namespace
