// The shipped world drawn by the real graphics manager on an accelerated renderer, with the
// camera at fractional positions as it is while a character walks: no pixel shows a line of
// another tileset picture between the tiles. Every screen pixel near a tile's edge must show
// a pixel of its own cell's pictures (or of the cell beside it, where the edge runs through
// the pixel); a pixel of a picture that is not there is a seam.
//
// It needs a display with OpenGL (tests/e2e/lib/with_display.sh starts Xvfb, whose Mesa
// renderer samples like a graphics card): the software renderer draws whole pixels only.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "framework/platform/Window.h"
#include "framework/sdl/GraphicsManager.h"
#include "gameplay/World.h"
#include "gameplay/WorldFile.h"
#include "support/PictureFile.h"

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kTile = 64;
const std::string kSource = TARNHOLM_SOURCE_DIR;

class TileSeams : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(KRN::Platform::StartVideo());
        ASSERT_TRUE(KRN::Platform::CreateMainWindow("tile seams", kScreenWidth, kScreenHeight));
        KRN::Platform::ShowMainWindow();
        graphics = new KRN::KRN_IMPLEMENTATION::GraphicsManager();
        KRN::GraphicsManager::SetInstance(graphics);
        ASSERT_TRUE(graphics->Initialize(false));
        Game::GetInstance()->SetScreenSize(kScreenWidth, kScreenHeight);
        const auto data = ReadWorldFile(kSource + "/world.xml");
        ASSERT_TRUE(data.has_value());
        map = *data;
        ASSERT_TRUE(
            TestSupport::LoadPictureFile(kSource + "/resources/graphics/" + map.tileset.filename, tileset));
        ASSERT_TRUE(World::GetInstance()->Load(kSource + "/world.xml"));
    }

    void TearDown() override {
        World::GetInstance()->Clear();
        if (graphics != nullptr) {
            graphics->Terminate();
        }
        KRN::GraphicsManager::SetInstance(nullptr);
        KRN::Platform::DestroyMainWindow();
        KRN::Platform::StopVideo();
    }

    // The picture pixel of a cell's record on a layer, or nothing for a blank cell.
    bool CellPixel(int layer, int column, int row, int u, int v, uint32_t& pixel) const {
        if (column < 0 || row < 0 || column >= map.columns || row >= map.rows) {
            return false;
        }
        const int number = map.layers[layer][size_t(row) * map.columns + column];
        if (number < 0 || map.tiles[number].X < 0) {
            return false;
        }
        const Tile& tile = map.tiles[number];
        pixel = tileset.At(map.tileset.PictureLeft(tile.X) + u, map.tileset.PictureTop(tile.Y) + v);
        return (pixel >> 24) == 0xFF || layer == 0;
    }

    // Whether a screen colour belongs at a world point: one of the pixels of the cells' own
    // pictures within a pixel of it, on either layer.
    bool Belongs(uint32_t colour, double worldX, double worldY) const {
        for (double dy : {-1.0, 0.0, 1.0}) {
            for (double dx : {-1.0, 0.0, 1.0}) {
                const double x = worldX + dx, y = worldY + dy;
                const int column = int(std::floor(x / kTile)), row = int(std::floor(y / kTile));
                const int u = int(std::floor(x)) - column * kTile, v = int(std::floor(y)) - row * kTile;
                for (int layer : {1, 0}) {
                    uint32_t pixel = 0;
                    if (CellPixel(layer, column, row, u, v, pixel) && (pixel | 0xFF000000u) == colour) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Draws both layers with the camera translated by (-x, -y) and counts the seam pixels.
    int SeamPixels(double x, double y, std::string& first) {
        Camera& camera = World::GetInstance()->GetCamera();
        camera.SetPosition(float(-x), float(-y));
        graphics->SetTransform(camera.GetTransform());
        for (const Layer* layer : World::GetInstance()->GetLayers()) {
            layer->Render(camera);
        }
        graphics->ResetTransform();
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        EXPECT_TRUE(graphics->ReadPixels(pixels, width, height));
        int seams = 0;
        for (int py = 0; py < height; ++py) {
            for (int px = 0; px < width; ++px) {
                const double worldX = px + 0.5 + x, worldY = py + 0.5 + y;
                const double edgeX = std::fabs(worldX - std::round(worldX / kTile) * kTile);
                const double edgeY = std::fabs(worldY - std::round(worldY / kTile) * kTile);
                if (edgeX > 2.0 && edgeY > 2.0) {
                    continue;  // only the pixels along tile edges can show a neighbour's line
                }
                const uint32_t colour = pixels[size_t(py) * width + px] | 0xFF000000u;
                if (!Belongs(colour, worldX, worldY)) {
                    if (seams++ == 0) {
                        char text[160];
                        std::snprintf(text, sizeof text, "screen (%d, %d), world (%.3f, %.3f), colour %06X",
                                      px, py, worldX, worldY, colour & 0xFFFFFFu);
                        first = text;
                    }
                }
            }
        }
        return seams;
    }

    KRN::KRN_IMPLEMENTATION::GraphicsManager* graphics = nullptr;
    WorldFileData map;
    TestSupport::PictureFile tileset;
};

TEST_F(TileSeams, NoLineOfAnotherPictureShowsAtFractionalCameraPositions) {
    ASSERT_NE(graphics->RendererName(), "software")
        << "the software renderer draws whole pixels and cannot show what a graphics card does";
    // Bobville's streets at the start, a river crossing and the edge of the radiation zone.
    const double places[][2] = {{4400, 21300}, {3300, 16500}, {5600, 11200}};
    const double fractions[] = {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875};
    for (const auto& place : places) {
        for (double fy : fractions) {
            for (double fx : {0.0, 0.5, fy}) {
                std::string first;
                const int seams = SeamPixels(place[0] + fx, place[1] + fy, first);
                EXPECT_EQ(seams, 0) << "camera at (" << place[0] + fx << ", " << place[1] + fy
                                    << "), first at " << first;
            }
        }
    }
}

}  // namespace
