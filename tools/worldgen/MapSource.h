#pragma once

#include <map>
#include <string>
#include <vector>

#include "SourceText.h"

namespace worldgen {

// The map as the designer wrote it: region grids stacked from north to south with the
// templates stamped over them, one symbol per cell, before any symbol is interpreted.
//
// world.txt             size <columns> <rows> / tileset <file> / region <file> /
//                       objective "<event>" "<text>" [at <column> <row>] /
//                       picture <name> <column> <row> <width> <height>
// regions/<name>.txt    rows <first> <last> / grid ... end / marker <c> <what> / stamp <template> <column>
// <row> [k=v] templates/<name>.txt  grid ... end / marker <c> <what>, where $name, $name+1 use the stamp's
// k=v values
//
// Markers (lower-case letters and digits) are local to their file or stamp, so two camps
// stamped from one template each have their own leader for their followers.

struct MarkerDefinition {
    std::vector<std::string> words;  // after "marker <c>", parameters already substituted
    std::string where;
};

// A file or a stamp: the markers its cells use.
struct Scope {
    std::string file;
    std::string label;
    int lineOffset = 0;    // file line of the first grid row
    int columnOffset = 0;  // map column of the first grid column
    std::map<char, MarkerDefinition> markers;
};

struct ObjectiveSource {
    std::string event;
    std::string text;
    bool hasPlace = false;
    int column = 0;
    int row = 0;
    std::string where;
};

// A full-scale picture of part of the map for the documentation (docs/map-<name>.png).
struct CropSource {
    std::string name;
    int column = 0, row = 0, width = 0, height = 0;
};

struct SourceGrid {
    int columns = 0;
    int rows = 0;
    std::string tileset;
    std::vector<char> symbols;
    std::vector<int> scopes;    // the scope each cell belongs to
    std::vector<int> gridRows;  // the row inside that scope's grid
    std::vector<Scope> scopeList;
    std::vector<ObjectiveSource> objectives;
    std::vector<CropSource> crops;

    size_t Index(int column, int row) const { return size_t(row) * columns + column; }
    char At(int column, int row) const { return symbols[Index(column, row)]; }
    const Scope& ScopeAt(int column, int row) const { return scopeList[scopes[Index(column, row)]]; }
    // "regions/03-fudge.txt:41 column 17" for error messages.
    std::string Where(int column, int row) const;
};

// Reads world.txt and everything it names (paths relative to its folder).
[[nodiscard]] bool ReadSource(const std::string& worldFile, SourceGrid& grid, Diagnostics& diagnostics);

}  // namespace worldgen
