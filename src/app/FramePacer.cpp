/*
 * Spaces frames by sleeping up to a deadline one period after the last, restarting from the
 * current time when little or no wait is left.
 */
#include "app/FramePacer.h"

#include <utility>

namespace {
constexpr uint64_t kMicrosecondsPerSecond = 1000000;
}  // namespace

FramePacer::FramePacer(Clock clockSource, Sleep sleeper)
    : clock(std::move(clockSource)), sleep(std::move(sleeper)) {
    SetRate(kDefaultRate);
}

void FramePacer::SetRate(int hertz) {
    const int rate = hertz > 0 ? hertz : kDefaultRate;
    period = kMicrosecondsPerSecond / static_cast<uint64_t>(rate);
    shortestSleep = period / 8;
    started = false;
}

void FramePacer::Wait() {
    const uint64_t now = clock();
    if (!started) {
        started = true;
        deadline = now + period;
        return;
    }
    if (deadline > now && deadline - now > shortestSleep) {
        sleep(deadline - now);
        // Counted from the old deadline, not from the time after the sleep, so oversleeping does
        // not add up.
        deadline += period;
    } else {
        deadline = now + period;
    }
}
