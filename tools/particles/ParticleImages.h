#pragma once

#include <string>
#include <vector>

#include "common/Image.h"

// The particle sprites, painted in white and greys only: an effect's file colours multiply
// them, so brightness carries the shading and the file decides the hue. Each image's pixel
// size is the width and height its effect files give it.
struct ParticleImage {
    std::string file;  // under resources/graphics/
    Image image;
};

std::vector<ParticleImage> PaintParticleImages();
