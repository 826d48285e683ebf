/*
 * Reads time and sleeps through replaceable functions, falling back to SDL for milliseconds and to
 * the standard library for microseconds and sleeping when none is set.
 */
#include "framework/platform/Clock.h"

#include <SDL.h>

#include <chrono>
#include <thread>
#include <utility>

namespace KRN::Platform {

namespace {
// Built on first call, so it is ready even if used while other files' statics are still being
// initialized.
TickSource& Source() {
    static TickSource source;
    return source;
}
MicrosecondSource& PreciseSource() {
    static MicrosecondSource source;
    return source;
}
MicrosecondSleep& PreciseSleep() {
    static MicrosecondSleep sleep;
    return sleep;
}
}  // namespace

uint64_t TickCount64() {
    if (Source()) {
        return Source()();
    }
    return SDL_GetTicks64();
}

void SetTickSource(TickSource source) {
    Source() = std::move(source);
}

uint64_t MicrosecondCount() {
    if (PreciseSource()) {
        return PreciseSource()();
    }
    // The steady clock's starting point is unspecified, so only differences between two counts
    // mean anything.
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
}

void SleepMicroseconds(uint64_t microseconds) {
    if (PreciseSleep()) {
        PreciseSleep()(microseconds);
        return;
    }
    // The sleep can last longer than asked; exact pacing has to read the clock again afterwards.
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

void SetMicrosecondClock(MicrosecondSource source, MicrosecondSleep sleep) {
    PreciseSource() = std::move(source);
    PreciseSleep() = std::move(sleep);
}

}  // namespace KRN::Platform
