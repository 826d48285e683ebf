/*
 * Turns the symbols of a source grid into the world model: cells with ground, feature and event,
 * and lists of characters, traps, weapons and objectives. A first pass reads each cell as a marker
 * of its scope or else as a legend symbol. Later passes fill in what a single cell can't know,
 * such as the ground under a prop, the rectangle a building covers, the leader an NPC follows and
 * the place of each objective. The passes build on each other's results, so their order matters.
 * Problems go to the shared diagnostics, and their state at the end decides whether the build
 * succeeded.
 */
#include "WorldModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "entities/GameEventNames.h"

namespace worldgen {

namespace {

// What a cell's marker asks for, once its words are read.
struct Marker {
    // Tells Place which of the fields below are meaningful; ground applies to every kind.
    enum class Kind { Player, Npc, Trap, Weapon, Event } kind = Kind::Event;
    PlacedNpc npc;
    TrapSpawn trap;
    bool ring = false;
    WeaponSpawn weapon;
    std::string event;
    // The symbol named by post=, or 0 when none was given.
    char postSymbol = 0;
    // Set by on=: the ground under the marker, which otherwise is inferred from the cells around
    // it.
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
        // Unreadable cells are still blank, so the later passes would only add misleading errors
        // about them.
        if (!diagnostics.Ok()) {
            return false;
        }
        // Has to come before AddTrapRings. It turns bare water into WaterBlock, which keeps ring
        // events off it; with the ring first, those cells would carry an event and no longer
        // become WaterBlock.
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
    // Markers of the cell's scope are looked up before the legend, so a grid can give a legend
    // symbol its own meaning. A definition is read anew for each cell that uses it, so one symbol
    // can place many things, and a definition that no cell uses is never checked.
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
            // Ground named by on= counts as explicit, so it also votes for its neighbours in
            // InferGround.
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
        // An entry without a ground leaves the cell unmarked, and InferGround fills it in.
        if (entry->ground) {
            cell.ground = *entry->ground;
            explicitGround[size_t(row) * world.columns + column] = true;
        }
    }

    // A missing level is read as "x", which is no number, so it ends in the same error as a level
    // out of range. Both bounds are allowed values.
    bool ReadLevel(const Arguments& arguments, int low, int high, int& level, const std::string& where) {
        if (!ParseInt(arguments.Value("level", "x"), level) || level < low || level > high) {
            diagnostics.Error(where,
                              "needs level=<" + std::to_string(low) + " … " + std::to_string(high) + ">");
            return false;
        }
        return true;
    }

    // Reads one definition into m without touching the world; Place does that. Each false return
    // has reported its error already, so the caller just stops. The definition must hold at least
    // one word, the kind.
    bool ReadMarker(const MarkerDefinition& definition, Marker& m) {
        const std::vector<std::string>& words = definition.words;
        const std::string& where = definition.where;
        const Arguments arguments = SplitArguments(words, 1);
        if (arguments.Has("on")) {
            const std::string on = arguments.Value("on");
            const LegendEntry* entry = on.size() == 1 ? FindLegend(on[0]) : nullptr;
            // Only symbols that stand for plain ground will do; one that also brings a feature is
            // refused, because a marker's cell keeps Feature::None.
            if (entry == nullptr || !entry->ground || entry->feature != Feature::None) {
                diagnostics.Error(where, "on= takes a ground symbol of the legend");
                return false;
            }
            m.ground = entry->ground;
        }
        const std::string& kind = words[0];
        // The second word leaves room for on=. With more words the definition matches no kind and
        // gets the general error at the end.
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
            m.trap.hazardKind = HazardKindFromType(arguments.words[0]);
            m.ring = arguments.words.size() == 2 && arguments.words[1] == "ring";
            // A hazard kind of 0 means the name was not recognised. The only word allowed after
            // the name is ring.
            if (m.trap.hazardKind == 0 || arguments.words.size() > 2 ||
                (arguments.words.size() == 2 && !m.ring)) {
                diagnostics.Error(where,
                                  "expected: trap \"Bear Trap\" | \"Radiation Pool\" | \"Pitfall\" [ring]");
                return false;
            }
            return true;
        }
        if (kind == "weapon" && arguments.words.size() == 1) {
            m.kind = Marker::Kind::Weapon;
            m.weapon.kind = WeaponKindFromType(arguments.words[0]);
            if (m.weapon.kind == 0) {
                diagnostics.Error(where, "ground weapons are Melee, Pistol, Shotgun or Sniper");
                return false;
            }
            return ReadLevel(arguments, 0, 2, m.weapon.level, where);
        }
        if (kind == "npc" && !arguments.words.empty()) {
            m.kind = Marker::Kind::Npc;
            PlacedNpc& placed = m.npc;
            NpcSpawn& npc = placed.spawn;
            // Kept because a leader is looked for only after the whole map is read, and an error
            // then should still point to the definition.
            placed.where = where;
            const std::optional<NpcClass> npcClass = NpcClassFromName(arguments.words[0]);
            if (!npcClass) {
                diagnostics.Error(where, "unknown character class \"" + arguments.words[0] + "\"");
                return false;
            }
            npc.npcClass = *npcClass;
            if (!ReadLevel(arguments, kMinimumLevel, kMaximumLevel, npc.level, where)) {
                return false;
            }
            // The bare word post makes the NPC guard the cell it stands on; post= names another
            // spot.
            for (size_t i = 1; i < arguments.words.size(); ++i) {
                if (arguments.words[i] == "enemy") {
                    npc.isEnemy = true;
                } else if (arguments.words[i] == "post") {
                    npc.hasAnchorPoint = true;
                } else {
                    diagnostics.Error(where, "unknown npc word \"" + arguments.words[i] + "\"");
                    return false;
                }
            }
            // Mutants and bosses are always hostile; only the five classes take a side.
            if (!IsPlayableNpcClass(npc.npcClass)) {
                npc.isEnemy = true;
            }
            if (arguments.Has("post")) {
                const std::string at = arguments.Value("post");
                if (at.size() != 1) {
                    diagnostics.Error(where, "post= takes one symbol of the same grid");
                    return false;
                }
                npc.hasAnchorPoint = true;
                m.postSymbol = at[0];
            }
            // Only the symbol is stored here. The leader may stand further down the map and not be
            // placed yet, so ResolveAnchors finds it later.
            if (arguments.Has("follow")) {
                const std::string leader = arguments.Value("follow");
                if (leader.size() != 1) {
                    diagnostics.Error(where, "follow= takes the marker symbol of the leader");
                    return false;
                }
                placed.follows = leader[0];
            }
            // An empty name means the NPC sends no event, so unlike an event marker it is allowed.
            npc.event = arguments.Value("event");
            if (!npc.event.empty() && IsReservedEventName(npc.event)) {
                diagnostics.Error(where, "\"" + npc.event + "\" is one of the game's own event names");
                return false;
            }
            if (arguments.Has("weapon")) {
                const std::string weapon = arguments.Value("weapon");
                // "Pistol:2" splits into the weapon and model 2. Without a colon the whole text is
                // the weapon name.
                const size_t colon = weapon.find(':');
                npc.weapon.weapon = SpawnWeaponFromAttribute(weapon.substr(0, colon));
                // A weapon that has models must name one and a weapon without models must not, so
                // exactly one of the two forms can match.
                const bool fixed = npc.weapon.weapon != SpawnWeapon::None &&
                                   !SpawnWeaponHasModels(npc.weapon.weapon) && colon == std::string::npos;
                const bool modelled = SpawnWeaponHasModels(npc.weapon.weapon) && colon != std::string::npos &&
                                      ParseInt(weapon.substr(colon + 1), npc.weapon.model) &&
                                      npc.weapon.model >= 0 && npc.weapon.model <= kMaximumWeaponModel;
                if (!IsClassCharacter(npc.npcClass) || (!fixed && !modelled)) {
                    diagnostics.Error(where,
                                      "weapon= is <Melee|Pistol|Shotgun|SniperRifle>:<0-2> or a fixed "
                                      "weapon, for the five classes");
                    return false;
                }
            }
            if (arguments.Has("quality")) {
                int quality = 0;
                if (!ParseInt(arguments.Value("quality"), quality) || quality < 0 ||
                    quality > kMaximumQuality) {
                    diagnostics.Error(where, "quality= is 0 … 4");
                    return false;
                }
                npc.quality = quality;
            }
            return true;
        }
        diagnostics.Error(where, "a marker is player, npc, trap, weapon or event");
        return false;
    }

    // Puts a copy of what the marker describes on the cell. It runs while the map is still being
    // read, so it may rely on the source grid but not on other cells of the world.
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
                world.traps.push_back(m.trap);
                world.traps.back().x = column;
                world.traps.back().y = row;
                // Only noted here. Neighbours that are read later would overwrite the event with
                // the one from their legend entry.
                if (m.ring) {
                    rings.push_back({column, row});
                }
                break;
            case Marker::Kind::Weapon:
                world.weapons.push_back(m.weapon);
                world.weapons.back().x = column;
                world.weapons.back().y = row;
                break;
            case Marker::Kind::Npc: {
                PlacedNpc npc = m.npc;
                npc.spawn.x = column;
                npc.spawn.y = row;
                // ResolveAnchors matches leaders by these two, so the same symbol in another grid
                // is a different character.
                npc.scope = source.scopes[source.Index(column, row)];
                npc.symbol = symbol;
                // The NPC's own cell is the post unless post= names a symbol, in which case
                // NearestSymbol replaces it.
                npc.spawn.anchorPointX = column;
                npc.spawn.anchorPointY = row;
                if (m.postSymbol != 0 && !NearestSymbol(npc.scope, m.postSymbol, column, row,
                                                        npc.spawn.anchorPointX, npc.spawn.anchorPointY)) {
                    diagnostics.Error(source.Where(column, row),
                                      std::string("no '") + m.postSymbol + "' in the same grid for post=");
                }
                world.npcs.push_back(npc);
                break;
            }
        }
    }

    // Searches the source symbols instead of the world's cells, so it works before the map is
    // fully read. Distances are squared: 3 across and 4 down counts 25 and beats 5 across and 1
    // down with 26. On a tie the first in reading order stays. Without a match it returns false
    // and leaves the found position alone.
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
                // Looks at one square ring after another, 8 cells at radius 1 and 16 at radius 2,
                // and stops at the first ring with a vote. Nearer ground thus beats any amount of
                // ground farther out. If six rings give nothing, the cell keeps its default
                // ground.
                for (int radius = 1; radius <= 6; ++radius) {
                    for (int dr = -radius; dr <= radius; ++dr) {
                        for (int dc = -radius; dc <= radius; ++dc) {
                            if (std::max(std::abs(dr), std::abs(dc)) != radius) {
                                continue;
                            }
                            const int c = column + dc, r = row + dr;
                            // Only cells with a named ground vote. Inferred ones don't, so the
                            // result doesn't depend on the order in which cells are filled.
                            if (!world.Inside(c, r) || !explicitGround[size_t(r) * world.columns + c]) {
                                continue;
                            }
                            const Ground g = original[size_t(r) * world.columns + c].ground;
                            // Blocking ground has no vote, so a prop or marker beside water stands
                            // on the land next to it.
                            if (Info(g).blocks) {
                                continue;
                            }
                            ++counts[size_t(g)];
                        }
                    }
                    // With 3 cells of one ground and 5 of another the second wins; on a tie the
                    // lower ground value does.
                    const auto best = std::max_element(counts.begin(), counts.end());
                    if (*best > 0) {
                        world.At(column, row).ground = Ground(best - counts.begin());
                        break;
                    }
                }
            }
        }
        // Bare water needs a feature of its own to close it on the object layer. Cells with a
        // feature or an event keep what they have.
        for (Cell& cell : world.cells) {
            if (Info(cell.ground).blocks && cell.feature == Feature::None && cell.event.empty()) {
                cell.feature = Feature::WaterBlock;
            }
        }
    }

    // Groups the cells of each building or multi-cell feature into a rectangle and gives them its
    // index, which the drawing code uses to pick each cell's piece. Reading order makes the first
    // free cell met the top left one.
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
                // The position the component takes when it is appended below, so nothing may be
                // added to the list in between.
                const int index = int(world.components.size());
                for (int r = row; r < row + height; ++r) {
                    for (int c = column; c < column + width; ++c) {
                        // Width and height were measured along the first row and first column
                        // only. An L shape of three cells across and two down fails here at the
                        // missing cell in the second row.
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
                // Either orientation passes: a feature of 3 x 1 cells may also stand as 1 x 3, but
                // not as 2 x 2.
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
                // Looking right and down is enough, since a neighbour to the left or above has
                // already compared itself with this cell. Rectangles that meet only at a corner
                // are accepted.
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

    // Links each follower to the nearest NPC with the leader's symbol in the same scope, after all
    // NPCs are placed. The link is an index into world.npcs, so that list must not be reordered
    // afterwards.
    void ResolveAnchors() {
        for (PlacedNpc& npc : world.npcs) {
            if (npc.follows == 0) {
                continue;
            }
            long best = -1;
            int& anchorIndex = npc.spawn.anchorIndex;
            for (size_t i = 0; i < world.npcs.size(); ++i) {
                const PlacedNpc& leader = world.npcs[i];
                // Leaving out the NPC itself lets one symbol follow another of its own kind.
                if (leader.scope != npc.scope || leader.symbol != npc.follows || &leader == &npc) {
                    continue;
                }
                const long dx = leader.spawn.x - npc.spawn.x;
                const long dy = leader.spawn.y - npc.spawn.y;
                const long distance = dx * dx + dy * dy;
                if (best < 0 || distance < best) {
                    best = distance;
                    anchorIndex = int(i);
                }
            }
            if (anchorIndex < 0) {
                diagnostics.Error(npc.where, std::string("no leader '") + npc.follows + "' in the same grid");
            } else if (!IsClassCharacter(world.npcs[anchorIndex].spawn.npcClass)) {
                diagnostics.Error(npc.where, "a leader must be one of the five classes or a class boss");
            } else if (npc.spawn.hasAnchorPoint) {
                diagnostics.Error(npc.where, "an NPC either guards a post or follows a leader");
            }
        }
    }

    // Marks the up to eight cells round a ring trap with the avoided-trap event. Cells that hold a
    // feature or already have an event are left alone, so rings may overlap and no other event is
    // lost.
    void AddTrapRings() {
        for (const auto& [column, row] : rings) {
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if ((dr != 0 || dc != 0) && world.Inside(column + dc, row + dr)) {
                        Cell& cell = world.At(column + dc, row + dr);
                        if (cell.feature == Feature::None && cell.event.empty()) {
                            cell.event = GameEvents::AvoidedTrap;
                        }
                    }
                }
            }
        }
    }

    // Stops at the first open cell, since an unwalled side would otherwise repeat the error along
    // its whole length. A bridge at the edge counts as open.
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

    // Gives each objective a place: the one written in the source, else the first NPC that sends
    // its event, else the nearest cell with that event. Nearest is measured from the previous
    // objective, and from the player for the first, so the chain leads on from where the player
    // just was.
    void ResolveObjectives() {
        int lastColumn = world.playerColumn, lastRow = world.playerRow;
        for (const ObjectiveSource& objectiveSource : source.objectives) {
            ObjectiveRow objective{objectiveSource.event, objectiveSource.text, objectiveSource.column,
                                   objectiveSource.row};
            bool placed = objectiveSource.hasPlace;
            for (const PlacedNpc& npc : world.npcs) {
                if (!placed && npc.spawn.event == objective.stringToCompare) {
                    objective.locationX = npc.spawn.x;
                    objective.locationY = npc.spawn.y;
                    placed = true;
                }
            }
            long best = -1;
            for (int row = 0; row < world.rows && !placed; ++row) {
                for (int column = 0; column < world.columns; ++column) {
                    if (world.At(column, row).event != objective.stringToCompare) {
                        continue;
                    }
                    // From (10, 10), an event cell at (12, 10) counts 4 and beats one at (10, 15)
                    // with 25.
                    const long distance = long(column - lastColumn) * (column - lastColumn) +
                                          long(row - lastRow) * (row - lastRow);
                    if (best < 0 || distance < best) {
                        best = distance;
                        objective.locationX = column;
                        objective.locationY = row;
                    }
                }
            }
            // The objective is left out of the list, so those after it move up one index, and the
            // next search still starts from the last one that was placed.
            if (!placed && best < 0) {
                diagnostics.ChainError(objectiveSource.where,
                                       "nothing on the map sends \"" + objective.stringToCompare + "\"");
                continue;
            }
            lastColumn = objective.locationX;
            lastRow = objective.locationY;
            world.objectives.push_back(objective);
        }
        CheckObjectiveChain();
    }

    void CheckObjectiveChain() {
        const std::vector<ObjectiveRow>& list = world.objectives;
        // Returning here also guarantees that index 7 and a last entry exist for the checks below.
        if (list.size() < 10) {
            diagnostics.ChainError("", "the objective chain needs at least 10 objectives");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            if (IsReservedEventName(list[i].stringToCompare)) {
                diagnostics.ChainError(
                    "", "objective \"" + list[i].stringToCompare + "\" uses one of the game's own names");
            }
            // Compares with earlier entries only, so a pair is reported once; a name used three
            // times gives three errors.
            for (size_t j = 0; j < i; ++j) {
                if (list[j].stringToCompare == list[i].stringToCompare) {
                    diagnostics.ChainError("", "objective \"" + list[i].stringToCompare + "\" appears twice");
                }
            }
        }
        if (list[7].stringToCompare != "Talked to the mayor of Jamestown") {
            diagnostics.ChainError("", "objective 8 (index 7) must be talking to the mayor of Jamestown");
        }
        bool janeIsLast = false;
        // It is enough that one Jane on the map sends the event of the final objective.
        for (const PlacedNpc& npc : world.npcs) {
            janeIsLast = janeIsLast || (npc.spawn.npcClass == NpcClass::Jane &&
                                        npc.spawn.event == list.back().stringToCompare);
        }
        if (!janeIsLast) {
            diagnostics.ChainError("", "the last objective must be Jane's event name");
        }
    }

    const SourceGrid& source;
    WorldModel& world;
    Diagnostics& diagnostics;
    // One flag per cell, row by row: true where the legend or on= named the ground. ReadCell sets
    // it and InferGround relies on it.
    std::vector<bool> explicitGround;
    // Centres of the ring traps, as column and row, held until all cells are read.
    std::vector<std::pair<int, int>> rings;
};

}  // namespace

// A bridge makes the water under it walkable; anywhere else both the feature and the ground must
// allow it.
bool IsPassable(const Cell& cell) {
    if (cell.feature == Feature::Bridge) {
        return true;
    }
    return Info(cell.feature).passable && !Info(cell.ground).blocks;
}

// The playable classes and the two class bosses. Only these may be given a weapon= or be followed
// as a leader.
bool IsClassCharacter(NpcClass npcClass) {
    return IsPlayableNpcClass(npcClass) || npcClass == NpcClass::GatlingGunGuy ||
           npcClass == NpcClass::BuzzsawBerserker;
}

bool IsMutant(NpcClass npcClass) {
    return npcClass == NpcClass::MUTt || npcClass == NpcClass::RadiAnt || npcClass == NpcClass::Razard ||
           npcClass == NpcClass::Radzilla;
}

// Adds the tutorial objective to the game's own names. Markers, NPC events and objectives are all
// checked against this.
bool IsReservedEventName(const std::string& name) {
    return IsReservedGameEventName(name) || name == kTutorialObjective;
}

// Expects a fresh world: the lists are appended to, and a player position left from before would
// be reported as a second player marker.
bool BuildWorld(const SourceGrid& source, WorldModel& world, Diagnostics& diagnostics) {
    Builder builder(source, world, diagnostics);
    return builder.Build();
}

}  // namespace worldgen
