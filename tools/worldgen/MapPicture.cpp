/*
 * Renders a world to PNG in two ways: the whole map drawn small with markers, labels and a legend,
 * or a full-scale crop with its characters, traps and weapons marked. Both compose cells through
 * CellPicture and take character colours from NpcStyle. Painting order matters throughout, since
 * later drawing covers earlier: tiles first, then markers, then text. Cells are addressed by row *
 * columns + column in the tile set's arrays, so the world and the tile set must describe the same
 * map. Both writers return false before saving if the font cannot be opened.
 */
#include "MapPicture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>

#include "ArtKit.h"
#include "common/FontFace.h"
#include "entities/GameEventNames.h"
#include "entities/Hazards.h"

namespace worldgen {

using namespace Palette;

namespace {

constexpr int kScale = 6;  // overview pixels per tile
constexpr int kLegendWidth = 330;
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A cell as the game draws it: the ground picture, then the layer-1 picture over it.
Image CellPicture(const TileSet& tiles, size_t index) {
    Image cell(kTileSize, kTileSize);
    // The ground must come first so that the object lands on top. A negative record means the
    // layer has nothing here, and a negative pictureColumn marks a record without a picture;
    // either way the layer below stays visible.
    for (int record : {tiles.ground[index], tiles.objects[index]}) {
        if (record < 0) {
            continue;
        }
        const TileRecord& r = tiles.records[record];
        if (r.pictureColumn >= 0) {
            cell.BlitRegion(tiles.atlas, TileSet::PictureLeft(r.pictureColumn),
                            TileSet::PictureTop(r.pictureRow), kTileSize, kTileSize, 0, 0);
        }
    }
    return cell;
}

// Means are taken per channel and truncated, and the result is opaque whatever the source alpha
// was. The square must lie inside the image, and size must be at least 1 or the division by n
// fails.
Rgba Average(const Image& image, int x0, int y0, int size) {
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = y0; y < y0 + size; ++y) {
        for (int x = x0; x < x0 + size; ++x) {
            const Rgba p = image.Get(x, y);
            r += p.r;
            g += p.g;
            b += p.b;
            ++n;
        }
    }
    return {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 255};
}

// Block edges are computed from the tile size by integer division, so they cover the cell even
// when it does not divide evenly. With 64-pixel cells and scale 6 the edges are 0, 10, 21, 32, 42,
// 53, 64, giving blocks 10 or 11 wide. The column's width also serves as the block height, so
// neighbouring rows of blocks may overlap or skip by one pixel.
Image Downscaled(const Image& cell, int scale) {
    Image small(scale, scale);
    for (int y = 0; y < scale; ++y) {
        for (int x = 0; x < scale; ++x) {
            const int x0 = x * kTileSize / scale, y0 = y * kTileSize / scale;
            const int x1 = (x + 1) * kTileSize / scale;
            small.Set(x, y, Average(cell, x0, y0, x1 - x0));
        }
    }
    return small;
}

// The prefix "Reached " is 8 characters long, so "Reached Mill" gives "Mill". An empty result
// means the event names no area, and the caller skips the cell.
std::string AreaName(const std::string& event) {
    if (event.rfind("Reached ", 0) == 0) {
        return event.substr(8);
    }
    return event == GameEvents::JanesCompoundWall ? "Jane's Compound" : "";
}

struct Style {
    Rgba fill;
    float radius;
};

// The order of the tests sets the priority: a boss stays a boss even if it carries an event or is
// a mutant, and an event outranks mutant and enemy colours. WriteOverview recognises bosses by a
// radius above 4, so the other styles must stay at 4 or below.
Style NpcStyle(const NpcSpawn& npc) {
    if (npc.npcClass == NpcClass::Jane || npc.npcClass == NpcClass::Radzilla ||
        npc.npcClass == NpcClass::GatlingGunGuy || npc.npcClass == NpcClass::BuzzsawBerserker) {
        return {Blood, 4.5f};
    }
    if (!npc.event.empty()) {
        return {Ember, 4};
    }
    if (IsMutant(npc.npcClass)) {
        return {RadGlow, 2.5f};
    }
    return npc.isEnemy ? Style{Blood, 2.5f} : Style{Haze, 2.5f};
}

// The Ink disc is one pixel larger in radius and drawn first, which leaves a dark rim that keeps
// the marker readable on any ground.
void Dot(Image& image, float x, float y, const Style& style) {
    image.FillCircle(x, y, style.radius + 1, Ink);
    image.FillCircle(x, y, style.radius, style.fill);
}

// Groups of enemies within six tiles of each other, for one level label per group.
std::vector<std::vector<int>> EnemyGroups(const WorldModel& world) {
    // Union-find over NPC indices: each NPC starts as its own root, and parent links lead to the
    // root of its group.
    std::vector<int> parent(world.npcs.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Path compression: the assignment points i straight at its root while the recursion unwinds.
    // It is a std::function so that the lambda can call itself by name.
    std::function<int(int)> find = [&](int i) { return parent[i] == i ? i : parent[i] = find(parent[i]); };
    for (size_t i = 0; i < world.npcs.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            const NpcSpawn &a = world.npcs[i].spawn, &b = world.npcs[j].spawn;
            // The distance is tested per axis, so the reach is a square, and groups chain: enemies
            // at columns 0, 6 and 12 of one row form one group though the ends are 12 apart.
            if (a.isEnemy && b.isEnemy && std::abs(a.x - b.x) <= 6 && std::abs(a.y - b.y) <= 6) {
                parent[find(int(i))] = find(int(j));
            }
        }
    }
    // Roots are resolved again here because later merges may have moved them. Characters that are
    // not enemies were never merged and are left out, so no group is empty.
    std::map<int, std::vector<int>> groups;
    for (size_t i = 0; i < world.npcs.size(); ++i) {
        if (world.npcs[i].spawn.isEnemy) {
            groups[find(int(i))].push_back(int(i));
        }
    }
    std::vector<std::vector<int>> result;
    for (auto& [root, members] : groups) {
        result.push_back(members);
    }
    return result;
}

}  // namespace

bool WriteOverview(const WorldModel& world, const TileSet& tiles, const std::string& path) {
    const int mapWidth = world.columns * kScale, mapHeight = world.rows * kScale;
    Image image(mapWidth + kLegendWidth, mapHeight, Night);
    // Cells with the same ground and object records look alike, so each pair is composed and
    // shrunk once and then reused across the map.
    std::map<std::pair<int, int>, Image> cache;
    for (int row = 0; row < world.rows; ++row) {
        for (int column = 0; column < world.columns; ++column) {
            const size_t index = size_t(row) * world.columns + column;
            const auto key = std::make_pair(tiles.ground[index], tiles.objects[index]);
            auto found = cache.find(key);
            if (found == cache.end()) {
                found = cache.emplace(key, Downscaled(CellPicture(tiles, index), kScale)).first;
            }
            image.Blit(found->second, column * kScale, row * kScale);
        }
    }
    // Event bands: outlines of the cells that send them.
    for (int row = 0; row < world.rows; ++row) {
        for (int column = 0; column < world.columns; ++column) {
            const std::string& event = world.At(column, row).event;
            Rgba colour;
            if (event.rfind("Reached ", 0) == 0) {
                colour = Sky;
            } else if (event == GameEvents::Leaving) {
                colour = Ember;
            } else if (event == GameEvents::AvoidedTrap) {
                colour = Bleached;
            } else if (event == GameEvents::JanesCompoundWall) {
                colour = Blood;
            } else if (event == GameEvents::Save) {
                // The save point is a filled square with a one-pixel Ink border, 8 by 8 under 6 by
                // 6. The continue skips the outline below, for which no colour has been set.
                image.FillRect(column * kScale - 1, row * kScale - 1, kScale + 2, kScale + 2, Ink);
                image.FillRect(column * kScale, row * kScale, kScale, kScale, RadGlow);
                continue;
            } else {
                continue;
            }
            image.StrokeRect(column * kScale, row * kScale, kScale, kScale, colour);
        }
    }
    // Shifts a marker from the tile's corner to its centre: column 10 gives 10 * 6 + 3 = 63.
    const float half = kScale / 2.0f;
    for (const TrapSpawn& trap : world.traps) {
        const int x = trap.x * kScale, y = trap.y * kScale;
        image.Line(x, y, x + kScale - 1, y + kScale - 1, Ember);
        image.Line(x + kScale - 1, y, x, y + kScale - 1, Ember);
    }
    for (const WeaponSpawn& weapon : world.weapons) {
        const float x = weapon.x * kScale + half, y = weapon.y * kScale + half;
        image.FillPolygon({{x, y - 4}, {x + 4, y}, {x, y + 4}, {x - 4, y}}, Ink);
        image.FillPolygon({{x, y - 3}, {x + 3, y}, {x, y + 3}, {x - 3, y}}, Bleached);
    }
    for (const PlacedNpc& placed : world.npcs) {
        const NpcSpawn& npc = placed.spawn;
        Dot(image, npc.x * kScale + half, npc.y * kScale + half, NpcStyle(npc));
    }
    // Drawn after the other characters so that the player's start is not hidden under one of them.
    Dot(image, world.playerColumn * kScale + half, world.playerRow * kScale + half, {White, 4.5f});

    FontFace small(kFont, 10, FontFace::Rendering::Mono);
    FontFace medium(kFont, 13, FontFace::Rendering::Mono);
    FontFace large(kFont, 18, FontFace::Rendering::Mono);
    if (!small.IsOpen() || !medium.IsOpen() || !large.IsOpen()) {
        return false;
    }
    const TextStyle outlined{White, Ink, 1, Ink, 0, 0};
    TextPainter smallText(small), mediumText(medium), largeText(large);
    for (const auto& group : EnemyGroups(world)) {
        // Starting values for the minimum and maximum searches; the level range comes out right
        // for levels from 1 to 25. The label is anchored at the group's rightmost column and
        // topmost row, a corner that need not hold an enemy. Levels 3, 5 and 4 print as "3-5", and
        // a single level prints alone.
        int low = 25, high = 1, x = 0, y = 1 << 30;
        for (int i : group) {
            const NpcSpawn& npc = world.npcs[i].spawn;
            low = std::min(low, npc.level);
            high = std::max(high, npc.level);
            x = std::max(x, npc.x);
            y = std::min(y, npc.y);
        }
        const std::string label =
            low == high ? std::to_string(low) : std::to_string(low) + "-" + std::to_string(high);
        // Eight tiles are 48 pixels; closer than that to the right edge, the text is right-aligned
        // and placed left of the anchor.
        const bool flip = x > world.columns - 8;
        smallText.Draw(image, label, flip ? x * kScale - 4 : x * kScale + 6, y * kScale - 4,
                       {Bleached, Ink, 1, Ink, 0, 0}, flip ? Align::Right : Align::Left);
    }
    for (const PlacedNpc& placed : world.npcs) {
        const NpcSpawn& npc = placed.spawn;
        // Labels near the right edge go to the left of their marker.
        const bool flip = npc.x > world.columns - 30;
        const int labelX = flip ? npc.x * kScale - 8 : npc.x * kScale + 8;
        const Align align = flip ? Align::Right : Align::Left;
        // Among the styles NpcStyle returns, this radius singles out the bosses. An enemy with an
        // event gets the larger Ember dot but no name, since the second branch requires a
        // non-enemy.
        if (NpcStyle(npc).radius > 4) {
            mediumText.Draw(image, NpcClassName(npc.npcClass), labelX, npc.y * kScale + 4,
                            {Blood, Ink, 1, Ink, 0, 0}, align);
        } else if (!npc.event.empty() && !npc.isEnemy) {
            mediumText.Draw(image, "the mayor", labelX, npc.y * kScale + 4, {Ember, Ink, 1, Ink, 0, 0},
                            align);
        }
    }
    // Place names at the middle of each area's trigger cells.
    std::map<std::string, std::pair<long, long>> sums;
    // Filled together with sums under the same keys, so the divisions below never meet a zero
    // count.
    std::map<std::string, long> counts;
    for (int row = 0; row < world.rows; ++row) {
        for (int column = 0; column < world.columns; ++column) {
            const std::string name = AreaName(world.At(column, row).event);
            if (!name.empty()) {
                sums[name].first += column;
                sums[name].second += row;
                ++counts[name];
            }
        }
    }
    // The mean is truncated to a whole cell before scaling: trigger columns 10, 11 and 13 sum to
    // 34, giving column 11 and x = 66. Cells sharing a name count as one area, so separate bands
    // of the same event get one label between them.
    for (const auto& [name, sum] : sums) {
        const int x = int(sum.first / counts[name]) * kScale, y = int(sum.second / counts[name]) * kScale;
        largeText.Draw(image, name, x, y - 30, {Bleached, Ink, 2, Ink, 0, 0}, Align::Centre);
    }
    for (size_t i = 0; i < world.objectives.size(); ++i) {
        const ObjectiveRow& o = world.objectives[i];
        const float x = o.locationX * kScale + half, y = o.locationY * kScale + half;
        // The numbered disc sits up and to the right so that it does not cover the place itself;
        // the line leads from the place to inside the disc. Numbers start at 1 and match the list
        // in the legend, which walks the same vector.
        image.FillCircle(x + 12, y - 12, 9, Ink);
        image.FillCircle(x + 12, y - 12, 8, Ember);
        image.Line(int(x), int(y), int(x + 8), int(y - 8), Ink);
        smallText.Draw(image, std::to_string(i + 1), int(x + 12), int(y - 18), {Ink, Ink, 0, Ink, 0, 0},
                       Align::Centre);
    }

    // The legend.
    const int lx = mapWidth + 16;
    int ly = 16;
    // Clears the side panel again, wiping off labels and markers that ran past the map's right
    // edge. It has to come after the map drawing and before the legend text.
    image.FillRect(mapWidth, 0, kLegendWidth, mapHeight, Night);
    largeText.Draw(image, "Tarnholm", lx, ly, outlined);
    ly += 28;
    smallText.Draw(image,
                   std::to_string(world.columns) + " x " + std::to_string(world.rows) +
                       " tiles of 64 px, north up; 1 tile = " + std::to_string(kScale) + " px here",
                   lx, ly, outlined);
    ly += 28;
    // Adds one legend row: drawSymbol gets the centre for its sample, the text goes beside it, and
    // ly moves down 20 pixels. As ly is captured by reference, the order of the calls is the order
    // of the rows.
    auto entry = [&](auto drawSymbol, const std::string& text) {
        drawSymbol(lx + 8, ly + 6);
        mediumText.Draw(image, text, lx + 24, ly, outlined);
        ly += 20;
    };
    // The samples repeat colours and shapes by hand instead of asking NpcStyle or the band code,
    // so a change there must be copied here. Some are slightly larger than on the map, such as 3
    // against 2.5 for townsfolk.
    entry([&](int x, int y) { Dot(image, float(x), float(y), {White, 4.5f}); }, "player start");
    entry([&](int x, int y) { Dot(image, float(x), float(y), {Haze, 3}); }, "townsfolk (recruitable)");
    entry([&](int x, int y) { Dot(image, float(x), float(y), {Ember, 4}); }, "the mayor (story)");
    entry([&](int x, int y) { Dot(image, float(x), float(y), {Blood, 3}); }, "bandit, with group levels");
    entry([&](int x, int y) { Dot(image, float(x), float(y), {RadGlow, 3}); }, "mutant");
    entry([&](int x, int y) { Dot(image, float(x), float(y), {Blood, 4.5f}); }, "boss");
    entry(
        [&](int x, int y) {
            image.Line(x - 3, y - 3, x + 3, y + 3, Ember);
            image.Line(x + 3, y - 3, x - 3, y + 3, Ember);
        },
        "trap");
    entry(
        [&](int x, int y) {
            image.FillPolygon({{float(x), float(y) - 4},
                               {float(x) + 4, float(y)},
                               {float(x), float(y) + 4},
                               {float(x) - 4, float(y)}},
                              Bleached);
        },
        "weapon on the ground");
    entry([&](int x, int y) { image.FillRect(x - 3, y - 3, 6, 6, RadGlow); }, "save point");
    entry([&](int x, int y) { image.StrokeRect(x - 3, y - 3, 7, 7, Sky); }, "\"Reached ...\" area band");
    entry([&](int x, int y) { image.StrokeRect(x - 3, y - 3, 7, 7, Ember); }, "\"Leaving\" band");
    entry([&](int x, int y) { image.StrokeRect(x - 3, y - 3, 7, 7, Bleached); }, "\"Avoided Trap\" ring");
    entry([&](int x, int y) { image.StrokeRect(x - 3, y - 3, 7, 7, Blood); }, "compound gate (opens)");
    ly += 14;
    mediumText.Draw(image, "Objectives", lx, ly, outlined);
    ly += 22;
    for (size_t i = 0; i < world.objectives.size(); ++i) {
        image.FillCircle(float(lx + 8), float(ly + 6), 8, Ember);
        smallText.Draw(image, std::to_string(i + 1), lx + 8, ly, {Ink, Ink, 0, Ink, 0, 0}, Align::Centre);
        // The text starts 38 pixels into the 330-pixel panel and is passed on unwrapped, so about
        // 292 pixels are available for an objective.
        smallText.Draw(image, world.objectives[i].stringToDisplay, lx + 22, ly, outlined);
        ly += 20;
    }
    return image.SavePng(path);
}

bool WriteCrop(const WorldModel& world, const TileSet& tiles, const CropSource& crop,
               const std::string& path) {
    Image image(crop.width * kTileSize, crop.height * kTileSize, Night);
    for (int r = 0; r < crop.height; ++r) {
        for (int c = 0; c < crop.width; ++c) {
            const int column = crop.column + c, row = crop.row + r;
            // A crop may reach past the map's edge; those cells keep the Night background, and the
            // tile arrays are never indexed outside the map.
            if (world.Inside(column, row)) {
                image.Blit(CellPicture(tiles, size_t(row) * world.columns + column), c * kTileSize,
                           r * kTileSize);
            }
        }
    }
    FontFace face(kFont, 12, FontFace::Rendering::Mono);
    if (!face.IsOpen()) {
        return false;
    }
    TextPainter text(face);
    // Converts a map cell to crop pixels. For a crop starting at column 10, column 12 gives x = 2
    // * 64 + 32 = 160 with 64-pixel tiles, the middle of the cell, while y lies a little above the
    // middle.
    auto mark = [&](int column, int row, Rgba fill, const std::string& label) {
        const float x = (column - crop.column) * kTileSize + 32.0f, y = (row - crop.row) * kTileSize + 24.0f;
        // Callers pass every spawn in the world, and this test drops those outside the crop: one
        // column to the left gives x = -32, and one past the right edge gives Width() + 32.
        if (x < 0 || y < 0 || x > image.Width() || y > image.Height()) {
            return;
        }
        image.FillEllipse(x, y, 17, 13, Ink);
        image.FillEllipse(x, y, 15, 11, fill);
        text.Draw(image, label, int(x), int(y) - 7, {Ink, Ink, 0, Ink, 0, 0}, Align::Centre);
    };
    for (const PlacedNpc& placed : world.npcs) {
        const NpcSpawn& npc = placed.spawn;
        // Two letters of the class name plus the level keep the label short enough for the small
        // ellipse.
        const std::string label = std::string(NpcClassName(npc.npcClass)).substr(0, 2);
        mark(npc.x, npc.y, NpcStyle(npc).fill, label + std::to_string(npc.level));
    }
    mark(world.playerColumn, world.playerRow, White, "YOU");
    for (const TrapSpawn& trap : world.traps) {
        // Any kind other than a bear trap or a pitfall is labelled "rad", so a new hazard kind
        // needs its own case here.
        mark(trap.x, trap.y, Ember,
             trap.hazardKind == HazardKind::BearTrap  ? "trap"
             : trap.hazardKind == HazardKind::Pitfall ? "pit"
                                                      : "rad");
    }
    for (const WeaponSpawn& weapon : world.weapons) {
        mark(weapon.x, weapon.y, Bleached, std::string(WeaponTypeName(weapon.kind)).substr(0, 3));
    }
    return image.SavePng(path);
}

}  // namespace worldgen
