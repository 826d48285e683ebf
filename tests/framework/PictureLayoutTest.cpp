/*
 * Checks how a picture of 800 by 600 is scaled and centred in an output of another size.
 */
#include <gtest/gtest.h>

#include "framework/PictureLayout.h"

namespace {

using KRN::PictureLayout;

// The smaller of the two ratios sets the scale for both axes. For 1920 by 1080 these are 2.4 and
// 1.8, so the width is 800 × 1.8 = 1440 and the left margin is (1920 - 1440) / 2 = 240. A spare
// pixel, as with 1601, halves to a margin of 0.
TEST(PictureLayoutTest, TheLargestFitKeepsTheAspectAndCentres) {
    const struct {
        int outputWidth;
        int outputHeight;
        PictureLayout layout;
    } cases[] = {
        {800, 600, {0, 0, 800, 600, 1.0f, 1.0f}},
        {1920, 1080, {240, 0, 1440, 1080, 1.8f, 1.8f}},
        {3840, 2160, {480, 0, 2880, 2160, 3.6f, 3.6f}},
        {1024, 768, {0, 0, 1024, 768, 1.28f, 1.28f}},
        {1280, 1024, {0, 32, 1280, 960, 1.6f, 1.6f}},
        // A window made smaller than the picture shrinks it.
        {400, 600, {0, 150, 400, 300, 0.5f, 0.5f}},
        // An odd margin leaves the extra pixel on the right.
        {1601, 1200, {0, 0, 1600, 1200, 2.0f, 2.0f}},
        // Nothing to fit into: unscaled at the corner.
        {0, 0, {0, 0, 800, 600, 1.0f, 1.0f}},
        {-5, 600, {0, 0, 800, 600, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        const PictureLayout layout = PictureLayout::Fit(c.outputWidth, c.outputHeight, 800, 600);
        EXPECT_EQ(layout.x, c.layout.x) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(layout.y, c.layout.y) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(layout.width, c.layout.width) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_EQ(layout.height, c.layout.height) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_FLOAT_EQ(layout.scaleX, c.layout.scaleX) << c.outputWidth << "x" << c.outputHeight;
        EXPECT_FLOAT_EQ(layout.scaleY, c.layout.scaleY) << c.outputWidth << "x" << c.outputHeight;
    }
    EXPECT_TRUE(PictureLayout::Fit(800, 600, 800, 600).IsUnscaledAtOrigin(800, 600));
    // This layout also starts at the corner, but its scale of 2 rules it out.
    EXPECT_FALSE(PictureLayout::Fit(1601, 1200, 800, 600).IsUnscaledAtOrigin(800, 600));
}

}  // namespace
