/*
 * Implements a pixel canvas with straight (not premultiplied) alpha, together with PNG reading and
 * writing through stb. The shape and blit routines reduce to Blend for each pixel, which does the
 * bounds check and the compositing, so a translucent colour builds up wherever a pixel is painted
 * twice. Rotation, flipping and scaling build new images through Get and Set, which copy alpha
 * unchanged. The stb function bodies are compiled into this unit by the IMPLEMENTATION macros, so
 * another unit in the same program must not define them as well.
 */
#include "common/Image.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

Image::Image(int width, int height, Palette::Rgba fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

Palette::Rgba Image::Get(int x, int y) const {
    return Contains(x, y) ? pixels[static_cast<size_t>(y) * width + x] : Palette::Transparent;
}

void Image::Set(int x, int y, Palette::Rgba colour) {
    if (Contains(x, y)) {
        pixels[static_cast<size_t>(y) * width + x] = colour;
    }
}

// Source-over compositing. Returning early on alpha 0 also keeps out above 0, so the division in
// mix is defined even over a transparent pixel.
void Image::Blend(int x, int y, Palette::Rgba colour) {
    if (!Contains(x, y) || colour.a == 0) {
        return;
    }
    if (colour.a == 255) {
        Set(x, y, colour);
        return;
    }
    Palette::Rgba& under = pixels[static_cast<size_t>(y) * width + x];
    const float a = colour.a / 255.0f;
    const float b = under.a / 255.0f;
    const float out = a + b * (1 - a);
    // Channels are weighted by their alpha and divided by the resulting alpha. Colour 200 at alpha
    // 128 over an opaque 100 gives 200 * 0.502 + 100 * 0.498, about 150.
    auto mix = [&](uint8_t top, uint8_t bottom) {
        return static_cast<uint8_t>(std::lround((top * a + bottom * b * (1 - a)) / out));
    };
    under = {mix(colour.r, under.r), mix(colour.g, under.g), mix(colour.b, under.b),
             static_cast<uint8_t>(std::lround(out * 255))};
}

// The loops are cut to the canvas up front, so a rectangle far larger than the image costs no
// extra steps.
void Image::FillRect(int x, int y, int w, int h, Palette::Rgba colour) {
    for (int yy = std::max(0, y); yy < std::min(height, y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(width, x + w); ++xx) {
            Blend(xx, yy, colour);
        }
    }
}

void Image::StrokeRect(int x, int y, int w, int h, Palette::Rgba colour) {
    for (int i = 0; i < w; ++i) {
        Blend(x + i, y, colour);
        Blend(x + i, y + h - 1, colour);
    }
    // The sides leave out the first and last row, because the horizontal runs already painted the
    // corners and a translucent colour would darken there.
    for (int j = 1; j < h - 1; ++j) {
        Blend(x, y + j, colour);
        Blend(x + w - 1, y + j, colour);
    }
}

// Bresenham's algorithm in integers, with both end points painted. From (0, 0) to (3, 1) the error
// starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
void Image::Line(int x0, int y0, int x1, int y1, Palette::Rgba colour) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        Blend(x0, y0, colour);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Both tests use the same doubled error, taken before either step, so one pass can move
        // diagonally.
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Image::FillCircle(float cx, float cy, float radius, Palette::Rgba colour) {
    FillEllipse(cx, cy, radius, radius, colour);
}

void Image::FillEllipse(float cx, float cy, float rx, float ry, Palette::Rgba colour) {
    if (rx <= 0 || ry <= 0) {
        return;
    }
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // Pixels are tested at their centres. With centre 2 and radius 2, column 4 gives (4.5
            // - 2) / 2 = 1.25 and stays out, so columns 0 to 3 are filled.
            const float nx = (x + 0.5f - cx) / rx;
            const float ny = (y + 0.5f - cy) / ry;
            if (nx * nx + ny * ny <= 1.0f) {
                Blend(x, y, colour);
            }
        }
    }
}

// Scanline fill with the even-odd rule: each row collects where the edges cross its centre line,
// sorts the crossings and fills between pairs. The last point joins the first, so callers need not
// repeat it, and areas where the outline overlaps itself an even number of times stay empty.
void Image::FillPolygon(const std::vector<std::pair<float, float>>& points, Palette::Rgba colour) {
    if (points.size() < 3) {
        return;
    }
    float minY = points[0].second, maxY = points[0].second;
    for (const auto& p : points) {
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        const float sampleY = y + 0.5f;
        std::vector<float> crossings;
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % points.size()];
            // Half-open on purpose: a vertex lying exactly on the sample line counts for one of
            // two continuing edges, which keeps the crossings paired. Horizontal edges never
            // match, so the division below cannot be by zero.
            if ((a.second <= sampleY && b.second > sampleY) || (b.second <= sampleY && a.second > sampleY)) {
                crossings.push_back(a.first +
                                    (sampleY - a.second) / (b.second - a.second) * (b.first - a.first));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Fills pixels whose centre lies from the left crossing up to, but not including, the
            // right one. Crossings 1.2 and 3.5 give columns 1 and 2; a neighbouring polygon
            // starting at 3.5 takes column 3, so a shared edge is not painted twice.
            for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5f));
                 x < static_cast<int>(std::ceil(crossings[i + 1] - 0.5f)); ++x) {
                Blend(x, y, colour);
            }
        }
    }
}

void Image::Blit(const Image& source, int x, int y) {
    BlitRegion(source, 0, 0, source.width, source.height, x, y);
}

// Parts of the region outside the source read as transparent, which Blend skips, so the target
// keeps its pixels there.
void Image::BlitRegion(const Image& source, int sx, int sy, int w, int h, int x, int y) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            Blend(x + i, y + j, source.Get(sx + i, sy + j));
        }
    }
}

Image Image::Rotated90(int quarterTurns) const {
    // Brings negative turns into 0 to 3, since % keeps the sign in C++: -1 becomes 3, one turn
    // anticlockwise. Odd turns swap width and height.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    Image out = turns % 2 ? Image(height, width) : Image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int nx = x, ny = y;
            switch (turns) {
                case 1:
                    nx = height - 1 - y;
                    ny = x;
                    break;  // clockwise
                case 2:
                    nx = width - 1 - x;
                    ny = height - 1 - y;
                    break;
                case 3:
                    nx = y;
                    ny = width - 1 - x;
                    break;
                default:
                    break;
            }
            out.Set(nx, ny, Get(x, y));
        }
    }
    return out;
}

Image Image::FlippedHorizontally() const {
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.Set(width - 1 - x, y, Get(x, y));
        }
    }
    return out;
}

// Each pixel becomes a block of factor by factor: with factor 3, output columns 0 to 2 read source
// column 0. A factor of 0 gives an empty image, and the loops never reach the division.
Image Image::Scaled(int factor) const {
    Image out(width * factor, height * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.Set(x, y, Get(x / factor, y / factor));
        }
    }
    return out;
}

void Image::Outline(Palette::Rgba colour) {
    // Opacity is recorded before drawing. Testing the live pixels would let fresh outline pixels
    // count as opaque and spread the outline across the image. Any alpha above 0 counts as opaque,
    // and diagonal contact does not.
    std::vector<bool> opaque(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        opaque[i] = pixels[i].a > 0;
    }
    auto isOpaque = [&](int x, int y) {
        return Contains(x, y) && opaque[static_cast<size_t>(y) * width + x];
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!isOpaque(x, y) &&
                (isOpaque(x - 1, y) || isOpaque(x + 1, y) || isOpaque(x, y - 1) || isOpaque(x, y + 1))) {
                Set(x, y, colour);
            }
        }
    }
}

void Image::Quantize() {
    for (Palette::Rgba& p : pixels) {
        p = Palette::Nearest(p);
    }
}

// A folder that cannot be created is not reported on its own; the PNG write then fails and gives
// false.
bool Image::SavePng(const std::string& path) const {
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, error);
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels.size() * 4);
    for (const Palette::Rgba& p : pixels) {
        // Fully transparent pixels are written as transparent black so files stay deterministic.
        if (p.a == 0) {
            bytes.insert(bytes.end(), {0, 0, 0, 0});
        } else {
            bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        }
    }
    return stbi_write_png(path.c_str(), width, height, 4, bytes.data(), width * 4) != 0;
}

bool Image::LoadPng(const std::string& path, Image& out) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds, so the loop can rely on four
    // bytes per pixel. The out image is replaced only after decoding succeeds.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        return false;
    }
    out = Image(w, h);
    for (int i = 0; i < w * h; ++i) {
        out.pixels[i] = {data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]};
    }
    stbi_image_free(data);
    return true;
}
