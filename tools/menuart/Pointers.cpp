#include "Pointers.h"

#include <cmath>
#include <string>

namespace {

using namespace Palette;

// K outline, W lit face, S shaded face, N the drop shadow.
const char* const Arrow[] = {
    "K",
    "KK",
    "KWK",
    "KWWK",
    "KWWWK",
    "KWWWWK",
    "KWWWWWK",
    "KWWWWWSK",
    "KWWWWWWSK",
    "KWWWWWWWSK",
    "KWWWWWWWWSK",
    "KWWWWWWWWWSK",
    "KWWWWWWWWWWSK",
    "KWWWWWWWSKKKKK",
    "KWWWSKWWSK",
    "KWWSKKWWSK",
    "KWSK  KWWSK",
    "KSK   KWWSK",
    "KK     KWWSK",
    "K      KWWSK",
    "        KWSK",
    "        KKK",
};

}  // namespace

Image PaintCursor() {
    Image cursor(32, 32);
    int y = 0;
    for (const char* row : Arrow) {
        for (int x = 0; row[x]; ++x) {
            switch (row[x]) {
                case 'K':
                    cursor.Set(x, y, Ink);
                    break;
                case 'W':
                    cursor.Set(x, y, Bleached);
                    break;
                case 'S':
                    cursor.Set(x, y, Dune);
                    break;
                default:
                    break;
            }
        }
        ++y;
    }
    // A soft shadow down and to the right keeps the arrow visible on light sand.
    Image shadowed(32, 32);
    for (int j = 0; j < 32; ++j) {
        for (int i = 0; i < 32; ++i) {
            if (cursor.Get(i - 1, j - 2).a > 0) {
                shadowed.Set(i, j, Rgba{Night.r, Night.g, Night.b, 110});
            }
        }
    }
    shadowed.Blit(cursor, 0, 0);
    return shadowed;
}

Image PaintCrosshair() {
    Image mask(50, 50);
    const float c = 24.5f;  // the centre lies between pixels 24 and 25
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 50; ++x) {
            const float dx = float(x) - c, dy = float(y) - c;
            const float r = std::hypot(dx, dy);
            const bool ring = r >= 10.0f && r <= 12.2f;
            // Four ticks crossing the ring, pointing at the centre.
            const bool tick = (std::abs(dx) < 1.0f && std::abs(dy) >= 6 && std::abs(dy) <= 20) ||
                              (std::abs(dy) < 1.0f && std::abs(dx) >= 6 && std::abs(dx) <= 20);
            if (ring || tick) {
                mask.Set(x, y, Bleached);
            }
        }
    }
    mask.Outline(Ink);
    // A red centre dot.
    mask.FillRect(24, 24, 2, 2, Blood);
    for (auto [x, y] :
         {std::pair{23, 24}, {23, 25}, {26, 24}, {26, 25}, {24, 23}, {25, 23}, {24, 26}, {25, 26}}) {
        mask.Set(x, y, Ink);
    }
    return mask;
}
