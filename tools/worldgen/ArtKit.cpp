/*
 * Procedural drawing helpers built on repeatable randomness and ordered dithering. The integer
 * hash feeds tiling noise, which is summed into a fractal, so equal inputs give equal art. Shading
 * turns a brightness into a ramp colour through a 4 x 4 threshold pattern keyed to pixel position.
 * No state is kept between calls; the drawing functions change only the image passed in.
 */
#include "ArtKit.h"

#include <algorithm>
#include <cmath>

namespace worldgen {

namespace Art {

uint32_t Hash(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    uint32_t h = 0x9e3779b9u;
    for (uint32_t v : {a, b, c, d}) {
        h ^= v + 0x7f4a7c15u + (h << 6) + (h >> 2);
        h *= 0x85ebca6bu;
        h ^= h >> 13;
    }
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

float Hash01(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
    return float(Hash(a, b, c, d) >> 8) / float(1u << 24);
}

float WrapNoise(float x, float y, int cell, uint32_t seed, int period) {
    // The period must be at least the cell size, or the modulo below divides by zero, and a
    // multiple of it for the noise to tile seamlessly.
    const int lattice = period / cell;
    const float gx = x / cell, gy = y / cell;
    const int x0 = int(std::floor(gx)), y0 = int(std::floor(gy));
    const float fx = gx - x0, fy = gy - y0;
    auto corner = [&](int ix, int iy) {
        // The second modulo brings negative coordinates into range: with lattice 4, -1 gives -1,
        // then 3.
        const int wx = ((ix % lattice) + lattice) % lattice;
        const int wy = ((iy % lattice) + lattice) % lattice;
        return Hash01(uint32_t(wx), uint32_t(wy), seed, uint32_t(cell));
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = corner(x0, y0) + (corner(x0 + 1, y0) - corner(x0, y0)) * sx;
    const float bottom = corner(x0, y0 + 1) + (corner(x0 + 1, y0 + 1) - corner(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

float Fractal(float x, float y, uint32_t seed, int period) {
    // The weights sum to 1, keeping the result in the 0 to 1 range.
    return (WrapNoise(x, y, 16, seed, period) * 0.55f + WrapNoise(x, y, 8, seed + 1, period) * 0.3f +
            WrapNoise(x, y, 4, seed + 2, period) * 0.15f);
}

float Bayer(int x, int y) {
    static const int matrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (matrix[y & 3][x & 3] + 0.5f) / 16.0f;
}

Rgba Pick(const Ramp& ramp, float value, int x, int y) {
    const float scaled = std::clamp(value, 0.0f, 0.9999f) * float(ramp.size() - 1);
    const int low = int(scaled);
    const float fraction = scaled - low;
    // With five colours, 0.6 scales to 2.4: threshold 0.03 at (0, 0) picks index 3, 0.53 at (1, 0)
    // picks 2.
    const int index = std::min(int(ramp.size()) - 1, low + (fraction > Bayer(x, y) ? 1 : 0));
    return ramp[index];
}

void ShadedEllipse(Image& image, float cx, float cy, float rx, float ry, const Ramp& ramp, float bias) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y) {
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            const float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            const float d = nx * nx + ny * ny;
            if (d > 1.0f) {
                continue;
            }
            // Brightest towards the upper left; the d term darkens the rim.
            const float light = 0.55f - 0.38f * nx - 0.42f * ny - 0.25f * d + bias;
            image.Set(x, y, Pick(ramp, light, x, y));
        }
    }
}

void DitherShadow(Image& image, float cx, float cy, float rx, float ry, Rgba colour) {
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y) {
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
            const float nx = (x + 0.5f - cx) / rx, ny = (y + 0.5f - cy) / ry;
            // Fills alternate pixels and only fully transparent ones, so a sprite already drawn
            // stays on top.
            if (nx * nx + ny * ny <= 1.0f && ((x + y) & 1) == 0 && image.Get(x, y).a == 0) {
                image.Set(x, y, colour);
            }
        }
    }
}

void InkOutline(Image& image, Rgba colour) {
    image.Outline(colour);
}

}  // namespace Art

}  // namespace worldgen
