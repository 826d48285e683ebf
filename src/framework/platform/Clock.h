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

}  // namespace KRN::Platform
