/*
 * Paints map props as pixel images, from plants and drums to wagons and a water tower. DrawProp
 * gives a one-cell tile and DrawMultiProp the larger pieces; both only choose a painter by
 * Feature. Most one-cell painters put a dithered shadow on the tile, build the prop on an image of
 * its own, outline that and blit it on top, so the outline is made without the shadow. The
 * multi-cell painters work on the single image they return. Overlaps come from drawing order
 * alone, so later calls cover earlier ones, and no state is kept between calls.
 */
#include "PropArt.h"

#include <cmath>

#include "ArtKit.h"

namespace worldgen {

using namespace Art;
using namespace Palette;

namespace {

// Side of one cell's picture in pixels. The coordinates below are written out for 64, so changing
// this alone resizes the canvas but not the drawings on it.
constexpr int kSize = 64;

// Every prop that blocks its cell fills it: its picture (or its shadow) reaches near each of
// the cell's sides, so a character stops against what it sees rather than in front of a
// small thing standing in the middle of an invisible wall.

void Cactus(Image& tile, int variant) {
    DitherShadow(tile, 38, 56, 24, 7);
    Image plant(kSize, kSize);
    const Ramp skin = {SageDark, Sage, Sage, Scrub};
    // Fills an upright bar, widened by half on both sides, and rounds its top with an ellipse. The
    // value given to Pick falls from left to right: for the trunk, with half = 7, from 0.62 +
    // 0.875 * 0.45 = 1.01 at x = 25 to 0.23 at x = 39.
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
    if (variant == 2) {  // a thicket of prickly pear pads with a crown of flowers
        // Centre x, centre y and the two radii of each pad. Later pads cover earlier ones, so the
        // low pad at y = 54 ends up in front.
        const float pads[][4] = {{18, 44, 14, 12}, {46, 44, 14, 12}, {32, 30, 15, 14},
                                 {16, 20, 11, 10}, {47, 18, 12, 11}, {32, 54, 12, 8}};
        for (const auto& pad : pads) {
            ShadedEllipse(plant, pad[0], pad[1], pad[2], pad[3], skin);
            for (int k = 0; k < 3; ++k) {
                plant.Set(int(pad[0]) - 4 + k * 4, int(pad[1]) - 2 + (k % 2) * 3, Bleached);
            }
        }
        for (int i = 0; i < 5; ++i) {
            plant.Set(24 + i * 4, 17 + (i % 2), Ember);
            plant.Set(25 + i * 4, 17 + (i % 2), Clay);
        }
    } else {
        // A saguaro whose arms reach out to both sides of the cell.
        const bool mirror = variant == 1;
        // Mirroring swaps x for 64 - x in the upright limbs, so the arm at 8 moves to 56 and the
        // one at 55 to 9. Variants other than 1 and 2 give the unmirrored plant.
        limb(32, 3, 32, 58, 7);
        limb(mirror ? 56 : 8, 14, mirror ? 56 : 8, 38, 5);
        limb(mirror ? 39 : 25, 36, mirror ? 56 : 8, 41, 0);
        // The upright arms do not touch the trunk, which covers x 25 to 39. This bar bridges the
        // gap for the lower arm, and the one at y = 28 does so for the other.
        plant.FillRect(mirror ? 38 : 8, 36, 18, 6, Sage);
        limb(mirror ? 9 : 55, 8, mirror ? 9 : 55, 30, 5);
        plant.FillRect(mirror ? 9 : 39, 28, 17, 6, Sage);
        for (int y = 8; y < 58; y += 5) {
            plant.Set(30, y, Bleached);
            plant.Set(35, y + 2, Bleached);
        }
    }
    InkOutline(plant);
    tile.Blit(plant, 0, 0);
}

void Boulder(Image& tile, int variant) {
    DitherShadow(tile, 36, 50, 28, 13);
    Image rock(kSize, kSize);
    const Ramp stone = {Timber, Saddle, DuneShadow, Dune, Bleached};
    if (variant == 0) {
        // The main mass goes first so that the smaller stones sit in front of it. At x = 33 with
        // radius 29 it spans x 4 to 62, almost the whole cell.
        ShadedEllipse(rock, 33, 33, 29, 25, stone);
        ShadedEllipse(rock, 14, 48, 12, 11, stone);
        ShadedEllipse(rock, 50, 50, 11, 9, stone);
        rock.Line(26, 20, 36, 40, Saddle);
        rock.Line(36, 40, 44, 44, Saddle);
    } else {
        ShadedEllipse(rock, 24, 30, 21, 24, stone);
        ShadedEllipse(rock, 45, 40, 17, 19, stone);
        ShadedEllipse(rock, 40, 14, 13, 11, stone, 0.1f);
        rock.Line(40, 24, 46, 52, Saddle);
    }
    InkOutline(rock);
    tile.Blit(rock, 0, 0);
}

void DeadTree(Image& tile) {
    DitherShadow(tile, 38, 40, 25, 22);
    Image tree(kSize, kSize);
    const float angles[] = {0.2f, 0.95f, 1.6f, 2.3f, 3.1f, 3.9f, 4.7f, 5.5f};
    for (int i = 0; i < 8; ++i) {
        const float a = angles[i];
        // Each bough reaches the cell's rim along its own direction.
        const float reach = 31.0f / std::max(std::fabs(std::cos(a)), std::fabs(std::sin(a)));
        // reach is the distance from the centre to the sides of a square 31 pixels away. It grows
        // towards the corners, so it is capped: at 5.5 radians 31 / 0.709 is 43.7, cut to 40, and
        // taking off 1.5 leaves 38.5.
        const float length = std::min(reach, 40.0f) - 1.5f;
        const int x1 = 32 + int(std::cos(a) * length), y1 = 32 + int(std::sin(a) * length);
        tree.Line(32, 32, x1, y1, Timber);
        tree.Line(33, 32, x1 + 1, y1, Umber);
        tree.Line(32, 33, x1, y1 + 1, Timber);
        // Two twigs fork off at 55 percent of the bough, turned by 0.7 and -0.6 radians and of
        // unequal length, so the fork is not symmetrical.
        const int tx = 32 + int(std::cos(a) * length * 0.55f), ty = 32 + int(std::sin(a) * length * 0.55f);
        tree.Line(tx, ty, tx + int(std::cos(a + 0.7f) * 11), ty + int(std::sin(a + 0.7f) * 11), Timber);
        tree.Line(tx, ty, tx + int(std::cos(a - 0.6f) * 8), ty + int(std::sin(a - 0.6f) * 8), Umber);
    }
    ShadedEllipse(tree, 32, 32, 8, 8, {Umber, Timber, Saddle});
    InkOutline(tree);
    tile.Blit(tree, 0, 0);
}

void Sagebrush(Image& tile, int variant) {
    Image bush(kSize, kSize);
    const Ramp leaves = {SageDark, Sage, Scrub, Scrub};
    // Leaf clumps are placed by hashing the index and variant, so a variant looks the same on each
    // run. A hash of 0.5 puts a clump at x = 32, y = 33. The last argument keeps the x and y draws
    // apart.
    for (int i = 0; i < (variant == 0 ? 7 : 5); ++i) {
        const float x = 20 + Hash01(uint32_t(i), uint32_t(variant), 3) * 24;
        const float y = 24 + Hash01(uint32_t(i), uint32_t(variant), 4) * 18;
        ShadedEllipse(bush, x, y, 7, 5.5f, leaves);
    }
    InkOutline(bush, SageDark);
    tile.Blit(bush, 0, 0);
}

// One drum standing on the ground, its lid seen from above, its side from the south.
void Drum(Image& image, float cx, float top, float radius, float height, const Ramp& body, Rgba rim) {
    const int left = int(std::floor(cx - radius)), right = int(std::ceil(cx + radius));
    for (int y = int(top); y < int(top + height); ++y) {
        for (int x = left; x < right; ++x) {
            const float across = (x + 0.5f - cx) / radius;
            Rgba c = Pick(body, 0.6f - across * 0.45f, x, y);
            const int band = y - int(top);
            // Two hoops, at 30 and 70 percent of the height; for height 22 these are rows 6 and 15
            // counted from top.
            if (band == int(height * 0.3f) || band == int(height * 0.7f)) {
                c = rim;
            }
            image.Set(x, y, c);
        }
    }
    // The base is rounded first and the lid goes on after it, hiding the flat upper edge of the
    // side. The final highlight uses body.back(), so the ramp must not be empty.
    ShadedEllipse(image, cx, top + height, radius, radius * 0.35f, body, -0.2f);
    ShadedEllipse(image, cx, top, radius, radius * 0.4f, body, 0.25f);
    image.FillEllipse(cx, top, radius * 0.72f, radius * 0.25f, rim);
    image.Set(int(cx) - 3, int(top) - 1, body.back());
}

// Four drums stacked in a square, the pair at the back seen over the pair in front.
void DrumCluster(Image& tile, const Ramp& body, Rgba rim) {
    DitherShadow(tile, 36, 56, 28, 8);
    Image drums(kSize, kSize);
    // The back pair has to come first: the front lids at y 33 and 34 reach up over the bases of
    // the drums behind.
    Drum(drums, 16, 7, 13.5f, 20, body, rim);
    Drum(drums, 47, 8, 13.5f, 20, body, rim);
    Drum(drums, 17, 33, 13.5f, 22, body, rim);
    Drum(drums, 47, 34, 13.5f, 21, body, rim);
    InkOutline(drums);
    tile.Blit(drums, 0, 0);
}

void ToxicBarrel(Image& tile) {
    // The ooze and stencils below are placed to suit the drum positions in DrumCluster, so moving
    // a drum there means moving them too. They are painted straight onto the finished tile and get
    // no ink outline.
    DrumCluster(tile, {Slate, Steel, Steel, Sky}, Slate);
    // Glowing ooze over one lid, down its side and into a puddle.
    tile.FillEllipse(47, 33, 8, 2.5f, Rad);
    tile.FillEllipse(46, 32, 3, 1, RadGlow);
    tile.FillRect(52, 34, 3, 18, Rad);
    tile.FillRect(53, 34, 1, 16, RadGlow);
    ShadedEllipse(tile, 53, 58, 9, 3.5f, {RadDark, Rad, RadGlow});
    // A trefoil stencil on each drum in front.
    for (const float cx : {16.0f, 44.0f}) {
        tile.FillCircle(cx, 46, 4, Ember);
        tile.FillCircle(cx, 46, 1.2f, Ink);
        for (float a : {0.5f, 2.6f, 4.7f}) {
            tile.Line(int(cx), 46, int(cx) + int(std::cos(a) * 4), 46 + int(std::sin(a) * 4), Ink);
        }
    }
}

void Crates(Image& tile) {
    DitherShadow(tile, 36, 56, 28, 8);
    Image box(kSize, kSize);
    // face is the number of rows seen of the top; the other h - face rows are the front. For the
    // first crate, y = 26, h = 32 and face = 11 give a top down to y 36, a front down to y 57 and
    // plank seams at y 41, 46, 51 and 56.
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
    crate(2, 26, 30, 32, 11);
    crate(31, 30, 30, 28, 10);
    // The upper crates come after the lower ones. This one ends at y 27, two rows into the crate
    // below, so it reads as standing on it.
    crate(8, 2, 28, 26, 10);
    crate(36, 6, 24, 24, 9);
    InkOutline(box);
    tile.Blit(box, 0, 0);
}

void HayBale(Image& tile) {
    DitherShadow(tile, 36, 56, 28, 8);
    Image bale(kSize, kSize);
    auto block = [&](int left, int topY, int right, int faceY, int bottom) {
        for (int y = topY; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const bool top = y < faceY;
                // Dividing y by 3 on top stretches the straw into streaks three rows tall, while
                // on the front the hash changes with every row.
                const float straw = Hash01(uint32_t(x), uint32_t(top ? y / 3 : y), 811);
                Rgba c = top ? Pick({Dune, Sand, Bleached}, 0.45f + straw * 0.5f, x, y)
                             : Pick({Saddle, DuneShadow, Dune, Sand},
                                    0.25f + straw * 0.55f - (y - faceY) * 0.01f, x, y);
                // Two columns of twine in every 20, counted from the block's own left edge: x 16,
                // 17, 36, 37, 56 and 57 for the upper bale.
                if ((x - left) % 20 == 10 || (x - left) % 20 == 11) {
                    c = top ? Saddle : Timber;
                }
                bale.Set(x, y, c);
            }
        }
        bale.FillRect(left, faceY, right - left, 1, DuneShadow);
    };
    block(6, 2, 58, 14, 28);
    block(2, 24, 62, 38, 58);
    InkOutline(bale);
    tile.Blit(bale, 0, 0);
}

void Well(Image& tile) {
    DitherShadow(tile, 36, 54, 28, 9);
    Image well(kSize, kSize);
    // A ring of fieldstone round the shaft, under a little timber roof on two posts.
    ShadedEllipse(well, 32, 38, 30, 23, {Saddle, DuneShadow, Dune, Sand});
    // Fifteen steps of 0.42 radians go round once. The second dot is turned by 0.2, about half a
    // step, so the outer joints fall between the inner ones like courses of masonry.
    for (float a = 0; a < 6.28f; a += 0.42f) {
        well.Set(32 + int(std::cos(a) * 25), 38 + int(std::sin(a) * 19), Umber);
        well.Set(32 + int(std::cos(a + 0.2f) * 28), 38 + int(std::sin(a + 0.2f) * 21), Timber);
    }
    ShadedEllipse(well, 32, 38, 18, 13, {Night, Slate, Steel}, -0.2f);
    well.FillRect(8, 8, 5, 32, Timber);
    well.FillRect(51, 8, 5, 32, Timber);
    well.FillRect(2, 2, 60, 10, Saddle);
    well.FillRect(2, 8, 60, 4, Timber);
    well.FillRect(2, 2, 60, 1, Dune);
    well.Line(32, 12, 32, 34, Dune);
    well.FillRect(29, 31, 7, 5, Timber);
    InkOutline(well);
    tile.Blit(well, 0, 0);
}

void Campfire(Image& tile) {
    // A fire pit: a wide ring of stones with a log to sit on at each side.
    Image fire(kSize, kSize);
    ShadedEllipse(fire, 32, 34, 29, 27, {Umber, Timber, Saddle});
    // Fourteen stones, 0.45 radians apart. With centres 24 pixels out and a radius of 5, the ring
    // reaches from about x 3 to x 61.
    for (float a = 0; a < 6.28f; a += 0.45f) {
        ShadedEllipse(fire, 32 + std::cos(a) * 24, 34 + std::sin(a) * 22, 5, 4, {Timber, Saddle, Dune, Sand});
    }
    ShadedEllipse(fire, 32, 34, 17, 15, {Night, Umber, Timber});
    fire.Line(20, 42, 44, 28, Umber);
    fire.Line(20, 29, 44, 42, Timber);
    ShadedEllipse(fire, 32, 34, 9, 10, {RustDark, Clay, Ember, Bleached}, 0.2f);
    fire.FillPolygon({{26, 34}, {32, 16}, {38, 34}}, Ember);
    fire.FillPolygon({{29, 34}, {32, 23}, {35, 34}}, Bleached);
    InkOutline(fire);
    tile.Blit(fire, 0, 0);
}

void Grave(Image& tile, int variant) {
    // A grave plot walled with stones, the mound inside, a marker at its head.
    DitherShadow(tile, 35, 55, 28, 8);
    Image grave(kSize, kSize);
    for (int y = 4; y < 60; ++y) {
        for (int x = 4; x < 60; ++x) {
            const bool border = x < 9 || x >= 55 || y < 9 || y >= 55;
            // Integer division gives every pixel of a 5 by 5 block the same hash, so each block
            // looks like one stone with its own brightness.
            const float stone = Hash01(uint32_t(x / 5), uint32_t(y / 5), 2201);
            if (border) {
                grave.Set(x, y, Pick({Saddle, DuneShadow, Dune, Sand}, 0.35f + stone * 0.5f, x, y));
                if ((x + y / 5) % 5 == 0 || (y + x / 5) % 5 == 0) {
                    grave.Set(x, y, Saddle);
                }
            }
        }
    }
    ShadedEllipse(grave, 32, 38, 18, 14, {Umber, Timber, Saddle});
    if (variant == 0) {  // a leaning wooden cross
        grave.FillRect(30, 8, 5, 28, Timber);
        grave.FillRect(21, 14, 23, 5, Timber);
        grave.FillRect(30, 8, 2, 28, Saddle);
        grave.FillRect(21, 14, 23, 2, Saddle);
    } else {  // a rounded headstone with its south face shaded
        for (int y = 8; y < 32; ++y) {
            for (int x = 20; x < 45; ++x) {
                const float dx = (x + 0.5f - 32.5f) / 12.5f, dy = (y + 0.5f - 18.0f) / 10.0f;
                // From y 18 down the stone is a plain rectangle; above that the half ellipse
                // rounds the top. At y = 8, dy is -0.95, which leaves dx between -0.31 and 0.31,
                // the seven pixels from x 29 to 35.
                if (y >= 18 || dx * dx + dy * dy <= 1.0f) {
                    const bool face = y >= 25;
                    grave.Set(x, y,
                              Pick(face ? Ramp{Saddle, DuneShadow} : Ramp{DuneShadow, Dune, Bleached},
                                   0.8f - (x - 20) * 0.028f, x, y));
                }
            }
        }
        grave.FillRect(27, 15, 11, 1, DuneShadow);
        grave.FillRect(28, 19, 9, 1, DuneShadow);
        grave.FillRect(20, 25, 25, 1, Saddle);
    }
    InkOutline(grave);
    tile.Blit(grave, 0, 0);
}

void TankTrap(Image& tile) {
    DitherShadow(tile, 36, 44, 28, 20);
    Image trap(kSize, kSize);
    auto beam = [&](int x0, int y0, int x1, int y1) {
        // Seven lines shifted sideways make the beam: two Sky, three Steel and two Slate from left
        // to right. The shift is in x only, so a level beam would come out one row thick; the
        // crossbar is built from rectangles instead.
        for (int t = -3; t <= 3; ++t) {
            trap.Line(x0 + t, y0, x1 + t, y1, t < -1 ? Sky : t >= 2 ? Slate : Steel);
        }
    };
    beam(6, 60, 58, 4);
    beam(6, 4, 58, 60);
    beam(32, 2, 32, 61);
    trap.FillRect(2, 29, 60, 5, Steel);
    trap.FillRect(2, 29, 60, 2, Sky);
    for (int x : {10, 30, 50}) {
        trap.FillRect(x, 30, 2, 2, Haze);
    }
    InkOutline(trap);
    tile.Blit(trap, 0, 0);
}

void Signpost(Image& tile) {
    // A signboard on a post set in a cairn of stones.
    DitherShadow(tile, 36, 56, 27, 7);
    Image sign(kSize, kSize);
    const Ramp stone = {Timber, Saddle, DuneShadow, Dune, Sand};
    ShadedEllipse(sign, 32, 50, 28, 11, stone);
    ShadedEllipse(sign, 20, 45, 10, 7, stone, 0.1f);
    ShadedEllipse(sign, 44, 46, 11, 7, stone, 0.1f);
    ShadedEllipse(sign, 32, 41, 10, 6, stone, 0.2f);
    // The post is drawn over the cairn and the board over the post, so the post seems to stand in
    // front of the stones and behind the board.
    sign.FillRect(29, 12, 6, 32, Timber);
    sign.FillRect(29, 12, 2, 32, Saddle);
    sign.FillPolygon({{2, 4}, {52, 4}, {62, 13}, {52, 22}, {2, 22}}, Saddle);
    sign.FillRect(2, 4, 50, 2, Dune);
    sign.FillRect(2, 20, 50, 2, Timber);
    for (int x = 8; x < 48; x += 4) {
        sign.FillRect(x, 11, 2, 4, Umber);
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
    // Twelve corners, alternately 14 and 6 pixels out, make a six-pointed star. Starting at
    // -1.5708, a quarter turn back, points the first tip upwards, and the factor 0.8 flattens the
    // star to suit the disc: that tip lands at y = 33 - 11.2 = 21.8.
    for (int i = 0; i < 12; ++i) {
        const float a = -1.5708f + i * 3.14159f / 6;
        const float r = i % 2 ? 6.0f : 14.0f;
        star.push_back({32 + std::cos(a) * r, 33 + std::sin(a) * r * 0.8f});
    }
    disc.FillPolygon(star, Ember);
    // Even steps are the tips. 11.2 is 14 * 0.8, so these studs must follow if the star's radius
    // or flattening changes.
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
    DitherShadow(wagon, 66, 44, 62, 20);
    for (int x : {18, 96}) {
        for (int y : {6, 58}) {
            ShadedEllipse(wagon, float(x), float(y), 11, 4.5f, {Umber, Timber, Saddle});
        }
    }
    wagon.FillRect(110, 29, 18, 5, Timber);
    wagon.FillRect(120, 22, 4, 19, Umber);
    wagon.FillRect(3, 12, 111, 40, Timber);
    for (int y = 10; y < 54; ++y) {
        for (int x = 7; x < 110; ++x) {
            // Shades the canvas as a barrel vault: the value is about 1.01 at y = 10, 0.7 in the
            // middle at y = 32 and -0.05 at y = 53. The squared term lowers both edges below a
            // straight slope.
            const float across = (y - 32.0f) / 20.0f;
            Rgba c =
                Pick({Dune, Sand, Bleached, Bleached}, 0.7f - across * 0.5f - across * across * 0.2f, x, y);
            if ((x - 7) % 17 == 0) {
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
    DitherShadow(car, 66, 44, 62, 20);
    for (int x : {26, 100}) {
        for (int y : {7, 57}) {
            ShadedEllipse(car, float(x), float(y), 12, 5, {Ink, Night, Slate});
        }
    }
    for (int y = 9; y < 56; ++y) {
        for (int x = 3; x < 125; ++x) {
            const float across = (y - 32.0f) / 22.0f;
            // Halving x stretches the noise, so rust patches run about twice as long along the car
            // as across it.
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
    DitherShadow(tower, 68, 68, 58, 56);
    // One foot for each corner. The braces run to the centre, but the tank painted afterwards
    // hides all but their outer ends.
    for (const auto& [x, y] : {std::pair{10, 116}, {118, 116}, {10, 10}, {118, 10}}) {
        tower.FillRect(x - 6, y - 6, 12, 12, Timber);
        tower.FillRect(x - 6, y - 6, 12, 3, Saddle);
        tower.Line(x, y, 64, 62, Umber);
    }
    for (int y = 4; y < 122; ++y) {
        for (int x = 4; x < 124; ++x) {
            const float dx = (x + 0.5f - 64) / 58.0f, dy = (y + 0.5f - 62) / 56.0f;
            // d is the distance from the tank's centre, scaled so that 1 is the rim, which turns
            // the hoops into simple ranges of d. Pixel 104, 62 has dx = 40.5 / 58 = 0.70 and falls
            // on the inner hoop.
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
    DitherShadow(tent, 68, 70, 58, 54);
    const int ropes[4][4] = {{12, 22, 3, 4}, {116, 22, 124, 4}, {12, 106, 3, 124}, {116, 106, 124, 124}};
    // Each row is a rope from under the cloth to its peg. The cloth is painted next, so only the
    // ends outside x 6 to 121 and y 8 to 119 stay visible.
    for (const auto& [x0, y0, x1, y1] : ropes) {
        tent.Line(x0, y0, x1, y1, Timber);
        tent.FillRect(x1 - 1, y1 - 1, 3, 3, Umber);
    }
    for (int y = 8; y < 120; ++y) {
        for (int x = 6; x < 122; ++x) {
            const bool north = y < 62;
            // The north slope rises from 0.58 at the rim to 0.8 at the ridge; there the value
            // drops to 0.45 and fades to 0.22 at the south rim, so the fold shows as a sudden
            // change.
            const float shade = north ? 0.8f - (62 - y) * 0.004f : 0.45f - (y - 62) * 0.004f;
            Rgba c = Pick({DuneShadow, Dune, Sand, Bleached}, shade + Fractal(float(x), float(y), 953) * 0.1f,
                          x, y);
            if (y == 61 || y == 62) {
                c = Saddle;
            }
            tent.Set(x, y, c);
        }
    }
    tent.FillPolygon({{52, 120}, {64, 80}, {76, 120}}, Night);
    tent.FillPolygon({{57, 120}, {64, 90}, {71, 120}}, Umber);
    InkOutline(tent);
    return tent;
}

}  // namespace

Image DrawProp(Feature feature, int variant) {
    // Cactus, Boulder, Sagebrush and Grave take the variant; for other features it has no effect.
    // A feature without a case here returns the tile as constructed, unpainted.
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
            DrumCluster(tile, {RustDark, Rust, Clay, Ember}, RustDark);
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
    // The size depends on the feature: 128 by 64 for the wagon and the car, 128 by 128 for the
    // tower and the tent, and one unpainted cell for anything else.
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
