/*
 * Turns world and save XML into a WorldFileData and back. Parsing first lets tinyxml2 build the
 * document, then one Reader walks the root's children by position and fills its data member
 * section by section. Each section is checked against those read before it: tiles against the
 * tileset, layers against the tiles, objectives against layers and spawns, so the order of reading
 * matters. The first broken rule sends one report and ends the load with an empty result. The
 * writing half walks the same structure in the same order and checks nothing, so its output meets
 * the rules only when it is read again.
 */
#include "gameplay/WorldFile.h"

#include <tinyxml2.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <set>

#include "entities/GameEventNames.h"
#include "framework/platform/DataRejection.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"

namespace {

using KRN::Platform::DataPlace;
using tinyxml2::XMLElement;

// The caller label passed with each rejection report, whichever function here found the problem.
constexpr const char* kReader = "World::Load";

// What a file names as done before the first objective is; never an objective's own event.
constexpr const char* kNoObjectiveDone = "Tutorial";
// The layer whose tiles send their events.
constexpr size_t kEventLayer = 1;

// Locates an element that occurs once by its own tag and its line in the file.
DataPlace PlaceOf(const XMLElement* element) {
    return DataPlace{element->Name(), element->GetLineNum()};
}

// Locates one of many like elements by its zero-based position in the section. The caller's
// section word is used instead of the element's tag, since rows are read whatever their tag says.
DataPlace Numbered(const char* section, size_t index, const XMLElement* element) {
    return DataPlace::Numbered(section, index, element->GetLineNum());
}

// The characters atoi skips in the C locale. They are spelled out so that the result depends
// neither on the current locale nor on the sign of char.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// atoi over [begin, end), saturating instead of overflowing.
int ReadInteger(const char* begin, const char* end) {
    // Blanks, then at most one sign, then digits up to the first other character: " -12abc" gives
    // -12, and "abc" or an empty range gives 0.
    const char* p = begin;
    while (p < end && IsBlank(*p)) {
        ++p;
    }
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    int64_t value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // The cap is one above INT_MAX because INT_MIN has that magnitude: "-2147483648" must come
        // out exact. Capping at every digit also keeps the next multiplication by ten well inside
        // 64 bits, however long the text is.
        if (value > static_cast<int64_t>(INT_MAX) + 1) {
            value = static_cast<int64_t>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    // Only a positive number can still be too large here: "2147483648" becomes INT_MAX, while its
    // negative already fits an int.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

int ReadInteger(const char* text) {
    const char* end = text;
    while (*end != '\0') {
        ++end;
    }
    return ReadInteger(text, end);
}

// An integer attribute: absent (or not a number) reads as 0.
int Int(const XMLElement* element, const char* name) {
    return element->IntAttribute(name, 0);
}

// Keeps "not given" apart from 0, which Int alone cannot do. An attribute that is present but is
// not a number still counts as given and yields 0.
std::optional<int> IntIfPresent(const XMLElement* element, const char* name) {
    if (element->Attribute(name) == nullptr) {
        return std::nullopt;
    }
    return Int(element, name);
}

// A missing attribute and an empty one give the same empty string; callers that must tell them
// apart ask for the attribute themselves.
std::string Text(const XMLElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value == nullptr ? std::string() : std::string(value);
}

int ClampLevel(int level) {
    return level < kMinimumLevel ? kMinimumLevel : (level > kMaximumLevel ? kMaximumLevel : level);
}

// Finds the one weapon attribute of a spawn. If an element carries several, the first in the list
// below wins, whatever their order in the file; if it carries none, the default choice is
// returned.
SpawnWeaponChoice ReadWeaponChoice(const XMLElement* element) {
    // Presence is what counts for the weapons of one model; the value of the others is the model.
    for (const SpawnWeapon weapon :
         {SpawnWeapon::ChainsawLauncher, SpawnWeapon::Flamethrower, SpawnWeapon::GatlingGun,
          SpawnWeapon::Melee, SpawnWeapon::Pistol, SpawnWeapon::Shotgun, SpawnWeapon::SniperRifle}) {
        if (const char* value = element->Attribute(SpawnWeaponAttribute(weapon))) {
            SpawnWeaponChoice choice;
            choice.weapon = weapon;
            // A value that is a name, such as "Flamethrower", has no digits and gives model 0.
            choice.model = ReadInteger(value);
            return choice;
        }
    }
    return {};
}

// An absent quality passes, so the field can stay empty and be left out again on writing.
bool QualityInRange(const std::optional<int>& quality) {
    return !quality || (*quality >= 0 && *quality <= kMaximumQuality);
}

bool ModelInRange(int model) {
    return model >= 0 && model <= kMaximumWeaponModel;
}

// The number is judged only for weapons that have models. For the others the attribute's value is
// free text, so whatever number it happened to yield is ignored.
bool WeaponChoiceInRange(const SpawnWeaponChoice& choice) {
    return !SpawnWeaponHasModels(choice.weapon) || ModelInRange(choice.model);
}

// Holds the state of one load. Rows are appended to data as they are read and the counters are
// never reset, so a Reader serves a single call of Read.
class Reader {
public:
    explicit Reader(const std::string& fileName) : fileName(fileName) {}

    std::optional<WorldFileData> Read(const tinyxml2::XMLDocument& document);

private:
    bool ReadTileset(const XMLElement* element);
    bool ReadTiles(const XMLElement* section);
    bool ReadLayers(const XMLElement* section);
    bool ReadSpawns(const XMLElement* section);
    bool ReadPlayer(const XMLElement* element, const DataPlace& where);
    bool ReadNpc(const XMLElement* element, const DataPlace& where);
    bool ReadGroundWeapon(const XMLElement* element, const DataPlace& where);
    bool ReadObjectives(const XMLElement* section);
    // The names something in the world sends: the events of the tiles characters walk on and
    // the names of the characters of the NPC rows.
    std::set<std::string> EventsSentInTheWorld() const;

    // Reports the problem and returns false, so a failing check can be written as one return
    // statement. Use it only where the whole file is to be refused.
    bool Fail(const DataPlace& place, const std::string& reason) {
        KRN::Platform::RejectData(kReader, fileName, place, reason);
        return false;
    }

    // A reference, not a copy: the caller's string must outlive the Reader.
    const std::string& fileName;
    WorldFileData data;
    // Set by the Player row; it refuses a second one and lets party mates follow.
    bool playerSeen = false;
    int partyMates = 0;
    // NPC rows accepted so far. It is the upper bound for AnchorIndex once all spawns are read.
    int npcRows = 0;
};

// Checks the root, finds the five sections, reads them in order and last compares currentObjective
// with the finished objective list.
std::optional<WorldFileData> Reader::Read(const tinyxml2::XMLDocument& document) {
    const XMLElement* root = document.FirstChildElement();
    if (root == nullptr) {
        Fail(DataPlace{"document", 1}, "no root element");
        return std::nullopt;
    }
    data.rows = Int(root, "rows");
    data.columns = Int(root, "columns");
    if (data.rows < 0 || data.columns < 0) {
        Fail(PlaceOf(root), "rows and columns must not be negative");
        return std::nullopt;
    }
    if (const char* current = root->Attribute("currentObjective")) {
        data.currentObjective = current;
    }
    // Sections are taken by position and their tags are not looked at. A missing one makes all
    // later pointers null, so testing the fifth is enough to know that all five exist.
    const XMLElement* tileset = root->FirstChildElement();
    const XMLElement* tiles = tileset == nullptr ? nullptr : tileset->NextSiblingElement();
    const XMLElement* layers = tiles == nullptr ? nullptr : tiles->NextSiblingElement();
    const XMLElement* spawns = layers == nullptr ? nullptr : layers->NextSiblingElement();
    const XMLElement* objectives = spawns == nullptr ? nullptr : spawns->NextSiblingElement();
    if (objectives == nullptr) {
        Fail(PlaceOf(root), "needs the five sections tileset, Tiles, Layers, Spawns and Objectives");
        return std::nullopt;
    }
    // The short circuit stops at the first section that fails, so later ones are never checked
    // against half-read data and only one failure is reported.
    if (!ReadTileset(tileset) || !ReadTiles(tiles) || !ReadLayers(layers) || !ReadSpawns(spawns) ||
        !ReadObjectives(objectives)) {
        return std::nullopt;
    }
    // A game is saved with the last objective done only while one is still open: a file that
    // names the last one as done would load a game already won.
    if (data.currentObjective && !data.objectives.empty() &&
        *data.currentObjective == data.objectives.back().stringToCompare) {
        Fail(PlaceOf(root), "currentObjective \"" + *data.currentObjective +
                                "\" is the last objective: no objective would be left");
        return std::nullopt;
    }
    // Since data is a member, it would be copied without the move. The Reader has no further use
    // after this.
    return std::move(data);
}

// Fills the tileset first, because ReadTiles needs its column and row counts. Those counts are not
// checked here: with numColumns at 0, each tile that is not blank is refused later.
bool Reader::ReadTileset(const XMLElement* element) {
    TilesetInfo& tileset = data.tileset;
    tileset.tileWidth = Int(element, "tileWidth");
    tileset.tileHeight = Int(element, "tileHeight");
    tileset.numColumns = Int(element, "numColumns");
    tileset.numRows = Int(element, "numRows");
    tileset.gutter = Int(element, "gutter");
    const char* filename = element->Attribute("filename");
    if (filename == nullptr) {
        return Fail(PlaceOf(element), "no filename");
    }
    tileset.filename = filename;
    // This must precede the gutter check, which takes the smaller tile side as its limit. For
    // tiles of 32 x 48 a gutter of 32 passes and 33 is refused.
    if (tileset.tileWidth <= 0 || tileset.tileHeight <= 0) {
        return Fail(PlaceOf(element), "tileWidth and tileHeight must be above 0");
    }
    if (tileset.gutter < 0 || tileset.gutter > std::min(tileset.tileWidth, tileset.tileHeight)) {
        return Fail(PlaceOf(element), "gutter " + std::to_string(tileset.gutter) +
                                          " must be 0 or more and no wider than a tile");
    }
    return true;
}

// Appends one record per element in file order, because layer cells name a tile by its position in
// this list.
bool Reader::ReadTiles(const XMLElement* section) {
    size_t index = 0;
    for (const XMLElement* element = section->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement(), ++index) {
        // The attribute must exist but may be empty; an empty event is how a tile that sends
        // nothing is stored.
        const char* event = element->Attribute("event");
        if (event == nullptr) {
            return Fail(Numbered("Tile", index, element), "no event attribute");
        }
        Tile tile;
        // A tile must never send one of the game's own events (a death, an experience
        // award, a console command): such a name is dropped and the tile sends nothing.
        if (IsReservedGameEventName(event)) {
            // Reports directly instead of through Fail because the load goes on. The record itself
            // is kept: leaving it out would shift the index of each tile after it.
            KRN::Platform::RejectData(kReader, fileName, Numbered("Tile", index, element),
                                      "event \"" + std::string(event) + "\" is the game's own, ignored");
        } else {
            tile.event = event;
        }
        // Only the value 1 makes a tile passable; an absent attribute or another number blocks it.
        tile.isPassable = Int(element, "isPassable") == 1;
        tile.tileNumber = Int(element, "tileNumber");
        tile.X = Int(element, "X");
        tile.Y = Int(element, "Y");
        // A picture is a column and row of the tileset; X = −1 is a blank tile, drawn as nothing.
        const TilesetInfo& tileset = data.tileset;
        const bool blank = tile.X == -1;
        // Columns and rows count from 0, so in a tileset of 8 x 4 the last picture is 7,3 and 8,0
        // is refused. For a blank tile Y is not looked at.
        if (!blank &&
            (tile.X < 0 || tile.X >= tileset.numColumns || tile.Y < 0 || tile.Y >= tileset.numRows)) {
            return Fail(Numbered("Tile", index, element),
                        "picture " + std::to_string(tile.X) + "," + std::to_string(tile.Y) +
                            " lies outside the tileset's " + std::to_string(tileset.numColumns) + " x " +
                            std::to_string(tileset.numRows) + " pictures");
        }
        data.tiles.push_back(std::move(tile));
    }
    return true;
}

// Parses each layer's text and makes sure that its cells fill the grid and name existing tiles, so
// the tile list has to be complete by now.
bool Reader::ReadLayers(const XMLElement* section) {
    // Widened before multiplying: 50000 x 50000 is 2500000000, more than an int holds.
    const int64_t cells = static_cast<int64_t>(data.rows) * data.columns;
    size_t index = 0;
    for (const XMLElement* element = section->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement(), ++index) {
        // An element without text gives a null pointer, which ParseLayerNumbers turns into an
        // empty list; that matches only a grid of 0 cells.
        std::vector<int> numbers = ParseLayerNumbers(element->GetText());
        if (static_cast<int64_t>(numbers.size()) != cells) {
            return Fail(
                Numbered("Layer", index, element),
                std::to_string(numbers.size()) + " cells, rows x columns is " + std::to_string(cells));
        }
        for (size_t cell = 0; cell < numbers.size(); ++cell) {
            // Negative numbers mean a blank cell and pass. They are tested first because the cast
            // to size_t would turn -1 into a huge index. With 3 tiles, 0 to 2 are accepted and 3
            // is refused.
            if (numbers[cell] >= 0 && static_cast<size_t>(numbers[cell]) >= data.tiles.size()) {
                return Fail(Numbered("Layer", index, element),
                            "cell " + std::to_string(cell) + " names tile " + std::to_string(numbers[cell]) +
                                " of " + std::to_string(data.tiles.size()));
            }
        }
        data.layers.push_back(std::move(numbers));
    }
    if (data.layers.size() < 2) {
        return Fail(PlaceOf(section), "needs at least two layers");
    }
    return true;
}

// Hands each row to the reader for its SpawnType and keeps file order in data.spawns. A row with
// an unknown SpawnType is passed over without a report, yet it still counts in the index used for
// messages.
bool Reader::ReadSpawns(const XMLElement* section) {
    size_t index = 0;
    for (const XMLElement* element = section->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement(), ++index) {
        const DataPlace where = Numbered("Spawn", index, element);
        const char* type = element->Attribute("SpawnType");
        if (type == nullptr) {
            return Fail(where, "no SpawnType");
        }
        const std::string spawnType = type;
        if (spawnType == "Player") {
            if (!ReadPlayer(element, where)) {
                return false;
            }
        } else if (spawnType == "NPC") {
            if (!ReadNpc(element, where)) {
                return false;
            }
        } else if (spawnType == "Weapon") {
            if (!ReadGroundWeapon(element, where)) {
                return false;
            }
        } else if (spawnType == "Trap") {
            TrapSpawn trap;
            trap.x = Int(element, "X");
            trap.y = Int(element, "Y");
            trap.level = Int(element, "Level");
            trap.hazardKind = HazardKindFromType(Text(element, "Type"));
            // Kind 0 stands for a type that was not recognised; such a trap is left out and the
            // load continues.
            if (trap.hazardKind != 0) {
                data.spawns.emplace_back(std::in_place_type<TrapSpawn>, trap);
            }
        }
    }
    // Done after the loop because a row may name an NPC that comes later in the file. The index is
    // held against the number of NPC rows, not of all spawns: with 3 NPCs, 2 passes and 3 is
    // refused. The -1 of a row without an anchor index passes as well.
    for (const SpawnRow& row : data.spawns) {
        const NpcSpawn* npc = std::get_if<NpcSpawn>(&row);
        if (npc != nullptr && npc->anchorIndex >= npcRows) {
            return Fail(PlaceOf(section), "AnchorIndex " + std::to_string(npc->anchorIndex) + " past the " +
                                              std::to_string(npcRows) + " NPC spawns");
        }
    }
    return true;
}

// Reads the single Player row. The optional fields stay empty when the file does not give them, so
// that a later write leaves them out too.
bool Reader::ReadPlayer(const XMLElement* element, const DataPlace& where) {
    if (playerSeen) {
        return Fail(where, "a second Player spawn");
    }
    playerSeen = true;
    PlayerSpawn player;
    player.x = Int(element, "X");
    player.y = Int(element, "Y");
    player.className = Text(element, "Class");
    player.difficulty = IntIfPresent(element, "Difficulty");
    player.level = IntIfPresent(element, "Level");
    player.experience = IntIfPresent(element, "Experience");
    player.health = IntIfPresent(element, "HP");
    player.reputation = IntIfPresent(element, "Rep");
    player.weapon = ReadWeaponChoice(element);
    player.quality = IntIfPresent(element, "Quality");
    if (!WeaponChoiceInRange(player.weapon)) {
        return Fail(where, "weapon model must be 0 ... 2");
    }
    if (player.difficulty && (*player.difficulty < 0 || *player.difficulty > kMaximumDifficulty)) {
        return Fail(where, "Difficulty must be 0, 1 or 2");
    }
    if (!QualityInRange(player.quality)) {
        return Fail(where, "Quality must be 0 ... 4");
    }
    // A level outside the limits is pulled to the nearest one, unlike difficulty and quality,
    // which refuse the file. An absent level stays absent.
    if (player.level) {
        player.level = ClampLevel(*player.level);
    }
    data.spawns.emplace_back(std::in_place_type<PlayerSpawn>, std::move(player));
    return true;
}

// Reads one NPC row. The class is settled first, since without a known one the rest of the row has
// no use.
bool Reader::ReadNpc(const XMLElement* element, const DataPlace& where) {
    NpcSpawn npc;
    const char* className = element->Attribute("Class");
    const auto npcClass = className == nullptr ? std::nullopt : NpcClassFromName(className);
    if (!npcClass) {
        return Fail(where,
                    className == nullptr ? "no Class" : std::string("unknown Class \"") + className + "\"");
    }
    npc.npcClass = *npcClass;
    npc.isEnemy = Int(element, "IsEnemy") == 1;
    npc.x = Int(element, "X");
    npc.y = Int(element, "Y");
    // An absent Level reads as 0 and then goes through the clamp like any other value, so the
    // stored level is within the limits.
    npc.level = ClampLevel(Int(element, "Level"));
    npc.event = Text(element, "Event");
    // Presence alone marks a party mate; even an empty value or "0" counts.
    npc.partyMate = element->Attribute("PartyMate") != nullptr;
    // One coordinate is enough to give the NPC an anchor point; the one left out reads as 0. The
    // flag is needed because 0,0 is itself a valid point.
    npc.hasAnchorPoint =
        element->Attribute("AnchorPointX") != nullptr || element->Attribute("AnchorPointY") != nullptr;
    npc.anchorPointX = Int(element, "AnchorPointX");
    npc.anchorPointY = Int(element, "AnchorPointY");
    // Absence has to become -1, since the 0 that Int would return is the index of the first NPC.
    npc.anchorIndex = element->Attribute("AnchorIndex") == nullptr ? -1 : Int(element, "AnchorIndex");
    npc.weapon = ReadWeaponChoice(element);
    npc.quality = IntIfPresent(element, "Quality");
    if (!WeaponChoiceInRange(npc.weapon)) {
        return Fail(where, "weapon model must be 0 ... 2");
    }
    if (!QualityInRange(npc.quality)) {
        return Fail(where, "Quality must be 0 ... 4");
    }
    // Row order matters here: a party mate is accepted only after the Player row, so code that
    // builds the spawn list must put the player ahead of them.
    if (npc.partyMate) {
        if (!playerSeen) {
            return Fail(where, "a PartyMate before the Player spawn");
        }
        // Counted before comparing, so the third mate passes and the fourth refuses the file.
        if (++partyMates > kMaximumPartyMates) {
            return Fail(where, "more than 3 party mates");
        }
    }
    // Reached only by rows that passed each check, so the count equals the number of NpcSpawn
    // entries in data.spawns.
    ++npcRows;
    data.spawns.emplace_back(std::in_place_type<NpcSpawn>, std::move(npc));
    return true;
}

// Reads a weapon lying on the ground. Unlike a character's level, Level is stored as given,
// without a clamp.
bool Reader::ReadGroundWeapon(const XMLElement* element, const DataPlace& where) {
    WeaponSpawn weapon;
    weapon.x = Int(element, "X");
    weapon.y = Int(element, "Y");
    weapon.kind = WeaponKindFromType(Text(element, "Type"));
    weapon.level = Int(element, "Level");
    weapon.model = IntIfPresent(element, "Model");
    weapon.quality = IntIfPresent(element, "Quality");
    // Range checks come before the test for an unknown type, so a bad model or quality refuses the
    // file even on a row that would have been dropped.
    if (weapon.model && !ModelInRange(*weapon.model)) {
        return Fail(where, "Model must be 0 ... 2");
    }
    if (!QualityInRange(weapon.quality)) {
        return Fail(where, "Quality must be 0 ... 4");
    }
    // An unknown type creates nothing.
    if (weapon.kind != 0) {
        data.spawns.emplace_back(std::in_place_type<WeaponSpawn>, std::move(weapon));
    }
    return true;
}

// Builds the ordered list of objectives, accepting a name only if the world can send it and it is
// not already taken. Layers and spawns must have been read before.
bool Reader::ReadObjectives(const XMLElement* section) {
    // Collected once for all rows; neither tiles nor spawns change while objectives are read.
    const std::set<std::string> sent = EventsSentInTheWorld();
    size_t index = 0;
    for (const XMLElement* element = section->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement(), ++index) {
        const DataPlace where = Numbered("Objective", index, element);
        ObjectiveRow objective;
        objective.stringToCompare = Text(element, "StringToCompare");
        objective.stringToDisplay = Text(element, "StringToDisplay");
        objective.locationX = Int(element, "LocationX");
        objective.locationY = Int(element, "LocationY");
        // Each objective must be one the game can complete, and one a save can name as done
        // without skipping any: a name nothing sends stops the chain for good, and a repeated
        // name (or "Tutorial") would restore a saved game past the objectives between.
        const std::string& name = objective.stringToCompare;
        // Tested ahead of the lookup because the set holds no empty names: a missing attribute
        // would otherwise be reported as an event nobody sends.
        if (name.empty()) {
            return Fail(where, "no StringToCompare");
        }
        if (sent.count(name) == 0) {
            return Fail(where, "event \"" + name + "\" is sent by no tile of layer 1 and named by no NPC");
        }
        // Applies even if a tile or an NPC does send this name.
        if (name == kNoObjectiveDone) {
            return Fail(where, "\"Tutorial\" is what a save writes before the first objective");
        }
        for (size_t earlier = 0; earlier < data.objectives.size(); ++earlier) {
            if (data.objectives[earlier].stringToCompare == name) {
                return Fail(where, "event \"" + name + "\" is already objective " + std::to_string(earlier));
            }
        }
        // After this move neither objective nor name, which refers into it, may be read.
        data.objectives.push_back(std::move(objective));
    }
    return true;
}

// Gathers names from the tiles actually placed on the event layer, not from all tile records: an
// event on a tile used only in layer 0 does not count.
std::set<std::string> Reader::EventsSentInTheWorld() const {
    std::set<std::string> names;
    if (data.layers.size() > kEventLayer) {
        for (const int number : data.layers[kEventLayer]) {
            // Blank cells are negative and must be skipped before the number is used as an index.
            if (number >= 0 && static_cast<size_t>(number) < data.tiles.size() &&
                !data.tiles[static_cast<size_t>(number)].event.empty()) {
                names.insert(data.tiles[static_cast<size_t>(number)].event);
            }
        }
    }
    for (const SpawnRow& row : data.spawns) {
        if (const auto* npc = std::get_if<NpcSpawn>(&row); npc != nullptr && !npc->event.empty()) {
            names.insert(npc->event);
        }
    }
    return names;
}

// --- writing ----------------------------------------------------------------------------

void WriteWeaponChoice(XMLElement* element, const SpawnWeaponChoice& choice) {
    const char* attribute = SpawnWeaponAttribute(choice.weapon);
    switch (choice.weapon) {
        case SpawnWeapon::None:
            break;
        // The weapons of one model are named by their attribute alone; the value is their name.
        case SpawnWeapon::ChainsawLauncher:
            element->SetAttribute(attribute, "Chainsaw Launcher");
            break;
        case SpawnWeapon::Flamethrower:
            element->SetAttribute(attribute, "Flamethrower");
            break;
        case SpawnWeapon::GatlingGun:
            element->SetAttribute(attribute, "Gatling Gun");
            break;
        default:
            // Model 0 is written too, because leaving the attribute out would lose the weapon
            // itself and not just its model.
            element->SetAttribute(attribute, choice.model);
            break;
    }
}

// The counterpart of IntIfPresent: an empty value leaves no attribute, so "not given" survives a
// round trip instead of turning into 0.
void SetIfPresent(XMLElement* element, const char* name, const std::optional<int>& value) {
    if (value) {
        element->SetAttribute(name, *value);
    }
}

void WritePlayer(XMLElement* element, const PlayerSpawn& player) {
    element->SetAttribute("SpawnType", "Player");
    element->SetAttribute("X", player.x);
    element->SetAttribute("Y", player.y);
    element->SetAttribute("Class", player.className.c_str());
    SetIfPresent(element, "Difficulty", player.difficulty);
    SetIfPresent(element, "Level", player.level);
    SetIfPresent(element, "Experience", player.experience);
    // A living character is never written dead: it would load without a life to play.
    if (player.health) {
        element->SetAttribute("HP", *player.health < 1 ? 1 : *player.health);
    }
    SetIfPresent(element, "Rep", player.reputation);
    WriteWeaponChoice(element, player.weapon);
    SetIfPresent(element, "Quality", player.quality);
}

// Writes an NPC row so that ReadNpc restores it; flags that are read by presence are left out
// entirely when they are off.
void WriteNpc(XMLElement* element, const NpcSpawn& npc) {
    element->SetAttribute("SpawnType", "NPC");
    element->SetAttribute("IsEnemy", npc.isEnemy ? 1 : 0);
    element->SetAttribute("X", npc.x);
    element->SetAttribute("Y", npc.y);
    element->SetAttribute("Class", NpcClassName(npc.npcClass));
    element->SetAttribute("Level", npc.level);
    if (!npc.event.empty()) {
        element->SetAttribute("Event", npc.event.c_str());
    }
    if (npc.partyMate) {
        // The value is never read, only the attribute's presence, so it must not be written for
        // other NPCs, not even as 0.
        element->SetAttribute("PartyMate", "PartyMate");
    }
    // Every row keeps its weapon, so an enemy's chosen one survives a save.
    WriteWeaponChoice(element, npc.weapon);
    SetIfPresent(element, "Quality", npc.quality);
    // Both coordinates are written even if the file had given only one; the other was read as 0,
    // so the point is the same.
    if (npc.hasAnchorPoint) {
        element->SetAttribute("AnchorPointX", npc.anchorPointX);
        element->SetAttribute("AnchorPointY", npc.anchorPointY);
    }
    if (npc.anchorIndex >= 0) {
        element->SetAttribute("AnchorIndex", npc.anchorIndex);
    }
}

// Picks the writer by the type the row holds. The SpawnType strings must match those compared in
// ReadSpawns, or the row would be passed over on loading.
void WriteSpawn(XMLElement* element, const SpawnRow& row) {
    if (const auto* player = std::get_if<PlayerSpawn>(&row)) {
        WritePlayer(element, *player);
    } else if (const auto* npc = std::get_if<NpcSpawn>(&row)) {
        WriteNpc(element, *npc);
    } else if (const auto* weapon = std::get_if<WeaponSpawn>(&row)) {
        element->SetAttribute("SpawnType", "Weapon");
        element->SetAttribute("X", weapon->x);
        element->SetAttribute("Y", weapon->y);
        element->SetAttribute("Type", WeaponTypeName(weapon->kind));
        element->SetAttribute("Level", weapon->level);
        SetIfPresent(element, "Model", weapon->model);
        SetIfPresent(element, "Quality", weapon->quality);
    } else if (const auto* trap = std::get_if<TrapSpawn>(&row)) {
        element->SetAttribute("SpawnType", "Trap");
        element->SetAttribute("X", trap->x);
        element->SetAttribute("Y", trap->y);
        element->SetAttribute("Type", HazardTypeName(trap->hazardKind));
    }
}

}  // namespace

// Cuts the text the way strtok does: runs of delimiters count as one, so "1,,2" gives two numbers
// and not three. "\n1,2,\n3,4," gives 1, 2, 3, 4: the first break is skipped as a delimiter, the
// second as a leading blank.
std::vector<int> ParseLayerNumbers(const char* text) {
    std::vector<int> numbers;
    if (text == nullptr) {
        return numbers;
    }
    const char* p = text;
    bool first = true;
    for (;;) {
        // Only the first piece also ends at a line break.
        const auto isDelimiter = [first](char c) { return c == ',' || (first && c == '\n'); };
        while (*p != '\0' && isDelimiter(*p)) {
            ++p;
        }
        // Ends the loop after a closing comma without adding a cell, which the written layers rely
        // on.
        if (*p == '\0') {
            break;
        }
        const char* start = p;
        while (*p != '\0' && !isDelimiter(*p)) {
            ++p;
        }
        numbers.push_back(ReadInteger(start, p));
        // Steps over the one delimiter that ended the piece, but never past the terminator.
        if (*p != '\0') {
            ++p;
        }
        first = false;
    }
    return numbers;
}

// The size goes to the parser, so the text need not end in a null character. Malformed XML is
// reported with the parser's own line and error name, before a Reader exists.
std::optional<WorldFileData> ParseWorldFile(const char* text, size_t size, const std::string& fileName) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text, size) != tinyxml2::XML_SUCCESS) {
        KRN::Platform::RejectMalformedXml(kReader, fileName, document.ErrorLineNum(), document.ErrorName());
        return std::nullopt;
    }
    return Reader(fileName).Read(document);
}

// An unreadable file has no element to point at, so it gets its own debug line instead of a
// rejection with a place.
std::optional<WorldFileData> ReadWorldFile(const std::string& path) {
    const auto text = KRN::Platform::ReadWholeFile(path);
    if (!text) {
        KRN::Platform::DebugOutput("!!! World::Load - cannot read %s !!!\n", path.c_str());
        return std::nullopt;
    }
    return ParseWorldFile(text->data(), text->size(), path);
}

std::optional<std::string> ReadTilesetFileName(const std::string& path) {
    const auto text = KRN::Platform::ReadWholeFile(path);
    tinyxml2::XMLDocument document;
    // The test of text must come first, since the parse dereferences it.
    if (!text || document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) {
        return std::nullopt;
    }
    const XMLElement* root = document.RootElement();
    const XMLElement* tileset = root == nullptr ? nullptr : root->FirstChildElement();
    const char* filename = tileset == nullptr ? nullptr : tileset->Attribute("filename");
    if (filename == nullptr) {
        return std::nullopt;
    }
    // Copied into a string because the characters belong to the document, which is destroyed on
    // return.
    return std::string(filename);
}

// Builds the tree in memory and prints it to a string. The document owns each node, so the raw
// element pointers below stay valid until the function returns and are never deleted. The five
// sections must be added in this order, since reading finds them by position.
std::string WriteWorldFile(const WorldFileData& data) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration("xml version=\"1.0\" encoding=\"utf-8\""));
    XMLElement* root = document.NewElement("World");
    document.InsertEndChild(root);
    root->SetAttribute("rows", data.rows);
    root->SetAttribute("columns", data.columns);
    if (data.currentObjective) {
        root->SetAttribute("currentObjective", data.currentObjective->c_str());
    }

    XMLElement* tileset = root->InsertNewChildElement("tileset");
    tileset->SetAttribute("numColumns", data.tileset.numColumns);
    tileset->SetAttribute("numRows", data.tileset.numRows);
    tileset->SetAttribute("tileHeight", data.tileset.tileHeight);
    tileset->SetAttribute("tileWidth", data.tileset.tileWidth);
    tileset->SetAttribute("filename", data.tileset.filename.c_str());
    // Tilesets without gutters are written as they always were.
    if (data.tileset.gutter != 0) {
        tileset->SetAttribute("gutter", data.tileset.gutter);
    }

    XMLElement* tiles = root->InsertNewChildElement("Tiles");
    for (const Tile& tile : data.tiles) {
        XMLElement* element = tiles->InsertNewChildElement("Tile");
        // Written even when empty, because ReadTiles refuses a tile without this attribute.
        element->SetAttribute("event", tile.event.c_str());
        element->SetAttribute("isPassable", tile.isPassable ? 1 : 0);
        element->SetAttribute("tileNumber", tile.tileNumber);
        element->SetAttribute("X", tile.X);
        element->SetAttribute("Y", tile.Y);
    }

    XMLElement* layers = root->InsertNewChildElement("Layers");
    for (const std::vector<int>& layer : data.layers) {
        // Each number is followed by a comma, the last one too: 3, -1, 12 becomes "3,-1,12,",
        // which reads back as three cells.
        std::string text;
        // Only an estimate, room for two characters and a comma per cell; longer numbers make the
        // string grow.
        text.reserve(layer.size() * 3);
        for (int number : layer) {
            text += std::to_string(number);
            text += ',';
        }
        layers->InsertNewChildElement("Layer")->SetText(text.c_str());
    }

    XMLElement* spawns = root->InsertNewChildElement("Spawns");
    // Row order has to be kept: AnchorIndex is checked against the NPC rows, and party mates must
    // come after the player.
    for (const SpawnRow& row : data.spawns) {
        WriteSpawn(spawns->InsertNewChildElement("Spawn"), row);
    }

    XMLElement* objectives = root->InsertNewChildElement("Objectives");
    for (const ObjectiveRow& objective : data.objectives) {
        XMLElement* element = objectives->InsertNewChildElement("Objective");
        element->SetAttribute("StringToCompare", objective.stringToCompare.c_str());
        element->SetAttribute("StringToDisplay", objective.stringToDisplay.c_str());
        element->SetAttribute("LocationX", objective.locationX);
        element->SetAttribute("LocationY", objective.locationY);
    }

    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating null, which does not belong in the file's text. The test for
    // 0 keeps the subtraction from going negative and becoming a huge size_t.
    return std::string(printer.CStr(),
                       static_cast<size_t>(printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0));
}
