/*
 * Turns the world file, the region files it lists and the templates those regions stamp into one
 * SourceGrid of raw symbols. ReadSource runs a SourceReader for one call: ReadWorld parses the
 * world file first, sizes the per-cell arrays, lets ReadRegion lay down whole rows, and then has
 * ApplyStamp write templates over them. The order matters, because regions are checked against the
 * map size and stamps must replace region cells. Each written cell keeps its scope index and grid
 * row, which SourceGrid::Where turns back into a file position. Errors collect in Diagnostics,
 * whose state decides the result.
 */
#include "MapSource.h"

#include <cctype>
#include <filesystem>

namespace worldgen {

namespace {

// A parsed template file, kept unsubstituted so that one copy serves stamps with different
// parameters. gridStart is the zero-based line index of the first grid row, one past the "grid"
// line.
struct Template {
    TextFile file;
    size_t gridStart = 0;
    std::vector<std::string> grid;
    std::vector<std::pair<char, MarkerDefinition>> markers;
};

// A stamp line read from a region but not yet applied. column and row are map coordinates of the
// template's top left symbol, not relative to the region.
struct PendingStamp {
    std::string name;
    int column = 0;
    int row = 0;
    std::map<std::string, std::string> parameters;
    std::string where;
};

std::string Folder(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

std::string Join(const std::string& folder, const std::string& name) {
    // Without the empty check a bare name would become "/name" and point at the file system's
    // root.
    return folder.empty() ? name : folder + "/" + name;
}

bool IsMarkerSymbol(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Reads "grid" ... "end" starting at line index `at`; leaves `at` on the "end" line.
bool ReadGridBlock(const TextFile& file, size_t& at, std::vector<std::string>& grid,
                   Diagnostics& diagnostics) {
    // The opening line is remembered because, by the time a missing "end" is noticed, `at` has run
    // past the last line. Rows are taken raw, not tokenized, since blanks count as symbols.
    const size_t start = at;
    for (++at; at < file.lines.size(); ++at) {
        if (file.lines[at] == "end") {
            return true;
        }
        grid.push_back(file.lines[at]);
    }
    diagnostics.Error(file.Where(start), "grid without its closing \"end\" line");
    return false;
}

// "marker <c> <what...>" into a definition, or false with an error.
bool ReadMarker(const TextFile& file, size_t line, const std::vector<std::string>& words,
                std::pair<char, MarkerDefinition>& marker, Diagnostics& diagnostics) {
    if (words.size() < 3 || words[1].size() != 1 || !IsMarkerSymbol(words[1][0])) {
        diagnostics.Error(file.Where(line), "expected: marker <lower-case letter or digit> <what>");
        return false;
    }
    marker.first = words[1][0];
    marker.second.words.assign(words.begin() + 2, words.end());
    marker.second.where = file.Where(line);
    return true;
}

// Replaces $name, $name+N and $name-N by the stamp's values.
bool Substitute(std::string& word, const std::map<std::string, std::string>& parameters,
                const std::string& where, Diagnostics& diagnostics) {
    // Works through the word from left to right. With x = 5, "$x+2" becomes "7", and "$x+1+2"
    // becomes "6+2", since one offset is taken for each name.
    for (size_t dollar = word.find('$'); dollar != std::string::npos; dollar = word.find('$', dollar)) {
        size_t end = dollar + 1;
        while (end < word.size() &&
               (std::isalnum(static_cast<unsigned char>(word[end])) || word[end] == '_')) {
            ++end;
        }
        const std::string name = word.substr(dollar + 1, end - dollar - 1);
        const auto found = parameters.find(name);
        if (found == parameters.end()) {
            diagnostics.Error(where, "the stamp gives no value for $" + name);
            return false;
        }
        std::string value = found->second;
        // Only a value followed by + or - has to be a number; elsewhere it is pasted in as text.
        if (end < word.size() && (word[end] == '+' || word[end] == '-')) {
            size_t digits = end + 1;
            while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits]))) {
                ++digits;
            }
            int base = 0, offset = 0;
            if (!ParseInt(value, base) || !ParseInt(word.substr(end + 1, digits - end - 1), offset)) {
                diagnostics.Error(where, "$" + name + " arithmetic needs whole numbers");
                return false;
            }
            value = std::to_string(word[end] == '+' ? base + offset : base - offset);
            end = digits;
        }
        word.replace(dollar, end - dollar, value);
        // Skipping the pasted value keeps a $ inside it from being expanded again, which could
        // otherwise loop without end when a value contains its own name.
        dollar += value.size();
    }
    return true;
}

// Holds what must outlast a single file while one world is read: the folder that paths are
// resolved against, the queued stamps and the template cache. It writes into the caller's grid and
// diagnostics through references, so both must outlive it.
class SourceReader {
public:
    SourceReader(SourceGrid& grid, Diagnostics& diagnostics) : grid(grid), diagnostics(diagnostics) {}

    bool ReadWorld(const std::string& path) {
        TextFile file;
        if (!ReadTextFile(path, file)) {
            diagnostics.Error(path, "cannot read the world file");
            return false;
        }
        folder = Folder(path);
        std::vector<std::string> regions;
        std::vector<std::string> regionWhere;
        // Region lines are only noted here and read after the loop, once the map size is known, so
        // the lines of the world file may come in any order. A line that cannot be understood is
        // reported and skipped, letting one run show further errors.
        for (size_t i = 0; i < file.lines.size(); ++i) {
            std::vector<std::string> words;
            if (!Tokenize(file.lines[i], words)) {
                diagnostics.Error(file.Where(i), "unclosed quote");
                continue;
            }
            if (words.empty()) {
                continue;
            }
            if (words[0] == "size" && words.size() == 3 && ParseInt(words[1], grid.columns) &&
                ParseInt(words[2], grid.rows) && grid.columns > 0 && grid.rows > 0) {
                continue;
            }
            if (words[0] == "tileset" && words.size() == 2) {
                grid.tileset = words[1];
                continue;
            }
            if (words[0] == "region" && words.size() == 2) {
                regions.push_back(words[1]);
                regionWhere.push_back(file.Where(i));
                continue;
            }
            if (words[0] == "objective" && (words.size() == 3 || words.size() == 6)) {
                ObjectiveSource objective{words[1], words[2], false, 0, 0, file.Where(i)};
                if (words.size() == 6 && (words[3] != "at" || !ParseInt(words[4], objective.column) ||
                                          !ParseInt(words[5], objective.row))) {
                    diagnostics.Error(file.Where(i),
                                      "expected: objective \"<event>\" \"<text>\" at <column> <row>");
                    continue;
                }
                objective.hasPlace = words.size() == 6;
                grid.objectives.push_back(objective);
                continue;
            }
            CropSource crop;
            if (words[0] == "picture" && words.size() == 6 && ParseInt(words[2], crop.column) &&
                ParseInt(words[3], crop.row) && ParseInt(words[4], crop.width) &&
                ParseInt(words[5], crop.height)) {
                crop.name = words[1];
                grid.crops.push_back(crop);
                continue;
            }
            diagnostics.Error(file.Where(i), "not understood: " + file.lines[i]);
        }
        if (grid.columns <= 0 || grid.rows <= 0 || grid.tileset.empty()) {
            diagnostics.Error(path, "the world file needs its size and tileset lines");
            return false;
        }
        // The cast comes first so that the product is computed in size_t rather than int. All
        // three arrays share the layout of grid.Index; scope -1 marks a cell nothing has covered
        // yet.
        const size_t cells = size_t(grid.columns) * grid.rows;
        grid.symbols.assign(cells, 0);
        grid.scopes.assign(cells, -1);
        grid.gridRows.assign(cells, 0);
        for (size_t i = 0; i < regions.size(); ++i) {
            ReadRegion(Join(folder, regions[i]), regionWhere[i]);
        }
        // Stamps wait until the regions are in place: a stamp may reach into rows of a region
        // other than the one that names it, and a region finding its cells already owned would
        // report an overlap.
        stampedBy.assign(cells, -1);
        for (const PendingStamp& stamp : stamps) {
            ApplyStamp(stamp);
        }
        for (int row = 0; row < grid.rows; ++row) {
            // Regions write a row whole or not at all, which is why only column 0 is looked at.
            // The loop stops at the first gap, so a missing region gives one message rather than
            // one per row.
            if (grid.scopes[grid.Index(0, row)] < 0) {
                diagnostics.Error(path, "no region covers map row " + std::to_string(row));
                break;
            }
        }
        return diagnostics.Ok();
    }

private:
    void ReadRegion(const std::string& path, const std::string& where) {
        TextFile file;
        if (!ReadTextFile(path, file)) {
            diagnostics.Error(where, "cannot read region " + path);
            return;
        }
        Scope scope;
        scope.file = path;
        scope.label = std::filesystem::path(path).stem().string();
        int first = -1, last = -1;
        std::vector<std::string> rows;
        for (size_t i = 0; i < file.lines.size(); ++i) {
            std::vector<std::string> words;
            if (!Tokenize(file.lines[i], words)) {
                diagnostics.Error(file.Where(i), "unclosed quote");
                continue;
            }
            if (words.empty()) {
                continue;
            }
            if (words[0] == "rows" && words.size() == 3 && ParseInt(words[1], first) &&
                ParseInt(words[2], last)) {
                continue;
            }
            if (words[0] == "grid" && words.size() == 1) {
                scope.lineOffset = int(i) + 1;
                if (!ReadGridBlock(file, i, rows, diagnostics)) {
                    return;
                }
                continue;
            }
            if (words[0] == "marker") {
                std::pair<char, MarkerDefinition> marker;
                if (ReadMarker(file, i, words, marker, diagnostics)) {
                    scope.markers[marker.first] = marker.second;
                }
                continue;
            }
            if (words[0] == "stamp" && words.size() >= 4) {
                PendingStamp stamp{words[1], 0, 0, SplitArguments(words, 4).values, file.Where(i)};
                if (!ParseInt(words[2], stamp.column) || !ParseInt(words[3], stamp.row)) {
                    diagnostics.Error(file.Where(i),
                                      "expected: stamp <template> <column> <row> [key=value...]");
                    continue;
                }
                stamps.push_back(stamp);
                continue;
            }
            diagnostics.Error(file.Where(i), "not understood: " + file.lines[i]);
        }
        // Map rows count from 0 and both ends are included: on a map of 40 rows, "rows 30 39"
        // reaches the last row and needs 39 - 30 + 1 = 10 grid lines. A missing rows line leaves
        // first at -1 and is caught here too.
        if (first < 0 || last < first || last >= grid.rows) {
            diagnostics.Error(path, "needs a line \"rows <first> <last>\" inside the map");
            return;
        }
        if (int(rows.size()) != last - first + 1) {
            diagnostics.Error(path, "the grid has " + std::to_string(rows.size()) + " rows, the region " +
                                        std::to_string(last - first + 1));
            return;
        }
        const int scopeIndex = int(grid.scopeList.size());
        // The scope is copied in only now that the whole file has been read, so markers may stand
        // before or after the grid that uses them.
        grid.scopeList.push_back(scope);
        for (int r = 0; r < int(rows.size()); ++r) {
            if (int(rows[r].size()) != grid.columns) {
                diagnostics.Error(file.Where(scope.lineOffset + r),
                                  "a grid row has " + std::to_string(rows[r].size()) + " symbols, the map " +
                                      std::to_string(grid.columns));
                continue;
            }
            for (int c = 0; c < grid.columns; ++c) {
                const size_t index = grid.Index(c, first + r);
                if (grid.scopes[index] >= 0) {
                    diagnostics.Error(
                        file.Where(scope.lineOffset + r),
                        "row " + std::to_string(first + r) + " is already covered by another region");
                    return;
                }
                grid.symbols[index] = rows[r][c];
                grid.scopes[index] = scopeIndex;
                grid.gridRows[index] = r;
            }
        }
    }

    const Template* LoadTemplate(const std::string& name, const std::string& where) {
        // Each template is parsed once and shared by its stamps. One whose file cannot be read is
        // not stored, so every stamp naming it gets its own message.
        const auto cached = templates.find(name);
        if (cached != templates.end()) {
            return &cached->second;
        }
        Template t;
        const std::string path = Join(folder, "templates/" + name + ".txt");
        if (!ReadTextFile(path, t.file)) {
            diagnostics.Error(where, "no template " + path);
            return nullptr;
        }
        for (size_t i = 0; i < t.file.lines.size(); ++i) {
            std::vector<std::string> words;
            if (!Tokenize(t.file.lines[i], words)) {
                diagnostics.Error(t.file.Where(i), "unclosed quote");
                continue;
            }
            if (words.empty()) {
                continue;
            }
            if (words[0] == "grid" && words.size() == 1) {
                t.gridStart = i + 1;
                if (!ReadGridBlock(t.file, i, t.grid, diagnostics)) {
                    return nullptr;
                }
                continue;
            }
            if (words[0] == "marker") {
                std::pair<char, MarkerDefinition> marker;
                if (ReadMarker(t.file, i, words, marker, diagnostics)) {
                    t.markers.push_back(marker);
                }
                continue;
            }
            diagnostics.Error(t.file.Where(i), "not understood: " + t.file.lines[i]);
        }
        // std::map keeps its elements in place when others are added, so the returned pointer
        // stays valid while the reader lives.
        return &templates.emplace(name, std::move(t)).first->second;
    }

    void ApplyStamp(const PendingStamp& stamp) {
        const Template* t = LoadTemplate(stamp.name, stamp.where);
        if (t == nullptr) {
            return;
        }
        Scope scope;
        scope.file = t->file.path;
        scope.label = stamp.name + " at " + std::to_string(stamp.column) + "," + std::to_string(stamp.row);
        scope.lineOffset = int(t->gridStart);
        scope.columnOffset = stamp.column;
        // The pair is copied, not referenced: substitution rewrites the words, and the cached
        // template must keep its $names for the next stamp.
        for (auto [symbol, definition] : t->markers) {
            for (std::string& word : definition.words) {
                if (!Substitute(word, stamp.parameters, stamp.where, diagnostics)) {
                    return;
                }
            }
            scope.markers[symbol] = definition;
        }
        const int scopeIndex = int(grid.scopeList.size());
        grid.scopeList.push_back(scope);
        for (int r = 0; r < int(t->grid.size()); ++r) {
            for (int c = 0; c < int(t->grid[r].size()); ++c) {
                // A blank leaves the region's cell as it is. The test comes before the bounds
                // check, so blank margins may hang over the edge: on a map 100 wide, a template
                // stamped at column 95 may have blanks from its sixth symbol on.
                if (t->grid[r][c] == ' ') {
                    continue;
                }
                const int column = stamp.column + c, row = stamp.row + r;
                if (column < 0 || row < 0 || column >= grid.columns || row >= grid.rows) {
                    diagnostics.Error(stamp.where, "the stamp " + stamp.name + " reaches outside the map");
                    return;
                }
                const size_t index = grid.Index(column, row);
                // grid.scopes cannot answer this, since a cell normally belongs to a region
                // already. stampedBy tracks stamps alone, and its scope index gives the label of
                // the earlier one.
                if (stampedBy[index] >= 0) {
                    diagnostics.Error(stamp.where, "the stamp " + stamp.name + " overlaps " +
                                                       grid.scopeList[stampedBy[index]].label);
                    return;
                }
                stampedBy[index] = scopeIndex;
                grid.symbols[index] = t->grid[r][c];
                grid.scopes[index] = scopeIndex;
                grid.gridRows[index] = r;
            }
        }
    }

    SourceGrid& grid;
    Diagnostics& diagnostics;
    std::string folder;
    std::vector<PendingStamp> stamps;
    std::map<std::string, Template> templates;
    std::vector<int> stampedBy;  // the stamp scope that wrote each cell, -1 for none
};

}  // namespace

std::string SourceGrid::Where(int column, int row) const {
    const size_t index = Index(column, row);
    if (scopes[index] < 0) {
        return "map cell " + std::to_string(column) + "," + std::to_string(row);
    }
    const Scope& scope = scopeList[scopes[index]];
    // For a stamp at map column 20, the cell at column 23 gives 3, printed as column 4 because the
    // message counts from 1. Regions have columnOffset 0 and keep the map column.
    const int gridColumn = column - scope.columnOffset;
    return scope.file + ":" + std::to_string(scope.lineOffset + gridRows[index] + 1) + " column " +
           std::to_string(gridColumn + 1) + " (map " + std::to_string(column) + "," + std::to_string(row) +
           ")";
}

bool ReadSource(const std::string& worldFile, SourceGrid& grid, Diagnostics& diagnostics) {
    // The grid should be freshly constructed: objectives, crops and scopes are appended to what it
    // holds. After a false result it may be partly filled.
    SourceReader reader(grid, diagnostics);
    return reader.ReadWorld(worldFile);
}

}  // namespace worldgen
