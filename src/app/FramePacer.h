#pragma once

#include <cstdint>
#include <functional>

// Keeps the frame loop at the display's rate instead of drawing as fast as it can. Called
// once per frame right after the frame is presented and before the next input is read, so a
// wait never delays what the player just did from reaching the screen. Where the present
// itself waits for the display (vertical sync), frames arrive on time and nothing is slept;
// where it does not, the pacer sleeps out the rest of the display's period, keeping to the
// same beat so the rate does not drift. A frame that runs late starts the beat again from
// where it ends.
class FramePacer {
public:
    // Microseconds on a steady clock, and a sleep of so many microseconds.
    using Clock = std::function<uint64_t()>;
    using Sleep = std::function<void(uint64_t)>;

    // The rate used when the display does not say its own.
    static constexpr int kDefaultRate = 60;

    FramePacer(Clock clock, Sleep sleep);

    // The display's refresh rate in hertz; 0 or less means unknown (60 Hz).
    void SetRate(int hertz);
    uint64_t Period() const { return period; }
    // Sleeps until the next frame is due, if it is not yet.
    void Wait();

private:
    Clock clock;
    Sleep sleep;
    uint64_t period = 0;
    // Waits shorter than this are not slept: the present set the pace (vertical sync), or the
    // frame nearly took its whole period anyway.
    uint64_t shortestSleep = 0;
    uint64_t deadline = 0;
    bool started = false;
};
