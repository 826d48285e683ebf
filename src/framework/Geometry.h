#pragma once

// Screen-space value types: pixels, origin top-left, y down, angles in radians.
// Trigonometry and square roots go through the double-precision functions and are
// rounded to float, so results are the same on every compiler.

namespace KRN {

struct Vector;
struct Rectangle;

struct Point {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point() = default;
    constexpr Point(float x, float y) : x(x), y(y) {}

    Point operator+(const Vector& v) const;
    Point& operator+=(const Vector& v);
    Vector operator-(const Point& other) const;
    // True when a component differs; a NaN component always differs.
    bool operator!=(const Point& other) const { return !(x == other.x) || !(y == other.y); }
    bool operator==(const Point& other) const { return !(*this != other); }

    // Left and top edges are inside, right and bottom edges outside.
    bool IsInside(const Rectangle& r) const;
    Vector ToVector() const;
};

struct Vector {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector() = default;
    constexpr Vector(float x, float y) : x(x), y(y) {}

    Vector operator-() const { return {-x, -y}; }
    Vector operator+(const Vector& v) const { return {x + v.x, y + v.y}; }
    Vector& operator+=(const Vector& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    Vector operator-(const Vector& v) const { return {x - v.x, y - v.y}; }
    Vector operator*(float s) const { return {x * s, y * s}; }
    Vector operator/(float s) const { return {x / s, y / s}; }
    Vector& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    bool operator!=(const Vector& other) const { return !(x == other.x) || !(y == other.y); }

    float Length() const;
    // Divides by the length; the zero vector becomes non-finite (callers check first).
    void Normalize();
    Vector Normalized() const;
    // x' = c·x − s·y, y' = s·x + c·y: clockwise on screen for a positive angle.
    void Rotate(float radians);
    Vector Rotated(float radians) const;
    // In [0, π]; 0 when either vector has zero length.
    float AngleBetween(const Vector& other) const;
    float Cross(const Vector& other) const { return x * other.y - y * other.x; }
    // A vector at least as long as the maximum is rebuilt through its angle.
    Vector LimitedTo(float maximum) const;
    Point ToPoint() const { return {x, y}; }
};

inline constexpr Vector ZeroVector{0.0f, 0.0f};

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float width, float height) : width(width), height(height) {}
};

// Edges are stored as given: nothing normalises an inverted rectangle.
struct Rectangle {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    constexpr Rectangle() = default;
    constexpr Rectangle(float left, float top, float right, float bottom)
        : left(left), top(top), right(right), bottom(bottom) {}
    constexpr Rectangle(const Point& p, const Size& s)
        : left(p.x), top(p.y), right(p.x + s.width), bottom(p.y + s.height) {}

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    Size Dimensions() const { return {Width(), Height()}; }
    void SetDimensions(const Size& s) {
        right = left + s.width;
        bottom = top + s.height;
    }
    void Grow(const Size& s) {
        left -= s.width;
        right += s.width;
        top -= s.height;
        bottom += s.height;
    }
    bool operator==(const Rectangle& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool IsEmpty() const { return !(right > left) || !(bottom > top); }
    // Touching edges do not intersect; an empty rectangle intersects nothing.
    bool Intersects(const Rectangle& other) const;
    // Not clamped: disjoint rectangles give an inverted result.
    Rectangle Intersection(const Rectangle& other) const;
    // True when exactly one border of `other` cuts this rectangle on an axis.
    bool StraddlesEdge(const Rectangle& other) const;
};

inline Point Point::operator+(const Vector& v) const {
    return {x + v.x, y + v.y};
}
inline Point& Point::operator+=(const Vector& v) {
    x += v.x;
    y += v.y;
    return *this;
}
inline Vector Point::operator-(const Point& other) const {
    return {x - other.x, y - other.y};
}
inline bool Point::IsInside(const Rectangle& r) const {
    return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}
inline Vector Point::ToVector() const {
    return {x, y};
}

}  // namespace KRN
