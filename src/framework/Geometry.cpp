/*
 * Implements the vector and rectangle operations too long for the header. Normalized and Rotated
 * apply the in-place versions to a copy, LimitedTo measures with Length, and StraddlesEdge works
 * from the result of Intersection.
 */
#include "framework/Geometry.h"

#include <algorithm>
#include <cmath>

namespace KRN {

float Vector::Length() const {
    // Widening before the multiplication avoids float overflow: a component of 1e30 squares to
    // 1e60, which a double holds and a float does not.
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

void Vector::Normalize() {
    const float length = Length();
    x /= length;
    y /= length;
}

Vector Vector::Normalized() const {
    Vector copy = *this;
    copy.Normalize();
    return copy;
}

void Vector::Rotate(float radians) {
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    const float c = static_cast<float>(std::cos(static_cast<double>(radians)));
    // Both results are computed before either is stored, since the second still needs the old x.
    const float rotatedX = c * x - s * y;
    const float rotatedY = s * x + c * y;
    x = rotatedX;
    y = rotatedY;
}

Vector Vector::Rotated(float radians) const {
    Vector copy = *this;
    copy.Rotate(radians);
    return copy;
}

float Vector::AngleBetween(const Vector& other) const {
    const float product = (x * x + y * y) * (other.x * other.x + other.y * other.y);
    if (product == 0.0f) {
        return 0.0f;
    }
    const float root = static_cast<float>(std::sqrt(static_cast<double>(product)));
    if (root == 0.0f) {
        return 0.0f;
    }
    // Rounding can push the cosine of opposite vectors just past −1, where acos is NaN.
    const float cosine = std::clamp((x * other.x + y * other.y) / root, -1.0f, 1.0f);
    const float angle = static_cast<float>(std::acos(static_cast<double>(cosine)));
    return std::isnan(angle) ? 0.0f : angle;
}

Vector Vector::LimitedTo(float maximum) const {
    if (maximum > Length()) {
        return *this;
    }
    const double angle = std::atan2(static_cast<double>(y), static_cast<double>(x));
    // For (3, 4) and a maximum of 2, the length 5 is too long and the result is about (1.2, 1.6).
    // Without a division by the length, a zero vector with a maximum of 0 stays zero instead of
    // becoming NaN.
    return Vector(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))) * maximum;
}

bool Rectangle::Intersects(const Rectangle& other) const {
    // The emptiness tests are not redundant: a rectangle of zero width lying strictly inside
    // another passes all four comparisons.
    return other.right > left && right > other.left && other.bottom > top && bottom > other.top &&
           !IsEmpty() && !other.IsEmpty();
}

Rectangle Rectangle::Intersection(const Rectangle& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

bool Rectangle::StraddlesEdge(const Rectangle& other) const {
    const Rectangle overlap = Intersection(other);
    if (overlap == *this) {
        return false;
    }
    // True when one end of the span is cut and the other kept. With this rectangle spanning 0 …
    // 10, another at 5 … 20 changes just the top, giving true; one at 3 … 7 changes both ends,
    // giving false.
    const bool vertical = (overlap.top == top) != (overlap.bottom == bottom);
    const bool horizontal = (overlap.left == left) != (overlap.right == right);
    return vertical || horizontal;
}

}  // namespace KRN
