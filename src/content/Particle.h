#pragma once

#include "framework/Color.h"
#include "framework/Geometry.h"

// One sprite of a particle effect, moved, faded, scaled and spun over its lifetime.
struct Particle {
    KRN::Point position;
    float lifetime = 0.0f;
    float age = 0.0f;
    // Direction of travel, from straight down (0 = +y), turning as Vector::Rotate does.
    float direction = 0.0f;
    float speedStart = 0.0f;
    float speedEnd = 0.0f;
    KRN::Color color = KRN::Colors::White;
    KRN::Color colorStart = KRN::Colors::White;
    KRN::Color colorEnd = KRN::Colors::White;
    float scale = 1.0f;
    float scaleStart = 1.0f;
    float scaleEnd = 1.0f;
    float rotation = 0.0f;
    float spinStart = 0.0f;
    float spinEnd = 0.0f;

    // Ages the particle and moves it on; a particle with no lifetime only ages.
    void Update(float elapsedSeconds);
};
