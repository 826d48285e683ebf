// The melee weapons: a sharpened stick, a bowie knife and a sledgehammer.
#include "PartPainter.h"
#include "Weapons.h"

using namespace Palette;

// 9 × 45: a shaft whittled to a point, bound with twine at the grip (row 38).
Image HeldStick() {
    PartPainter p(9, 45);
    p.Rect(3, 7, 3, 36, Tones::Wood);
    p.Polygon({{3, 8}, {6, 8}, {4.5f, 1}}, Tones::Metal);
    p.Rect(2, 33, 5, 8, Tones::Steel);
    for (int y = 34; y < 41; y += 2) {
        p.Line(2, y, 6, y, GreyDark);
    }
    p.Dot(4, 16, Grey);
    p.Dot(4, 24, Grey);
    return p.Finish();
}

Image LyingStick() {
    PartPainter p(45, 9);
    p.Rect(2, 3, 36, 3, Tones::Wood);
    p.Polygon({{37, 3}, {37, 6}, {44, 4.5f}}, Tones::Metal);
    p.Rect(5, 2, 7, 5, Tones::Steel);
    for (int x = 6; x < 12; x += 2) {
        p.Line(x, 2, x, 6, GreyDark);
    }
    p.Dot(20, 4, Grey);
    p.Dot(28, 4, Grey);
    return p.Finish();
}

// 16 × 54: a clipped blade over a crossguard, a ringed handle held at row 46.
Image HeldKnife() {
    PartPainter p(16, 54);
    p.Polygon({{8, 1}, {10.5f, 7}, {10.5f, 35}, {5.5f, 35}, {5.5f, 9}}, Tones::Metal);
    p.Line(8, 9, 8, 33, Grey);
    p.Rect(2, 35, 12, 3, Tones::Steel);
    p.Rect(6, 38, 4, 12, Tones::Wood);
    for (int y = 40; y < 50; y += 3) {
        p.Line(6, y, 9, y, Grey);
    }
    p.Rect(5, 50, 6, 2, Tones::Steel);
    return p.Finish();
}

Image LyingKnife() {
    PartPainter p(54, 16);
    p.Polygon({{22, 4}, {44, 4}, {52, 8}, {47, 11}, {22, 11}}, Tones::Metal);
    p.Line(24, 7, 44, 7, Grey);
    p.Rect(19, 2, 3, 12, Tones::Steel);
    p.Rect(5, 5, 14, 6, Tones::Wood);
    p.Dot(9, 7, GreyLight);
    p.Dot(15, 7, GreyLight);
    p.Rect(2, 4, 3, 8, Tones::Steel);
    return p.Finish();
}

// 26 × 77: a heavy head at the far end of a long handle, taped where the hands go (row 65).
Image HeldSledgehammer() {
    PartPainter p(26, 77);
    p.Rect(11, 16, 4, 59, Tones::Wood);
    p.Rect(10, 57, 6, 17, Tones::Steel);
    for (int y = 59; y < 73; y += 3) {
        p.Line(10, y, 15, y, GreyDark);
    }
    p.Rect(2, 3, 22, 14, Tones::Steel);
    p.Rect(2, 3, 4, 14, Tones::Metal);
    p.Rect(20, 3, 4, 14, Tones::Metal);
    p.Rect(10, 5, 6, 10, Tones::Wood);
    return p.Finish();
}

Image LyingSledgehammer() {
    PartPainter p(77, 26);
    p.Rect(2, 11, 62, 4, Tones::Wood);
    p.Rect(3, 10, 16, 6, Tones::Steel);
    for (int x = 5; x < 19; x += 3) {
        p.Line(x, 10, x, 15, GreyDark);
    }
    p.Rect(62, 2, 13, 22, Tones::Steel);
    p.Rect(62, 2, 13, 4, Tones::Metal);
    p.Rect(62, 20, 13, 4, Tones::Metal);
    p.Rect(60, 9, 2, 8, Tones::Steel);
    return p.Finish();
}
