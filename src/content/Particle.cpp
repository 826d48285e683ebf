/*
 * Moves one particle along its heading and blends speed, colour, scale and spin from their start
 * to their end values by the share of its lifetime already used.
 */
#include "content/Particle.h"

#include "content/ParticleRandom.h"
#include "framework/MathFunctions.h"

namespace {

// start + the truncated share t of the way to end, kept to 8 bits.
uint8_t Blend(uint8_t start, uint8_t end, float t) {
    // A falling channel works by wrap-around: from 200 to 100 at t 0.25 the step is -25, its low
    // byte 231, and 200 + 231 = 431 keeps 175 in 8 bits.
    const double step = (static_cast<double>(end) - static_cast<double>(start)) * t;
    return static_cast<uint8_t>(start + ParticleRandom::LowByte(step));
}

}  // namespace

void Particle::Update(float elapsedSeconds) {
    age += elapsedSeconds;
    if (lifetime == 0.0f) {
        return;
    }
    const float t = age / lifetime;
    const KRN::Vector heading = KRN::Vector(0.0f, 1.0f).Rotated(direction);
    position += heading * (KRN::Lerp(speedStart, speedEnd, t) * elapsedSeconds);
    color.alpha = Blend(colorStart.alpha, colorEnd.alpha, t);
    color.red = Blend(colorStart.red, colorEnd.red, t);
    color.green = Blend(colorStart.green, colorEnd.green, t);
    color.blue = Blend(colorStart.blue, colorEnd.blue, t);
    scale = KRN::Lerp(scaleStart, scaleEnd, t);
    rotation += KRN::Lerp(spinStart, spinEnd, t) * elapsedSeconds;
}
