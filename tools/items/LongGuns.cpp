// The sniper rifles and the heavy weapons.
#include <cmath>

#include "PartPainter.h"
#include "Weapons.h"

using namespace Palette;

// 21 × 91: the arrowhead muzzle brake, a long barrel with the bipod folded along it, the big
// receiver under a scope, the grip at row 77 and a heavy stock behind it.
Image HeldBarrett() {
    PartPainter p(21, 91);
    p.Rect(6, 70, 9, 16, Tones::Steel);
    p.Rect(5, 85, 11, 4, Tones::Wood);
    p.Rect(7, 60, 7, 11, Tones::Steel);
    p.Rect(9, 8, 3, 30, Tones::Metal);
    p.Rect(6, 14, 2, 20, Tones::Steel);
    p.Rect(13, 14, 2, 20, Tones::Steel);
    p.Rect(5, 34, 11, 27, Tones::Metal);
    p.Rect(8, 37, 5, 20, Tones::Steel);
    p.Rect(7, 36, 7, 3, Tones::Steel);
    p.Rect(7, 55, 7, 3, Tones::Steel);
    p.Dot(10, 37, White);
    p.Polygon({{10.5f, 1}, {16, 5}, {16, 9}, {5, 9}, {5, 5}}, Tones::Steel);
    p.Line(7, 6, 14, 6, Ink);
    return p.Finish();
}

Image LyingBarrett() {
    PartPainter p(91, 21);
    p.Rect(2, 3, 3, 12, Tones::Wood);
    p.Rect(4, 5, 20, 7, Tones::Steel);
    p.Rect(10, 12, 2, 4, Tones::Steel);
    p.Polygon({{24, 12}, {31, 12}, {29, 19}, {22, 19}}, Tones::Wood);
    p.Rect(40, 12, 7, 7, Tones::Steel);
    p.Rect(22, 11, 25, 3, Tones::Steel);
    p.Rect(20, 4, 36, 8, Tones::Metal);
    p.Rect(28, 1, 18, 3, Tones::Steel);
    p.Rect(26, 1, 3, 4, Tones::Steel);
    p.Rect(45, 1, 3, 4, Tones::Steel);
    p.Rect(54, 6, 28, 3, Tones::Metal);
    p.Line(58, 9, 76, 10, Grey);
    p.Polygon({{80, 4}, {85, 4}, {89, 7}, {85, 11}, {80, 11}}, Tones::Steel);
    p.Line(83, 5, 83, 9, Ink);
    return p.Finish();
}

// 9 × 86: a slim rifle: flash hider, barrel, slotted wooden handguard, the receiver with its
// scope, the grip at row 73 and a skeleton stock with its thumbhole.
Image HeldDragunov() {
    PartPainter p(9, 86);
    p.Rect(2, 68, 5, 16, Tones::Wood);
    p.Cut(4, 72, 1, 5);
    p.Rect(2, 46, 5, 23, Tones::Metal);
    p.Rect(3, 6, 3, 26, Tones::Metal);
    p.Rect(2, 30, 5, 17, Tones::Wood);
    for (int y = 32; y < 46; y += 4) {
        p.Dot(3, y, Ink);
        p.Dot(5, y + 2, Ink);
    }
    p.Rect(3, 45, 3, 14, Tones::Steel);
    p.Rect(2, 1, 5, 6, Tones::Steel);
    p.Dot(4, 2, Ink);
    return p.Finish();
}

Image LyingDragunov() {
    PartPainter p(86, 9);
    p.Polygon({{2, 2}, {24, 2}, {24, 6}, {14, 6}, {2, 7}}, Tones::Wood);
    p.Cut(10, 4, 5, 1);
    p.Rect(31, 5, 5, 3, Tones::Steel);
    p.Rect(23, 2, 16, 5, Tones::Metal);
    p.Rect(25, 1, 12, 2, Tones::Steel);
    p.Rect(38, 3, 15, 4, Tones::Wood);
    for (int x = 41; x < 52; x += 4) {
        p.Dot(x, 4, Ink);
    }
    p.Rect(52, 3, 29, 2, Tones::Metal);
    p.Rect(80, 2, 5, 4, Tones::Steel);
    return p.Finish();
}

// 18 × 90: a fluted barrel with a muzzle brake, a big scope with its bell, the bolt handle
// sticking out to the right, the grip at row 76 and an adjustable stock.
Image HeldIntervention() {
    PartPainter p(18, 90);
    p.Rect(6, 67, 7, 20, Tones::Steel);
    p.Rect(5, 86, 9, 3, Tones::Wood);
    p.Rect(7, 70, 5, 6, Tones::Wood);
    p.Rect(8, 6, 3, 36, Tones::Metal);
    p.Line(9, 8, 9, 40, Grey);
    p.Rect(6, 40, 7, 14, Tones::Steel);
    p.Rect(12, 61, 3, 2, Tones::Steel);
    p.Ellipse(15, 61.5f, 1.6f, 1.6f, Tones::Metal);
    p.Rect(6, 44, 7, 22, Tones::Metal);
    p.Rect(5, 42, 9, 4, Tones::Steel);
    p.Rect(6, 63, 7, 3, Tones::Steel);
    p.Dot(8, 43, White);
    p.Rect(7, 1, 5, 6, Tones::Steel);
    p.Line(7, 3, 11, 3, Ink);
    return p.Finish();
}

Image LyingIntervention() {
    PartPainter p(90, 18);
    p.Rect(2, 3, 2, 11, Tones::Wood);
    p.Rect(3, 5, 20, 6, Tones::Steel);
    p.Rect(8, 3, 10, 2, Tones::Wood);
    p.Polygon({{22, 11}, {27, 11}, {25, 16}, {20, 16}}, Tones::Wood);
    p.Rect(30, 11, 6, 5, Tones::Steel);
    p.Rect(21, 4, 16, 8, Tones::Metal);
    p.Ellipse(26, 12.5f, 1.5f, 1.5f, Tones::Metal);
    p.Rect(36, 5, 17, 6, Tones::Steel);
    p.Rect(26, 1, 20, 3, Tones::Metal);
    p.Rect(24, 1, 3, 4, Tones::Steel);
    p.Rect(45, 1, 4, 4, Tones::Steel);
    p.Rect(52, 6, 31, 3, Tones::Metal);
    p.Line(53, 7, 82, 7, Grey);
    p.Rect(82, 5, 6, 5, Tones::Steel);
    p.Line(85, 5, 85, 9, Ink);
    return p.Finish();
}

namespace {

// A circular saw blade: a disc ringed with teeth, a hub and three slots.
void SawBlade(PartPainter& p, float cx, float cy, float radius) {
    PartPainter::Points teeth;
    constexpr int kTeeth = 12;
    for (int i = 0; i < 2 * kTeeth; ++i) {
        const float a = float(i) * 3.14159265f / float(kTeeth);
        const float r = i % 2 == 0 ? radius : radius - 1.6f;
        teeth.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    p.Polygon(teeth, Tones::Metal);
    p.Ellipse(cx, cy, radius * 0.35f, radius * 0.35f, Tones::Steel);
    p.Dot(int(cx), int(cy), Ink);
}

}  // namespace

// 16 × 53: a saw blade at the front under its guard, the launcher body with its motor, the
// grip at row 45.
Image HeldBuzzsawLauncher() {
    PartPainter p(16, 53);
    p.Rect(5, 43, 6, 8, Tones::Wood);
    p.Rect(3, 13, 10, 31, Tones::Metal);
    p.Rect(4, 20, 8, 12, Tones::Steel);
    for (int y = 22; y < 31; y += 2) {
        p.Line(5, y, 10, y, GreyDark);
    }
    SawBlade(p, 8, 8, 6.5f);
    p.Polygon({{2, 11}, {14, 11}, {13, 15}, {3, 15}}, Tones::Steel);
    return p.Finish();
}

Image LyingBuzzsawLauncher() {
    PartPainter p(53, 16);
    p.Polygon({{10, 10}, {17, 10}, {15, 14}, {8, 14}}, Tones::Wood);
    p.Rect(4, 3, 34, 8, Tones::Metal);
    p.Ellipse(24, 10, 6, 4, Tones::Steel);
    p.Line(20, 10, 28, 10, GreyDark);
    SawBlade(p, 44, 7.5f, 6.5f);
    p.Polygon({{36, 2}, {41, 1}, {42, 8}, {36, 9}}, Tones::Steel);
    return p.Finish();
}

// 16 × 60: the nozzle with its pilot light, a finned heat shield, a forward handle, the
// fuel tank behind it and the rear grip at row 51.
Image HeldFlamethrower() {
    PartPainter p(16, 60);
    p.Rect(6, 47, 4, 11, Tones::Wood);
    p.Rect(3, 33, 10, 15, Tones::Metal);
    p.Ellipse(8, 34, 5, 2, Tones::Metal);
    p.Rect(7, 30, 2, 4, Tones::Steel);
    p.Rect(7, 6, 2, 26, Tones::Metal);
    p.Rect(5, 8, 6, 20, Tones::Steel);
    for (int y = 10; y < 27; y += 3) {
        p.Line(5, y, 10, y, GreyDark);
    }
    p.Rect(2, 24, 4, 3, Tones::Wood);
    p.Rect(6, 1, 4, 6, Tones::Steel);
    p.Fill(7, 1, 2, 1, Ink);
    p.Dot(10, 4, White);
    return p.Finish();
}

Image LyingFlamethrower() {
    PartPainter p(60, 16);
    p.Polygon({{5, 8}, {12, 8}, {10, 14}, {3, 14}}, Tones::Wood);
    p.Rect(10, 2, 18, 10, Tones::Metal);
    p.Ellipse(10, 7, 2, 5, Tones::Metal);
    p.Dot(18, 5, Ink);
    p.Rect(27, 6, 26, 3, Tones::Metal);
    p.Rect(31, 4, 19, 7, Tones::Steel);
    for (int x = 33; x < 50; x += 3) {
        p.Line(x, 4, x, 10, GreyDark);
    }
    p.Rect(37, 10, 3, 5, Tones::Wood);
    p.Rect(52, 5, 6, 5, Tones::Steel);
    p.Fill(57, 6, 1, 3, Ink);
    p.Dot(55, 4, White);
    return p.Finish();
}

// 34 × 88: the rotating cluster of barrels with its clamps, the motor housing, the carry
// handle across it, the ammunition box and belt on the right, two spade grips at row 75.
Image HeldMinigun() {
    PartPainter p(34, 88);
    p.Rect(12, 75, 10, 10, Tones::Steel);
    p.Rect(9, 65, 4, 13, Tones::Wood);
    p.Rect(21, 65, 4, 13, Tones::Wood);
    p.Rect(9, 70, 16, 2, Tones::Steel);
    p.Rect(24, 54, 8, 16, Tones::Steel);
    for (int y = 56; y < 69; y += 3) {
        p.Line(25, y, 30, y, GreyDark);
    }
    p.Rect(8, 45, 18, 20, Tones::Steel);
    for (int y = 48; y < 62; y += 3) {
        p.Line(10, y, 23, y, GreyDark);
    }
    p.Rect(11, 2, 12, 45, Tones::Metal);
    for (int x = 13; x < 22; x += 3) {
        p.Line(x, 3, x, 44, Grey);
    }
    for (int y : {5, 22, 39}) {
        p.Rect(10, float(y), 14, 3, Tones::Steel);
    }
    for (int x = 13; x < 22; x += 3) {
        p.Dot(x, 2, Ink);
    }
    p.Rect(3, 51, 28, 3, Tones::Metal);
    return p.Finish();
}

Image LyingMinigun() {
    PartPainter p(88, 34);
    p.Polygon({{5, 14}, {16, 14}, {14, 25}, {3, 25}}, Tones::Wood);
    p.Rect(20, 25, 14, 7, Tones::Steel);
    p.Line(22, 28, 32, 28, GreyDark);
    p.Rect(15, 5, 24, 20, Tones::Steel);
    for (int x = 18; x < 37; x += 3) {
        p.Line(x, 8, x, 22, GreyDark);
    }
    p.Rect(18, 1, 16, 3, Tones::Metal);
    p.Rect(19, 3, 2, 3, Tones::Steel);
    p.Rect(31, 3, 2, 3, Tones::Steel);
    p.Rect(38, 8, 48, 12, Tones::Metal);
    for (int y = 10; y < 19; y += 3) {
        p.Line(39, y, 85, y, Grey);
    }
    for (int x : {44, 62, 78}) {
        p.Rect(float(x), 7, 3, 14, Tones::Steel);
    }
    for (int y = 10; y < 19; y += 3) {
        p.Dot(85, y, Ink);
    }
    return p.Finish();
}
