#pragma once

#include <cstdint>

#include "framework/Color.h"

// The random variations of particle effects, drawn from the game's one generator.
namespace ParticleRandom {

// Uniform in [0, 1].
float Uniform();
// `value` give or take `fraction` of itself; unchanged for a fraction below 0.0001 and for
// a negative value (whose range would be upside down).
float Vary(float value, float fraction);
// Uniform in [−x, x]; x itself when x ≤ 0.
float Spread(float x);
// Each channel varied (red, blue, green, then alpha), truncated and kept to its low 8 bits,
// so a channel pushed past 255 wraps round.
KRN::Color VaryColor(KRN::Color color, float fraction);

// The low 8 bits of a number truncated towards zero, as two's complement keeps them; 0 for
// a number that is not finite.
uint8_t LowByte(double value);
// Truncated towards zero and kept inside the int range; 0 for a number that is not finite.
int64_t Truncate(double value);

}  // namespace ParticleRandom
