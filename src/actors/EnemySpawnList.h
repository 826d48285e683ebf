#pragma once

#include <cstddef>
#include <vector>

#include "framework/Geometry.h"

class Character;
class NPC;
class NpcList;

// One enemy's respawn record: where it comes back and whether it is waiting to.
struct EnemySpawn {
    // The enemy's controller, which the list owns.
    NPC* npc = nullptr;
    int spawnX = 0;
    int spawnY = 0;
    bool dead = true;
    float respawnTimer = 0.0f;
    // A boss (a controller with an aura) that was killed: it never comes back, and saves
    // leave it out.
    bool defeated = false;
};

// Every enemy of a running game but a beaten boss comes back: killed, it is parked (its controller inactive,
// its character out of the world) and 30 s of its spawn point being out of the player's
// view later it returns there with full health. The list owns the records and their
// controllers for the whole game; it updates the enemies' controllers (the gameplay state
// updates the friendly ones itself), so a parked enemy stands still until it is back.
class EnemySpawnList {
public:
    static constexpr float kRespawnSeconds = 30.0f;

    static EnemySpawnList* GetInstance();

    // A record for `npc` at its character's spawn point, taken over by the list. It starts
    // dead with its time run out, so the enemy enters the world at the next update.
    void Add(NPC* npc, int spawnX, int spawnY);
    // Once a frame: the clocks of the records whose spawn point is out of `view`, the live
    // enemies' controllers, and the respawns that are due. Records added meanwhile (a pack's
    // call) join after the walk.
    void Update(float elapsedSeconds, const KRN::Rectangle& view);
    // `character` has died: the records of its controller wait from now.
    void MarkDead(const Character* character);
    // Brings every parked enemy but the beaten bosses back at once (a save writes them alive).
    void RespawnAllDead();
    // Deletes every record with its controller, first emptying the slots of `npcs` that
    // still point at one of them.
    void Clear(NpcList* npcs);

    const std::vector<EnemySpawn>& GetRecords() const { return records; }
    size_t Size() const { return records.size(); }

private:
    // The gameplay state clears the list when a game ends, before the program does.
    EnemySpawnList() = default;
    ~EnemySpawnList() = default;
    EnemySpawnList(const EnemySpawnList&) = delete;
    EnemySpawnList& operator=(const EnemySpawnList&) = delete;

    void Respawn(EnemySpawn& record);

    std::vector<EnemySpawn> records;
    std::vector<EnemySpawn> addedDuringUpdate;
    bool updating = false;
};
