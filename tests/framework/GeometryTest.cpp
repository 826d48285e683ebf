/*
 * Fixes the edge cases of points, rectangles, vectors and colours: which borders count as inside,
 * what empty or disjoint rectangles give, and how zero, NaN and rounding behave. Each test works
 * on plain values and shares no state with the others.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/Color.h"
#include "framework/Geometry.h"

using KRN::Point;
using KRN::Rectangle;
using KRN::Size;
using KRN::Vector;

// Each axis is half open: (5, 5) is outside because x equals the right edge, although y is in
// range. Rectangles laid side by side therefore never both contain a point.
TEST(PointTest, InsideIncludesLeftTopAndExcludesRightBottom) {
    const Rectangle r(0, 0, 5, 10);
    struct Case {
        Point p;
        bool inside;
    } cases[] = {
        {{0, 0}, true}, {{5, 5}, false}, {{4.99f, 9.99f}, true}, {{0, 10}, false}, {{-0.01f, 0}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.p.IsInside(r), c.inside) << c.p.x << "," << c.p.y;
    }
}

// NaN differs from itself, so a point holding one is unequal even to itself. A comparison of raw
// bytes would call the two equal.
TEST(PointTest, NanComponentsCompareDifferent) {
    const Point nan(std::nanf(""), 0);
    EXPECT_TRUE(nan != nan);
    EXPECT_FALSE(Point(1, 2) != Point(1, 2));
}

TEST(RectangleTest, IntersectsNeedsOverlapOfNonEmptyRectangles) {
    struct Case {
        Rectangle a, b;
        bool intersects;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false},  // shared edge
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false},  {{0, 0, 10, 10}, {9, 9, 20, 20}, true},
        {{5, 0, 5, 10}, {0, 0, 10, 10}, false},  // right == left: empty
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},    // contained
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false},
    };
    for (const Case& c : cases) {
        // Tested in both directions, since the answer must not depend on which rectangle asks.
        EXPECT_EQ(c.a.Intersects(c.b), c.intersects);
        EXPECT_EQ(c.b.Intersects(c.a), c.intersects);
    }
}

TEST(RectangleTest, IntersectionOfDisjointRectanglesIsInvertedNotClamped) {
    // The larger left and top are 20 and the smaller right and bottom are 10, so right ends up
    // below left. Callers must test the result for emptiness before using its size.
    EXPECT_EQ(Rectangle(0, 0, 10, 10).Intersection(Rectangle(20, 20, 30, 30)), Rectangle(20, 20, 10, 10));
}

// On at least one axis, exactly one border of the area must run through the cell. A cell that
// reaches past both borders of each axis does not count.
TEST(RectangleTest, StraddlesEdgeOnlyWhenOneBorderCutsIt) {
    const Rectangle area(0, 0, 100, 100);
    struct Case {
        Rectangle cell;
        bool straddles;
    } cases[] = {
        {{10, 10, 20, 20}, false},    // wholly inside
        {{-5, 10, 5, 20}, true},      // cut by the left border
        {{10, 95, 20, 105}, true},    // cut by the bottom border
        {{-5, -5, 105, 105}, false},  // covers the area: both borders on each axis
        {{-5, 95, 5, 105}, true},     // corner
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cell.StraddlesEdge(area), c.straddles) << c.cell.left << "," << c.cell.top;
    }
}

TEST(RectangleTest, BuiltFromPointAndSizeAndGrown) {
    Rectangle r(Point(1, 2), Size(3, 4));
    EXPECT_EQ(r, Rectangle(1, 2, 4, 6));
    // Grow moves every side outwards, so a growth of 1 widens the rectangle by 2. SetDimensions
    // then keeps the left and top edges and moves the other two.
    r.Grow(Size(1, 1));
    EXPECT_EQ(r, Rectangle(0, 1, 5, 7));
    r.SetDimensions(Size(2, 2));
    EXPECT_EQ(r, Rectangle(0, 1, 2, 3));
}

TEST(VectorTest, AngleBetween) {
    // A zero vector has no direction, and the result is defined as 0 instead of NaN.
    EXPECT_EQ(Vector(0, 0).AngleBetween(Vector(1, 0)), 0.0f);
    EXPECT_FLOAT_EQ(Vector(1, 0).AngleBetween(Vector(-1, 0)), static_cast<float>(std::numbers::pi));
    EXPECT_FLOAT_EQ(Vector(1, 0).AngleBetween(Vector(0, 5)), static_cast<float>(std::numbers::pi / 2));
    // Nearly opposite vectors whose cosine rounds past -1 still give pi, not NaN or 0.
    EXPECT_NEAR(Vector(0.1f, 0.3f).AngleBetween(Vector(-0.1f, -0.3f)), std::numbers::pi, 1e-3);
}

// The vector has length 5. At that limit it is already rebuilt, hence the tolerance, while under a
// limit of 10 it comes back exactly as it was.
TEST(VectorTest, LimitedToRebuildsOnlyWhenAtLeastTheMaximum) {
    const Vector v(3, 4);
    const Vector limited = v.LimitedTo(5);
    EXPECT_NEAR(limited.x, 3, 1e-5);
    EXPECT_NEAR(limited.y, 4, 1e-5);
    const Vector unchanged = v.LimitedTo(10);
    EXPECT_EQ(unchanged.x, 3);
    EXPECT_EQ(unchanged.y, 4);
    const Vector shorter = v.LimitedTo(2.5f);
    EXPECT_NEAR(shorter.Length(), 2.5f, 1e-5);
}

// With y growing downwards, up is (0, -1), and a quarter turn takes it to (1, 0).
TEST(VectorTest, RotateIsClockwiseOnScreenForPositiveAngles) {
    const Vector up(0, -1);
    const Vector rotated = up.Rotated(static_cast<float>(std::numbers::pi / 2));
    EXPECT_NEAR(rotated.x, 1, 1e-6);  // up turns to the right
    EXPECT_NEAR(rotated.y, 0, 1e-6);
}

// Dividing by a length of zero is not guarded, so callers must rule out a zero vector first.
TEST(VectorTest, NormalizeOfZeroIsNotFinite) {
    Vector zero;
    zero.Normalize();
    EXPECT_FALSE(std::isfinite(zero.x));
}

// Without an alpha the colour is opaque, which gives the leading FF. With four arguments the alpha
// comes first.
TEST(ColorTest, PacksAsArgb) {
    EXPECT_EQ(KRN::Color(10, 20, 30).Packed(), 0xFF0A141Eu);
    EXPECT_EQ(KRN::Color(1, 2, 3, 4).Packed(), 0x01020304u);
}
