// Characters stand out on every ground: each frame of every character's walk and stance, as
// townsfolk and (tinted) as enemies, is laid on every ground picture of the shipped map, and
// along its outline the colours on either side are compared as a person sees them (CIEDE2000
// in CIELAB). Where the dark outline meets dark ground, the body just inside must carry the
// contrast instead; a class whose body blends into a ground (brown on the brown road) fails
// the body measure even where its outline still shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "CharacterSprites.h"
#include "gameplay/WorldFile.h"

namespace {

using CharacterSprites::Frame;

const std::string kSource = TARNHOLM_SOURCE_DIR;

// Chosen from docs/sprites-grounds.png. Along nine tenths of the outline either the outline
// or the body just inside it must differ by kEdge from the ground beside it: the ink outline
// on the irradiated umber (14.7) still reads at 1:1, on night-dark ground (5.4) it does not
// and the body has to. The red-tinted bandits, at best (125, 0, 0), reach 15 to 18 there.
constexpr double kEdge = 13.0;
constexpr double kEdgeShare = 0.9;
// And the body itself must differ by kBody from the ground along most of the outline: the
// brown gunslinger on the brown road managed it along 45 % of his outline.
constexpr double kBody = 10.0;
constexpr double kBodyShare = 0.72;

struct Lab {
    double l, a, b;
};

Lab ToLab(uint32_t argb) {
    auto linear = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear((argb >> 16) & 0xFF), g = linear((argb >> 8) & 0xFF), b = linear(argb & 0xFF);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// The CIEDE2000 colour difference.
double DeltaE(const Lab& p, const Lab& q) {
    constexpr double kPi = 3.14159265358979323846;
    const auto degrees = [&](double radians) { return radians * 180.0 / kPi; };
    const auto radians = [&](double d) { return d * kPi / 180.0; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean = (c1 + c2) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) {
            return 0.0;
        }
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.l - p.l, dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        dh = dh > 180 ? dh - 360 : dh < -180 ? dh + 360 : dh;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2.0));
    const double lMean = (p.l + q.l) / 2.0, cpMean = (c1p + c2p) / 2.0;
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        hMean = std::fabs(h1 - h2) <= 180 ? (h1 + h2) / 2.0
                                          : (h1 + h2 < 360 ? (h1 + h2 + 360) / 2.0 : (h1 + h2 - 360) / 2.0);
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) + 0.24 * std::cos(radians(2 * hMean)) +
                     0.32 * std::cos(radians(3 * hMean + 6)) - 0.20 * std::cos(radians(4 * hMean - 63));
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    const double rt = -2 * std::sqrt(std::pow(cpMean, 7) / (std::pow(cpMean, 7) + std::pow(25.0, 7))) *
                      std::sin(radians(60 * std::exp(-std::pow((hMean - 275) / 25, 2))));
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

uint32_t Tinted(uint32_t argb, uint32_t tint) {
    const auto channel = [&](int shift) { return ((argb >> shift) & 0xFF) * ((tint >> shift) & 0xFF) / 255; };
    return (argb & 0xFF000000u) | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// `over` laid on the opaque `under` with its alpha.
uint32_t Over(uint32_t over, uint32_t under) {
    const uint32_t alpha = over >> 24;
    const auto channel = [&](int shift) {
        return (((over >> shift) & 0xFF) * alpha + ((under >> shift) & 0xFF) * (255 - alpha)) / 255;
    };
    return 0xFF000000u | channel(16) << 16 | channel(8) << 8 | channel(0);
}

// The few distinct colours the pictures hold, numbered, with their differences worked out
// once each, and the colours a soft shadow makes of each of them.
class Colours {
public:
    int Index(uint32_t colour) {
        const auto [found, added] = indices.emplace(colour & 0xFFFFFFu, int(values.size()));
        if (added) {
            values.push_back(colour | 0xFF000000u);
            labs.push_back(ToLab(colour));
        }
        return found->second;
    }
    float Between(int i, int j) {
        if (std::max(i, j) >= kMostColours) {
            return float(DeltaE(labs[size_t(i)], labs[size_t(j)]));
        }
        float& known = table[size_t(i) * kMostColours + size_t(j)];
        if (std::isnan(known)) {
            known = float(DeltaE(labs[size_t(i)], labs[size_t(j)]));
        }
        return known;
    }
    // The colour number of `shade` (a shadow's pixel, or clear) laid over colour number `under`.
    int Shaded(int shade, int under) {
        if (shade < 0) {
            return under;
        }
        std::vector<int>& row = shaded[size_t(shade)];
        if (row.size() <= size_t(under)) {
            row.resize(size_t(under) + 1, -1);
        }
        if (row[size_t(under)] < 0) {
            row[size_t(under)] = Index(Over(shades[size_t(shade)], values[size_t(under)]));
        }
        return row[size_t(under)];
    }
    int Shade(uint32_t argb) {
        for (size_t i = 0; i < shades.size(); ++i) {
            if (shades[i] == argb) {
                return int(i);
            }
        }
        shades.push_back(argb);
        shaded.emplace_back();
        return int(shades.size()) - 1;
    }

private:
    static constexpr int kMostColours = 1024;
    std::unordered_map<uint32_t, int> indices;
    std::vector<uint32_t> values;
    std::vector<Lab> labs;
    std::vector<float> table = std::vector<float>(size_t(kMostColours) * kMostColours, std::nanf(""));
    std::vector<uint32_t> shades;
    std::vector<std::vector<int>> shaded;
};

struct Character {
    const char* who;
    std::vector<const char*> animations;
    uint32_t tint;  // enemies are drawn in (125, 0, 0)
};

constexpr uint32_t kWhite = 0xFFFFFFFF, kEnemy = 0xFF7D0000;

const Character kCharacters[] = {
    {"Gunslinger", {"GunWalk", "GunIdle"}, kWhite},
    {"Sniper", {"SniperWalk", "SniperIdle"}, kWhite},
    {"Brawler", {"BrawlerWalk", "BrawlerIdle"}, kWhite},
    {"Medic", {"MedicWalk", "MedicIdle"}, kWhite},
    {"Cyborg", {"CyborgWalk", "CyborgIdle"}, kWhite},
    {"Gunslinger bandit", {"GunWalk", "GunIdle"}, kEnemy},
    {"Sniper bandit", {"SniperWalk", "SniperIdle"}, kEnemy},
    {"Brawler bandit", {"BrawlerWalk", "BrawlerIdle"}, kEnemy},
    {"Medic bandit", {"MedicWalk", "MedicIdle"}, kEnemy},
    {"Cyborg bandit", {"CyborgWalk", "CyborgIdle"}, kEnemy},
    {"Jane", {"Jane_Walk", "Jane_Idle"}, kWhite},
    {"MUTt", {"Mutt_Walk", "Mutt_Idle"}, kEnemy},
    {"Radiant", {"Rad_Walk", "Rad_Idle"}, kEnemy},
    {"Razard", {"Radzard_Walk", "Radzard_Idle"}, kEnemy},
    {"Radzilla", {"Radzilla_Walk", "Radzilla_Idle"}, kWhite},
};

struct Score {
    double edgeShare = 1.0;  // of the outline where the character stands out
    double bodyShare = 1.0;  // of the outline where the body itself differs from the ground
};

// Where a frame's outline meets the ground: the colours of the outline pixel and of the body
// pixel just inside it, the soft shadow (or nothing) beside it, and the ground pixel there.
struct Boundary {
    int edge, body, beside;
    int ground;  // v * 64 + u on the ground picture
};

// The palette's two darkest colours, which outline every sprite.
bool IsOutline(uint32_t argb) {
    return (argb & 0xFFFFFFu) == 0x1a1214u || (argb & 0xFFFFFFu) == 0x2b1f24u;
}

std::vector<Boundary> OutlineOf(const Frame& frame, uint32_t tint, Colours& colours) {
    const TestSupport::PictureFile& sprite = frame.picture;
    const auto solid = [&](int x, int y) { return sprite.Inside(x, y) && (sprite.At(x, y) >> 24) == 0xFF; };
    std::vector<Boundary> boundary;
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            if (!solid(x, y)) {
                continue;
            }
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int ox = x + dx, oy = y + dy;
                if (solid(ox, oy)) {
                    continue;
                }
                // The body just inside: the first pixel past the dark outline (and the dark edge
                // where parts overlap), up to four pixels in.
                uint32_t body = sprite.At(x, y);
                for (int k = 1; k <= 4 && IsOutline(body) && solid(x - k * dx, y - k * dy); ++k) {
                    body = sprite.At(x - k * dx, y - k * dy);
                }
                const uint32_t beside = sprite.Inside(ox, oy) ? Tinted(sprite.At(ox, oy), tint) : 0;
                // The ground picture lies centred on the anchor, repeated under large frames.
                const int u = ((ox + 32 - frame.anchorX) % 64 + 64) % 64,
                          v = ((oy + 32 - frame.anchorY) % 64 + 64) % 64;
                boundary.push_back({colours.Index(Tinted(sprite.At(x, y), tint)),
                                    colours.Index(Tinted(body, tint)),
                                    (beside >> 24) == 0 ? -1 : colours.Shade(beside), v * 64 + u});
            }
        }
    }
    return boundary;
}

// One frame on one ground picture, given as the colour number of each of its pixels.
Score Measure(const std::vector<Boundary>& boundary, const std::vector<int>& ground, Colours& colours) {
    int standing = 0, bodied = 0;
    for (const Boundary& b : boundary) {
        const int outside = colours.Shaded(b.beside, ground[size_t(b.ground)]);
        const float edgeDifference = colours.Between(b.edge, outside);
        const float bodyDifference = colours.Between(b.body, outside);
        standing += std::max(edgeDifference, bodyDifference) >= kEdge ? 1 : 0;
        bodied += bodyDifference >= kBody ? 1 : 0;
    }
    const double pairs = double(std::max<size_t>(boundary.size(), 1));
    return boundary.empty() ? Score{} : Score{standing / pairs, bodied / pairs};
}

TEST(CharacterContrast, EveryCharacterStandsApartFromEveryGroundOfTheMap) {
    const auto map = ReadWorldFile(kSource + "/world.xml");
    ASSERT_TRUE(map.has_value());
    TestSupport::PictureFile tileset;
    ASSERT_TRUE(
        TestSupport::LoadPictureFile(kSource + "/resources/graphics/" + map->tileset.filename, tileset));
    // What a character walks on: the ground pictures of the cells neither layer blocks (the
    // things on layer 1 it walks over, save points and sagebrush, are not ground).
    std::set<int> records;
    for (size_t cell = 0; cell < map->layers[0].size(); ++cell) {
        const int over = map->layers[1][cell];
        if (over < 0 || (map->tiles[size_t(over)].isPassable && map->tiles[size_t(over)].X < 0)) {
            records.insert(map->layers[0][cell]);
        }
    }
    static Colours colours;
    std::vector<std::vector<int>> grounds;
    std::vector<int> groundRecords;
    for (int record : records) {
        const Tile& tile = map->tiles[size_t(record)];
        std::vector<int> ground;
        for (int v = 0; v < 64; ++v) {
            for (int u = 0; u < 64; ++u) {
                ground.push_back(colours.Index(
                    tileset.At(map->tileset.PictureLeft(tile.X) + u, map->tileset.PictureTop(tile.Y) + v)));
            }
        }
        grounds.push_back(std::move(ground));
        groundRecords.push_back(record);
    }
    ASSERT_GT(grounds.size(), 20u);
    for (const Character& character : kCharacters) {
        Score worst;
        std::string worstEdge, worstBody;
        for (const char* name : character.animations) {
            const std::vector<Frame> frames = CharacterSprites::LoadFrames(name);
            ASSERT_FALSE(frames.empty()) << name;
            for (size_t f = 0; f < frames.size(); ++f) {
                const std::vector<Boundary> boundary = OutlineOf(frames[f], character.tint, colours);
                for (size_t g = 0; g < grounds.size(); ++g) {
                    const Score score = Measure(boundary, grounds[g], colours);
                    const std::string place = std::string(name) + " frame " + std::to_string(f) +
                                              " on ground record " + std::to_string(groundRecords[g]);
                    if (score.edgeShare < worst.edgeShare) {
                        worst.edgeShare = score.edgeShare;
                        worstEdge = place;
                    }
                    if (score.bodyShare < worst.bodyShare) {
                        worst.bodyShare = score.bodyShare;
                        worstBody = place;
                    }
                }
            }
        }
        EXPECT_GE(worst.edgeShare, kEdgeShare) << character.who << " stands out least: " << worstEdge;
        EXPECT_GE(worst.bodyShare, kBodyShare) << character.who << " blends most: " << worstBody;
    }
}

}  // namespace
