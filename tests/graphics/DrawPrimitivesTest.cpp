// Lines and rectangles measured on real rendered pixels.
#include <set>
#include <utility>

#include "GraphicsTestSupport.h"

namespace {

using KRN::Color;
using KRN::Point;
using KRN::Rectangle;

// At() forces the alpha byte to FF before a pixel is compared, so each expected colour here is
// written fully opaque.
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

// The pixels inside the inclusive box.
std::set<std::pair<int, int>> Box(int x0, int y0, int x1, int y1) {
    // Coordinates are stored as (x, y). Both ends of each range belong to the box, so Box(5, 4, 9,
    // 6) holds 5 * 3 = 15 pixels, and a box with x0 > x1 or y0 > y1 comes out empty.
    std::set<std::pair<int, int>> pixels;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            pixels.insert({x, y});
        }
    }
    return pixels;
}

struct LineCase {
    const char* name;
    Point from;
    Point to;
    unsigned thickness;
    // Inclusive box of covered pixels.
    int x0, y0, x1, y1;
};

class DrawLineTest : public GraphicsTest, public ::testing::WithParamInterface<LineCase> {};

// The whole window is compared, not just the line, so a stray pixel fails the test as surely as a
// missing one. EXPECT_EQ lets the loop run on and list each wrong pixel of a case.
TEST_P(DrawLineTest, CoversExactlyItsPixels) {
    const LineCase& c = GetParam();
    ASSERT_TRUE(graphics->DrawLine(c.from, c.to, KRN::Colors::Red, c.thickness));
    const std::vector<uint32_t> pixels = Pixels();
    const auto expected = Box(c.x0, c.y0, c.x1, c.y1);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool covered = expected.count({x, y}) > 0;
            EXPECT_EQ(At(pixels, x, y), covered ? kRed : kBlack) << c.name << " at " << x << "," << y;
        }
    }
}

// Each row gives name, from, to and thickness, then the box. A line along y = 5 covers rows 4 to 6
// at thickness 3, and rows 5 and 6 at thickness 2.
INSTANTIATE_TEST_SUITE_P(
    AxisAligned, DrawLineTest,
    ::testing::Values(
        // Both end points are covered.
        LineCase{"rightward", {5, 5}, {9, 5}, 1, 5, 5, 9, 5},
        LineCase{"leftward", {9, 5}, {5, 5}, 1, 5, 5, 9, 5},
        LineCase{"downward", {5, 5}, {5, 9}, 1, 5, 5, 5, 9},
        LineCase{"upward", {5, 9}, {5, 5}, 1, 5, 5, 5, 9},
        LineCase{"from the origin", {0, 0}, {4, 0}, 1, 0, 0, 4, 0},
        // Odd thickness is centred on the line, even thickness leans one pixel down or right.
        LineCase{"thick horizontal", {5, 5}, {9, 5}, 3, 5, 4, 9, 6},
        LineCase{"even horizontal", {5, 5}, {9, 5}, 2, 5, 5, 9, 6},
        LineCase{"thick vertical", {5, 5}, {5, 9}, 3, 4, 5, 6, 9}),
    [](const ::testing::TestParamInfo<LineCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in the name of a parameter, and
        // the names must differ within the suite. "thick horizontal" is registered as
        // thick_horizontal.
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = ch == ' ' ? '_' : ch;
        }
        return name;
    });

TEST_F(GraphicsTest, LineWithoutLengthOrThicknessDrawsNothing) {
    EXPECT_FALSE(graphics->DrawLine({10, 10}, {10, 10}, KRN::Colors::Red, 1));
    EXPECT_FALSE(graphics->DrawLine({10, 10}, {20, 10}, KRN::Colors::Red, 0));
    // This loop reads the raw pixels instead of going through At(), so it has to set the alpha
    // byte itself before comparing.
    for (uint32_t pixel : Pixels()) {
        ASSERT_EQ(pixel | 0xFF000000u, kBlack);
    }
}

// Only chosen pixels are read, which leaves the exact steps along a slanted edge open.
TEST_F(GraphicsTest, DiagonalLineRunsBetweenItsEnds) {
    ASSERT_TRUE(graphics->DrawLine({5, 5}, {25, 25}, KRN::Colors::Red, 1));
    ASSERT_TRUE(graphics->DrawLine({35, 2}, {30, 12}, KRN::Colors::Blue, 3));
    const std::vector<uint32_t> pixels = Pixels();
    EXPECT_EQ(At(pixels, 5, 5), kRed);
    EXPECT_EQ(At(pixels, 15, 15), kRed);
    EXPECT_EQ(At(pixels, 24, 24), kRed);
    // This pixel and the next are the other two corners of the line's bounding box. They would be
    // lit if the box were filled or the line ran the other way.
    EXPECT_EQ(At(pixels, 25, 5), kBlack);
    EXPECT_EQ(At(pixels, 5, 25), kBlack);
    // (28, 28) continues the same diagonal past its end at (25, 25), so an overshooting line is
    // caught here.
    EXPECT_EQ(At(pixels, 28, 28), kBlack);
    // At y = 7 the second line is halfway from (35, 2) to (30, 12), so its centre is at x = 32.5
    // and a thickness of 3 covers x = 33.
    EXPECT_EQ(At(pixels, 33, 7), kBlue);
    EXPECT_EQ(At(pixels, 38, 12), kBlack);
}

TEST_F(GraphicsTest, BorderedRectangleFramesAndFills) {
    // Border 3 around (10, 10)–(20, 20): outer edges at 8 and 22, inner edges at 11 and 19.
    ASSERT_TRUE(
        graphics->DrawRectangle(Rectangle(10, 10, 20, 20), KRN::Colors::Blue, KRN::Colors::Red, 3, 0.0f));
    const std::vector<uint32_t> pixels = Pixels();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The upper bounds are exclusive: the left border covers x 8, 9 and 10, the right one
            // 19, 20 and 21, three pixels each.
            const bool outer = x >= 8 && x < 22 && y >= 8 && y < 22;
            const bool inner = x >= 11 && x < 19 && y >= 11 && y < 19;
            // The inner area lies within the outer one, so it has to be tested first; otherwise
            // the fill would be expected in the border's colour.
            const uint32_t expected = inner ? kBlue : outer ? kRed : kBlack;
            ASSERT_EQ(At(pixels, x, y), expected) << x << "," << y;
        }
    }
}

struct RectangleCase {
    const char* name;
    Rectangle rectangle;
    Color fill;
    Color border;
    unsigned thickness;
    // What DrawRectangle must return. It is kept apart from the box because success does not imply
    // pixels: the "invisible" row returns true and covers nothing.
    bool result;
    // Inclusive box of filled pixels; x0 > x1 for none.
    int x0, y0, x1, y1;
};

class DrawRectangleTest : public GraphicsTest, public ::testing::WithParamInterface<RectangleCase> {};

TEST_P(DrawRectangleTest, CoversExactlyItsPixels) {
    const RectangleCase& c = GetParam();
    // This is an EXPECT so that the pixels are still checked after a wrong result. A refused
    // rectangle must also leave the frame black.
    EXPECT_EQ(graphics->DrawRectangle(c.rectangle, c.fill, c.border, c.thickness, 0.0f), c.result);
    const std::vector<uint32_t> pixels = Pixels();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // For the box 1, 1, 0, 0 no x is both >= 1 and <= 0, so every pixel is expected black.
            // A border pixel would fail too, since only blue and black are accepted.
            const bool covered = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
            ASSERT_EQ(At(pixels, x, y), covered ? kBlue : kBlack) << c.name << " at " << x << "," << y;
        }
    }
}

// All four channels are zero, alpha included. Used as the border it leaves no trace even at
// thickness 2, as the "fill only" row checks.
const Color kInvisible(0, 0, 0, 0);

// A rectangle's right and bottom edges are exclusive while the expected box is inclusive: {10, 10,
// 20, 15} fills x 10 to 19 and y 10 to 14.
INSTANTIATE_TEST_SUITE_P(
    Fills, DrawRectangleTest,
    ::testing::Values(
        RectangleCase{"fill only", {10, 10, 20, 15}, KRN::Colors::Blue, kInvisible, 2, true, 10, 10, 19, 14},
        RectangleCase{
            "zero thickness border", {3, 4, 6, 8}, KRN::Colors::Blue, KRN::Colors::Red, 0, true, 3, 4, 5, 7},
        // The corner snaps to whole pixels (halves away from zero); the fill then
        // reaches from it to the snapped far edge plus the corner's rounding.
        RectangleCase{
            "snapped", {2.5f, 3.4f, 6.4f, 7.5f}, KRN::Colors::Blue, kInvisible, 0, true, 3, 3, 7, 6},
        RectangleCase{"invisible", {10, 10, 20, 20}, kInvisible, kInvisible, 3, true, 1, 1, 0, 0},
        RectangleCase{"empty", {10, 10, 10, 20}, KRN::Colors::Blue, KRN::Colors::Red, 1, false, 1, 1, 0, 0},
        RectangleCase{"inverted", {20, 10, 10, 20}, KRN::Colors::Blue, kInvisible, 1, false, 1, 1, 0, 0}),
    [](const ::testing::TestParamInfo<RectangleCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = ch == ' ' ? '_' : ch;
        }
        return name;
    });

TEST_F(GraphicsTest, CurrentTransformMovesAndScalesPrimitives) {
    graphics->SetTransform(KRN::Transform{2.0f, 2.0f, 3.0f, 1.0f});
    ASSERT_TRUE(graphics->DrawRectangle(Rectangle(1, 1, 3, 2), KRN::Colors::Blue, kInvisible, 0, 0.0f));
    // The transform counts at the time of the draw call, so resetting it before the pixels are
    // read does not move what is already drawn.
    graphics->ResetTransform();
    EXPECT_EQ(graphics->GetTransform(), KRN::Transform::Identity());
    const std::vector<uint32_t> pixels = Pixels();
    // (1, 1)–(3, 2) scaled by 2 and moved by (3, 1): (5, 3)–(9, 5).
    EXPECT_EQ(At(pixels, 5, 3), kBlue);
    // (8, 4) is the last pixel inside, as the far edges 9 and 5 are exclusive. The three checks
    // after it each look just past one edge: right, left and bottom.
    EXPECT_EQ(At(pixels, 8, 4), kBlue);
    EXPECT_EQ(At(pixels, 9, 4), kBlack);
    EXPECT_EQ(At(pixels, 4, 3), kBlack);
    EXPECT_EQ(At(pixels, 5, 5), kBlack);
}

TEST_F(GraphicsTest, RefusesEverythingUnlessRunning) {
    // SetUp has already initialized this manager, so a second Initialize is refused.
    EXPECT_FALSE(graphics->Initialize(false));
    ASSERT_TRUE(graphics->Terminate());
    EXPECT_FALSE(graphics->Terminate());
    // Terminating is final for the object: it cannot be initialized again, and a new manager has
    // to be made instead.
    EXPECT_FALSE(graphics->Initialize(false));
    EXPECT_FALSE(graphics->Update());
    EXPECT_FALSE(graphics->SetClearColor(KRN::Colors::Red));
    EXPECT_FALSE(graphics->Resize(KRN::Size(800, 600), true));
    EXPECT_FALSE(graphics->DrawLine({0, 0}, {4, 0}, KRN::Colors::Red, 1));
    EXPECT_FALSE(graphics->DrawRectangle(Rectangle(0, 0, 4, 4), KRN::Colors::Red, KRN::Colors::Red, 1, 0.0f));
    EXPECT_FALSE(graphics->DrawString("text", {0, 0}, KRN::Colors::White, 0.0f));
    // LoadTexture returns a handle rather than a bool, so its refusal shows as an invalid handle.
    EXPECT_FALSE(graphics->LoadTexture("anything.png", Color()).IsValid());
}

}  // namespace
