/*
 * Matches colours against the fixed palette by scanning the whole table, either for the closest
 * entry or for an exact one. Alpha plays no part in the comparison, except that fully transparent
 * colours are handled first.
 */
#include "common/Palette.h"

namespace Palette {

Rgba Nearest(Rgba colour) {
    if (colour.a == 0) {
        return Transparent;
    }
    Rgba best = All[0];
    // Negative means no candidate yet. The strict comparison below lets the earlier entry in All
    // win a tie.
    long bestDistance = -1;
    for (const Rgba& candidate : All) {
        // Weighted for the eye: green matters most, blue least.
        const long dr = long(candidate.r) - colour.r;
        const long dg = long(candidate.g) - colour.g;
        const long db = long(candidate.b) - colour.b;
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    // Palette entries are opaque, so the input's alpha is put back to keep soft edges.
    best.a = colour.a;
    return best;
}

bool Contains(Rgba colour) {
    if (colour.a == 0) {
        return true;
    }
    for (const Rgba& candidate : All) {
        if (candidate.r == colour.r && candidate.g == colour.g && candidate.b == colour.b) {
            return true;
        }
    }
    return false;
}

}  // namespace Palette
