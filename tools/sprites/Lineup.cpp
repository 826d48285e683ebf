/*
 * Builds one sheet with a row for each class and ten cells to a row: five facings untinted, then
 * the same five tinted. A row draws its figure and weapon once, upright, then samples both,
 * turned, into an unscaled strip that is enlarged as it goes onto the sheet. Figure and weapon
 * turn about the same centre by the same angle, which keeps the weapon in the hand.
 */
#include "sprites/Lineup.h"

#include <cmath>
#include <string>

#include "sprites/Characters.h"
#include "sprites/Label.h"
#include "sprites/Painter.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCell = 96;
constexpr int kZoom = 2;
constexpr Palette::Rgba kEnemyTint{125, 0, 0, 255};

// A stand-in held weapon (the real ones come with the weapon art): a grey gun of the class's
// starting weapon size, barrel up, its grip 85 % of the way down.
Image StandInWeapon(int width, int height) {
    Painter p(width, height);
    const float cx = width / 2.0f;
    p.Polygon({{cx - 1.5f, 0}, {cx + 1.5f, 0}, {cx + 1.5f, height * 0.7f}, {cx - 1.5f, height * 0.7f}},
              Ramps::Grey, {.dome = 0.6f}, 1.0f);
    p.Polygon({{1, height * 0.55f},
               {width - 1.0f, height * 0.55f},
               {width - 1.0f, height * 0.8f},
               {1, height * 0.8f}},
              Ramps::Grey, {.dome = 0.6f, .bias = -0.1f}, 1.5f);
    // The grip starts at 78 % of the height, just inside the block above that ends at 80 %, so no
    // gap shows between them. The 85 % point used for holding falls on it.
    p.Polygon({{cx - 2, height * 0.78f},
               {cx + 2, height * 0.78f},
               {cx + 2, height - 1.0f},
               {cx - 2, height - 1.0f}},
              Ramps::Leather, {.dome = 0.6f}, 1.0f);
    p.Finish();
    return p.Canvas();
}

// Draws `source` so that its point `pivot` lands on `at`, turned about it by `angle`, the way
// the game's renderer samples a rotated sprite (nearest pixel), multiplied by `tint`.
void DrawTurned(Image& target, const Image& source, V2 pivot, V2 at, float angle, Palette::Rgba tint) {
    const float reach = std::hypot(float(source.Width()), float(source.Height()));
    for (int y = static_cast<int>(at.y - reach); y <= static_cast<int>(at.y + reach); ++y) {
        for (int x = static_cast<int>(at.x - reach); x <= static_cast<int>(at.x + reach); ++x) {
            // Works backwards from each target pixel's centre to the source, so a turned picture
            // has no holes. With angle 0, pivot (5, 5) and at (48, 52), target pixel (48, 52)
            // reads source pixel (5, 5). Flooring matters left of and above the picture: a plain
            // cast would turn -0.5 into 0 and repeat the edge.
            const V2 local = (V2{x + 0.5f, y + 0.5f} - at).Rotated(-angle) + pivot;
            Palette::Rgba pixel =
                source.Get(static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y)));
            if (pixel.a == 0) {
                continue;
            }
            // White leaves a pixel as it is; the enemy tint turns red 200 into 98 and clears green
            // and blue. Alpha is kept.
            pixel.r = static_cast<uint8_t>(pixel.r * tint.r / 255);
            pixel.g = static_cast<uint8_t>(pixel.g * tint.g / 255);
            pixel.b = static_cast<uint8_t>(pixel.b * tint.b / 255);
            target.Blend(x, y, pixel);
        }
    }
}

struct Sample {
    HumanKind kind;
    const char* name;
    int weaponWidth, weaponHeight;
};

}  // namespace

Image ClassLineup() {
    // The row loop and the sheet's height both count on five entries here.
    const Sample samples[] = {{HumanKind::Gunslinger, "Gunslinger (.357 Magnum)", 10, 43},
                              {HumanKind::Sniper, "Sniper (Dragunov)", 9, 86},
                              {HumanKind::Brawler, "Brawler (Knife)", 16, 54},
                              {HumanKind::Medic, "Medic (Intervention)", 18, 90},
                              {HumanKind::Cyborg, "Cyborg (Sawed Off Shotgun)", 17, 55}};
    const float facings[] = {0, kPi / 4, kPi / 2, kPi, -kPi / 2};
    constexpr int columns = 10, labelHeight = 22, top = 40;
    const LabelWriter big(18), small(13);
    Image sheet(columns * kCell * kZoom + 24, top + 5 * (kCell * kZoom + labelHeight) + 12, Palette::Night);
    big.Draw(sheet, 12, 10,
             "The five classes on sand: as townsfolk, then tinted (125,0,0) as bandits; facing up, 45, 90, "
             "180, 270 "
             "degrees (stand-in weapons)",
             Palette::Bleached);
    for (int row = 0; row < 5; ++row) {
        const Sample& sample = samples[row];
        const Image weapon = StandInWeapon(sample.weaponWidth, sample.weaponHeight);
        const HumanPose pose = ReadyPose(sample.kind);
        const FrameArt frame = ClassFrame(sample.kind, pose);
        const int y0 = top + row * (kCell * kZoom + labelHeight);
        small.Draw(sheet, 12, y0, sample.name, Palette::Sky);
        Image strip(columns * kCell, kCell, Palette::Sand);
        for (int column = 0; column < columns; ++column) {
            const bool enemy = column >= 5;
            // Columns 5 to 9 repeat the facings of 0 to 4: column 7 is the 90 degree bandit.
            const float angle = facings[column % 5];
            const Palette::Rgba tint = enemy ? kEnemyTint : Palette::White;
            const V2 centre{column * kCell + kCell / 2.0f, kCell / 2.0f + 4};
            // A little ground texture so the sand reads as ground.
            for (int k = 0; k < 40; ++k) {
                // The second argument differs for each cell, 0 to 49, so the speckles vary between
                // cells. A Grain value from -1 to 1 lands at 0 to 94, inside the 96-pixel cell.
                const int gx = column * kCell + static_cast<int>((Grain(k, column + row * 10) + 1) * 47);
                const int gy = static_cast<int>((Grain(k + 99, column + row * 10) + 1) * 47);
                strip.Set(gx, gy, k % 3 ? Palette::Dune : Palette::Bleached);
            }
            const V2 anchor{float(frame.anchor.x), float(frame.anchor.y)};
            DrawTurned(strip, frame.picture, anchor, centre, angle, tint);
            // The held weapon: its grip on the weapon point, turned about the character's anchor.
            const V2 grip{weapon.Width() * 0.5f, weapon.Height() * 0.85f};
            // The hand as an offset from the anchor. Taking it off the grip gives a pivot that
            // puts the grip at centre plus hand, turned with the figure: a hand at (9, -14) holds
            // the grip 9 right of and 14 above the centre at angle 0.
            const V2 hand = V2{float(frame.weaponPoint.x), float(frame.weaponPoint.y)} - anchor;
            DrawTurned(strip, weapon, grip - hand, centre, angle, tint);
        }
        // The strip starts 18 below the row's top, under the label, and is 192 high, which leaves
        // 4 before the next row at 214.
        sheet.Blit(strip.Scaled(kZoom), 12, y0 + labelHeight - 4);
    }
    return sheet;
}
