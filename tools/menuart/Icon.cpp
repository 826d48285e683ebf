/*
 * Paints the window icon pixel by pixel and packs finished images into a Windows icon file.
 * PaintIcon picks a colour for each pixel inside a circle, using a 48-unit grid so that one set of
 * shapes serves different sizes. WriteIco has IconBitmap encode each image, then places a
 * directory of sizes and offsets ahead of the bitmap data. Put16 and Put32 write numbers low byte
 * first, as the format requires.
 */
#include "Icon.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "PixelArt.h"

using namespace Palette;

Image PaintIcon(int size) {
    Image icon(size, size);
    const float s = float(size) / 48.0f;  // designed on a 48-pixel grid
    const float c = float(size) / 2.0f;
    const float radius = c - 0.5f;
    // Solid bands: dithering is noise at icon sizes.
    auto sky = [](float gy) {
        return gy < 12 ? Night : gy < 18 ? RustDark : gy < 23 ? Rust : gy < 28 ? Clay : Ember;
    };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float r = std::hypot(px - c, py - c);
            if (r > radius) {
                continue;
            }
            const float gx = px / s, gy = py / s;  // 48-grid coordinates
            Rgba colour = sky(gy);
            // Shapes are painted back to front, so the order of these tests matters: the ground
            // cuts off the sun's lower part and the cactus covers the ground.
            if (std::hypot(gx - 24, gy - 29) < 11) {
                colour = std::hypot(gx - 24, gy - 29) > 9.5f ? Sand : Bleached;
            }
            // A mesa on the left, the ground below.
            const bool mesa = gy > 27 && gx > 4 && gx < 20 && gy > 27 + std::max(0.0f, (gx - 16) * 1.8f) &&
                              gy > 27 + std::max(0.0f, (8 - gx) * 1.8f);
            // The mesa's top is flat from gx 8 to 16 and its sides fall 1.8 units per unit beyond
            // that: at gx 18 it starts below gy 30.6.
            if (mesa) {
                colour = gy < 28.5f ? Rust : RustDark;
            }
            if (gy > 34) {
                colour = gy < 35.5f ? Sand : gy < 40 ? Saddle : Timber;
            }
            // A saguaro on the right.
            const bool trunk = std::abs(gx - 33) < 2.2f && gy > 17 && gy < 40;
            const bool leftArm = (gx > 27.5f && gx < 31 && gy > 28 && gy < 31) ||
                                 (std::abs(gx - 28.6f) < 1.5f && gy > 22 && gy < 31);
            const bool rightArm = (gx > 35 && gx < 38.5f && gy > 25 && gy < 28) ||
                                  (std::abs(gx - 37.4f) < 1.5f && gy > 19 && gy < 28);
            if (trunk || leftArm || rightArm) {
                colour = Ink;
            }
            // Below 48 pixels max() holds the rim at 1.6 real pixels; plain scaling would leave
            // about 0.5 at size 16. The inner ring is dropped under 32 pixels.
            if (r > radius - 1.6f * std::max(1.0f, s)) {
                colour = Ink;  // the badge rim
            } else if (r > radius - 2.6f * std::max(1.0f, s) && size >= 32) {
                colour = Saddle;
            }
            icon.Set(x, y, colour);
        }
    }
    return icon;
}

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

std::vector<uint8_t> IconBitmap(const Image& image) {
    const int w = image.Width(), h = image.Height();
    // Mask rows hold one bit per pixel, padded to a multiple of 4 bytes: 48 pixels need 6 bytes
    // and take 8.
    const int maskRow = ((w + 31) / 32) * 4;
    std::vector<uint8_t> out;
    Put32(out, 40);  // header size
    Put32(out, uint32_t(w));
    Put32(out, uint32_t(2 * h));                    // colour and mask halves
    Put16(out, 1);                                  // planes
    Put16(out, 32);                                 // bits per pixel
    Put32(out, 0);                                  // uncompressed
    Put32(out, uint32_t(w * h * 4 + maskRow * h));  // image bytes
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {  // bottom-up
        for (int x = 0; x < w; ++x) {
            const Rgba p = image.Get(x, y);
            out.insert(out.end(), {p.b, p.g, p.r, p.a});
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        // A set bit marks a transparent pixel, the leftmost pixel in the high bit: x = 10 sets
        // 0x20 in byte 1.
        std::vector<uint8_t> row(size_t(maskRow), 0);
        for (int x = 0; x < w; ++x) {
            if (image.Get(x, y).a == 0) {
                row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

bool WriteIco(const std::string& path, const std::vector<Image>& images) {
    std::vector<uint8_t> file;
    Put16(file, 0);  // reserved
    Put16(file, 1);  // icon
    Put16(file, uint16_t(images.size()));
    std::vector<std::vector<uint8_t>> bitmaps;
    // Image data starts after the 6-byte header and one 16-byte entry per image. For images of 48,
    // 32 and 16 pixels the offsets are 54, 9694 and 13958.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (const Image& image : images) {
        bitmaps.push_back(IconBitmap(image));
        // The field is a single byte, in which 0 stands for 256.
        file.push_back(uint8_t(image.Width() >= 256 ? 0 : image.Width()));
        file.push_back(uint8_t(image.Height() >= 256 ? 0 : image.Height()));
        file.push_back(0);  // no colour table
        file.push_back(0);
        Put16(file, 1);
        Put16(file, 32);
        Put32(file, uint32_t(bitmaps.back().size()));
        Put32(file, offset);
        offset += uint32_t(bitmaps.back().size());
    }
    for (const auto& bitmap : bitmaps) {
        file.insert(file.end(), bitmap.begin(), bitmap.end());
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return bool(out);
}
