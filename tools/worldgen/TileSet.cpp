/*
 * Draws every cell of the interpreted map on two layers, ground and objects, and folds equal
 * results together until the map is a list of distinct pictures, a list of records and a record
 * number per cell and layer. Each cell is reduced to a key describing its look. The key finds or
 * draws a picture, AddPicture merges pictures with equal pixels, and Record merges equal
 * combinations of picture, event and passability. Corner grounds must be computed before any
 * cell's ground key is made. Until PackAtlas runs as the last step, records hold plain picture
 * numbers instead of atlas positions.
 */
#include "TileSet.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

#include "ArtKit.h"
#include "BuildingArt.h"
#include "FeatureArt.h"
#include "GroundArt.h"

namespace worldgen {

namespace {

// Pictures per row of the tileset: as many as fit in 2048 pixels, a width every GLES2
// device takes; the image is only as tall as its pictures need.
constexpr int kPicturePitch = kTileSize + 2 * kTileGutter;
constexpr int kAtlasPictureColumns = 2048 / kPicturePitch;
// The cap matches an image of 2048 by 4096 pixels, gutters included.
constexpr int kMaxPictures = kAtlasPictureColumns * (4096 / kPicturePitch);

// Only narrows the search in AddPicture, which still compares the pixels themselves. Fully
// transparent pixels count as zero whatever colour they carry.
uint64_t PixelHash(const Image& image) {
    uint64_t h = 1469598103934665603ull;
    for (const Palette::Rgba& p : image.Pixels()) {
        const uint32_t v =
            p.a == 0 ? 0 : (uint32_t(p.r) << 24 | uint32_t(p.g) << 16 | uint32_t(p.b) << 8 | p.a);
        h = (h ^ v) * 1099511628211ull;
    }
    return h;
}

class Builder {
public:
    Builder(const WorldModel& world, TileSet& tiles) : world(world), tiles(tiles) {}

    // The fixed records have to be made before the first cell, because a record's number is its
    // position in the list. On too many pictures it returns false with the atlas unpacked and the
    // records still holding raw picture numbers.
    bool Build(Diagnostics& diagnostics) {
        ComputeCorners();
        // The first records are fixed: the common ground, and the plain road at kRoadRecord.
        for (Ground g : {Ground::Sand, Ground::Sand, Ground::Sand, Ground::Sand, Ground::Hardpan,
                         Ground::Scrub, Ground::Road}) {
            // Counts how often this ground came up before, so the four Sand entries become
            // variants 0 to 3 and the other grounds variant 0. Road is the seventh entry and lands
            // on record 6, provided all seven pictures differ, since equal ones would share a
            // record and shift the numbers.
            const int variant = int(std::count(preseeded.begin(), preseeded.end(), g));
            preseeded.push_back(g);
            GroundRecord(UniformKey(g, variant));
        }
        tiles.ground.resize(world.cells.size());
        tiles.objects.resize(world.cells.size());
        for (int row = 0; row < world.rows; ++row) {
            for (int column = 0; column < world.columns; ++column) {
                const size_t index = size_t(row) * world.columns + column;
                tiles.ground[index] = GroundRecord(GroundKeyAt(column, row));
                tiles.objects[index] = ObjectRecord(column, row);
            }
        }
        // The limit concerns distinct pictures, not records: several records may show the same
        // picture with different events.
        if (int(tiles.pictures.size()) > kMaxPictures) {
            diagnostics.Error("", "the map needs " + std::to_string(tiles.pictures.size()) +
                                      " different tile pictures, more than the tileset holds (" +
                                      std::to_string(kMaxPictures) + ")");
            return false;
        }
        PackAtlas();
        return true;
    }

private:
    // Leaves the other fields at their defaults, so the key equals the one GroundKeyAt makes for a
    // cell with four equal corners and the same variant, and such cells reuse the fixed records.
    static GroundKey UniformKey(Ground g, int variant) {
        GroundKey key;
        key.corners = {g, g, g, g};
        key.variant = variant;
        return key;
    }

    // The ground of every tile corner: the highest kind that enough of its four cells have.
    void ComputeCorners() {
        // Corners outnumber cells by one in each direction: a map of 3 x 2 cells has 4 x 3
        // corners.
        corners.assign(size_t(world.columns + 1) * (world.rows + 1), Ground::Sand);
        for (int vy = 0; vy <= world.rows; ++vy) {
            for (int vx = 0; vx <= world.columns; ++vx) {
                std::array<int, kGroundKinds> counts{};
                Ground lowest = Ground::Concrete;
                bool any = false;
                for (const auto& [c, r] : {std::pair{vx - 1, vy - 1}, {vx, vy - 1}, {vx - 1, vy}, {vx, vy}}) {
                    // Exact grounds don't blend, so they have no vote at a corner, just like cells
                    // outside the map.
                    if (!world.Inside(c, r) || Info(world.At(c, r).ground).exact) {
                        continue;
                    }
                    const Ground g = world.At(c, r).ground;
                    ++counts[size_t(g)];
                    lowest = std::min(lowest, g);
                    any = true;
                }
                Ground chosen = any ? lowest : Ground::Sand;
                // Goes from the highest kind down and takes the first with enough cells. A kind
                // with spread 3 wins a corner that three of the four cells share, but not one that
                // only two share. If no kind reaches its spread, the lowest kind present stays; a
                // corner without any voting cell is Sand.
                for (int k = kGroundKinds - 1; k >= 0; --k) {
                    if (counts[k] > 0 && counts[k] >= Info(Ground(k)).spread) {
                        chosen = Ground(k);
                        break;
                    }
                }
                corners[size_t(vy) * (world.columns + 1) + vx] = chosen;
            }
        }
    }

    GroundKey GroundKeyAt(int column, int row) const {
        const Ground own = world.At(column, row).ground;
        GroundKey key;
        // An exact ground ignores the shared corners and fills its whole tile. Bits 0 to 3 of
        // openSides mark the upper, right, lower and left side where another ground begins, so
        // different ground above and to the left gives 1 + 8 = 9. The map's edge doesn't count as
        // open.
        if (Info(own).exact) {
            key.corners = {own, own, own, own};
            const std::array<std::pair<int, int>, 4> sides = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
            for (int i = 0; i < 4; ++i) {
                const int c = column + sides[i].first, r = row + sides[i].second;
                if (world.Inside(c, r) && world.At(c, r).ground != own) {
                    key.openSides |= uint8_t(1 << i);
                }
            }
            return key;
        }
        auto corner = [&](int vx, int vy) { return corners[size_t(vy) * (world.columns + 1) + vx]; };
        // The order is top left, top right, bottom left, bottom right. Adjacent blended cells read
        // the same corner entries, which is what makes their shared edge agree.
        key.corners = {corner(column, row), corner(column + 1, row), corner(column, row + 1),
                       corner(column + 1, row + 1)};
        const Ground first = key.corners[0];
        const bool uniform =
            std::all_of(key.corners.begin(), key.corners.end(), [&](Ground g) { return g == first; });
        const bool roadEdge =
            std::find(key.corners.begin(), key.corners.end(), Ground::Road) != key.corners.end();
        if (!uniform && roadEdge) {
            // Taken from the cell's position, not from a running random number, so the same map
            // gives the same tiles on each run.
            key.edgeVariant = int(Art::Hash(uint32_t(column), uint32_t(row), 4271) % 3);
        }
        if (uniform) {
            // Most tiles stay plain; a few carry a crack, a pebble, a tuft or a bleached skull.
            // The scorched ground of the radiation zone is marked more often.
            const int variants = GroundVariants(first);
            const float share = first == Ground::Irradiated ? 0.45f : first == Ground::Sand ? 0.18f : 0.3f;
            const float roll = Art::Hash01(uint32_t(column), uint32_t(row), 4243);
            // Stretches the part of the roll below share over the marked variants 1 and up. With
            // four variants and a share of 0.18, a roll of 0.10 gives 1 + int(0.556 * 3) = 2,
            // while a roll of 0.18 or more stays at the plain variant 0.
            key.variant = variants > 1 && roll < share ? 1 + int(roll / share * (variants - 1)) : 0;
        }
        return key;
    }

    // Returns the number of an equal picture if there is one, otherwise appends. Pictures are
    // never removed or moved, so the numbers kept in the caches and records stay valid.
    int AddPicture(const Image& picture) {
        const uint64_t hash = PixelHash(picture);
        for (int index : byHash[hash]) {
            if (tiles.pictures[index].Pixels() == picture.Pixels()) {
                return index;
            }
        }
        tiles.pictures.push_back(picture);
        byHash[hash].push_back(int(tiles.pictures.size()) - 1);
        return int(tiles.pictures.size()) - 1;
    }

    int Record(int picture, const std::string& event, bool passable) {
        const auto key = std::make_tuple(picture, event, passable);
        const auto found = recordIndex.find(key);
        if (found != recordIndex.end()) {
            return found->second;
        }
        // The picture number sits in pictureColumn for now; PackAtlas splits it into column and
        // row. A picture of -1 draws nothing and passes through unchanged.
        tiles.records.push_back({event, passable, picture, -1});
        recordIndex[key] = int(tiles.records.size()) - 1;
        return int(tiles.records.size()) - 1;
    }

    // The key cache saves drawing the same look twice. Ground records are passable whatever the
    // ground is; water is closed by the WaterBlock record on the object layer.
    int GroundRecord(const GroundKey& key) {
        auto found = groundPictures.find(key);
        if (found == groundPictures.end()) {
            found = groundPictures.emplace(key, AddPicture(DrawGround(key))).first;
        }
        return Record(found->second, "", true);
    }

    uint8_t Neighbours(int column, int row) const {
        const Feature self = world.At(column, row).feature;
        // Bits 0 to 3 are up, right, down, left; bits 4 to 7 are up right, down right, down left,
        // up left.
        const std::array<std::pair<int, int>, 8> offsets = {
            {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};
        uint8_t bits = 0;
        for (int i = 0; i < 8; ++i) {
            const int c = column + offsets[i].first, r = row + offsets[i].second;
            bool joins;
            if (!world.Inside(c, r)) {
                joins = self == Feature::Cliff;  // cliffs run on past the map's edge
            } else if (self == Feature::Bridge) {
                // A bridge also joins ground that can be walked on, so its ends meet the banks but
                // not the water beside it.
                joins = world.At(c, r).feature == Feature::Bridge || !Info(world.At(c, r).ground).blocks;
            } else {
                joins = Joins(self, world.At(c, r).feature);
            }
            if (joins) {
                bits |= uint8_t(1 << i);
            }
        }
        return SignificantNeighbours(self, bits);
    }

    int ObjectRecord(int column, int row) {
        const Cell& cell = world.At(column, row);
        const FeatureInfo& info = Info(cell.feature);
        if (cell.feature == Feature::None) {
            // A bare event still needs a record, one without a picture; a cell with neither gets
            // -1 for blank.
            return cell.event.empty() ? -1 : Record(-1, cell.event, true);
        }
        if (cell.feature == Feature::WaterBlock) {
            return Record(-1, "bp", false);
        }
        int picture = -1;
        if (info.shape == Shape::Building) {
            picture = BuildingPicture(cell, column, row);
        } else {
            FeatureKey key;
            key.feature = cell.feature;
            key.neighbours = Neighbours(column, row);
            if (info.shape == Shape::Multi) {
                const Component& c = world.components[cell.component];
                // A square component is not upright. The part is counted from the component's top
                // left cell, so each cell of the object gets its own piece.
                key.upright = c.width < c.height;
                key.partColumn = column - c.left;
                key.partRow = row - c.top;
            } else {
                const int variants = FeatureVariants(cell.feature);
                // A cliff varies only where all eight neighbours continue it; its edge pieces keep
                // variant 0.
                const bool inner = cell.feature != Feature::Cliff || key.neighbours == 0xFF;
                if (variants > 1 && inner) {
                    const float roll = Art::Hash01(uint32_t(column), uint32_t(row), 5101);
                    // About one inner cliff cell in eight is marked: a roll of 0.03 gives variant
                    // 1, 0.07 gives 2, and 0.12 or more gives 0. Other features spread the roll
                    // evenly over their variants, with the remainder keeping a roll of 1 in range.
                    key.variant = cell.feature == Feature::Cliff
                                      ? (roll < 0.12f ? 1 + int(roll / 0.06f) % 2 : 0)
                                      : int(roll * variants) % variants;
                }
            }
            auto found = featurePictures.find(key);
            if (found == featurePictures.end()) {
                found = featurePictures.emplace(key, AddPicture(DrawFeature(key))).first;
            }
            picture = found->second;
        }
        // The cell's own event wins; "bp" is filled in only where the feature stops walkers but
        // lets bullets through.
        const std::string event = !cell.event.empty()                    ? cell.event
                                  : (!info.passable && info.bulletsPass) ? "bp"
                                                                         : "";
        return Record(picture, event, info.passable);
    }

    // The whole building is drawn once per component and then cut into tiles, so walls and roof
    // run on across cells. The cell in the third column and second row takes the piece at 2 and 1
    // tile sizes. Equal pieces, even of different buildings, end up as one picture.
    int BuildingPicture(const Cell& cell, int column, int row) {
        const Component& c = world.components[cell.component];
        auto found = buildingImages.find(cell.component);
        if (found == buildingImages.end()) {
            const uint32_t seed = Art::Hash(uint32_t(c.left), uint32_t(c.top), 6007);
            found = buildingImages.emplace(cell.component, DrawBuilding(c.feature, c.width, c.height, seed))
                        .first;
        }
        Image part(kTileSize, kTileSize);
        part.BlitRegion(found->second, (column - c.left) * kTileSize, (row - c.top) * kTileSize, kTileSize,
                        kTileSize, 0, 0);
        return AddPicture(part);
    }

    // The pictures in rows of kAtlasPictureColumns, each ringed by kTileGutter pixels that
    // repeat its own edge. The game cuts a tile at its picture exactly, but a renderer at a
    // fractional camera position may sample a pixel past the cut: it then finds the tile's own
    // edge, never a line of the neighbouring picture. Only the rows pictures use are stored.
    void PackAtlas() {
        const int count = std::max(int(tiles.pictures.size()), 1);
        tiles.atlasColumns = std::min(count, kAtlasPictureColumns);
        // Rounds up: at 10 pictures a row, 23 pictures take (23 + 9) / 10 = 3 rows.
        tiles.atlasRows = (count + kAtlasPictureColumns - 1) / kAtlasPictureColumns;
        tiles.atlas = Image(tiles.atlasColumns * kPicturePitch, tiles.atlasRows * kPicturePitch);
        for (int i = 0; i < int(tiles.pictures.size()); ++i) {
            const Image& picture = tiles.pictures[size_t(i)];
            const int left = TileSet::PictureLeft(i % kAtlasPictureColumns);
            const int top = TileSet::PictureTop(i / kAtlasPictureColumns);
            // The picture and its ring, every pixel outside it clamped to its edge.
            for (int y = -kTileGutter; y < kTileSize + kTileGutter; ++y) {
                const int sourceY = std::clamp(y, 0, kTileSize - 1);
                for (int x = -kTileGutter; x < kTileSize + kTileGutter; ++x) {
                    tiles.atlas.Set(left + x, top + y, picture.Get(std::clamp(x, 0, kTileSize - 1), sourceY));
                }
            }
        }
        // Overwrites the number it reads, so it may run only once per tile set. At 10 pictures a
        // row, picture 23 becomes column 3, row 2.
        for (TileRecord& record : tiles.records) {
            if (record.pictureColumn >= 0) {
                const int picture = record.pictureColumn;
                record.pictureColumn = picture % kAtlasPictureColumns;
                record.pictureRow = picture / kAtlasPictureColumns;
            }
        }
    }

    const WorldModel& world;
    TileSet& tiles;
    std::vector<Ground> corners;
    std::vector<Ground> preseeded;
    std::unordered_map<uint64_t, std::vector<int>> byHash;
    std::map<std::tuple<int, std::string, bool>, int> recordIndex;
    std::map<GroundKey, int> groundPictures;
    std::map<FeatureKey, int> featurePictures;
    // Whole buildings by component index, kept because their cells are met one at a time, row by
    // row.
    std::map<int, Image> buildingImages;
};

}  // namespace

// Expects an empty tile set: the fixed record numbers and the lookup tables both count from zero.
bool BuildTileSet(const WorldModel& world, TileSet& tiles, Diagnostics& diagnostics) {
    Builder builder(world, tiles);
    return builder.Build(diagnostics);
}

}  // namespace worldgen
