#pragma once

#include <string>
#include <vector>

#include "framework/Color.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"
#include "gameplay/Tile.h"

class Camera;

// One grid of cells over the world, row by row from the top-left; each cell points at one
// of the world's tile records. Cell (c, r) covers (c × tile width, r × tile height) to
// ((c + 1) × tile width, (r + 1) × tile height).
class Layer {
public:
    // Loads the tileset from `tilesetPath` (no colour key). Its pictures are tile-sized, each
    // ringed by `gutter` pixels of its own edge.
    Layer(KRN::Size tileSize, int columns, int rows, const std::string& tilesetPath,
          const std::string& filename, int numRows, int numColumns, int gutter = 0);
    ~Layer();
    // The tileset picture as every layer loads it: a handle of the caller's own.
    static KRN::TextureHandle LoadTileset(const std::string& tilesetPath);
    static constexpr KRN::Color kTilesetColorKey = KRN::Color(0, 0, 0, 0);
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Draws the cells that meet the world camera's view.
    void Render() const;
    void Render(const Camera& camera) const;

    // The record of cell (column, row), or null outside the grid.
    Tile* GetTile(int column, int row) const;
    // The record of the cell under a world point, the column and row held inside the grid
    // (a point off the map finds the nearest edge cell); null for a layer without cells or
    // tiles of no size.
    Tile* GetTileUnder(KRN::Point point) const;

    KRN::Size GetTileSize() const { return tileSize; }
    KRN::TextureHandle GetTileset() const { return tileset; }
    const std::string& GetFilename() const { return filename; }
    int GetNumRows() const { return numRows; }
    int GetNumColumns() const { return numColumns; }
    int GetGutter() const { return gutter; }
    int GetColumns() const { return columns; }
    int GetRows() const { return rows; }
    const std::vector<Tile*>& GetCells() const { return cells; }
    std::vector<Tile*>& GetCells() { return cells; }

private:
    KRN::Size tileSize;
    KRN::TextureHandle tileset;
    // As written in the world file.
    std::string filename;
    // The tileset image's grid, kept for writing.
    int numRows = 0;
    int numColumns = 0;
    int gutter = 0;
    std::vector<Tile*> cells;
    int columns = 0;
    int rows = 0;
};
