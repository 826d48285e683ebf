#pragma once

#include <utility>
#include <vector>

#include "common/Image.h"

// Three tones of one material, lit from the top-left.
struct Tone {
    Palette::Rgba light;
    Palette::Rgba base;
    Palette::Rgba shade;
};

// Materials for art the game tints (weapons): greys only, so the tint carries the colour.
namespace Tones {
inline constexpr Tone Metal{Palette::White, Palette::GreyLight, Palette::Grey};
inline constexpr Tone Steel{Palette::GreyLight, Palette::Grey, Palette::GreyDark};
inline constexpr Tone Wood{Palette::Grey, Palette::GreyDark, Palette::GreyDark};
}  // namespace Tones

// Builds a sprite from solid parts, back to front. Each part is shaded on its own: its
// top and left edge in the light tone, its bottom and right edge in the shade tone, the
// rest in the base tone, so that parts laid over each other keep their shapes. Finish adds
// the 1-pixel ink outline round the whole.
class PartPainter {
public:
    using Points = std::vector<std::pair<float, float>>;

    PartPainter(int width, int height) : canvas(width, height) {}

    void Rect(float x, float y, float w, float h, const Tone& tone);
    void Polygon(const Points& points, const Tone& tone);
    void Ellipse(float cx, float cy, float rx, float ry, const Tone& tone);
    // Details drawn straight onto the sprite, unshaded.
    void Line(int x0, int y0, int x1, int y1, Palette::Rgba colour) { canvas.Line(x0, y0, x1, y1, colour); }
    void Dot(int x, int y, Palette::Rgba colour) { canvas.Set(x, y, colour); }
    void Fill(int x, int y, int w, int h, Palette::Rgba colour) { canvas.FillRect(x, y, w, h, colour); }
    // Clears pixels (a hole through the part), which the outline then rims.
    void Cut(int x, int y, int w, int h);

    Image& Canvas() { return canvas; }
    Image Finish() const;

private:
    void Commit(const Image& mask, const Tone& tone);

    Image canvas;
};
