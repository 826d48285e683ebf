#pragma once

#include <cstdint>
#include <functional>

namespace KRN::Platform {

// Milliseconds since the program started, 64-bit so it never wraps.
uint64_t TickCount64();

// Tests replace the clock to run frames of exact lengths; an empty source restores the
// system's.
using TickSource = std::function<uint64_t()>;
void SetTickSource(TickSource source);

// Microseconds on a steady clock, for pacing frames, and a sleep of so many microseconds.
uint64_t MicrosecondCount();
void SleepMicroseconds(uint64_t microseconds);
// Tests replace both (a fake sleep advances a fake clock); empty ones restore the system's.
using MicrosecondSource = std::function<uint64_t()>;
using MicrosecondSleep = std::function<void(uint64_t)>;
void SetMicrosecondClock(MicrosecondSource source, MicrosecondSleep sleep);

}  // namespace KRN::Platform
