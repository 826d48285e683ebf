// Walls are where they look: a character walked toward every impassable thing of the world
// generator's fixture (tests/fixtures/world/walls.xml, every feature of the map's legend on
// open sand, drawn with the game's own tile art) stops with its rectangle within 8 pixels of
// the first pixel of the thing's picture, from every open side.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CharacterTestSupport.h"
#include "gameplay/Layer.h"
#include "gameplay/WorldFile.h"
#include "support/PictureFile.h"

namespace CharacterTesting {
namespace {

constexpr int kTile = 64;
constexpr float kWalkSpeed = 240.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// How far short of (or, between two frames, into) the drawn edge the character may stop.
constexpr float kMostGap = 8.0f;
constexpr float kMostOverlap = kWalkSpeed * kFrameSeconds + 1.0f;
const std::string kFixture = std::string(TARNHOLM_FIXTURE_DIR) + "/world/";

// The open sand the fixture's things stand on, and the bank of its pools: not part of a wall.
bool IsSand(uint32_t colour) {
    switch (colour & 0xFFFFFFu) {
        case 0xa87b4f:  // dune shadow
        case 0xc99a62:  // dune
        case 0xe0bf84:  // sand
        case 0xf2dfb0:  // bleached
        case 0x8a9a5b:  // a tuft of scrub
        case 0x5e7040:
        case 0x8c6239:  // a pebble
            return true;
        default:
            return false;
    }
}

struct Direction {
    const char* name;
    int dx, dy;
};
constexpr Direction kDirections[] = {{"north", 0, -1}, {"east", 1, 0}, {"south", 0, 1}, {"west", -1, 0}};

class WallStopTest : public CharacterTest {
protected:
    void SetUp() override {
        CharacterTest::SetUp();
        const auto data = ReadWorldFile(kFixture + "walls.xml");
        ASSERT_TRUE(data.has_value()) << "run tool_worldgen to make the fixture";
        map = *data;
        ASSERT_TRUE(TestSupport::LoadPictureFile(kFixture + map.tileset.filename, tileset));
        for (const Tile& tile : map.tiles) {
            records.push_back(std::make_unique<Tile>(tile));
        }
        blank = std::make_unique<Tile>();
        blank->tileNumber = blank->X = blank->Y = -1;
        blank->isPassable = true;
        layer = std::make_unique<Layer>(KRN::Size(kTile, kTile), map.columns, map.rows, "walls", "walls",
                                        map.tileset.numRows, map.tileset.numColumns, map.tileset.gutter);
        for (int number : map.layers[1]) {
            layer->GetCells().push_back(number < 0 ? blank.get() : records[size_t(number)].get());
        }
    }
    void TearDown() override {
        layer.reset();
        CharacterTest::TearDown();
    }

    const Tile* Record(int layerIndex, int column, int row) const {
        if (column < 0 || row < 0 || column >= map.columns || row >= map.rows) {
            return nullptr;
        }
        const int number = map.layers[size_t(layerIndex)][size_t(row) * map.columns + column];
        return number < 0 ? nullptr : &map.tiles[size_t(number)];
    }
    bool Blocked(int column, int row) const {
        const Tile* tile = Record(1, column, row);
        return tile == nullptr ? column < 0 || row < 0 || column >= map.columns || row >= map.rows
                               : !tile->isPassable;
    }
    // Whether the world pixel shows part of something that blocks: a picture on layer 1, or
    // the ground of a blocking cell where it is not sand.
    bool Drawn(int x, int y) const {
        const int column = x / kTile, row = y / kTile;
        if (x < 0 || y < 0 || column >= map.columns || row >= map.rows) {
            return true;
        }
        const int u = x - column * kTile, v = y - row * kTile;
        const auto pixel = [&](const Tile* tile) -> uint32_t {
            if (tile == nullptr || tile->X < 0) {
                return 0;
            }
            return tileset.At(map.tileset.PictureLeft(tile->X) + u, map.tileset.PictureTop(tile->Y) + v);
        };
        if ((pixel(Record(1, column, row)) >> 24) != 0) {
            return true;
        }
        return Blocked(column, row) && !IsSand(pixel(Record(0, column, row)));
    }

    // Walks a character from two cells away toward the cell until it stops; answers the gap
    // between its rectangle's leading edge and the first drawn pixel ahead of it over the
    // last frames (negative where it stands over the picture), worst first.
    std::pair<float, float> Approach(int column, int row, const Direction& d) {
        Character* character = Make();
        character->SetCollisionLayer(layer.get());
        character->SetStatEntry(StatIndex::Speed, 0.0f, kWalkSpeed);
        const float startX = float((column - 2 * d.dx) * kTile),
                    startY = float((row - 2 * d.dy) * kTile) + 8.0f;
        character->SetPosition(startX, startY);
        float widest = -1e9f, narrowest = 1e9f;
        for (int frame = 0; frame < 120; ++frame) {
            character->MoveAlong(KRN::Vector(float(d.dx), float(d.dy)));
            character->Update(kFrameSeconds);
            if (frame < 90) {
                continue;
            }
            const KRN::Rectangle r = character->GetRect();
            float gap = 1e9f;
            // Along the leading edge, the distance to the first drawn pixel ahead (or behind it,
            // where the rectangle already covers the picture).
            const int across0 = int(std::floor(d.dx != 0 ? r.top : r.left));
            const int across1 = int(std::ceil(d.dx != 0 ? r.bottom : r.right));
            const float edge = d.dx > 0 ? r.right : d.dx < 0 ? r.left : d.dy > 0 ? r.bottom : r.top;
            for (int a = across0; a < across1; ++a) {
                for (int step = -12; step <= 40; ++step) {
                    const float along = d.dx + d.dy > 0 ? edge + float(step) : edge - float(step) - 1.0f;
                    const int x = d.dx != 0 ? int(std::floor(along)) : a;
                    const int y = d.dx != 0 ? a : int(std::floor(along));
                    if (Drawn(x, y)) {
                        gap = std::min(gap, float(step));
                        break;
                    }
                }
            }
            widest = std::max(widest, gap);
            narrowest = std::min(narrowest, gap);
        }
        return {widest, narrowest};
    }

    WorldFileData map;
    TestSupport::PictureFile tileset;
    std::vector<std::unique_ptr<Tile>> records;
    std::unique_ptr<Tile> blank;
    std::unique_ptr<Layer> layer;
};

TEST_F(WallStopTest, ACharacterStopsAgainstWhatItSeesFromEveryOpenSide) {
    int approaches = 0;
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            if (!Blocked(column, row)) {
                continue;
            }
            for (const Direction& d : kDirections) {
                // Walk in along -d from three open cells away, through a lane that is free.
                const Direction toward{d.name, -d.dx, -d.dy};
                bool open = true;
                for (int k = 1; k <= 3 && open; ++k) {
                    open = !Blocked(column + d.dx * k, row + d.dy * k);
                }
                if (!open) {
                    continue;
                }
                const auto [widest, narrowest] = Approach(column, row, toward);
                ++approaches;
                const Tile* tile = Record(1, column, row);
                EXPECT_LE(widest, kMostGap) << "cell (" << column << ", " << row << ") record "
                                            << (tile ? tile->tileNumber : -1) << " from the " << d.name;
                EXPECT_GE(narrowest, -kMostOverlap)
                    << "cell (" << column << ", " << row << ") from the " << d.name;
            }
        }
    }
    EXPECT_GT(approaches, 100) << "the fixture lost its walls";
}

}  // namespace
}  // namespace CharacterTesting
