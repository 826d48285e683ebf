/*
 * Supplies dithering, noise, edge light and random draws for painting. Sample finds the two stops
 * around a position and lets Dither choose between them. Noise depends only on its arguments,
 * while Uniform and Below advance one shared generator, so Seed must come first and the order of
 * draws affects the result.
 */
#include "PixelArt.h"

#include <cmath>

#include "framework/Random.h"

namespace PixelArt {

Palette::Rgba Dither(Palette::Rgba a, Palette::Rgba b, float t, int x, int y) {
    static constexpr int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // At t = 0.5 thresholds 0 to 7 pass, which is half the pixels; t = 0 always gives a and t = 1
    // always gives b.
    return t * 16.0f > float(Bayer[y & 3][x & 3]) + 0.5f ? b : a;
}

// The ramp needs at least one stop. Two stops at the same position make a hard edge, with no
// division by zero.
Palette::Rgba Sample(const Ramp& ramp, float position, int x, int y) {
    if (position <= ramp.front().first) {
        return ramp.front().second;
    }
    for (size_t i = 1; i < ramp.size(); ++i) {
        if (position < ramp[i].first) {
            const float t = (position - ramp[i - 1].first) / (ramp[i].first - ramp[i - 1].first);
            return Dither(ramp[i - 1].second, ramp[i].second, t, x, y);
        }
    }
    return ramp.back().second;
}

namespace {

float Hash(int i, unsigned seed) {
    unsigned h = unsigned(i) * 374761393u + seed * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

}  // namespace

float Noise(float x, float period, unsigned seed) {
    const float u = x / period;
    const int i = int(std::floor(u));
    const float f = u - float(i);
    const float s = f * f * (3 - 2 * f);
    return Hash(i, seed) * (1 - s) + Hash(i + 1, seed) * s;
}

void RimLight(Image& layer, Palette::Rgba colour, int dx, int dy) {
    const Image original = layer;
    for (int y = 0; y < layer.Height(); ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            // A neighbour outside the image does not count, so a silhouette cut off by the border
            // gets no rim there.
            if (original.Get(x, y).a > 0 && original.Get(x + dx, y + dy).a == 0 &&
                original.Contains(x + dx, y + dy)) {
                layer.Set(x, y, colour);
            }
        }
    }
}

void Seed(unsigned seed) {
    KRN::Random::Seed(seed);
}

float Uniform(float low, float high) {
    return low + (high - low) * float(KRN::Random::Next()) / float(KRN::Random::kMax);
}

int Below(int n) {
    return n > 0 ? KRN::Random::Next() % n : 0;
}

}  // namespace PixelArt
