#pragma once

#include <utility>
#include <vector>

#include "common/Image.h"

// Small painting helpers shared by the menu art: ordered dithering between palette colours,
// smooth value noise, and edge lights on silhouettes.
namespace PixelArt {

// Picks a or b at pixel (x, y) so that a patch shows b with coverage t (0 … 1): a 4 x 4 Bayer
// pattern, so gradients stay inside the palette and read as pixel art.
Palette::Rgba Dither(Palette::Rgba a, Palette::Rgba b, float t, int x, int y);

// A palette ramp: stops of (position, colour) in increasing position; positions between two
// stops dither between their colours.
using Ramp = std::vector<std::pair<float, Palette::Rgba>>;
Palette::Rgba Sample(const Ramp& ramp, float position, int x, int y);

// Smooth 1D value noise in 0 … 1 with features `period` units apart.
float Noise(float x, float period, unsigned seed);

// Colours the pixels of a silhouette (opaque pixels) whose neighbour in the given direction is
// transparent: a rim of light where the sky shows through behind.
void RimLight(Image& layer, Palette::Rgba colour, int dx, int dy);

// Deterministic draws for the generators, from the game's own generator.
void Seed(unsigned seed);
float Uniform(float low, float high);
int Below(int n);

}  // namespace PixelArt
