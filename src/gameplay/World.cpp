/*
 * Keeps the loaded map: builds it from a world file, draws it and writes it back. The world owns
 * the tile records and the layers, while layer cells are plain pointers to those records, so
 * replacing the map means clearing and rebuilding both together. Load clears, reads and builds in
 * that order; Save goes the other way, turning cell pointers back into record numbers through
 * MapData and adding the rows its caller supplies.
 */
#include "gameplay/World.h"

#include "app/Game.h"
#include "entities/Character.h"
#include "framework/GraphicsManager.h"
#include "framework/platform/DebugOutput.h"
#include "framework/platform/FileSystem.h"
#include "gameplay/GameplayState.h"

namespace {
const char* const kTilesetFolder = "resources/graphics/";
}  // namespace

World* World::GetInstance() {
    // Never destroyed: at exit the graphics manager its tilesets came from may be gone.
    static World* instance = new World();
    return instance;
}

bool World::Load(const std::string& path) {
    // Build only appends and finds records by position, so tiles left from an earlier map would
    // make the new cell numbers point at the wrong records.
    Clear();
    auto data = ReadWorldFile(path);
    const bool loaded = data.has_value();
    if (loaded) {
        Build(std::move(*data));
    }
    // Reset after a failed read too, so a bad file does not leave the game marked as loading a
    // save.
    Game::GetInstance()->SetIsLoadingSave(false);
    return loaded;
}

std::optional<std::string> World::TilesetPathOf(const std::string& path) {
    const std::optional<std::string> filename = ReadTilesetFileName(path);
    if (!filename) {
        return std::nullopt;
    }
    // The same folder and name that Build joins for the layers, so a picture loaded ahead has the
    // path they ask for.
    return kTilesetFolder + *filename;
}

void World::Build(WorldFileData&& data) {
    for (Tile& tile : data.tiles) {
        tiles.push_back(std::make_unique<Tile>(std::move(tile)));
    }
    // Added after the file's records so that their numbers stay equal to their positions. The raw
    // pointer stays good if the list grows, because the list holds pointers and the record itself
    // does not move.
    tiles.push_back(std::make_unique<Tile>());
    blankTile = tiles.back().get();

    const KRN::Size tileSize(static_cast<float>(data.tileset.tileWidth),
                             static_cast<float>(data.tileset.tileHeight));
    const std::string tilesetPath = kTilesetFolder + data.tileset.filename;
    for (const std::vector<int>& numbers : data.layers) {
        auto layer =
            std::make_unique<Layer>(tileSize, data.columns, data.rows, tilesetPath, data.tileset.filename,
                                    data.tileset.numRows, data.tileset.numColumns, data.tileset.gutter);
        std::vector<Tile*>& cells = layer->GetCells();
        cells.reserve(numbers.size());
        // The reader has checked every number against the records.
        for (int number : numbers) {
            // Numbers 0, −1 and 2 give the first record, the blank one and the third.
            cells.push_back(number < 0 ? blankTile : tiles[static_cast<size_t>(number)].get());
        }
        layers.push_back(std::move(layer));
    }
    // A save carries the difficulty it was played at; a new world keeps the one chosen.
    for (const SpawnRow& row : data.spawns) {
        // If several player rows carry a difficulty, the last one stands.
        if (const auto* player = std::get_if<PlayerSpawn>(&row); player != nullptr && player->difficulty) {
            Game::GetInstance()->SetDifficulty(*player->difficulty);
        }
    }
    // Moved only after the loop above has read the rows, since moving takes them out of data.
    spawnRows = std::move(data.spawns);
    objectiveRows = std::move(data.objectives);
    currentObjective = std::move(data.currentObjective);
}

void World::Clear() {
    // Layers go before the tiles, because their cells point at the records freed next.
    layers.clear();
    tiles.clear();
    blankTile = nullptr;
    spawnRows.clear();
    objectiveRows.clear();
    currentObjective.reset();
}

void World::Render() {
    // The view follows the driven character; once the game is lost it stays where it was.
    const GameplayState* game = GameplayState::GetInstance();
    if (const Character* driven = game->GetPlayerCharacter(); driven != nullptr && !game->GetLost()) {
        camera.Center(driven->GetPosition(), driven->GetSize());
    }
    // Follows the centring, so the layers are drawn with this frame's view and not the previous
    // one.
    KRN::GraphicsManager::GetInstance()->SetTransform(camera.GetTransform());
    // Layers past the second are not drawn here, though MapData still writes them; a map with one
    // layer draws just that one.
    for (size_t i = 0; i < layers.size() && i < 2; ++i) {
        layers[i]->Render(camera);
    }
}

WorldFileData World::MapData() const {
    WorldFileData data;
    if (layers.empty()) {
        return data;
    }
    const Layer& ground = *layers.front();
    data.columns = ground.GetColumns();
    // Rows are counted from the cells actually held: 200 cells in 20 columns make 10 rows. The
    // check on the columns keeps the division from dividing by zero.
    data.rows = ground.GetColumns() > 0 ? static_cast<int>(ground.GetCells().size()) / ground.GetColumns()
                                        : ground.GetRows();
    data.tileset.numColumns = ground.GetNumColumns();
    data.tileset.numRows = ground.GetNumRows();
    data.tileset.tileHeight = static_cast<int>(ground.GetTileSize().height);
    data.tileset.tileWidth = static_cast<int>(ground.GetTileSize().width);
    data.tileset.filename = ground.GetFilename();
    data.tileset.gutter = ground.GetGutter();
    for (const auto& tile : tiles) {
        // The blank record is the loader's own, added again at every load.
        if (tile.get() != blankTile) {
            data.tiles.push_back(*tile);
        }
    }
    for (const auto& layer : layers) {
        std::vector<int> numbers;
        numbers.reserve(layer->GetCells().size());
        for (const Tile* cell : layer->GetCells()) {
            // A blank cell gives −1, the default number of a record, and Build turns a negative
            // number back into the blank record.
            numbers.push_back(cell->tileNumber);
        }
        data.layers.push_back(std::move(numbers));
    }
    return data;
}

bool World::Save(const std::string& path, const std::vector<SpawnRow>& spawns,
                 const std::vector<ObjectiveRow>& objectives,
                 const std::optional<std::string>& current) const {
    // An empty world would replace a good save with one that cannot be loaded.
    if (layers.size() < 2) {
        KRN::Platform::DebugOutput("!!! World::Save - no world to write to %s !!!\n", path.c_str());
        return false;
    }
    WorldFileData data = MapData();
    // The rows come from the caller because spawnRows and objectiveRows still hold what the file
    // said at load, not the state of play.
    data.spawns = spawns;
    data.objectives = objectives;
    data.currentObjective = current;
    if (!KRN::Platform::WriteFileAtomically(path, WriteWorldFile(data))) {
        KRN::Platform::DebugOutput("!!! World::Save - cannot write %s !!!\n", path.c_str());
        return false;
    }
    return true;
}

// The list is a copy but the layers are not: the world still owns them, and the pointers dangle
// after Clear or the next Load.
std::vector<Layer*> World::GetLayers() const {
    std::vector<Layer*> copy;
    copy.reserve(layers.size());
    for (const auto& layer : layers) {
        copy.push_back(layer.get());
    }
    return copy;
}

// Includes the blank record, which MapData leaves out, so the count is one more than the file's
// records. The pointers last as long as those of GetLayers.
std::vector<Tile*> World::GetTiles() const {
    std::vector<Tile*> copy;
    copy.reserve(tiles.size());
    for (const auto& tile : tiles) {
        copy.push_back(tile.get());
    }
    return copy;
}
