// The pistols and the shotguns.
#include "PartPainter.h"
#include "Weapons.h"

using namespace Palette;

// 12 × 47: a slide with a sight at the muzzle and serrations at the back, the frame under the
// hand at row 40.
Image HeldNineMillimetre() {
    PartPainter p(12, 47);
    p.Rect(2, 37, 8, 8, Tones::Steel);
    // Rows 3 to 37, so its last row covers the first row of the frame beneath and no gap opens
    // between them.
    p.Rect(3, 3, 6, 35, Tones::Metal);
    p.Fill(4, 3, 4, 2, GreyDark);
    p.Fill(7, 15, 2, 6, GreyDark);
    // Four serrations, at rows 29, 31, 33 and 35, spanning columns 3 to 8, which is exactly the
    // width of the slide.
    for (int y = 29; y < 36; y += 2) {
        p.Line(3, y, 8, y, Grey);
    }
    p.Dot(5, 6, White);
    return p.Finish();
}

// The same pistol on its side with the muzzle to the right, on a canvas with the held sides
// swapped: 12 × 47 becomes 47 × 12. The item sheet crops pickups by that rule, taking the weapon's
// height as the width, so resize both pictures together.
Image LyingNineMillimetre() {
    PartPainter p(47, 12);
    p.Polygon({{6, 6}, {16, 6}, {14, 11}, {4, 11}}, Tones::Wood);
    p.Rect(14, 6, 28, 2, Tones::Steel);
    p.Polygon({{20, 7}, {27, 7}, {27, 10}, {22, 10}}, Tones::Steel);
    // Opens the trigger guard, so it has to come after the polygon that fills it.
    p.Cut(22, 8, 4, 1);
    p.Rect(4, 1, 41, 5, Tones::Metal);
    p.Fill(43, 2, 2, 2, GreyDark);
    for (int x = 6; x < 14; x += 2) {
        p.Line(x, 2, x, 4, Grey);
    }
    p.Fill(24, 2, 6, 1, GreyDark);
    p.Dot(41, 1, White);
    return p.Finish();
}

// 10 × 43: a long ribbed barrel, the fluted cylinder, the hammer over the grip at row 36.
Image HeldMagnum() {
    PartPainter p(10, 43);
    p.Rect(3, 36, 4, 6, Tones::Wood);
    p.Rect(3, 31, 4, 6, Tones::Steel);
    p.Rect(4, 2, 2, 21, Tones::Metal);
    // Painted after the barrel, whose rows 21 and 22 it covers. Columns 1 to 8 make it the widest
    // part, leaving one column free on either side.
    p.Rect(1, 21, 8, 11, Tones::Steel);
    for (int x = 2; x < 8; x += 2) {
        p.Line(x, 22, x, 30, GreyDark);
    }
    p.Fill(4, 35, 2, 2, GreyDark);
    p.Dot(4, 3, White);
    return p.Finish();
}

Image LyingMagnum() {
    PartPainter p(43, 10);
    p.Polygon({{5, 4}, {11, 4}, {9, 9}, {3, 9}}, Tones::Wood);
    p.Rect(8, 2, 5, 5, Tones::Steel);
    p.Polygon({{12, 6}, {16, 6}, {16, 8}, {13, 8}}, Tones::Steel);
    p.Rect(20, 2, 21, 3, Tones::Metal);
    // Covers column 20, where the barrel starts, and the front end of the frame. The last flute
    // below falls on that same column, the cylinder's last.
    p.Rect(12, 1, 9, 6, Tones::Steel);
    for (int x = 14; x < 21; x += 3) {
        p.Line(x, 2, x, 5, GreyDark);
    }
    p.Dot(7, 1, Grey);
    // Row 1 lies just above the barrel, whose top row is 2, so the sight stands out from the
    // silhouette over the barrel's last column, 40.
    p.Dot(40, 1, GreyLight);
    return p.Finish();
}

// 18 × 52: a broad slide with a flat rib and a wide muzzle, the frame under the hand (row 44).
Image HeldDesertEagle() {
    PartPainter p(18, 52);
    p.Rect(3, 40, 12, 9, Tones::Steel);
    p.Rect(4, 3, 10, 38, Tones::Metal);
    p.Line(9, 5, 9, 38, Grey);
    // Covers the first pixel of the rib, which starts at row 5, so the rib appears to begin behind
    // the muzzle.
    p.Fill(6, 3, 6, 3, GreyDark);
    p.Dot(8, 4, Ink);
    for (int y = 31; y < 39; y += 2) {
        p.Line(4, y, 13, y, Grey);
    }
    return p.Finish();
}

Image LyingDesertEagle() {
    PartPainter p(52, 18);
    p.Polygon({{6, 10}, {18, 10}, {15, 17}, {4, 17}}, Tones::Wood);
    p.Rect(15, 10, 31, 3, Tones::Steel);
    p.Polygon({{23, 11}, {32, 11}, {32, 15}, {25, 15}}, Tones::Steel);
    p.Cut(25, 12, 6, 2);
    p.Rect(3, 2, 47, 8, Tones::Metal);
    p.Line(18, 5, 48, 5, Grey);
    p.Fill(48, 3, 2, 3, GreyDark);
    for (int x = 5; x < 15; x += 2) {
        p.Line(x, 3, x, 8, Grey);
    }
    // Starts one column behind the slide, at column 2, so a small piece sticks out at the back.
    p.Fill(2, 2, 2, 3, Grey);
    return p.Finish();
}

// 15 × 93: two barrels side by side over a wooden forend, the break-open action, a stock
// reaching back past the grip (row 79).
Image HeldDoubleBarrel() {
    PartPainter p(15, 93);
    p.Polygon({{5, 76}, {10, 76}, {13, 91}, {2, 91}}, Tones::Wood);
    p.Fill(2, 90, 11, 1, GreyDark);
    p.Rect(5, 64, 5, 14, Tones::Wood);
    p.Rect(3, 54, 9, 11, Tones::Metal);
    p.Dot(5, 58, Grey);
    p.Dot(9, 60, Grey);
    // Painted before the barrels, which then lie over it: the wood stays visible only in columns
    // 2, 7 and 12.
    p.Rect(2, 32, 11, 15, Tones::Wood);
    p.Rect(3, 2, 4, 53, Tones::Metal);
    // Starts at column 8 while the first barrel ends at column 6. Column 7 is the gap that makes
    // them read as two.
    p.Rect(8, 2, 4, 53, Tones::Metal);
    p.Fill(4, 2, 2, 2, GreyDark);
    p.Fill(9, 2, 2, 2, GreyDark);
    p.Dot(6, 64, Grey);
    p.Dot(8, 64, Grey);
    return p.Finish();
}

Image LyingDoubleBarrel() {
    PartPainter p(93, 15);
    p.Polygon({{2, 3}, {16, 3}, {26, 4}, {26, 9}, {17, 9}, {2, 13}}, Tones::Wood);
    p.Fill(2, 3, 1, 10, GreyDark);
    p.Polygon({{27, 9}, {33, 9}, {33, 12}, {29, 12}}, Tones::Steel);
    p.Cut(29, 10, 3, 1);
    // Goes on after the stock and the trigger guard, to cover the stock's front end and the
    // guard's top edge.
    p.Rect(25, 2, 12, 8, Tones::Metal);
    p.Dot(29, 5, Grey);
    p.Dot(32, 7, Grey);
    p.Rect(40, 7, 18, 4, Tones::Wood);
    p.Rect(36, 2, 55, 5, Tones::Metal);
    p.Line(37, 4, 90, 4, Grey);
    p.Fill(89, 2, 2, 2, GreyDark);
    p.Dot(88, 1, GreyLight);
    return p.Finish();
}

// 8 × 77: a perforated heat shield round the barrel, the ribbed pump, the receiver, and a
// folding skeleton stock behind the grip (row 65).
Image HeldSpas() {
    PartPainter p(8, 77);
    p.Rect(3, 64, 2, 10, Tones::Steel);
    p.Rect(1, 73, 6, 3, Tones::Steel);
    p.Rect(2, 42, 4, 23, Tones::Metal);
    p.Rect(3, 2, 2, 28, Tones::Metal);
    p.Rect(2, 5, 4, 20, Tones::Steel);
    // Staggered pairs of holes. The last pair starts at row 22 and reaches row 23, still inside
    // the shield, which ends at row 24.
    for (int y = 7; y < 24; y += 3) {
        p.Dot(3, y, Ink);
        p.Dot(4, y + 1, Ink);
    }
    p.Rect(1, 27, 6, 15, Tones::Steel);
    for (int y = 29; y < 41; y += 2) {
        p.Line(1, y, 6, y, GreyDark);
    }
    return p.Finish();
}

Image LyingSpas() {
    PartPainter p(77, 8);
    p.Rect(2, 1, 3, 6, Tones::Steel);
    p.Line(4, 2, 16, 2, Grey);
    p.Line(4, 5, 14, 4, Grey);
    p.Rect(13, 4, 4, 3, Tones::Wood);
    p.Rect(16, 1, 16, 4, Tones::Metal);
    p.Rect(36, 4, 30, 2, Tones::Steel);
    p.Rect(32, 1, 43, 2, Tones::Metal);
    p.Rect(46, 1, 22, 2, Tones::Steel);
    for (int x = 48; x < 67; x += 3) {
        p.Dot(x, 1, Ink);
    }
    // Starts at row 3, directly under the barrel's rows 1 and 2, and covers part of the tube
    // painted earlier.
    p.Rect(38, 3, 14, 4, Tones::Steel);
    for (int x = 40; x < 51; x += 2) {
        p.Line(x, 3, x, 6, GreyDark);
    }
    return p.Finish();
}

// 17 × 55: two cut-down barrels, the action and a stump of a pistol grip (row 47).
Image HeldSawedOff() {
    PartPainter p(17, 55);
    p.Polygon({{5, 36}, {12, 36}, {14, 53}, {3, 53}}, Tones::Wood);
    p.Rect(3, 25, 11, 12, Tones::Metal);
    p.Dot(6, 30, Grey);
    p.Dot(10, 32, Grey);
    p.Rect(3, 2, 5, 24, Tones::Metal);
    p.Rect(9, 2, 5, 24, Tones::Metal);
    p.Fill(4, 2, 3, 2, GreyDark);
    p.Fill(10, 2, 3, 2, GreyDark);
    // Drawn after both barrels and straight across the empty column 8, so it reads as a band that
    // ties them together.
    p.Line(3, 12, 13, 12, Grey);
    return p.Finish();
}

Image LyingSawedOff() {
    PartPainter p(55, 17);
    p.Polygon({{3, 4}, {17, 4}, {17, 9}, {12, 10}, {8, 15}, {2, 14}}, Tones::Wood);
    p.Polygon({{17, 10}, {23, 10}, {23, 13}, {19, 13}}, Tones::Steel);
    p.Cut(19, 11, 3, 1);
    p.Rect(15, 2, 12, 9, Tones::Metal);
    p.Dot(19, 5, Grey);
    p.Dot(22, 8, Grey);
    p.Rect(26, 2, 27, 7, Tones::Metal);
    p.Line(27, 5, 52, 5, Grey);
    p.Line(38, 2, 38, 8, Grey);
    p.Fill(51, 2, 2, 3, GreyDark);
    return p.Finish();
}
