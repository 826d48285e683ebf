#pragma once

#include <cstdint>

#include "Dsp.h"

// The band: each instrument renders one note (pitch in Hz, held for `seconds`, velocity
// 0 … 1) into a mono buffer that also holds its release and ring.
namespace Instruments {

using Dsp::Buffer;

enum class Kind {
    // pitched
    Guitar,  // steel-string pluck (Karplus-Strong)
    Banjo,   // brighter, shorter pluck
    Piano,   // two slightly detuned strings: an old saloon upright
    Bass,    // upright bass pluck
    Harmonica,
    Whistle,
    Fiddle,
    Trumpet,
    Accordion,
    Strings,     // slow pad
    Overdrive,   // distorted guitar, for power chords
    SynthPulse,  // resonant pulse for driving ostinatos
    // percussion (pitch ignored)
    Kick,
    Snare,
    HatClosed,
    HatOpen,
    Shaker,
    Brush,
    Woodblock,  // coconut-shell hooves
    Tom,
    Tambourine,
    Crash,
};

bool IsPercussion(Kind kind);
const char* Name(Kind kind);
Buffer Render(Kind kind, float hz, float seconds, float velocity, uint32_t seed);

}  // namespace Instruments
