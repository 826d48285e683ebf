#include "PropArt.h"

#include <cmath>

#include "ArtKit.h"

namespace worldgen {

using namespace Art;
using namespace Palette;

namespace {

constexpr int kSize = 64;

void Cactus(Image& tile, int variant) {
    DitherShadow(tile, 36, 53, 15, 5);
    Image plant(kSize, kSize);
    const Ramp skin = {SageDark, Sage, Sage, Scrub};
    auto limb = [&](int x0, int y0, int x1, int y1, int half) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
            for (int x = std::min(x0, x1) - half; x <= std::max(x0, x1) + half; ++x) {
                const float across = float(x - (x0 + x1) / 2) / float(half + 1);
                plant.Set(x, y, Pick(skin, 0.62f - across * 0.45f, x, y));
            }
        }
        ShadedEllipse(plant, float(x0 + x1) / 2 + 0.5f, float(std::min(y0, y1)), float(half) + 0.8f, 3, skin,
                      0.15f);
    };
    if (variant == 2) {  // a squat barrel cactus with a crown of flowers
        ShadedEllipse(plant, 32, 41, 13, 11, skin);
        for (int x = 22; x < 43; x += 4) {
            plant.Line(x, 33, x + (x < 32 ? -1 : 1), 49, SageDark);
        }
        for (int i = 0; i < 5; ++i) {
            plant.Set(27 + i * 3, 31 + (i % 2), Ember);
            plant.Set(28 + i * 3, 31 + (i % 2), Clay);
        }
    } else {
        const bool mirror = variant == 1;
        limb(32, 8, 32, 52, 6);
        limb(mirror ? 45 : 19, 22, mirror ? 45 : 19, 36, 4);
        limb(mirror ? 39 : 25, 33, mirror ? 45 : 19, 37, 0);
        plant.FillRect(mirror ? 38 : 21, 33, 6, 5, Sage);
        if (variant == 0) {
            limb(44, 14, 44, 28, 4);
            plant.FillRect(38, 26, 6, 5, Sage);
        }
        for (int y = 12; y < 52; y += 5) {
            plant.Set(30, y, Bleached);
            plant.Set(35, y + 2, Bleached);
        }
    }
    InkOutline(plant);
    tile.Blit(plant, 0, 0);
}

void Boulder(Image& tile, int variant) {
    DitherShadow(tile, 36, 48, 20, 8);
    Image rock(kSize, kSize);
    const Ramp stone = {Timber, Saddle, DuneShadow, Dune, Bleached};
    if (variant == 0) {
        ShadedEllipse(rock, 33, 35, 19, 14, stone);
        ShadedEllipse(rock, 20, 43, 9, 7, stone);
        rock.Line(30, 26, 36, 38, Saddle);
    } else {
        ShadedEllipse(rock, 28, 34, 15, 13, stone);
        ShadedEllipse(rock, 43, 41, 10, 8, stone);
        ShadedEllipse(rock, 36, 24, 8, 6, stone, 0.1f);
    }
    InkOutline(rock);
    tile.Blit(rock, 0, 0);
}

void DeadTree(Image& tile) {
    DitherShadow(tile, 38, 40, 22, 14);
    Image tree(kSize, kSize);
    const float angles[] = {0.3f, 1.4f, 2.3f, 3.3f, 4.2f, 5.3f};
    for (int i = 0; i < 6; ++i) {
        const float a = angles[i];
        const float length = 20 + float(i % 3) * 4;
        const int x1 = 32 + int(std::cos(a) * length), y1 = 32 + int(std::sin(a) * length);
        tree.Line(32, 32, x1, y1, Timber);
        tree.Line(33, 32, x1 + 1, y1, Umber);
        const int tx = 32 + int(std::cos(a) * length * 0.6f), ty = 32 + int(std::sin(a) * length * 0.6f);
        tree.Line(tx, ty, tx + int(std::cos(a + 0.8f) * 8), ty + int(std::sin(a + 0.8f) * 8), Timber);
    }
    ShadedEllipse(tree, 32, 32, 6, 6, {Umber, Timber, Saddle});
    InkOutline(tree);
    tile.Blit(tree, 0, 0);
}

void Sagebrush(Image& tile, int variant) {
    Image bush(kSize, kSize);
    const Ramp leaves = {SageDark, Sage, Scrub, Scrub};
    for (int i = 0; i < (variant == 0 ? 7 : 5); ++i) {
        const float x = 20 + Hash01(uint32_t(i), uint32_t(variant), 3) * 24;
        const float y = 24 + Hash01(uint32_t(i), uint32_t(variant), 4) * 18;
        ShadedEllipse(bush, x, y, 7, 5.5f, leaves);
    }
    InkOutline(bush, SageDark);
    tile.Blit(bush, 0, 0);
}

void Drum(Image& tile, const Ramp& body, Rgba rim) {
    DitherShadow(tile, 36, 50, 15, 5);
    Image drum(kSize, kSize);
    for (int y = 24; y < 50; ++y) {
        for (int x = 20; x < 45; ++x) {
            const float across = (x - 32.5f) / 12.5f;
            Rgba c = Pick(body, 0.6f - across * 0.45f, x, y);
            if (y == 31 || y == 32 || y == 42 || y == 43) {
                c = rim;
            }
            drum.Set(x, y, c);
        }
    }
    ShadedEllipse(drum, 32.5f, 24, 12.5f, 5, body, 0.25f);
    drum.FillEllipse(32.5f, 24, 9, 3, rim);
    drum.Set(28, 23, body.back());
    InkOutline(drum);
    tile.Blit(drum, 0, 0);
}

void ToxicBarrel(Image& tile) {
    Drum(tile, {Slate, Steel, Steel, Sky}, Slate);
    // Glowing ooze over the lid, down the side and into a puddle.
    tile.FillEllipse(32, 23, 7, 2.5f, Rad);
    tile.FillEllipse(31, 22, 3, 1, RadGlow);
    tile.FillRect(38, 24, 3, 16, Rad);
    tile.FillRect(39, 24, 1, 14, RadGlow);
    ShadedEllipse(tile, 42, 52, 9, 3.5f, {RadDark, Rad, RadGlow});
    // A trefoil stencil.
    tile.FillCircle(30, 37, 4, Ember);
    tile.FillCircle(30, 37, 1.2f, Ink);
    for (float a : {0.5f, 2.6f, 4.7f}) {
        tile.Line(30, 37, 30 + int(std::cos(a) * 4), 37 + int(std::sin(a) * 4), Ink);
    }
}

void Crates(Image& tile) {
    DitherShadow(tile, 36, 50, 20, 6);
    Image box(kSize, kSize);
    auto crate = [&](int x, int y, int w, int h, int face) {
        box.FillRect(x, y, w, face, Saddle);  // top
        box.FillRect(x, y + face, w, h - face, Timber);
        for (int yy = y + face + 4; yy < y + h; yy += 5) {
            box.FillRect(x, yy, w, 1, Umber);
        }
        box.Line(x, y + face, x + w - 1, y + h - 1, DuneShadow);
        box.FillRect(x, y, w, 1, Dune);
        box.FillRect(x, y + face - 1, w, 1, Umber);
    };
    crate(12, 24, 26, 26, 9);
    crate(34, 30, 20, 20, 7);
    crate(18, 8, 20, 18, 7);
    InkOutline(box);
    tile.Blit(box, 0, 0);
}

void HayBale(Image& tile) {
    DitherShadow(tile, 36, 48, 22, 6);
    Image bale(kSize, kSize);
    for (int y = 16; y < 46; ++y) {
        for (int x = 10; x < 54; ++x) {
            const bool top = y < 27;
            const float straw = Hash01(uint32_t(x), uint32_t(top ? y / 3 : y), 811);
            Rgba c =
                top ? Pick({Dune, Sand, Bleached}, 0.45f + straw * 0.5f, x, y)
                    : Pick({Saddle, DuneShadow, Dune, Sand}, 0.25f + straw * 0.55f - (y - 27) * 0.01f, x, y);
            if (x == 21 || x == 22 || x == 41 || x == 42) {
                c = top ? Saddle : Timber;
            }
            bale.Set(x, y, c);
        }
    }
    bale.FillRect(10, 27, 44, 1, DuneShadow);
    InkOutline(bale);
    tile.Blit(bale, 0, 0);
}

void Well(Image& tile) {
    DitherShadow(tile, 36, 50, 20, 6);
    Image well(kSize, kSize);
    ShadedEllipse(well, 32, 38, 19, 13, {Saddle, DuneShadow, Dune, Sand});
    for (float a = 0; a < 6.28f; a += 0.55f) {
        well.Set(32 + int(std::cos(a) * 16), 38 + int(std::sin(a) * 11), Umber);
    }
    ShadedEllipse(well, 32, 38, 12, 8, {Night, Slate, Steel}, -0.2f);
    well.FillRect(12, 12, 4, 28, Timber);
    well.FillRect(48, 12, 4, 28, Timber);
    well.FillRect(8, 8, 48, 7, Saddle);
    well.FillRect(8, 12, 48, 3, Timber);
    well.Line(32, 15, 32, 34, Dune);
    well.FillRect(29, 31, 7, 5, Timber);
    InkOutline(well);
    tile.Blit(well, 0, 0);
}

void Campfire(Image& tile) {
    Image fire(kSize, kSize);
    for (float a = 0; a < 6.28f; a += 0.63f) {
        ShadedEllipse(fire, 32 + std::cos(a) * 15, 38 + std::sin(a) * 10, 4, 3, {Timber, Saddle, Dune});
    }
    fire.Line(22, 44, 42, 32, Umber);
    fire.Line(22, 33, 42, 44, Timber);
    ShadedEllipse(fire, 32, 34, 8, 9, {RustDark, Clay, Ember, Bleached}, 0.2f);
    fire.FillPolygon({{27, 33}, {32, 18}, {37, 33}}, Ember);
    fire.FillPolygon({{30, 33}, {32, 24}, {34, 33}}, Bleached);
    InkOutline(fire);
    tile.Blit(fire, 0, 0);
}

void Grave(Image& tile, int variant) {
    Image grave(kSize, kSize);
    ShadedEllipse(grave, 32, 44, 12, 8, {Umber, Timber, Saddle});
    if (variant == 0) {  // a leaning wooden cross
        grave.FillRect(30, 10, 5, 30, Timber);
        grave.FillRect(22, 17, 21, 5, Timber);
        grave.FillRect(30, 10, 2, 30, Saddle);
        grave.FillRect(22, 17, 21, 2, Saddle);
    } else {  // a rounded headstone with its south face shaded
        for (int y = 14; y < 38; ++y) {
            for (int x = 20; x < 45; ++x) {
                const float dx = (x + 0.5f - 32.5f) / 12.5f, dy = (y + 0.5f - 24.0f) / 10.0f;
                if (y >= 24 || dx * dx + dy * dy <= 1.0f) {
                    const bool face = y >= 31;
                    grave.Set(x, y,
                              Pick(face ? Ramp{Saddle, DuneShadow} : Ramp{DuneShadow, Dune, Bleached},
                                   0.8f - (x - 20) * 0.028f, x, y));
                }
            }
        }
        grave.FillRect(27, 21, 11, 1, DuneShadow);
        grave.FillRect(28, 25, 9, 1, DuneShadow);
        grave.FillRect(20, 31, 25, 1, Saddle);
    }
    InkOutline(grave);
    tile.Blit(grave, 0, 0);
}

void TankTrap(Image& tile) {
    DitherShadow(tile, 36, 46, 20, 8);
    Image trap(kSize, kSize);
    auto beam = [&](int x0, int y0, int x1, int y1) {
        for (int t = -2; t <= 2; ++t) {
            trap.Line(x0 + t, y0, x1 + t, y1, t < 0 ? Sky : t == 2 ? Slate : Steel);
        }
    };
    beam(14, 48, 48, 14);
    beam(16, 14, 50, 48);
    beam(32, 8, 32, 52);
    InkOutline(trap);
    tile.Blit(trap, 0, 0);
}

void Signpost(Image& tile) {
    DitherShadow(tile, 36, 52, 10, 4);
    Image sign(kSize, kSize);
    sign.FillRect(30, 18, 5, 34, Timber);
    sign.FillRect(30, 18, 2, 34, Saddle);
    sign.FillPolygon({{12, 16}, {46, 16}, {54, 22}, {46, 28}, {12, 28}}, Saddle);
    sign.FillRect(12, 16, 34, 2, Dune);
    for (int x = 16; x < 44; x += 4) {
        sign.FillRect(x, 21, 2, 3, Umber);
    }
    InkOutline(sign);
    tile.Blit(sign, 0, 0);
}

void SavePoint(Image& tile) {
    // A sheriff's star set in a stone disc.
    Image disc(kSize, kSize);
    ShadedEllipse(disc, 32, 33, 22, 17, {Saddle, DuneShadow, Dune, Sand});
    ShadedEllipse(disc, 32, 33, 17, 13, {Timber, Saddle, DuneShadow}, -0.1f);
    std::vector<std::pair<float, float>> star;
    for (int i = 0; i < 12; ++i) {
        const float a = -1.5708f + i * 3.14159f / 6;
        const float r = i % 2 ? 6.0f : 14.0f;
        star.push_back({32 + std::cos(a) * r, 33 + std::sin(a) * r * 0.8f});
    }
    disc.FillPolygon(star, Ember);
    for (int i = 0; i < 12; i += 2) {
        const float a = -1.5708f + i * 3.14159f / 6;
        disc.FillCircle(32 + std::cos(a) * 14, 33 + std::sin(a) * 11.2f, 1.6f, Bleached);
    }
    disc.FillCircle(32, 33, 3, Bleached);
    disc.FillCircle(32, 33, 1.5f, Clay);
    InkOutline(disc);
    tile.Blit(disc, 0, 0);
}

Image Wagon() {
    Image wagon(128, 64);
    DitherShadow(wagon, 68, 40, 60, 24);
    for (int x : {26, 98}) {
        for (int y : {6, 58}) {
            ShadedEllipse(wagon, float(x), float(y), 10, 4, {Umber, Timber, Saddle});
        }
    }
    wagon.FillRect(112, 30, 16, 4, Timber);
    wagon.FillRect(14, 14, 100, 36, Timber);
    for (int y = 12; y < 52; ++y) {
        for (int x = 18; x < 110; ++x) {
            const float across = (y - 32.0f) / 20.0f;
            Rgba c =
                Pick({Dune, Sand, Bleached, Bleached}, 0.7f - across * 0.5f - across * across * 0.2f, x, y);
            if ((x - 18) % 15 == 0) {
                c = DuneShadow;
            }
            wagon.Set(x, y, c);
        }
    }
    wagon.FillRect(106, 24, 4, 16, Night);
    InkOutline(wagon);
    return wagon;
}

Image WreckedCar() {
    Image car(128, 64);
    DitherShadow(car, 66, 40, 60, 22);
    for (int x : {28, 98}) {
        for (int y : {8, 56}) {
            ShadedEllipse(car, float(x), float(y), 11, 5, {Ink, Night, Slate});
        }
    }
    for (int y = 10; y < 55; ++y) {
        for (int x = 8; x < 122; ++x) {
            const float across = (y - 32.0f) / 22.0f;
            const float rust = Fractal(float(x) * 0.5f, float(y), 903, 64);
            Rgba c = Pick({RustDark, Rust, Clay, Ember}, 0.55f - across * 0.35f + (rust - 0.5f) * 0.4f, x, y);
            if (rust > 0.72f) {
                c = Umber;
            }
            car.Set(x, y, c);
        }
    }
    car.FillRect(40, 14, 40, 37, RustDark);
    car.FillRect(42, 16, 36, 33, Rust);
    car.FillRect(80, 14, 12, 37, Slate);
    car.Line(82, 18, 90, 34, Haze);
    car.Line(86, 26, 83, 44, Sky);
    car.FillRect(32, 16, 7, 33, Slate);
    car.FillRect(104, 18, 14, 3, Steel);
    car.FillRect(104, 44, 14, 3, Steel);
    car.FillRect(56, 26, 9, 8, Night);
    InkOutline(car);
    return car;
}

Image WaterTower() {
    Image tower(128, 128);
    DitherShadow(tower, 68, 66, 50, 48);
    for (const auto& [x, y] : {std::pair{22, 100}, {104, 100}, {24, 24}, {104, 24}}) {
        tower.FillRect(x - 4, y - 4, 8, 8, Timber);
        tower.Line(x, y, 64, 62, Umber);
    }
    for (int y = 10; y < 114; ++y) {
        for (int x = 12; x < 116; ++x) {
            const float dx = (x + 0.5f - 64) / 50.0f, dy = (y + 0.5f - 60) / 48.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1) {
                continue;
            }
            const float angle = std::atan2(dy, dx);
            Rgba c = Pick({Umber, Timber, Saddle, DuneShadow}, 0.6f - dx * 0.3f - dy * 0.35f, x, y);
            if (std::fabs(d - 0.96f) < 0.03f || std::fabs(d - 0.7f) < 0.02f) {
                c = Night;
            }
            if (d < 0.42f) {
                c = Pick({Timber, Saddle, Dune}, 0.5f + std::sin(angle * 12) * 0.3f - dy * 0.4f, x, y);
            }
            tower.Set(x, y, c);
        }
    }
    tower.FillCircle(64, 60, 3, Night);
    InkOutline(tower);
    return tower;
}

Image Tent() {
    Image tent(128, 128);
    DitherShadow(tent, 68, 70, 50, 42);
    const int ropes[4][4] = {{20, 30, 4, 8}, {108, 30, 124, 8}, {20, 96, 4, 120}, {108, 96, 124, 120}};
    for (const auto& [x0, y0, x1, y1] : ropes) {
        tent.Line(x0, y0, x1, y1, Timber);
        tent.FillRect(x1 - 1, y1 - 1, 3, 3, Umber);
    }
    for (int y = 18; y < 110; ++y) {
        for (int x = 16; x < 112; ++x) {
            const bool north = y < 62;
            const float shade = north ? 0.8f - (62 - y) * 0.004f : 0.45f - (y - 62) * 0.004f;
            Rgba c = Pick({DuneShadow, Dune, Sand, Bleached}, shade + Fractal(float(x), float(y), 953) * 0.1f,
                          x, y);
            if (y == 61 || y == 62) {
                c = Saddle;
            }
            tent.Set(x, y, c);
        }
    }
    tent.FillPolygon({{54, 110}, {64, 76}, {74, 110}}, Night);
    tent.FillPolygon({{58, 110}, {64, 86}, {70, 110}}, Umber);
    InkOutline(tent);
    return tent;
}

}  // namespace

Image DrawProp(Feature feature, int variant) {
    Image tile(kSize, kSize);
    switch (feature) {
        case Feature::Cactus:
            Cactus(tile, variant);
            break;
        case Feature::Boulder:
            Boulder(tile, variant);
            break;
        case Feature::DeadTree:
            DeadTree(tile);
            break;
        case Feature::Sagebrush:
            Sagebrush(tile, variant);
            break;
        case Feature::Barrel:
            Drum(tile, {RustDark, Rust, Clay, Ember}, RustDark);
            break;
        case Feature::ToxicBarrel:
            ToxicBarrel(tile);
            break;
        case Feature::Crates:
            Crates(tile);
            break;
        case Feature::HayBale:
            HayBale(tile);
            break;
        case Feature::Well:
            Well(tile);
            break;
        case Feature::Campfire:
            Campfire(tile);
            break;
        case Feature::Grave:
            Grave(tile, variant);
            break;
        case Feature::TankTrap:
            TankTrap(tile);
            break;
        case Feature::Signpost:
            Signpost(tile);
            break;
        case Feature::SavePoint:
            SavePoint(tile);
            break;
        default:
            break;
    }
    return tile;
}

Image DrawMultiProp(Feature feature) {
    switch (feature) {
        case Feature::Wagon:
            return Wagon();
        case Feature::WreckedCar:
            return WreckedCar();
        case Feature::WaterTower:
            return WaterTower();
        case Feature::Tent:
            return Tent();
        default:
            return Image(kSize, kSize);
    }
}

}  // namespace worldgen
