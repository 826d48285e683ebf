#pragma once

#include "framework/Geometry.h"

namespace KRN {

// A 2D affine transform of scale then translation: p' = (p.x·scaleX + offsetX,
// p.y·scaleY + offsetY). The world, camera and minimap draw through one such transform,
// set on the graphics manager and composed under the letterbox offset.
struct Transform {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;

    static constexpr Transform Identity() { return {}; }
    static constexpr Transform Translation(float x, float y) { return {1.0f, 1.0f, x, y}; }
    static constexpr Transform Scaling(float x, float y) { return {x, y, 0.0f, 0.0f}; }

    constexpr Point Apply(const Point& p) const { return {p.x * scaleX + offsetX, p.y * scaleY + offsetY}; }
    // This transform applied after `inner`.
    constexpr Transform After(const Transform& inner) const {
        return {scaleX * inner.scaleX, scaleY * inner.scaleY, inner.offsetX * scaleX + offsetX,
                inner.offsetY * scaleY + offsetY};
    }
    constexpr bool operator==(const Transform& o) const {
        return scaleX == o.scaleX && scaleY == o.scaleY && offsetX == o.offsetX && offsetY == o.offsetY;
    }
};

}  // namespace KRN
