/*
 * Rasterises parts of a picture onto one canvas, with lighting reduced to four tones. Each shape
 * method works out a bounding box and a test that says whether a pixel centre is inside and which
 * way the surface faces there, then hands both to Shape, which clips, shades and writes the
 * pixels. Shape reads the canvas to find where a part borders earlier ones, so the order of calls
 * decides both what covers what and where dark edges appear. The outline and the contact shadow
 * work on the finished silhouette and come after the parts.
 */
#include "sprites/Painter.h"

#include <algorithm>
#include <cmath>

float V2::Length() const {
    return std::sqrt(x * x + y * y);
}

// A zero vector stays zero instead of dividing by zero. The shapes rely on this at their exact
// centre or axis, where the normal must face the viewer.
V2 V2::Normalized() const {
    const float length = Length();
    return length > 0 ? V2{x / length, y / length} : V2{0, 0};
}

V2 V2::Rotated(float radians) const {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * x - s * y, s * x + c * y};
}

// t is not clamped, so values outside 0 … 1 continue along the line beyond a or b.
V2 Lerp(V2 a, V2 b, float t) {
    return a + (b - a) * t;
}

// Rebuilds the normal's z from x and y, takes its dot product with the light and cuts the result
// into four bands. A surface facing the viewer (0, 0) gets 0.661, tone 2; a bias of 0.2 lifts it
// to 0.861, tone 3. A rim facing the bottom right (0.7, 0.7) comes out negative, tone 0.
int ToneFor(float nx, float ny, float bias) {
    // Light from the top-left and somewhat from above (normalised).
    constexpr float lx = -0.485f, ly = -0.573f, lz = 0.661f;
    // The cap keeps the square root's argument from going negative when a dome above 1 or rounding
    // makes the normal longer than 1.
    const float planar = std::min(1.0f, nx * nx + ny * ny);
    const float nz = std::sqrt(1.0f - planar);
    const float light = lx * nx + ly * ny + lz * nz + bias;
    if (light >= 0.84f) {
        return 3;
    }
    if (light >= 0.50f) {
        return 2;
    }
    if (light >= 0.12f) {
        return 1;
    }
    return 0;
}

// An integer hash of the position, so the same cell gives the same value in every run and frame.
// The arithmetic is unsigned because it is meant to wrap around, which signed integers may not do.
float Grain(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits run from 0 to 65535, so the quotient runs from 0 to 2 and the result from -1
    // to 1.
    return (h & 0xffff) / 32767.5f - 1.0f;
}

Painter::Painter(int width, int height) : canvas(width, height) {}

// Works in two passes: the first records which pixels belong to the part and their colours, the
// second writes them. The edge test needs the complete mask, to tell the part's own pixels from
// those of earlier parts. All four bounds are inclusive.
void Painter::Shape(int left, int top, int right, int bottom, const ShapeFunction& inside, const Ramp& ramp,
                    Style style) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, canvas.Width() - 1);
    bottom = std::min(bottom, canvas.Height() - 1);
    // A part wholly off the canvas ends here, so the width and height below are at least 1.
    if (right < left || bottom < top) {
        return;
    }
    const int w = right - left + 1, h = bottom - top + 1;
    std::vector<int8_t> mask(static_cast<size_t>(w) * h, 0);
    std::vector<Palette::Rgba> colour(mask.size());
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            float nx = 0, ny = 0;
            if (inside(x + 0.5f, y + 0.5f, nx, ny)) {
                const size_t i = static_cast<size_t>(y - top) * w + (x - left);
                mask[i] = 1;
                // Integer division groups pixels into cells: with a grainSize of 2, columns 0 and
                // 1 share a value, as do 2 and 3. The pattern is tied to the canvas, so a part
                // that moves between frames slides across it.
                const float grain =
                    style.grain != 0 ? style.grain * Grain(x / style.grainSize, y / style.grainSize) : 0.0f;
                const int tone = style.flatTone >= 0 ? style.flatTone : ToneFor(nx, ny, style.bias + grain);
                colour[i] = ramp.tone[std::clamp(tone, 0, 3)];
            }
        }
    }
    auto inMask = [&](int x, int y) {
        return x >= left && x <= right && y >= top && y <= bottom &&
               mask[static_cast<size_t>(y - top) * w + (x - left)] != 0;
    };
    // The alpha alone decides: any edge colour with alpha 0 falls back to the ramp's darkest tone.
    const Palette::Rgba edge = style.edgeColour.a != 0 ? style.edgeColour : ramp.tone[0];
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const size_t i = static_cast<size_t>(y - top) * w + (x - left);
            // Pixels skipped by the dither keep what the canvas held before, but still count as
            // part of the mask.
            if (!mask[i] || (style.dither && ((x + y) & 1) != 0)) {
                continue;
            }
            bool overEarlierPart = false;
            if (style.edge) {
                const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    const int ox = x + dx[k], oy = y + dy[k];
                    // Only neighbours outside the mask are looked up, and this pass never writes
                    // those, so the scan order doesn't affect the result. The edge replaces the
                    // part's own rim pixel and doesn't widen the part. At the canvas border this
                    // asks for a position one step outside the image.
                    if (!inMask(ox, oy) && canvas.Get(ox, oy).a != 0) {
                        overEarlierPart = true;
                    }
                }
            }
            canvas.Set(x, y, overEarlierPart ? edge : colour[i]);
        }
    }
}

void Painter::Ellipse(V2 centre, float rx, float ry, const Ramp& ramp, Style style) {
    TurnedEllipse(centre, rx, ry, 0.0f, ramp, style);
}

void Painter::TurnedEllipse(V2 centre, float rx, float ry, float radians, const Ramp& ramp, Style style) {
    if (rx <= 0 || ry <= 0) {
        return;
    }
    // The longer radius in both directions covers the ellipse at any angle, so the box needs no
    // trigonometry.
    const float reach = std::max(rx, ry) + 1;
    const float c = std::cos(radians), s = std::sin(radians);
    const float dome = style.dome;
    Shape(
        static_cast<int>(std::floor(centre.x - reach)), static_cast<int>(std::floor(centre.y - reach)),
        static_cast<int>(std::ceil(centre.x + reach)), static_cast<int>(std::ceil(centre.y + reach)),
        [&](float x, float y, float& nx, float& ny) {
            const float dx = x - centre.x, dy = y - centre.y;
            // Into the ellipse's own frame (turned back by the angle).
            const float u = (c * dx + s * dy) / rx, v = (-s * dx + c * dy) / ry;
            const float r2 = u * u + v * v;
            if (r2 > 1.0f) {
                return false;
            }
            // The tilt grows evenly from 0 at the centre to dome at the rim: halfway out with a
            // dome of 0.9 it is 0.45.
            const float bend = dome * std::sqrt(r2);
            const float length = std::sqrt(r2);
            const float lu = length > 0 ? u / length : 0, lv = length > 0 ? v / length : 0;
            // Back to the picture's frame.
            nx = (c * lu - s * lv) * bend;
            // The light is fixed to the picture, so the normal has to be turned back too, or the
            // highlight would rotate with the ellipse.
            ny = (s * lu + c * lv) * bend;
            return true;
        },
        ramp, style);
}

void Painter::Capsule(V2 a, V2 b, float ra, float rb, const Ramp& ramp, Style style) {
    const float reach = std::max(ra, rb) + 1;
    const V2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    const float dome = style.dome;
    Shape(
        static_cast<int>(std::floor(std::min(a.x, b.x) - reach)),
        static_cast<int>(std::floor(std::min(a.y, b.y) - reach)),
        static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)),
        static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)),
        [&](float x, float y, float& nx, float& ny) {
            const V2 p{x, y};
            float t = lengthSquared > 0 ? ((p - a).x * ab.x + (p - a).y * ab.y) / lengthSquared : 0;
            // Clamping to the ends is what rounds them: beyond a or b the distance is measured to
            // that end point. If a and b coincide, t is 0 and the shape is a circle of radius ra.
            t = std::clamp(t, 0.0f, 1.0f);
            const V2 q = a + ab * t;
            const float r = ra + (rb - ra) * t;
            const V2 d = p - q;
            const float distance = d.Length();
            if (distance > r) {
                return false;
            }
            // With radii 3 and 1 on an axis from (0, 0) to (10, 0), the point (5, 1.5) has t 0.5,
            // r 2 and distance 1.5, so its normal is 0.75 of dome long.
            const V2 n = d.Normalized() * (dome * distance / r);
            nx = n.x;
            ny = n.y;
            return true;
        },
        ramp, style);
}

// All segments go through a single Shape call, so no dark edges appear at the joints, as they
// could between separate capsules. Nothing is drawn when the joints and radii differ in number.
void Painter::Chain(const std::vector<V2>& joints, const std::vector<float>& radii, const Ramp& ramp,
                    Style style) {
    if (joints.empty() || radii.size() != joints.size()) {
        return;
    }
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (size_t i = 0; i < joints.size(); ++i) {
        minX = std::min(minX, joints[i].x - radii[i] - 1);
        minY = std::min(minY, joints[i].y - radii[i] - 1);
        maxX = std::max(maxX, joints[i].x + radii[i] + 1);
        maxY = std::max(maxY, joints[i].y + radii[i] + 1);
    }
    const float dome = style.dome;
    Shape(
        static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
        static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY)),
        [&](float x, float y, float& nx, float& ny) {
            // The segment whose surface lies deepest around the pixel decides its normal.
            // A single joint is a segment of no length: a circle.
            const size_t last = joints.size() - 1;
            const size_t segments = std::max<size_t>(1, last);
            float best = -1e9f;
            for (size_t i = 0; i < segments; ++i) {
                const V2 a = joints[i], b = joints[std::min(i + 1, last)];
                const float ra = radii[i], rb = radii[std::min(i + 1, last)];
                const V2 ab = b - a;
                const float ll = ab.x * ab.x + ab.y * ab.y;
                float t = ll > 0 ? ((x - a.x) * ab.x + (y - a.y) * ab.y) / ll : 0;
                t = std::clamp(t, 0.0f, 1.0f);
                const V2 d = V2{x, y} - (a + ab * t);
                const float r = ra + (rb - ra) * t;
                const float depth = r - d.Length();
                if (depth > best) {
                    best = depth;
                    // Segments are also measured for pixels outside them, where the distance
                    // exceeds r; the cap keeps such a normal no longer than dome.
                    const V2 n = d.Normalized() * (dome * std::min(1.0f, d.Length() / r));
                    nx = n.x;
                    ny = n.y;
                }
            }
            return best >= 0;
        },
        ramp, style);
}

void Painter::Blob(V2 centre, float radius, float roughness, int seed, const Ramp& ramp, Style style) {
    if (radius <= 0) {
        return;
    }
    // Three waves round the rim with phases from the seed.
    const float phase1 = Grain(seed, 1) * 3.1f, phase2 = Grain(seed, 2) * 3.1f,
                phase3 = Grain(seed, 3) * 3.1f;
    // The weights 0.5, 0.3 and 0.2 add up to 1, so a radius of 10 with roughness 0.2 stays between
    // 8 and 12, within the reach below. The whole-number frequencies make the rim meet itself
    // where the angle jumps from pi to -pi.
    auto rim = [&](float angle) {
        return radius * (1.0f + roughness * (0.5f * std::sin(3 * angle + phase1) +
                                             0.3f * std::sin(5 * angle + phase2) +
                                             0.2f * std::sin(8 * angle + phase3)));
    };
    const float reach = radius * (1 + roughness) + 1;
    const float dome = style.dome;
    Shape(
        static_cast<int>(std::floor(centre.x - reach)), static_cast<int>(std::floor(centre.y - reach)),
        static_cast<int>(std::ceil(centre.x + reach)), static_cast<int>(std::ceil(centre.y + reach)),
        [&](float x, float y, float& nx, float& ny) {
            const V2 d = V2{x, y} - centre;
            const float distance = d.Length();
            const float edge = rim(std::atan2(d.y, d.x));
            if (distance > edge) {
                return false;
            }
            const V2 n = d.Normalized() * (dome * distance / edge);
            nx = n.x;
            ny = n.y;
            return true;
        },
        ramp, style);
}

void Painter::Polygon(const std::vector<V2>& points, const Ramp& ramp, Style style, float bevel) {
    if (points.size() < 3) {
        return;
    }
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const V2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const float dome = style.dome;
    Shape(
        static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
        static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY)),
        [&](float x, float y, float& nx, float& ny) {
            bool in = false;
            float nearest = 1e9f;
            V2 away{0, 0};
            // j starts at the last point, so the closing edge is included without repeating the
            // first point.
            for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                const V2 a = points[j], b = points[i];
                // Even-odd test: each edge crossed to the right of the pixel flips the answer.
                // Comparing the two ends first means a level edge never reaches the division, and
                // a corner shared by two edges isn't counted twice as the outline passes through
                // it.
                if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
                    in = !in;
                }
                const V2 ab = b - a;
                const float ll = ab.x * ab.x + ab.y * ab.y;
                float t = ll > 0 ? ((x - a.x) * ab.x + (y - a.y) * ab.y) / ll : 0;
                t = std::clamp(t, 0.0f, 1.0f);
                const V2 d = V2{x, y} - (a + ab * t);
                const float distance = d.Length();
                if (distance < nearest) {
                    nearest = distance;
                    // Points from the pixel towards the nearest border, which is outwards for a
                    // pixel inside.
                    away = d * -1.0f;
                }
            }
            if (!in) {
                return false;
            }
            // With a bevel of 4, a pixel 1 away from the border tilts by 0.75 of dome; from 4
            // inwards the face is flat. A bevel of 0 leaves the whole polygon flat.
            if (bevel > 0 && nearest < bevel) {
                const V2 n = away.Normalized() * (dome * (1.0f - nearest / bevel));
                nx = n.x;
                ny = n.y;
            } else {
                nx = ny = 0;
            }
            return true;
        },
        ramp, style);
}

// Goes straight to the canvas, without lighting or part edges. Floor is used because a plain cast
// rounds towards zero and would move -0.5 to pixel 0 instead of -1.
void Painter::Line(V2 a, V2 b, Palette::Rgba colour) {
    canvas.Line(static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)), colour);
}

void AddContactShadow(Image& canvas, V2 centre, float radius) {
    // Three steps of softness; the palette's ink with its own alpha.
    constexpr uint8_t kAlphas[] = {96, 64, 36};
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            const float d = (V2{x + 0.5f, y + 0.5f} - centre).Length() / radius;
            // Drawn pixels are left alone, so the shadow shows only around the figure. Shadow
            // pixels have alpha themselves, so a part painted afterwards would get dark edges
            // against them.
            if (d > 1.0f || canvas.Get(x, y).a != 0) {
                continue;
            }
            Palette::Rgba shade = Palette::Ink;
            // For a radius of 10, alpha is 96 within 6 pixels of the centre, 64 up to 8.2 and 36
            // out to the rim.
            shade.a = kAlphas[d < 0.6f ? 0 : d < 0.82f ? 1 : 2];
            canvas.Set(x, y, shade);
        }
    }
}

// Call it after the last part: anything painted later would cover the outline instead of being
// enclosed by it.
void Painter::Finish() {
    canvas.Outline(Palette::Ink);
}
