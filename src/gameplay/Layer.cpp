/*
 * Holds a tileset handle and a row-major grid of tile pointers, and turns world positions into
 * cells and cells into drawn pictures. Rendering takes the camera's view, narrows it to a range of
 * columns and rows, fetches each record through GetTile and cuts its picture out of the tileset.
 * The constructor loads the tileset but leaves the grid empty, so lookups give null until the
 * cells are filled through GetCells.
 */
#include "gameplay/Layer.h"

#include <algorithm>
#include <cmath>

#include "framework/Color.h"
#include "framework/GraphicsManager.h"
#include "gameplay/Camera.h"
#include "gameplay/World.h"

Layer::Layer(KRN::Size tileSize, int columns, int rows, const std::string& tilesetPath,
             const std::string& filename, int numRows, int numColumns, int gutter)
    : tileSize(tileSize),
      filename(filename),
      numRows(numRows),
      numColumns(numColumns),
      gutter(gutter),
      columns(columns),
      rows(rows) {
    tileset = LoadTileset(tilesetPath);
}

KRN::TextureHandle Layer::LoadTileset(const std::string& tilesetPath) {
    return KRN::GraphicsManager::GetInstance()->LoadTexture(tilesetPath.c_str(), kTilesetColorKey);
}

Layer::~Layer() {
    // Copying is deleted, so this handle is released once, by the layer that loaded it.
    if (tileset.IsValid()) {
        KRN::GraphicsManager::GetInstance()->UnloadTexture(tileset);
    }
}

Tile* Layer::GetTile(int column, int row) const {
    if (column < 0 || column >= columns || row < 0 || row >= rows) {
        return nullptr;
    }
    // Widened before multiplying, so a large grid cannot overflow int. The size check covers a
    // cell list shorter than columns × rows.
    const size_t index =
        static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    return index < cells.size() ? cells[index] : nullptr;
}

Tile* Layer::GetTileUnder(KRN::Point point) const {
    if (!(tileSize.width > 0.0f) || !(tileSize.height > 0.0f) || columns <= 0 || rows <= 0) {
        return nullptr;
    }
    // With 64-wide tiles and 10 columns, x = 130 gives cell 2, x = -5 gives 0 and x = 9999 gives
    // 156, held to 9. The limit is applied before the cast because converting an out-of-range
    // double to int is undefined; a NaN fails the comparison and gives 0.
    const auto cellOf = [](float coordinate, float tile, int count) {
        const double cell = std::trunc(static_cast<double>(coordinate) / static_cast<double>(tile));
        return !(cell > 0.0) ? 0 : static_cast<int>(std::min(cell, static_cast<double>(count - 1)));
    };
    return GetTile(cellOf(point.x, tileSize.width, columns), cellOf(point.y, tileSize.height, rows));
}

void Layer::Render() const {
    Render(World::GetInstance()->GetCamera());
}

namespace {

// The first and one-past-the-last cell index along an axis that can meet [low, high).
std::pair<int, int> CellRange(float low, float high, float cellSize, int count) {
    if (!(cellSize > 0.0f) || !(high > low)) {
        return {0, 0};
    }
    // For low 100, high 260, cells of 64 and a count of 10, this gives 1 and 5, so cells 1 to 4
    // are visited. A view wholly past the grid clamps both ends to 10, an empty range.
    const double first = std::floor(static_cast<double>(low) / cellSize);
    const double last = std::ceil(static_cast<double>(high) / cellSize);
    const int begin = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(count)));
    const int end = static_cast<int>(std::clamp(last, 0.0, static_cast<double>(count)));
    return {begin, end};
}

}  // namespace

void Layer::Render(const Camera& camera) const {
    const KRN::Rectangle view = camera.GetViewRect();
    const float width = tileSize.width;
    const float height = tileSize.height;
    // Only the cells under the view are visited; each is still tested against it exactly.
    const auto [firstColumn, endColumn] = CellRange(view.left, view.right, width, columns);
    const auto [firstRow, endRow] = CellRange(view.top, view.bottom, height, rows);
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            const Tile* tile = GetTile(column, row);
            // An X of -1 marks a cell with no picture, as the opened compound wall has.
            if (tile == nullptr || tile->X == -1) {
                continue;
            }
            const float left = static_cast<float>(column) * width;
            const float top = static_cast<float>(row) * height;
            if (!KRN::Rectangle(left, top, left + width, top + height).Intersects(view)) {
                continue;
            }
            // TilePictureOrigin's rule, in floats: a file's column may be any int.
            const float ring = static_cast<float>(gutter);
            // Each picture takes its width plus a ring on both sides: with width 64 and gutter 1,
            // X = 2 starts at 1 + 2 × 66 = 133.
            const float sectionLeft = ring + static_cast<float>(tile->X) * (width + 2.0f * ring);
            const float sectionTop = ring + static_cast<float>(tile->Y) * (height + 2.0f * ring);
            graphics->DrawTextureSection(
                tileset, KRN::Point(left, top),
                KRN::Rectangle(sectionLeft, sectionTop, sectionLeft + width, sectionTop + height), 0.0f,
                KRN::Vector(0.0f, 0.0f), KRN::Colors::White, KRN::Size(1.0f, 1.0f));
        }
    }
}
