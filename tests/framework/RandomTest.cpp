#include <gtest/gtest.h>

#include "framework/Random.h"

TEST(RandomTest, ClassicSequenceInRange) {
    KRN::Random::Seed(1);
    // The first draws of the classic generator seeded with 1.
    EXPECT_EQ(KRN::Random::Next(), 41);
    EXPECT_EQ(KRN::Random::Next(), 18467);
    EXPECT_EQ(KRN::Random::Next(), 6334);
    for (int i = 0; i < 10000; ++i) {
        const int draw = KRN::Random::Next();
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, KRN::Random::kMax);
    }
}
