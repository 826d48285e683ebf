#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "common/Image.h"
#include "common/Palette.h"

namespace worldgen {

// Small drawing tools shared by the tile painters: hashing for deterministic variety, value
// noise that wraps around a 64-pixel tile (so neighbouring tiles continue each other), ordered
// dithering between palette colours, and shaded shapes lit from the top-left.
namespace Art {

using Palette::Rgba;
using Ramp = std::vector<Rgba>;  // dark to light

uint32_t Hash(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);
// A hash as a number in [0, 1).
float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0);

// Smooth value noise in [0, 1] that repeats every `period` pixels in x and y, built on a
// lattice of `cell`-pixel squares (`cell` must divide `period`).
float WrapNoise(float x, float y, int cell, uint32_t seed, int period = 64);
// Three octaves of WrapNoise (16, 8 and 4 pixel lattices), in [0, 1].
float Fractal(float x, float y, uint32_t seed, int period = 64);

// The 4 x 4 ordered-dither threshold of a pixel, in (0, 1).
float Bayer(int x, int y);
// The ramp colour for a value in [0, 1], dithered so that in-between values mix neighbours.
Rgba Pick(const Ramp& ramp, float value, int x, int y);

// A filled ellipse shaded by its surface: lit toward the top-left, dithered along the ramp.
void ShadedEllipse(Image& image, float cx, float cy, float rx, float ry, const Ramp& ramp, float bias = 0);
// A checkered ink shadow on the ground (layer-1 art has no partial transparency).
void DitherShadow(Image& image, float cx, float cy, float rx, float ry, Rgba colour = Palette::Ink);
// A one-pixel outline around everything opaque, drawn on a copy and laid back over.
void InkOutline(Image& image, Rgba colour = Palette::Ink);

}  // namespace Art

}  // namespace worldgen
