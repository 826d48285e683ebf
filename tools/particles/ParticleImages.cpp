#include "ParticleImages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

using namespace Palette;

constexpr float kPi = 3.14159265f;

Rgba WithAlpha(Rgba colour, uint8_t alpha) {
    colour.a = alpha;
    return colour;
}

// Glows fall off in four steps rather than smoothly, so they keep the pixel-art look when
// the game draws them scaled up.
uint8_t SteppedAlpha(float t) {
    if (t < 0.35f) {
        return 255;
    }
    if (t < 0.6f) {
        return 190;
    }
    if (t < 0.8f) {
        return 110;
    }
    return t < 1.0f ? 45 : 0;
}

// Light from the top-left: pixels towards that side of the shape's centre are lit, the far
// side shaded, the rest the base tone.
void ShadeFromTopLeft(Image& image, float cx, float cy, float litBelow, float shadeAbove) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const Rgba p = image.Get(x, y);
            if (p.a == 0) {
                continue;
            }
            const float side = (float(x) + 0.5f - cx) + (float(y) + 0.5f - cy);
            if (side < litBelow) {
                image.Set(x, y, WithAlpha(White, p.a));
            } else if (side > shadeAbove) {
                image.Set(x, y, WithAlpha(Grey, p.a));
            }
        }
    }
}

// Fire and smoke: a white-hot core darkening to a grey, fading rim, so that a tint gives a
// bright centre with a deeper-coloured edge that still shows on pale sand.
Rgba ShadedBall(float t) {
    if (t < 0.45f) {
        return White;
    }
    if (t < 0.7f) {
        return WithAlpha(GreyLight, 235);
    }
    if (t < 0.88f) {
        return WithAlpha(Grey, 170);
    }
    return t < 1.0f ? WithAlpha(Grey, 80) : Transparent;
}

Image RadialGlow(int size, float coreRadius) {
    Image image(size, size);
    const float c = float(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c) / coreRadius;
            const uint8_t alpha = SteppedAlpha(r);
            if (alpha > 0) {
                image.Set(x, y, WithAlpha(White, alpha));
            }
        }
    }
    return image;
}

// Small sprites are drawn pixel by pixel. W, L, G, D: white, grey light, grey, grey dark;
// w and l: white and grey light at part alpha; '-': a faint white fringe.
Image FromRows(std::initializer_list<const char*> rows) {
    const int height = int(rows.size());
    const int width = int(std::strlen(*rows.begin()));
    Image image(width, height);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width && row[x]; ++x) {
            switch (row[x]) {
                case 'W':
                    image.Set(x, y, White);
                    break;
                case 'L':
                    image.Set(x, y, GreyLight);
                    break;
                case 'G':
                    image.Set(x, y, Grey);
                    break;
                case 'D':
                    image.Set(x, y, GreyDark);
                    break;
                case 'w':
                    image.Set(x, y, WithAlpha(White, 160));
                    break;
                case 'l':
                    image.Set(x, y, WithAlpha(GreyLight, 150));
                    break;
                case '-':
                    image.Set(x, y, WithAlpha(White, 70));
                    break;
                default:
                    break;
            }
        }
        ++y;
    }
    return image;
}

// A clump of grit: a bright core with looser grains round it.
Image PaintDust() {
    return FromRows({
        "............",
        ".....-......",
        "...-lw-.-...",
        "..-lwWwl-...",
        ".-lwWWWwl-..",
        "..lWWLWWw-..",
        ".-wWLWWwl...",
        "..-lwWwl-.-.",
        "...-l-wl....",
        "..-..-.-....",
        "............",
        "............",
    });
}

Image PaintSpark() {
    return FromRows({
        ".......D........",
        "......DWD.......",
        "......DWD.......",
        "......DWD.......",
        ".....DLWLD......",
        ".....DWWWD......",
        ".DDDDLWWWLDDDD..",
        "DWWWWWWWWWWWWWD.",
        ".DDDDLWWWLDDDD..",
        ".....DWWWD......",
        ".....DLWLD......",
        "......DWD.......",
        "......DWD.......",
        "......DWD.......",
        ".......D........",
        "................",
    });
}

Image PaintDrop() {
    return FromRows({
        "...DD...",
        "..DWLD..",
        ".DWWLLD.",
        ".DWLLGD.",
        ".DLLLGD.",
        "..DGGD..",
        "...DD...",
        "........",
    });
}

Image PaintStreak() {
    return FromRows({
        ".......-........",
        ".......w........",
        ".......W........",
        "......wWw.......",
        "......WWW.......",
        "......WWW.......",
        "......WWW.......",
        "......wWw.......",
        "......wWw.......",
        ".......W........",
        ".......W........",
        ".......w........",
        ".......w........",
        ".......-........",
        "................",
        "................",
    });
}

Image PaintStar() {
    Image image(16, 16);
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 10; ++i) {
        const float a = -kPi / 2.0f + float(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? 6.8f : 2.9f;
        points.push_back({8.0f + r * std::cos(a), 8.4f + r * std::sin(a)});
    }
    image.FillPolygon(points, GreyLight);
    ShadeFromTopLeft(image, 8.0f, 8.4f, -1.5f, 2.0f);
    image.Outline(GreyDark);
    return image;
}

Image PaintHeart() {
    Image image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The heart curve (x² + y² − 1)³ − x²y³ ≤ 0, y up, scaled to 12 pixels.
            const float u = (float(x) + 0.5f - 8.0f) / 6.0f;
            const float v = -(float(y) + 0.5f - 7.6f) / 6.0f;
            const float q = u * u + v * v - 1.0f;
            if (q * q * q - u * u * v * v * v <= 0.0f) {
                image.Set(x, y, GreyLight);
            }
        }
    }
    ShadeFromTopLeft(image, 8.0f, 8.0f, -3.0f, 2.5f);
    // A glint on the left lobe.
    image.Set(4, 5, White);
    image.Set(5, 4, White);
    image.Outline(GreyDark);
    return image;
}

Image PaintPlus() {
    Image image(16, 16);
    image.FillRect(6, 2, 4, 12, GreyLight);
    image.FillRect(2, 6, 12, 4, GreyLight);
    ShadeFromTopLeft(image, 8.0f, 8.0f, -1.0f, 2.5f);
    image.Outline(GreyDark);
    return image;
}

Image PaintSplat() {
    Image image(16, 16);
    image.FillCircle(8.0f, 8.0f, 4.6f, GreyLight);
    image.FillCircle(10.0f, 6.5f, 3.2f, GreyLight);
    image.FillCircle(6.0f, 10.0f, 2.8f, GreyLight);
    // Flecks thrown off the blob.
    image.FillCircle(13.2f, 11.5f, 1.3f, GreyLight);
    image.FillCircle(3.0f, 4.0f, 1.1f, GreyLight);
    image.FillCircle(12.0f, 2.5f, 0.9f, GreyLight);
    image.FillCircle(2.5f, 13.0f, 0.9f, GreyLight);
    ShadeFromTopLeft(image, 8.0f, 8.0f, -3.5f, 3.0f);
    image.Outline(GreyDark);
    return image;
}

// A tongue of flame pointing up: a round base drawn out into a tip, soft at the edges.
Image PaintFlame() {
    Image image(24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            // Half-width of the tongue at this height: the base circle, narrowing to the tip.
            const float baseY = 15.0f, radius = 7.5f, tipY = 1.5f;
            float halfWidth = 0.0f;
            if (py >= baseY) {
                const float dy = py - baseY;
                halfWidth = dy < radius ? std::sqrt(radius * radius - dy * dy) : 0.0f;
            } else if (py > tipY) {
                const float t = (py - tipY) / (baseY - tipY);
                halfWidth = radius * std::pow(t, 1.4f);
            }
            if (halfWidth <= 0.0f) {
                continue;
            }
            const float r = std::fabs(px - 12.0f) / halfWidth;
            const float core = std::hypot((px - 12.0f) / radius, (py - 16.5f) / (radius * 1.1f));
            const Rgba colour = ShadedBall(std::max(r, core * 0.8f));
            if (colour.a > 0) {
                image.Set(x, y, colour);
            }
        }
    }
    return image;
}

// A ball of fire or smoke with a ragged edge.
Image PaintPuff() {
    Image image(24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const float dx = float(x) + 0.5f - 12.0f, dy = float(y) + 0.5f - 12.0f;
            const float angle = std::atan2(dy, dx);
            const float edge = 10.8f + 0.6f * std::sin(5.0f * angle + 0.7f) + 0.4f * std::sin(9.0f * angle);
            const Rgba colour = ShadedBall(std::hypot(dx, dy) / edge);
            if (colour.a > 0) {
                image.Set(x, y, colour);
            }
        }
    }
    return image;
}

// Rings are drawn as functions of the distance from the centre: `shade` gives each pixel's
// alpha (0 for none).
template <typename Shade>
Image PaintRing(int size, Shade shade) {
    Image image(size, size);
    const float c = float(size) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
            const uint8_t alpha = shade(std::hypot(dx, dy), std::atan2(dy, dx));
            if (alpha > 0) {
                image.Set(x, y, WithAlpha(White, alpha));
            }
        }
    }
    return image;
}

// A shock front: a hard bright edge with a fading wake inside it.
Image PaintShockRing() {
    return PaintRing(128, [](float r, float) -> uint8_t {
        const float d = r - 59.0f;
        if (std::fabs(d) <= 1.6f) {
            return 255;
        }
        if (d < 0.0f && d > -4.0f) {
            return 170;
        }
        if (d < 0.0f && d > -9.0f) {
            return 80;
        }
        if (d < 0.0f && d > -15.0f) {
            return 30;
        }
        return 0;
    });
}

// The brawler's bash: a heavy ring with jagged spikes thrown outward.
Image PaintSpikedRing() {
    Image image = PaintRing(128, [](float r, float angle) -> uint8_t {
        const float d = r - 44.0f;
        if (std::fabs(d) <= 2.5f) {
            return 255;
        }
        // Twelve spikes, each a triangle narrowing from the ring outward.
        const float sector = std::fmod(angle + 2.0f * kPi + kPi / 12.0f, kPi / 6.0f) - kPi / 12.0f;
        const float along = r - 44.0f;
        if (along > 0.0f && along < 18.0f && std::fabs(sector) * r < 5.0f * (1.0f - along / 18.0f)) {
            return 255;
        }
        if (d < 0.0f && d > -8.0f) {
            return 90;
        }
        return 0;
    });
    return image;
}

// A radiation pulse: a wide soft band.
Image PaintGlowRing() {
    return PaintRing(128,
                     [](float r, float) -> uint8_t { return SteppedAlpha(std::fabs(r - 52.0f) / 10.0f); });
}

// The medic's cleansing ring: a faint circle strung with eight crosses.
Image PaintCrossRing() {
    Image image =
        PaintRing(128, [](float r, float) -> uint8_t { return std::fabs(r - 52.0f) <= 1.2f ? 150 : 0; });
    const Image plus = PaintPlus();
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * kPi / 4.0f;
        const int x = int(std::lround(64.0f + 52.0f * std::cos(a))) - 8;
        const int y = int(std::lround(64.0f + 52.0f * std::sin(a))) - 8;
        image.Blit(plus, x, y);
    }
    return image;
}

// The cyborg's shield: a thin circle with six brighter nodes, like a hex lattice seen edge-on.
Image PaintShieldRing() {
    Image image = PaintRing(24, [](float r, float) -> uint8_t {
        const float d = std::fabs(r - 10.0f);
        return d <= 1.0f ? 255 : (d <= 2.0f ? 150 : 0);
    });
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) * kPi / 3.0f + kPi / 6.0f;
        const float x = 12.0f + 10.0f * std::cos(a), y = 12.0f + 10.0f * std::sin(a);
        image.FillRect(int(std::floor(x - 1.0f)), int(std::floor(y - 1.0f)), 2, 2, White);
    }
    return image;
}

// A command circle: eight dashes around a ring, edged dark so that a gold tint shows on sand.
Image PaintDashedRing() {
    Image image = PaintRing(64, [](float r, float angle) -> uint8_t {
        const float sector = std::fmod(angle + 2.0f * kPi, kPi / 4.0f);
        return sector <= kPi / 6.0f && std::fabs(r - 27.0f) <= 1.6f ? 255 : 0;
    });
    image.Outline(GreyDark);
    return image;
}

// Jaws: an arc of teeth above pointing down and an arc below pointing up.
Image PaintBite() {
    Image image(64, 64);
    for (int jaw = 0; jaw < 2; ++jaw) {
        const float facing = jaw == 0 ? -kPi / 2.0f : kPi / 2.0f;  // where the jaw sits
        for (int i = 0; i < 5; ++i) {
            const float a = facing + (float(i) - 2.0f) * 0.36f;
            const float baseR = 27.0f, tipR = 15.0f + (i == 0 || i == 4 ? 3.0f : 0.0f);
            const float halfBase = 0.15f;
            const std::vector<std::pair<float, float>> tooth = {
                {32.0f + baseR * std::cos(a - halfBase), 32.0f + baseR * std::sin(a - halfBase)},
                {32.0f + baseR * std::cos(a + halfBase), 32.0f + baseR * std::sin(a + halfBase)},
                {32.0f + tipR * std::cos(a), 32.0f + tipR * std::sin(a)},
            };
            image.FillPolygon(tooth, GreyLight);
        }
        // The gum line joining the teeth.
        for (float a = facing - 0.9f; a <= facing + 0.9f; a += 0.01f) {
            image.Set(int(32.0f + 28.0f * std::cos(a)), int(32.0f + 28.0f * std::sin(a)), GreyLight);
        }
    }
    ShadeFromTopLeft(image, 32.0f, 32.0f, -8.0f, 12.0f);
    image.Outline(GreyDark);
    return image;
}

// Three claw rakes from the top-right down to the bottom-left, thick in the middle.
Image PaintClaw() {
    Image image(64, 64);
    for (int stroke = 0; stroke < 3; ++stroke) {
        const float offset = (float(stroke) - 1.0f) * 11.0f;
        for (int step = 0; step <= 200; ++step) {
            const float t = float(step) / 200.0f;
            // Along the diagonal, bowed slightly outward.
            const float along = (t - 0.5f) * 52.0f;
            const float bow = 4.0f * (1.0f - 4.0f * (t - 0.5f) * (t - 0.5f));
            const float x = 32.0f + along * 0.7071f + (offset + bow) * 0.7071f;
            const float y = 32.0f - along * 0.7071f + (offset + bow) * 0.7071f;
            const float width = 0.6f + 2.6f * std::sin(t * kPi);
            image.FillCircle(x, y, width, t < 0.5f ? White : GreyLight);
        }
    }
    image.Outline(GreyDark);
    return image;
}

}  // namespace

std::vector<ParticleImage> PaintParticleImages() {
    std::vector<ParticleImage> images;
    const auto add = [&](const char* name, Image image) {
        images.push_back({std::string("particles/") + name, std::move(image)});
    };
    add("dust.png", PaintDust());
    add("softDot.png", RadialGlow(16, 7.5f));
    add("glow.png", RadialGlow(48, 22.0f));
    add("spark.png", PaintSpark());
    add("streak.png", PaintStreak());
    add("star.png", PaintStar());
    add("heart.png", PaintHeart());
    add("plus.png", PaintPlus());
    add("drop.png", PaintDrop());
    add("splat.png", PaintSplat());
    add("flame.png", PaintFlame());
    add("puff.png", PaintPuff());
    add("shockRing.png", PaintShockRing());
    add("spikedRing.png", PaintSpikedRing());
    add("glowRing.png", PaintGlowRing());
    add("crossRing.png", PaintCrossRing());
    add("shieldRing.png", PaintShieldRing());
    add("dashedRing.png", PaintDashedRing());
    add("bite.png", PaintBite());
    add("claw.png", PaintClaw());
    return images;
}
