/*
 * Checks the World singleton through its public calls: loading a map file, saving it back,
 * clearing it and drawing it through the camera. The fixture installs a recording graphics manager
 * and a sink for debug lines, so draw calls, texture counts and messages can be inspected
 * afterwards. Maps come from a small fixture file or are generated as text into a scratch folder,
 * and saves are judged by loading them again or by comparing raw text. World and Game outlive each
 * test, so SetUp resets the camera and screen size, and TearDown empties the map.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "framework/platform/DebugOutput.h"
#include "gameplay/World.h"
#include "support/RecordingGraphicsManager.h"
#include "support/ScratchFolder.h"

namespace {

using TestSupport::RecordingGraphicsManager;

const std::string kSmallWorld = std::string(TARNHOLM_FIXTURE_DIR) + "/world/small.xml";

// Opened in binary mode so that saves are compared byte for byte. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A rows × columns map: layer 0 all record 0 (drawn), layer 1 all blank.
std::string GridWorld(int rows, int columns) {
    std::string ground;
    std::string top;
    // Each cell adds its own trailing comma, so a 2 × 2 layer reads "0,0,0,0,".
    for (int i = 0; i < rows * columns; ++i) {
        ground += "0,";
        top += "-1,";
    }
    // Record 0 names picture column 1, row 2. With 64-pixel tiles and no gutter, that is the
    // section from (64, 128) to (128, 192), which the render test expects.
    return "<World rows=\"" + std::to_string(rows) + "\" columns=\"" + std::to_string(columns) +
           "\"><tileset numColumns=\"4\" numRows=\"4\" tileWidth=\"64\" tileHeight=\"64\" "
           "filename=\"grid.png\"/>"
           "<Tiles><Tile event=\"\" isPassable=\"1\" tileNumber=\"0\" X=\"1\" Y=\"2\"/></Tiles>"
           "<Layers><Layer>" +
           ground + "</Layer><Layer>" + top + "</Layer></Layers><Spawns/><Objectives/></World>";
}

// Changes only the first match. If the pattern is absent, the test is marked as failed and the
// text comes back unchanged. EXPECT is used because the fatal ASSERT macros need a function that
// returns void.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class WorldTest : public ::testing::Test {
protected:
    // The graphics manager must be in place before a test loads a map, because loading takes
    // texture references through it.
    void SetUp() override {
        graphics = new RecordingGraphicsManager();
        KRN::GraphicsManager::SetInstance(graphics);
        // The sink captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        KRN::Platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
        // The visible ranges worked out in the render cases depend on this 800 × 600 view.
        Game::GetInstance()->SetScreenSize(800, 600);
        world = World::GetInstance();
        // A camera moved by an earlier test would otherwise shift or cull what this one draws.
        world->GetCamera() = Camera();
    }
    // The order matters: the world is cleared while the recorder is still installed, since
    // dropping the layers gives their textures back through it.
    void TearDown() override {
        world->Clear();
        KRN::Platform::SetDebugSink(nullptr);
        KRN::GraphicsManager::SetInstance(nullptr);
    }

    // Writes the world's present rows and objective, and returns the path of the new file, not its
    // contents. A failed save marks the test as failed but still returns the path.
    std::string SaveAndRead(const std::string& name) {
        const std::string path = (folder.Path() / name).string();
        EXPECT_TRUE(world->Save(path, world->GetSpawnRows(), world->GetObjectiveRows(),
                                world->GetCurrentObjective()));
        return path;
    }

    TestSupport::ScratchFolder folder;
    RecordingGraphicsManager* graphics = nullptr;
    World* world = nullptr;
    // Kept in order of arrival, so back() is the latest message.
    std::vector<std::string> debugLines;
};

TEST_F(WorldTest, LoadBuildsTilesLayersAndTheBlankTile) {
    ASSERT_TRUE(world->Load(kSmallWorld));
    const std::vector<Tile*> tiles = world->GetTiles();
    // The file holds seven records; loading appends the blank one after them, which makes eight.
    ASSERT_EQ(tiles.size(), 8u);
    EXPECT_EQ(tiles.back(), world->GetBlankTile());
    EXPECT_EQ(*tiles.back(), (Tile{"", true, -1, -1, -1}));
    const std::vector<Layer*> layers = world->GetLayers();
    ASSERT_EQ(layers.size(), 2u);
    const Layer& top = *layers[1];
    EXPECT_EQ(top.GetColumns(), 4);
    EXPECT_EQ(top.GetRows(), 3);
    EXPECT_EQ(top.GetTileSize().width, 64);
    EXPECT_EQ(top.GetFilename(), "testTiles.png");
    EXPECT_EQ(top.GetNumRows(), 8);
    EXPECT_EQ(top.GetNumColumns(), 16);
    // Cells share the records: both wall cells point at record 5.
    EXPECT_EQ(top.GetTile(2, 1), tiles[5]);
    EXPECT_EQ(top.GetTile(3, 1), tiles[5]);
    EXPECT_EQ(top.GetTile(0, 0), world->GetBlankTile());
    // GetTile takes the column first, so this is the bottom-right cell of the 4 × 3 map.
    EXPECT_EQ(top.GetTile(3, 2), tiles[1]);
    // Both layers share one tileset.
    EXPECT_EQ(graphics->ReferenceCount("resources/graphics/testTiles.png"), 2);
    EXPECT_EQ(world->GetSpawnRows().size(), 8u);
    EXPECT_EQ(world->GetObjectiveRows().size(), 2u);
    EXPECT_FALSE(world->GetCurrentObjective());
}

// In the first case the file's 2 must replace the 0 set beforehand; in the second the attribute is
// cut out, and the 1 must survive the load.
TEST_F(WorldTest, ASavesDifficultyAppliesOnlyWhenPresentAndLoadingEndsTheSaveFlag) {
    Game* game = Game::GetInstance();
    const struct {
        const char* difficultyAttribute;
        int before;
        int after;
    } cases[] = {{"Difficulty=\"2\"", 0, 2}, {"", 1, 1}};
    const std::string text = ReadFile(kSmallWorld);
    for (const auto& c : cases) {
        std::string variant = text;
        // 14 is the length of the attribute text being replaced. If the fixture no longer had it,
        // find would give npos and replace would throw.
        variant.replace(variant.find("Difficulty=\"2\""), 14, c.difficultyAttribute);
        folder.Write("difficulty.xml", variant);
        game->SetDifficulty(c.before);
        // Set again for each case, because every load ends it.
        game->SetIsLoadingSave(true);
        ASSERT_TRUE(world->Load((folder.Path() / "difficulty.xml").string()));
        EXPECT_EQ(game->GetDifficulty(), c.after) << c.difficultyAttribute;
        EXPECT_FALSE(game->GetIsLoadingSave());
    }
    // A load that fails must end the flag as well.
    game->SetIsLoadingSave(true);
    EXPECT_FALSE(world->Load((folder.Path() / "missing.xml").string()));
    EXPECT_FALSE(game->GetIsLoadingSave());
}

TEST_F(WorldTest, GetTileAnswersNullOutsideTheGrid) {
    ASSERT_TRUE(world->Load(kSmallWorld));
    const Layer& ground = *world->GetLayers()[0];
    // The grid is 4 columns by 3 rows. Column 4 of row 0 needs a column check of its own: a flat
    // index of row × 4 + column gives 4, which is a real cell in the next row. The last two cases
    // use the limits of int, where such arithmetic could overflow; the smallest value is written
    // as a subtraction because 2147483648 does not fit an int literal.
    const struct {
        int column, row;
        bool inside;
    } cases[] = {{0, 0, true},
                 {3, 2, true},
                 {4, 0, false},
                 {0, 3, false},
                 {-1, 0, false},
                 {0, -1, false},
                 {3, -1, false},
                 {-2147483647 - 1, 0, false},
                 {2147483647, 2147483647, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ground.GetTile(c.column, c.row) != nullptr, c.inside) << c.column << "," << c.row;
    }
}

TEST_F(WorldTest, ClearAndAFailedLoadLeaveNothingBehind) {
    // A good map goes in first, so that the failed load has layers, records and textures to drop.
    ASSERT_TRUE(world->Load(kSmallWorld));
    folder.Write("bad.xml", "<World rows=\"3\" columns=\"4\"><tileset/></World>");
    EXPECT_FALSE(world->Load((folder.Path() / "bad.xml").string()));
    EXPECT_TRUE(world->GetLayers().empty());
    EXPECT_TRUE(world->GetTiles().empty());
    EXPECT_TRUE(world->GetSpawnRows().empty());
    // The textures of the earlier map must have been released, not just its layers.
    EXPECT_EQ(graphics->LiveTextureCount(), 0);
    EXPECT_FALSE(world->Load((folder.Path() / "missing.xml").string()));
    ASSERT_FALSE(debugLines.empty());
    EXPECT_NE(debugLines.back().find("missing.xml"), std::string::npos);
}

TEST_F(WorldTest, ASavedWorldLoadsBackTheSameAndDoesNotGrow) {
    ASSERT_TRUE(world->Load(kSmallWorld));
    // Copied by value, because the next load replaces the records behind the pointers.
    std::vector<Tile> tilesBefore;
    for (const Tile* tile : world->GetTiles()) {
        tilesBefore.push_back(*tile);
    }
    const WorldFileData mapBefore = world->MapData();
    const std::vector<SpawnRow> spawnsBefore = world->GetSpawnRows();
    const std::vector<ObjectiveRow> objectivesBefore = world->GetObjectiveRows();

    const std::string first = SaveAndRead("first.xml");
    ASSERT_TRUE(world->Load(first));
    std::vector<Tile> tilesAfter;
    for (const Tile* tile : world->GetTiles()) {
        tilesAfter.push_back(*tile);
    }
    // The blank record of the first load is not written, so the second load has the same.
    EXPECT_EQ(tilesAfter, tilesBefore);
    EXPECT_EQ(world->MapData().layers, mapBefore.layers);
    EXPECT_EQ(world->MapData().tileset.filename, "testTiles.png");
    EXPECT_EQ(world->GetObjectiveRows(), objectivesBefore);
    // Checked before indexing. The std::get calls below also throw if a row holds another kind of
    // spawn.
    ASSERT_EQ(world->GetSpawnRows().size(), spawnsBefore.size());
    const auto& player = std::get<PlayerSpawn>(world->GetSpawnRows()[0]);
    EXPECT_EQ(player, std::get<PlayerSpawn>(spawnsBefore[0]));
    EXPECT_EQ(std::get<NpcSpawn>(world->GetSpawnRows()[1]), std::get<NpcSpawn>(spawnsBefore[1]));
    // Bosses keep their class names.
    EXPECT_EQ(std::get<NpcSpawn>(world->GetSpawnRows()[4]).npcClass, NpcClass::GatlingGunGuy);

    // One save is compared with another, not with the fixture, so the fixture's own formatting
    // does not matter. Equal bytes show that repeated saving and loading adds nothing.
    const std::string second = SaveAndRead("second.xml");
    EXPECT_EQ(ReadFile(second), ReadFile(first));
}

TEST_F(WorldTest, TheOpenedCompoundWallIsWrittenAsOpenAndKeepsItsEvent) {
    ASSERT_TRUE(world->Load(kSmallWorld));
    // What the mayor's objective does to the wall records.
    for (Tile* tile : world->GetTiles()) {
        // Both wall cells point at the same record, so one change opens both.
        if (tile->event == "Janes Compound Wall") {
            tile->X = -1;
            tile->Y = -1;
            tile->isPassable = true;
        }
    }
    const std::string path = SaveAndRead("opened.xml");
    ASSERT_TRUE(world->Load(path));
    const Tile* wall = world->GetLayers()[1]->GetTile(2, 1);
    ASSERT_NE(wall, nullptr);
    // The tile number 5 and the event name survive, while the picture position stays at -1 and the
    // wall stays passable.
    EXPECT_EQ(*wall, (Tile{"Janes Compound Wall", true, 5, -1, -1}));
    EXPECT_EQ(world->GetLayers()[1]->GetTile(3, 1), wall);
}

TEST_F(WorldTest, TheCurrentObjectiveIsWrittenOnlyWhenGiven) {
    ASSERT_TRUE(world->Load(kSmallWorld));
    const std::string path = (folder.Path() / "tutorial.xml").string();
    ASSERT_TRUE(world->Save(path, world->GetSpawnRows(), world->GetObjectiveRows(), std::string("Tutorial")));
    ASSERT_TRUE(world->Load(path));
    EXPECT_EQ(world->GetCurrentObjective(), "Tutorial");
    // The world still holds "Tutorial" from the load above, so this shows that the argument
    // decides what is written, not the world's own objective.
    ASSERT_TRUE(world->Save(path, world->GetSpawnRows(), world->GetObjectiveRows(), std::nullopt));
    EXPECT_EQ(ReadFile(path).find("currentObjective"), std::string::npos);
    ASSERT_TRUE(world->Load(path));
    EXPECT_FALSE(world->GetCurrentObjective());
}

TEST_F(WorldTest, ASaveThatFailsMidWriteKeepsTheOldFile) {
    ASSERT_TRUE(world->Load(kSmallWorld));
    const std::string path = SaveAndRead("slot.xml");
    const std::string before = ReadFile(path);
    // The old save must be well above the 100-byte limit set below, so that the new write is cut
    // off part-way and not completed.
    ASSERT_GT(before.size(), 200u);

    // A file-size limit makes the write stop part-way, as a full disk would.
    struct rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error
    // that Save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = previous;
    // Only the soft limit is lowered; an unprivileged process may raise it again up to the hard
    // limit, so it can be restored.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The objective differs from the one in the old file, so a write that did get through would
    // show up in the comparison.
    const bool saved =
        world->Save(path, world->GetSpawnRows(), world->GetObjectiveRows(), std::string("Reached Bobville"));
    // Restored before any check runs, because the limit covers every file the process writes,
    // including later tests and reports.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFile(path), before);
    ASSERT_FALSE(debugLines.empty());
    EXPECT_NE(debugLines.back().find("World::Save"), std::string::npos);
    // No temporary file is left beside the save.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        (void)entry;
        ++entries;
    }
    // The one entry is slot.xml itself.
    EXPECT_EQ(entries, 1);
}

// Nothing is loaded here, so the world has no map. Save must refuse before it touches the file
// already at that path.
TEST_F(WorldTest, AnEmptyWorldIsNeverSaved) {
    const std::string path = (folder.Path() / "empty.xml").string();
    folder.Write("empty.xml", "old");
    EXPECT_FALSE(world->Save(path, {}, {}, std::nullopt));
    EXPECT_EQ(ReadFile(path), "old");
}

TEST_F(WorldTest, RenderDrawsOnlyTheCellsThatMeetTheView) {
    // 20 rows by 30 columns of 64-pixel tiles make a map of 1920 × 1280 pixels.
    folder.Write("grid.xml", GridWorld(20, 30));
    ASSERT_TRUE(world->Load((folder.Path() / "grid.xml").string()));
    const struct {
        float x, y;
        int drawn;
    } cases[] = {
        // View (100, 50) … (900, 650): columns 1 … 14, rows 0 … 10.
        {-100, -50, 14 * 11},
        // View (64, 0) … (864, 600): the column touching the left edge is not drawn.
        {-64, 0, 13 * 10},
        // Past the bottom-right corner: only the last column and row, partly.
        {-(30 * 64 - 10), -(20 * 64 - 10), 1},
        // Wholly outside.
        {5000, 5000, 0},
    };
    for (const auto& c : cases) {
        // Drops the calls of the previous case, so that the count belongs to this camera position
        // alone.
        graphics->ClearCalls();
        // The camera position is the offset added to the world, so the view's left edge lies at
        // -x: a position of -100 shows the map from pixel 100 to 900.
        world->GetCamera().SetPosition(c.x, c.y);
        world->Render();
        const auto calls = graphics->CallsOf(RecordingGraphicsManager::Kind::TextureSection);
        EXPECT_EQ(static_cast<int>(calls.size()), c.drawn) << c.x << "," << c.y;
        for (const auto& call : calls) {
            EXPECT_EQ(call.fileName, "resources/graphics/grid.png");
            EXPECT_EQ(call.section, KRN::Rectangle(64, 128, 128, 192));
            EXPECT_EQ(call.transform, KRN::Transform::Translation(c.x, c.y));
            EXPECT_EQ(call.color, KRN::Colors::White);
            EXPECT_EQ(call.rotation, 0.0f);
        }
    }
    // The last case draws no cell, yet the camera transform has still been set.
    EXPECT_EQ(graphics->GetTransform(), KRN::Transform::Translation(5000, 5000));
}

TEST_F(WorldTest, RenderPlacesEachCellAtItsGridPosition) {
    ASSERT_TRUE(world->Load(kSmallWorld));
    world->Render();
    const auto calls = graphics->CallsOf(RecordingGraphicsManager::Kind::TextureSection);
    // Layer 0 draws all 12 cells; layer 1 skips the blank cells and the invisible trigger.
    ASSERT_EQ(calls.size(), 12u + 6u);
    // Cells are drawn row by row, so the third call is cell (2, 0), at 2 × 64 = 128 pixels.
    EXPECT_EQ(calls[2].position.x, 128);
    EXPECT_EQ(calls[2].position.y, 0);
    EXPECT_EQ(calls[2].section, KRN::Rectangle(192, 0, 256, 64));
    // Layer 1 starts with cell (1, 0), record 1.
    EXPECT_EQ(calls[12].position.x, 64);
    EXPECT_EQ(calls[12].section, KRN::Rectangle(64, 0, 128, 64));
}

// Each picture of a tileset with gutters is ringed by its own edge: a picture lies past the
// rings of those before it, and a save keeps the gutter so that it draws the same.
TEST_F(WorldTest, PicturesOfATilesetWithGuttersAreCutInsideTheirRingsAndSavesKeepTheGutter) {
    folder.Write("gutter.xml",
                 Replaced(GridWorld(2, 2), "filename=\"grid.png\"", "filename=\"grid.png\" gutter=\"2\""));
    ASSERT_TRUE(world->Load((folder.Path() / "gutter.xml").string()));
    world->Render();
    const auto calls = graphics->CallsOf(RecordingGraphicsManager::Kind::TextureSection);
    // Only layer 0 contributes; the four cells of layer 1 are blank.
    ASSERT_EQ(calls.size(), 4u);
    // Picture (1, 2) on a pitch of 64 + 2 × 2 pixels, past its own 2-pixel ring.
    EXPECT_EQ(calls[0].section, KRN::Rectangle(70, 138, 134, 202));
    // The last cell, (1, 1), still sits at 64 pixels: the gutter moves where pictures are cut
    // from, not where cells are placed.
    EXPECT_EQ(calls[3].position, KRN::Point(64, 64));

    const std::string saved = SaveAndRead("saved.xml");
    EXPECT_NE(ReadFile(saved).find("filename=\"grid.png\" gutter=\"2\"/>"), std::string::npos);
    ASSERT_TRUE(world->Load(saved));
    EXPECT_EQ(world->MapData().tileset.gutter, 2);
}

}  // namespace
