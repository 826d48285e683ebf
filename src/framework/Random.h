#pragma once

#include <cstdint>

namespace KRN {

// The game's one random generator. Every roll assumes draws of 0 … 32767, so this is the
// classic linear-congruential sequence with that range (state × 214013 + 2531011, draw =
// bits 16–30), not the C library's, whose range differs between platforms. Seeded once at
// start-up from the calendar time; tests seed it to replay a sequence.
class Random {
public:
    static constexpr int kMax = 32767;

    static void Seed(uint32_t seed);
    // The next draw, 0 … 32767.
    static int Next();
    static uint32_t State();

private:
    static uint32_t state;
};

}  // namespace KRN
