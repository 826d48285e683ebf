#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/Camera.h"
#include "gameplay/Layer.h"
#include "gameplay/Spawn.h"
#include "gameplay/Tile.h"
#include "gameplay/WorldFile.h"

// The tile map the game is played on, with its camera, and what the loaded world file asks
// to put on it. Layer 0 is the ground; layer 1 is the one characters collide with, whose
// tile events fire and whose tile size converts tile positions to pixels.
class World {
public:
    static World* GetInstance();

    // Replaces the world with the file's. A file that cannot be read or breaks a rule of the
    // format leaves the world empty (one debug line says why); the game then runs without it.
    bool Load(const std::string& path);
    bool LoadNew() { return Load("world.xml"); }
    // The path of the tileset picture the world file at `path` names, read without checking
    // the rest of the file (nothing when it names none): for loading the picture ahead.
    static std::optional<std::string> TilesetPathOf(const std::string& path);
    // Makes the camera's transform current and draws layer 0, then layer 1.
    void Render();
    // Deletes every tile and layer (handing the tilesets back) and forgets the file's rows.
    void Clear();

    // Writes this map with the given spawns, objectives and current objective to `path`, so
    // that a crash mid-write keeps the old file. False when nothing was written: the world
    // has no map, or the file could not be written.
    [[nodiscard]] bool Save(const std::string& path, const std::vector<SpawnRow>& spawns,
                            const std::vector<ObjectiveRow>& objectives,
                            const std::optional<std::string>& currentObjective) const;
    // The map part of a save: the tileset, the tile records (without the blank one each load
    // adds) and every cell's record number.
    WorldFileData MapData() const;

    std::vector<Layer*> GetLayers() const;
    // One layer without copying the list (what bullets ask every frame); null past the last.
    const Layer* GetLayer(size_t index) const {
        return index < layers.size() ? layers[index].get() : nullptr;
    }
    std::vector<Tile*> GetTiles() const;
    // The record every negative cell number points at.
    Tile* GetBlankTile() const { return blankTile; }
    Camera& GetCamera() { return camera; }
    const Camera& GetCamera() const { return camera; }

    // The loaded file's spawns and objectives in file order, for the code that builds each
    // kind of object, and its current objective (absent: the first).
    const std::vector<SpawnRow>& GetSpawnRows() const { return spawnRows; }
    const std::vector<ObjectiveRow>& GetObjectiveRows() const { return objectiveRows; }
    const std::optional<std::string>& GetCurrentObjective() const { return currentObjective; }

private:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Build(WorldFileData&& data);

    std::vector<std::unique_ptr<Tile>> tiles;
    Camera camera;
    std::vector<std::unique_ptr<Layer>> layers;
    Tile* blankTile = nullptr;
    std::vector<SpawnRow> spawnRows;
    std::vector<ObjectiveRow> objectiveRows;
    std::optional<std::string> currentObjective;
};
