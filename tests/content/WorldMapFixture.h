#pragma once

// The shipped world.xml read through the game's world-file reader, with the lookups the
// content tests share: cells by position, records by event, passability of both layers.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gameplay/WorldFile.h"

namespace WorldMapTesting {

inline const std::string kWorldPath = std::string(TARNHOLM_SOURCE_DIR) + "/world.xml";

struct Place {
    int column = 0;
    int row = 0;
};

inline double Distance(Place a, Place b) {
    return std::hypot(double(a.column - b.column), double(a.row - b.row));
}

class WorldMap : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!loaded) {
            loaded = ReadWorldFile(kWorldPath);
        }
    }
    void SetUp() override {
        ASSERT_TRUE(loaded.has_value()) << kWorldPath << " was rejected by the game's reader";
    }

    const WorldFileData& Data() const { return *loaded; }
    int Columns() const { return loaded->columns; }
    int Rows() const { return loaded->rows; }
    bool Inside(Place p) const {
        return p.column >= 0 && p.row >= 0 && p.column < Columns() && p.row < Rows();
    }

    // The record of a cell on a layer, or null for a blank cell.
    const Tile* Record(int layer, Place p) const {
        const int number = loaded->layers[layer][size_t(p.row) * Columns() + p.column];
        return number < 0 ? nullptr : &loaded->tiles[number];
    }
    std::string Event(Place p) const {
        const Tile* t = Record(1, p);
        return t ? t->event : "";
    }
    // Characters may enter a cell when neither layer blocks it; the compound wall can be
    // taken as already opened, as it is after the mayor has been talked to.
    bool Passable(Place p, bool wallOpen = false) const {
        for (int layer : {0, 1}) {
            const Tile* t = Record(layer, p);
            if (t && !t->isPassable && !(wallOpen && t->event == "Janes Compound Wall")) {
                return false;
            }
        }
        return true;
    }
    std::vector<Place> CellsWithEvent(const std::string& event) const {
        std::vector<Place> cells;
        for (int row = 0; row < Rows(); ++row) {
            for (int column = 0; column < Columns(); ++column) {
                if (Event({column, row}) == event) {
                    cells.push_back({column, row});
                }
            }
        }
        return cells;
    }

    const PlayerSpawn& Player() const {
        for (const SpawnRow& row : loaded->spawns) {
            if (const auto* p = std::get_if<PlayerSpawn>(&row)) {
                return *p;
            }
        }
        static const PlayerSpawn none;
        ADD_FAILURE() << "no player spawn";
        return none;
    }
    Place PlayerCell() const { return {Player().x / 64, Player().y / 64}; }

    template <typename T>
    std::vector<T> SpawnsOf() const {
        std::vector<T> result;
        for (const SpawnRow& row : loaded->spawns) {
            if (const auto* s = std::get_if<T>(&row)) {
                result.push_back(*s);
            }
        }
        return result;
    }

    static inline std::optional<WorldFileData> loaded;
};

}  // namespace WorldMapTesting
