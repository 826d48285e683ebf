// A fast replay leaves most frames undrawn: their drawing calls do nothing and succeed, the
// window keeps the last picture, and the next drawn frame starts clean.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"

namespace {

// The frame's pixels are compared as whole 32-bit values, with full alpha in the top byte, so even
// a slightly blended red would not match.
constexpr uint32_t kRedPixel = 0xFFFF0000u;
constexpr uint32_t kGreenPixel = 0xFF00FF00u;

TEST_F(GraphicsTest, UndrawnFramesKeepTheLastPictureAndDrawnOnesStartClean) {
    const KRN::Rectangle whole(0, 0, kWidth, kHeight);
    ASSERT_TRUE(graphics->DrawRectangle(whole, KRN::Colors::Red, KRN::Colors::Red, 0, 0.0f));
    // The switch comes before Update, so the red rectangle already drawn must still reach the
    // picture, and the frame that follows Update is the first undrawn one.
    graphics->SetDrawing(false);
    ASSERT_TRUE(graphics->Update());

    EXPECT_TRUE(graphics->DrawRectangle(whole, KRN::Colors::Green, KRN::Colors::Green, 0, 0.0f));
    EXPECT_TRUE(graphics->DrawLine(KRN::Point(0, 0), KRN::Point(kWidth, kHeight), KRN::Colors::Green, 3));
    EXPECT_TRUE(graphics->DrawString("undrawn", KRN::Point(0, 0), KRN::Colors::Green, 0.0f));
    std::vector<uint32_t> pixels = Pixels();
    EXPECT_EQ(At(pixels, 5, 5), kRedPixel) << "an undrawn frame drew";
    EXPECT_EQ(At(pixels, 20, 15), kRedPixel);
    ASSERT_TRUE(graphics->Update());
    pixels = Pixels();
    EXPECT_EQ(At(pixels, 20, 15), kRedPixel) << "two undrawn frames in a row";

    graphics->SetDrawing(true);
    ASSERT_TRUE(graphics->Update());
    pixels = Pixels();
    // Only "not red" is checked, so the clear colour can change without touching this test, as
    // long as it does not become red.
    EXPECT_NE(At(pixels, 20, 15), kRedPixel) << "a drawn frame starts from the clear colour";
    ASSERT_TRUE(graphics->DrawRectangle(whole, KRN::Colors::Green, KRN::Colors::Green, 0, 0.0f));
    pixels = Pixels();
    EXPECT_EQ(At(pixels, 20, 15), kGreenPixel);
}

}  // namespace
