#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/FramePacer.h"

namespace {

// A clock that moves only when a frame works or the pacer sleeps.
class FramePacerTest : public ::testing::Test {
protected:
    FramePacer pacer{[this] { return now; },
                     [this](uint64_t microseconds) {
                         sleeps.push_back(microseconds);
                         now += microseconds;
                     }};
    // Runs frames of the given lengths (work and present), each followed by the pacer's wait,
    // and gives the time every frame started at.
    std::vector<uint64_t> Run(const std::vector<uint64_t>& frameLengths) {
        std::vector<uint64_t> starts;
        for (uint64_t length : frameLengths) {
            starts.push_back(now);
            now += length;
            pacer.Wait();
        }
        return starts;
    }
    uint64_t now = 5000000;
    std::vector<uint64_t> sleeps;
};

TEST_F(FramePacerTest, FastFramesAreHeldToTheDisplaysRate) {
    pacer.SetRate(60);
    ASSERT_EQ(pacer.Period(), 16666u);
    const std::vector<uint64_t> starts = Run(std::vector<uint64_t>(120, 2000));
    // From the second wait on every frame starts one period after the one before: the beat
    // holds, so the rate does not drift below 60.
    for (size_t i = 3; i < starts.size(); ++i) {
        EXPECT_EQ(starts[i] - starts[i - 1], 16666u) << i;
    }
    EXPECT_EQ(sleeps.size(), 119u);
}

TEST_F(FramePacerTest, AVerticalSyncThatWaitsLeavesNothingToSleep) {
    // The present returns at the display's beat, a little unevenly.
    pacer.SetRate(60);
    Run({16666, 16900, 16400, 16666, 17000, 16300, 16666});
    EXPECT_TRUE(sleeps.empty());
}

TEST_F(FramePacerTest, ALateFrameStartsTheBeatAgainInsteadOfCatchingUp) {
    pacer.SetRate(60);
    const std::vector<uint64_t> starts = Run({2000, 2000, 40000, 2000, 2000, 2000});
    // No frame after the late one comes early to make up for it.
    for (size_t i = 3; i < starts.size(); ++i) {
        EXPECT_GE(starts[i] - starts[i - 1], 16666u) << i;
    }
    EXPECT_EQ(starts[4] - starts[3], 2000u + 14666u);
}

TEST_F(FramePacerTest, TheRateFollowsTheDisplayAnd60WhenUnknown) {
    const struct {
        int hertz;
        uint64_t period;
    } cases[] = {{60, 16666}, {144, 6944}, {30, 33333}, {0, 16666}, {-1, 16666}};
    for (const auto& c : cases) {
        pacer.SetRate(c.hertz);
        EXPECT_EQ(pacer.Period(), c.period) << c.hertz;
        sleeps.clear();
        const std::vector<uint64_t> starts = Run({1000, 1000, 1000, 1000});
        EXPECT_EQ(starts[3] - starts[2], c.period) << c.hertz;
    }
}

}  // namespace
