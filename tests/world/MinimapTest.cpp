/*
 * Draws the minimap of a small generated world into a recording graphics manager and checks the
 * recorded calls. SetUp writes the map to a scratch folder, loads it into the shared World and
 * creates an EntityManager; each test then places the camera or entities, calls RenderMinimap once
 * and reads the rectangle, the tile draws or the marker counters. The World outlives a test, so
 * its camera is reset before each one and its map is cleared after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Game.h"
#include "entities/Entity.h"
#include "entities/EntityManager.h"
#include "entities/IMinimapVisible.h"
#include "gameplay/World.h"
#include "support/RecordingGraphicsManager.h"
#include "support/ScratchFolder.h"

namespace {

using TestSupport::RecordingGraphicsManager;

// Must agree with the rows and columns written as text in the World element below.
constexpr int kSize = 20;

// A 20 × 20 map of 64-pixel tiles: layer 0 all record 0 but one road cell (record 6) at
// column 2, row 3; layer 1 all passable (record 0) but one wall (record 1) at column 5, row 5.
std::string MinimapWorld() {
    std::string ground;
    std::string top;
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            ground += (column == 2 && row == 3) ? "6," : "0,";
            top += (column == 5 && row == 5) ? "1," : "0,";
        }
    }
    std::string tiles;
    // A cell's number picks one of these seven records, and only record 1 is impassable. Each
    // shows picture (0, 0), the one picture a 1 × 1 tileset has.
    for (int n = 0; n <= 6; ++n) {
        tiles += "<Tile event=\"\" isPassable=\"" + std::string(n == 1 ? "0" : "1") + "\" tileNumber=\"" +
                 std::to_string(n) + "\" X=\"0\" Y=\"0\"/>";
    }
    return "<World rows=\"20\" columns=\"20\"><tileset numColumns=\"1\" numRows=\"1\" tileWidth=\"64\" "
           "tileHeight=\"64\" filename=\"m.png\"/><Tiles>" +
           tiles + "</Tiles><Layers><Layer>" + ground + "</Layer><Layer>" + top +
           "</Layer></Layers><Spawns/><Objectives/></World>";
}

// Counts its minimap draws in an integer owned by the test. That integer is a local of the test
// body and is gone when TearDown drops the entities, so the reference may be used only while the
// body runs.
class Marker : public Entity, public IMinimapVisible {
public:
    Marker(float x, float y, int& calls) : calls(calls) {
        SetPosition(x, y);
        SetSize(KRN::Size(64, 48));
    }
    void RenderMinimap() override { ++calls; }

private:
    int& calls;
};

class MinimapTest : public ::testing::Test {
protected:
    void SetUp() override {
        graphics = new RecordingGraphicsManager();
        KRN::GraphicsManager::SetInstance(graphics);
        Game::GetInstance()->SetScreenSize(800, 600);
        world = World::GetInstance();
        // A new camera puts the view at (0, 0) … (800, 600), which the tests that never move it
        // rely on.
        world->GetCamera() = Camera();
        folder.Write("minimap.xml", MinimapWorld());
        ASSERT_TRUE(world->Load((folder.Path() / "minimap.xml").string()));
        manager = new EntityManager();
    }
    void TearDown() override {
        // The entities go before their manager, and the map is cleared while the recorder is still
        // installed.
        manager->RemoveAll();
        delete manager;
        world->Clear();
        KRN::GraphicsManager::SetInstance(nullptr);
    }

    // The tile draws of the last minimap, keyed by the tile's column and row.
    std::map<std::pair<int, int>, int> TileAlphas() const {
        std::map<std::pair<int, int>, int> alphas;
        for (const auto& call : graphics->CallsWithTexture(EntityManager::kPassableTileTexturePath)) {
            // Positions are recorded in world pixels, apart from the transform, so x = 128 gives
            // column 2. A tile drawn twice would keep only its last alpha.
            alphas[{static_cast<int>(call.position.x) / 64, static_cast<int>(call.position.y) / 64}] =
                call.color.alpha;
        }
        return alphas;
    }

    TestSupport::ScratchFolder folder;
    RecordingGraphicsManager* graphics = nullptr;
    World* world = nullptr;
    EntityManager* manager = nullptr;
};

TEST_F(MinimapTest, DrawsTheWalkableTilesWhollyInsideTheGrownViewWithTheirFade) {
    // View (200, 200) … (1000, 800), grown by 200: (0, 0) … (1200, 1000).
    world->GetCamera().SetPosition(-200, -200);
    manager->RenderMinimap();

    const auto rectangles = graphics->CallsOf(RecordingGraphicsManager::Kind::Rectangle);
    // One rectangle, the background, covers the grown view. At scale 0.14 it takes 168 × 140
    // screen pixels, from (572, 412) to (740, 552).
    ASSERT_EQ(rectangles.size(), 1u);
    EXPECT_EQ(rectangles[0].section, KRN::Rectangle(0, 0, 1200, 1000));
    EXPECT_EQ(rectangles[0].color, KRN::Colors::Black);
    EXPECT_EQ(rectangles[0].border.alpha, 0);
    EXPECT_EQ(rectangles[0].thickness, 3u);
    // Camera translation, then 0.14, then the corner: the grown view maps to (572, 412).
    const KRN::Transform expected{0.14f, 0.14f, -200 * 0.14f + 600, -200 * 0.14f + 440};
    EXPECT_FLOAT_EQ(rectangles[0].transform.offsetX, expected.offsetX);
    EXPECT_FLOAT_EQ(rectangles[0].transform.offsetY, expected.offsetY);
    EXPECT_FLOAT_EQ(rectangles[0].transform.scaleX, 0.14f);

    const auto alphas = TileAlphas();
    // Columns 0 … 17 and rows 0 … 14 lie wholly inside; the wall is not walkable.
    EXPECT_EQ(alphas.size(), 18u * 15u - 1u);
    // The wall, then the first column and row that stick out: column 18 ends at 19 × 64 = 1216,
    // past 1200, and row 15 at 1024, past 1000.
    EXPECT_EQ(alphas.count({5, 5}), 0u);
    EXPECT_EQ(alphas.count({18, 0}), 0u);
    EXPECT_EQ(alphas.count({0, 15}), 0u);
    // Each side gives a tenth of its distance in pixels, at most 10, and the sum over 40 scales
    // 255, cut to a whole number. Cell (1, 7) is 64 from the left: (6.4 + 10 + 10 + 10) / 40 =
    // 0.91, so 232.
    const struct {
        int column, row, alpha;
    } cases[] = {
        {0, 0, 127},                 // touching two edges
        {0, 7, 191},                 // touching the left edge only
        {1, 7, 232},                 // 64 pixels in from the left
        {2, 7, 255},                 // 100 pixels in from every side
        {8, 8, 255},   {2, 3, 204},  // the dimmed road, 0.8 of 255
        {17, 14, 183},               // 48 from the right, 40 from the bottom: (10 + 10 + 4.8 + 4) / 40
    };
    for (const auto& c : cases) {
        // Stops here on a missing tile, since at() below would throw.
        ASSERT_EQ(alphas.count({c.column, c.row}), 1u) << c.column << "," << c.row;
        EXPECT_EQ(alphas.at({c.column, c.row}), c.alpha) << c.column << "," << c.row;
    }
    EXPECT_EQ(graphics->GetTransform(), KRN::Transform::Identity());
}

TEST_F(MinimapTest, AtTheWorldsTopLeftTheNegativeRowsAndColumnsAreSkipped) {
    // Grown view (−200, −200) … (1000, 800).
    manager->RenderMinimap();
    const auto alphas = TileAlphas();
    // Columns 0 … 14 (the 15th ends at 1024) and rows 0 … 11 (the 12th ends at 832).
    EXPECT_EQ(alphas.size(), 15u * 12u - 1u);
    // This tile lies 200 pixels inside the grown view's left and top edges, so nothing fades it.
    EXPECT_EQ(alphas.at({0, 0}), 255);
}

TEST_F(MinimapTest, MarksOnlyTheVisibleEntitiesWhollyInsideTheView) {
    int inside = 0;
    int straddling = 0;
    int outside = 0;
    Marker* a = new Marker(300, 300, inside);
    // 970 + 64 = 1034 passes the grown view's right edge at 1000, though the marker starts inside
    // it.
    Marker* b = new Marker(970, 300, straddling);
    Marker* c = new Marker(5000, 5000, outside);
    // Has no RenderMinimap, so the manager must pass over it without a call.
    Entity* plain = new Entity();
    manager->AddEntity(a, EntityBucket::Characters);
    manager->AddEntity(b, EntityBucket::Characters);
    manager->AddEntity(c, EntityBucket::Characters);
    manager->AddEntity(plain, EntityBucket::Pickups);
    for (Entity* entity :
         {static_cast<Entity*>(a), static_cast<Entity*>(b), static_cast<Entity*>(c), plain}) {
        // Gives up the creation reference. The manager keeps its own from AddEntity, so the
        // entities live until RemoveAll.
        entity->Release();
    }
    manager->RenderMinimap();
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(straddling, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(MinimapTest, AWorldWithoutLayersDrawsNothing) {
    world->Clear();
    manager->RenderMinimap();
    // Not even the background rectangle may be drawn.
    EXPECT_TRUE(graphics->calls.empty());
    EXPECT_EQ(graphics->GetTransform(), KRN::Transform::Identity());
}

}  // namespace
