#include "WorldModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace worldgen {

namespace {

const std::vector<std::string> kClassNames = {
    "Brawler", "Cyborg",          "Gunslinger",        "Medic",    "Sniper", "MUTt", "RadiAnt",
    "Razard",  "Gatling Gun Guy", "Buzzsaw Berserker", "Radzilla", "Jane"};
const std::vector<std::string> kReservedEvents = {
    "NPC_DEAD", "GainExp", "PushBack", "Pickup Weapon", "Pickup Health Kit", "GameExit", "PlayerPos",
    "Kill",     "GiveRep", "SetLevel", "SetHealth",     "OnChangeColor",     "Tutorial"};
const std::vector<std::string> kTrapTypes = {"Bear Trap", "Radiation Pool", "Pitfall"};
const std::vector<std::string> kWeaponTypes = {"Melee", "Pistol", "Shotgun", "Sniper"};
const std::vector<std::string> kModelWeapons = {"Melee", "Pistol", "Shotgun", "SniperRifle"};
const std::vector<std::string> kFixedWeapons = {"ChainsawLauncher", "Flamethrower", "GatlingGun"};

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// What a cell's marker asks for, once its words are read.
struct Marker {
    enum class Kind { Player, Npc, Trap, Weapon, Event } kind = Kind::Event;
    NpcSpawn npc;
    TrapSpawn trap;
    bool ring = false;
    WeaponSpawn weapon;
    std::string event;
    char postSymbol = 0;
    std::optional<Ground> ground;
};

class Builder {
public:
    Builder(const SourceGrid& source, WorldModel& world, Diagnostics& diagnostics)
        : source(source), world(world), diagnostics(diagnostics) {}

    bool Build() {
        world.columns = source.columns;
        world.rows = source.rows;
        world.tileset = source.tileset;
        world.cells.assign(size_t(world.columns) * world.rows, Cell{});
        explicitGround.assign(world.cells.size(), false);
        for (int row = 0; row < world.rows; ++row) {
            for (int column = 0; column < world.columns; ++column) {
                ReadCell(column, row);
            }
        }
        if (!diagnostics.Ok()) {
            return false;
        }
        InferGround();
        FindComponents();
        ResolveAnchors();
        AddTrapRings();
        CheckBorder();
        if (!diagnostics.fixture) {
            ResolveObjectives();
        }
        if (world.playerColumn < 0) {
            diagnostics.Error("", "no player marker anywhere on the map");
        }
        return diagnostics.Ok();
    }

private:
    void ReadCell(int column, int row) {
        const char symbol = source.At(column, row);
        const Scope& scope = source.ScopeAt(column, row);
        Cell& cell = world.At(column, row);
        const auto marker = scope.markers.find(symbol);
        if (marker != scope.markers.end()) {
            Marker m;
            if (!ReadMarker(marker->second, m)) {
                return;
            }
            Place(m, column, row, symbol);
            if (m.ground) {
                cell.ground = *m.ground;
                explicitGround[size_t(row) * world.columns + column] = true;
            }
            return;
        }
        const LegendEntry* entry = FindLegend(symbol);
        if (entry == nullptr) {
            diagnostics.Error(source.Where(column, row), std::string("unknown symbol '") + symbol + "'");
            return;
        }
        cell.feature = entry->feature;
        cell.event = entry->event;
        if (entry->ground) {
            cell.ground = *entry->ground;
            explicitGround[size_t(row) * world.columns + column] = true;
        }
    }

    bool ReadLevel(const Arguments& arguments, int low, int high, int& level, const std::string& where) {
        if (!ParseInt(arguments.Value("level", "x"), level) || level < low || level > high) {
            diagnostics.Error(where,
                              "needs level=<" + std::to_string(low) + " … " + std::to_string(high) + ">");
            return false;
        }
        return true;
    }

    bool ReadMarker(const MarkerDefinition& definition, Marker& m) {
        const std::vector<std::string>& words = definition.words;
        const std::string& where = definition.where;
        const Arguments arguments = SplitArguments(words, 1);
        if (arguments.Has("on")) {
            const std::string on = arguments.Value("on");
            const LegendEntry* entry = on.size() == 1 ? FindLegend(on[0]) : nullptr;
            if (entry == nullptr || !entry->ground || entry->feature != Feature::None) {
                diagnostics.Error(where, "on= takes a ground symbol of the legend");
                return false;
            }
            m.ground = entry->ground;
        }
        const std::string& kind = words[0];
        if (kind == "player" && words.size() <= 2) {
            m.kind = Marker::Kind::Player;
            return true;
        }
        if (kind == "event" && arguments.words.size() == 1) {
            m.kind = Marker::Kind::Event;
            m.event = arguments.words[0];
            if (IsReservedEventName(m.event) || m.event.empty()) {
                diagnostics.Error(where, "\"" + m.event + "\" is one of the game's own event names");
                return false;
            }
            return true;
        }
        if (kind == "trap" && !arguments.words.empty()) {
            m.kind = Marker::Kind::Trap;
            m.trap.type = arguments.words[0];
            m.ring = arguments.words.size() == 2 && arguments.words[1] == "ring";
            if (!Contains(kTrapTypes, m.trap.type) || arguments.words.size() > 2 ||
                (arguments.words.size() == 2 && !m.ring)) {
                diagnostics.Error(where,
                                  "expected: trap \"Bear Trap\" | \"Radiation Pool\" | \"Pitfall\" [ring]");
                return false;
            }
            return true;
        }
        if (kind == "weapon" && arguments.words.size() == 1) {
            m.kind = Marker::Kind::Weapon;
            m.weapon.type = arguments.words[0];
            if (!Contains(kWeaponTypes, m.weapon.type)) {
                diagnostics.Error(where, "ground weapons are Melee, Pistol, Shotgun or Sniper");
                return false;
            }
            return ReadLevel(arguments, 0, 2, m.weapon.level, where);
        }
        if (kind == "npc" && !arguments.words.empty()) {
            m.kind = Marker::Kind::Npc;
            NpcSpawn& npc = m.npc;
            npc.className = arguments.words[0];
            npc.where = where;
            if (!Contains(kClassNames, npc.className)) {
                diagnostics.Error(where, "unknown character class \"" + npc.className + "\"");
                return false;
            }
            if (!ReadLevel(arguments, 1, 25, npc.level, where)) {
                return false;
            }
            for (size_t i = 1; i < arguments.words.size(); ++i) {
                if (arguments.words[i] == "enemy") {
                    npc.enemy = true;
                } else if (arguments.words[i] == "post") {
                    npc.hasPost = true;
                } else {
                    diagnostics.Error(where, "unknown npc word \"" + arguments.words[i] + "\"");
                    return false;
                }
            }
            // Mutants and bosses are always hostile; only the five classes take a side.
            if (!Contains({"Brawler", "Cyborg", "Gunslinger", "Medic", "Sniper"}, npc.className)) {
                npc.enemy = true;
            }
            if (arguments.Has("post")) {
                const std::string at = arguments.Value("post");
                if (at.size() != 1) {
                    diagnostics.Error(where, "post= takes one symbol of the same grid");
                    return false;
                }
                npc.hasPost = true;
                m.postSymbol = at[0];
            }
            if (arguments.Has("follow")) {
                const std::string leader = arguments.Value("follow");
                if (leader.size() != 1) {
                    diagnostics.Error(where, "follow= takes the marker symbol of the leader");
                    return false;
                }
                npc.follows = leader[0];
            }
            npc.event = arguments.Value("event");
            if (!npc.event.empty() && IsReservedEventName(npc.event)) {
                diagnostics.Error(where, "\"" + npc.event + "\" is one of the game's own event names");
                return false;
            }
            if (arguments.Has("weapon")) {
                const std::string weapon = arguments.Value("weapon");
                const size_t colon = weapon.find(':');
                npc.weaponAttribute = weapon.substr(0, colon);
                npc.weaponValue = colon == std::string::npos ? npc.weaponAttribute : weapon.substr(colon + 1);
                int model = 0;
                const bool fixed = Contains(kFixedWeapons, npc.weaponAttribute) && colon == std::string::npos;
                const bool modelled = Contains(kModelWeapons, npc.weaponAttribute) &&
                                      ParseInt(npc.weaponValue, model) && model >= 0 && model <= 2;
                if (!IsPlayableClassCharacter(npc.className) || (!fixed && !modelled)) {
                    diagnostics.Error(where,
                                      "weapon= is <Melee|Pistol|Shotgun|SniperRifle>:<0-2> or a fixed "
                                      "weapon, for the five classes");
                    return false;
                }
            }
            if (arguments.Has("quality") &&
                (!ParseInt(arguments.Value("quality"), npc.quality) || npc.quality < 0 || npc.quality > 4)) {
                diagnostics.Error(where, "quality= is 0 … 4");
                return false;
            }
            return true;
        }
        diagnostics.Error(where, "a marker is player, npc, trap, weapon or event");
        return false;
    }

    void Place(const Marker& m, int column, int row, char symbol) {
        Cell& cell = world.At(column, row);
        switch (m.kind) {
            case Marker::Kind::Player:
                if (world.playerColumn >= 0) {
                    diagnostics.Error(source.Where(column, row), "a second player marker");
                }
                world.playerColumn = column;
                world.playerRow = row;
                break;
            case Marker::Kind::Event:
                cell.event = m.event;
                break;
            case Marker::Kind::Trap:
                world.traps.push_back({m.trap.type, column, row});
                if (m.ring) {
                    rings.push_back({column, row});
                }
                break;
            case Marker::Kind::Weapon:
                world.weapons.push_back({m.weapon.type, m.weapon.level, column, row});
                break;
            case Marker::Kind::Npc: {
                NpcSpawn npc = m.npc;
                npc.column = column;
                npc.row = row;
                npc.scope = source.scopes[source.Index(column, row)];
                npc.symbol = symbol;
                npc.postColumn = column;
                npc.postRow = row;
                if (m.postSymbol != 0 &&
                    !NearestSymbol(npc.scope, m.postSymbol, column, row, npc.postColumn, npc.postRow)) {
                    diagnostics.Error(source.Where(column, row),
                                      std::string("no '") + m.postSymbol + "' in the same grid for post=");
                }
                world.npcs.push_back(npc);
                break;
            }
        }
    }

    bool NearestSymbol(int scope, char symbol, int column, int row, int& foundColumn, int& foundRow) const {
        long best = -1;
        for (int r = 0; r < world.rows; ++r) {
            for (int c = 0; c < world.columns; ++c) {
                const size_t index = source.Index(c, r);
                if (source.scopes[index] != scope || source.symbols[index] != symbol) {
                    continue;
                }
                const long distance = long(c - column) * (c - column) + long(r - row) * (r - row);
                if (best < 0 || distance < best) {
                    best = distance;
                    foundColumn = c;
                    foundRow = r;
                }
            }
        }
        return best >= 0;
    }

    // Cells that name no ground (props, markers) take the most common ground around them.
    void InferGround() {
        std::vector<Cell> original = world.cells;
        for (int row = 0; row < world.rows; ++row) {
            for (int column = 0; column < world.columns; ++column) {
                if (explicitGround[size_t(row) * world.columns + column]) {
                    continue;
                }
                std::array<int, kGroundKinds> counts{};
                for (int radius = 1; radius <= 6; ++radius) {
                    for (int dr = -radius; dr <= radius; ++dr) {
                        for (int dc = -radius; dc <= radius; ++dc) {
                            if (std::max(std::abs(dr), std::abs(dc)) != radius) {
                                continue;
                            }
                            const int c = column + dc, r = row + dr;
                            if (!world.Inside(c, r) || !explicitGround[size_t(r) * world.columns + c]) {
                                continue;
                            }
                            const Ground g = original[size_t(r) * world.columns + c].ground;
                            if (Info(g).blocks) {
                                continue;
                            }
                            ++counts[size_t(g)];
                        }
                    }
                    const auto best = std::max_element(counts.begin(), counts.end());
                    if (*best > 0) {
                        world.At(column, row).ground = Ground(best - counts.begin());
                        break;
                    }
                }
            }
        }
        for (Cell& cell : world.cells) {
            if (Info(cell.ground).blocks && cell.feature == Feature::None && cell.event.empty()) {
                cell.feature = Feature::WaterBlock;
            }
        }
    }

    void FindComponents() {
        for (int row = 0; row < world.rows; ++row) {
            for (int column = 0; column < world.columns; ++column) {
                Cell& cell = world.At(column, row);
                const Shape shape = Info(cell.feature).shape;
                if ((shape != Shape::Building && shape != Shape::Multi) || cell.component >= 0) {
                    continue;
                }
                // The component is the rectangle growing right and down from its top-left cell.
                int width = 0, height = 0;
                while (world.Inside(column + width, row) &&
                       world.At(column + width, row).feature == cell.feature &&
                       world.At(column + width, row).component < 0) {
                    ++width;
                }
                while (world.Inside(column, row + height) &&
                       world.At(column, row + height).feature == cell.feature &&
                       world.At(column, row + height).component < 0) {
                    ++height;
                }
                const int index = int(world.components.size());
                for (int r = row; r < row + height; ++r) {
                    for (int c = column; c < column + width; ++c) {
                        if (world.At(c, r).feature != cell.feature) {
                            diagnostics.Error(source.Where(c, r), std::string(Info(cell.feature).name) +
                                                                      " cells must form a rectangle");
                            return;
                        }
                        world.At(c, r).component = index;
                    }
                }
                world.components.push_back({cell.feature, column, row, width, height});
                const FeatureInfo& info = Info(cell.feature);
                if (shape == Shape::Building && (width < 2 || height < 2)) {
                    diagnostics.Error(source.Where(column, row), "a building needs at least 2 x 2 cells");
                }
                if (shape == Shape::Multi && !(width == info.width && height == info.height) &&
                    !(width == info.height && height == info.width)) {
                    diagnostics.Error(source.Where(column, row), std::string("a ") + info.name + " covers " +
                                                                     std::to_string(info.width) + " x " +
                                                                     std::to_string(info.height) + " cells");
                }
            }
        }
        // Cells left over inside a rectangle's row but below its first row would be a second
        // rectangle touching the first: reject the overlap of shapes that do not tile exactly.
        for (int row = 0; row < world.rows; ++row) {
            for (int column = 0; column < world.columns; ++column) {
                const Cell& cell = world.At(column, row);
                if (cell.component < 0) {
                    continue;
                }
                const Component& c = world.components[cell.component];
                for (const auto& [dc, dr] : std::array<std::pair<int, int>, 2>{{{1, 0}, {0, 1}}}) {
                    const int nc = column + dc, nr = row + dr;
                    if (world.Inside(nc, nr) && world.At(nc, nr).feature == cell.feature &&
                        world.At(nc, nr).component != cell.component) {
                        diagnostics.Error(source.Where(nc, nr), std::string("two ") + Info(c.feature).name +
                                                                    "s touch; leave a gap between them");
                        return;
                    }
                }
            }
        }
    }

    void ResolveAnchors() {
        for (NpcSpawn& npc : world.npcs) {
            if (npc.follows == 0) {
                continue;
            }
            long best = -1;
            for (size_t i = 0; i < world.npcs.size(); ++i) {
                const NpcSpawn& leader = world.npcs[i];
                if (leader.scope != npc.scope || leader.symbol != npc.follows || &leader == &npc) {
                    continue;
                }
                const long distance = long(leader.column - npc.column) * (leader.column - npc.column) +
                                      long(leader.row - npc.row) * (leader.row - npc.row);
                if (best < 0 || distance < best) {
                    best = distance;
                    npc.anchorIndex = int(i);
                }
            }
            if (npc.anchorIndex < 0) {
                diagnostics.Error(npc.where, std::string("no leader '") + npc.follows + "' in the same grid");
            } else if (!IsPlayableClassCharacter(world.npcs[npc.anchorIndex].className)) {
                diagnostics.Error(npc.where, "a leader must be one of the five classes or a class boss");
            } else if (npc.hasPost) {
                diagnostics.Error(npc.where, "an NPC either guards a post or follows a leader");
            }
        }
    }

    void AddTrapRings() {
        for (const auto& [column, row] : rings) {
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if ((dr != 0 || dc != 0) && world.Inside(column + dc, row + dr)) {
                        Cell& cell = world.At(column + dc, row + dr);
                        if (cell.feature == Feature::None && cell.event.empty()) {
                            cell.event = "Avoided Trap";
                        }
                    }
                }
            }
        }
    }

    void CheckBorder() {
        for (int row = 0; row < world.rows; ++row) {
            for (int column = 0; column < world.columns; ++column) {
                const bool edge =
                    row == 0 || column == 0 || row == world.rows - 1 || column == world.columns - 1;
                if (edge && IsPassable(world.At(column, row))) {
                    diagnostics.Error(source.Where(column, row), "the map's edge must be walled off");
                    return;
                }
            }
        }
    }

    void ResolveObjectives() {
        int lastColumn = world.playerColumn, lastRow = world.playerRow;
        for (const ObjectiveSource& objectiveSource : source.objectives) {
            Objective objective{objectiveSource.event, objectiveSource.text, objectiveSource.column,
                                objectiveSource.row};
            bool placed = objectiveSource.hasPlace;
            for (const NpcSpawn& npc : world.npcs) {
                if (!placed && npc.event == objective.event) {
                    objective.column = npc.column;
                    objective.row = npc.row;
                    placed = true;
                }
            }
            long best = -1;
            for (int row = 0; row < world.rows && !placed; ++row) {
                for (int column = 0; column < world.columns; ++column) {
                    if (world.At(column, row).event != objective.event) {
                        continue;
                    }
                    const long distance = long(column - lastColumn) * (column - lastColumn) +
                                          long(row - lastRow) * (row - lastRow);
                    if (best < 0 || distance < best) {
                        best = distance;
                        objective.column = column;
                        objective.row = row;
                    }
                }
            }
            if (!placed && best < 0) {
                diagnostics.ChainError(objectiveSource.where,
                                       "nothing on the map sends \"" + objective.event + "\"");
                continue;
            }
            lastColumn = objective.column;
            lastRow = objective.row;
            world.objectives.push_back(objective);
        }
        CheckObjectiveChain();
    }

    void CheckObjectiveChain() {
        const std::vector<Objective>& list = world.objectives;
        if (list.size() < 10) {
            diagnostics.ChainError("", "the objective chain needs at least 10 objectives");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            if (IsReservedEventName(list[i].event)) {
                diagnostics.ChainError(
                    "", "objective \"" + list[i].event + "\" uses one of the game's own names");
            }
            for (size_t j = 0; j < i; ++j) {
                if (list[j].event == list[i].event) {
                    diagnostics.ChainError("", "objective \"" + list[i].event + "\" appears twice");
                }
            }
        }
        if (list[7].event != "Talked to the mayor of Jamestown") {
            diagnostics.ChainError("", "objective 8 (index 7) must be talking to the mayor of Jamestown");
        }
        bool janeIsLast = false;
        for (const NpcSpawn& npc : world.npcs) {
            janeIsLast = janeIsLast || (npc.className == "Jane" && npc.event == list.back().event);
        }
        if (!janeIsLast) {
            diagnostics.ChainError("", "the last objective must be Jane's event name");
        }
    }

    const SourceGrid& source;
    WorldModel& world;
    Diagnostics& diagnostics;
    std::vector<bool> explicitGround;
    std::vector<std::pair<int, int>> rings;
};

}  // namespace

bool IsPassable(const Cell& cell) {
    if (cell.feature == Feature::Bridge) {
        return true;
    }
    return Info(cell.feature).passable && !Info(cell.ground).blocks;
}

const std::vector<std::string>& NpcClassNames() {
    return kClassNames;
}

bool IsPlayableClassCharacter(const std::string& className) {
    return Contains(
        {"Brawler", "Cyborg", "Gunslinger", "Medic", "Sniper", "Gatling Gun Guy", "Buzzsaw Berserker"},
        className);
}

bool IsMutant(const std::string& className) {
    return Contains({"MUTt", "RadiAnt", "Razard", "Radzilla"}, className);
}

bool IsReservedEventName(const std::string& name) {
    return Contains(kReservedEvents, name);
}

bool BuildWorld(const SourceGrid& source, WorldModel& world, Diagnostics& diagnostics) {
    Builder builder(source, world, diagnostics);
    return builder.Build();
}

}  // namespace worldgen
