/*
 * Advances one state shared by all callers, so each draw shifts the sequence for the rest.
 */
#include "framework/Random.h"

namespace KRN {

uint32_t Random::state = 1;

void Random::Seed(uint32_t seed) {
    state = seed;
}

int Random::Next() {
    // From state 1 this gives 2745024, and the draw is 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

uint32_t Random::State() {
    return state;
}

}  // namespace KRN
