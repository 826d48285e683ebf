#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Palette.h"

// An RGBA canvas for the content generators: plot, fill, blit, outline and save as PNG.
// Coordinates outside the canvas are ignored, so drawing code never needs to clip.
class Image {
public:
    Image() = default;
    Image(int width, int height, Palette::Rgba fill = Palette::Transparent);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    Palette::Rgba Get(int x, int y) const;
    void Set(int x, int y, Palette::Rgba colour);
    // Alpha-blends colour over the pixel.
    void Blend(int x, int y, Palette::Rgba colour);

    void FillRect(int x, int y, int w, int h, Palette::Rgba colour);
    void StrokeRect(int x, int y, int w, int h, Palette::Rgba colour);
    void Line(int x0, int y0, int x1, int y1, Palette::Rgba colour);
    void FillCircle(float cx, float cy, float radius, Palette::Rgba colour);
    void FillEllipse(float cx, float cy, float rx, float ry, Palette::Rgba colour);
    void FillPolygon(const std::vector<std::pair<float, float>>& points, Palette::Rgba colour);

    // Copies (with alpha blending) another image with its top-left at (x, y).
    void Blit(const Image& source, int x, int y);
    void BlitRegion(const Image& source, int sx, int sy, int w, int h, int x, int y);
    // Pixel-exact rotation about the centre by a multiple of 90 degrees.
    Image Rotated90(int quarterTurns) const;
    Image FlippedHorizontally() const;
    // Nearest-neighbour scaling, for contact sheets.
    Image Scaled(int factor) const;

    // Draws a 1-pixel outline in `colour` on transparent pixels that touch opaque ones.
    void Outline(Palette::Rgba colour);
    // Replaces every opaque pixel by its nearest palette colour.
    void Quantize();

    bool SavePng(const std::string& path) const;
    static bool LoadPng(const std::string& path, Image& out);

    const std::vector<Palette::Rgba>& Pixels() const { return pixels; }

private:
    int width = 0;
    int height = 0;
    std::vector<Palette::Rgba> pixels;
};
