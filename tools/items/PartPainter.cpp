/*
 * Builds each sprite part in two steps: the shape methods fill a temporary mask as large as the
 * canvas, then Commit picks a tone for each filled pixel from its neighbours in that mask and
 * writes it to the canvas. Because the mask holds one part only, shading ignores whatever lies
 * underneath, and later parts overwrite earlier ones. Finish outlines a copy, so the canvas itself
 * stays without an outline.
 */
#include "PartPainter.h"

namespace {

// Shapes are painted as opaque masks first and shaded once complete.
constexpr Palette::Rgba Mask{255, 255, 255, 255};

}  // namespace

void PartPainter::Rect(float x, float y, float w, float h, const Tone& tone) {
    Image mask(canvas.Width(), canvas.Height());
    mask.FillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, Mask);
    Commit(mask, tone);
}

void PartPainter::Polygon(const Points& points, const Tone& tone) {
    Image mask(canvas.Width(), canvas.Height());
    mask.FillPolygon(points, Mask);
    Commit(mask, tone);
}

void PartPainter::Ellipse(float cx, float cy, float rx, float ry, const Tone& tone) {
    Image mask(canvas.Width(), canvas.Height());
    mask.FillEllipse(cx, cy, rx, ry, Mask);
    Commit(mask, tone);
}

void PartPainter::Cut(int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            if (canvas.Contains(i, j)) {
                canvas.Set(i, j, Palette::Transparent);
            }
        }
    }
}

void PartPainter::Commit(const Image& mask, const Tone& tone) {
    const auto inside = [&](int x, int y) { return mask.Contains(x, y) && mask.Get(x, y).a > 0; };
    for (int y = 0; y < mask.Height(); ++y) {
        for (int x = 0; x < mask.Width(); ++x) {
            if (!inside(x, y)) {
                continue;
            }
            // The light edge is tested first and wins, so a part one pixel wide comes out wholly
            // light: its left neighbour is outside the mask.
            if (!inside(x, y - 1) || !inside(x - 1, y)) {
                canvas.Set(x, y, tone.light);
            } else if (!inside(x, y + 1) || !inside(x + 1, y)) {
                canvas.Set(x, y, tone.shade);
            } else {
                canvas.Set(x, y, tone.base);
            }
        }
    }
}

Image PartPainter::Finish() const {
    Image out = canvas;
    out.Outline(Palette::Ink);
    return out;
}
