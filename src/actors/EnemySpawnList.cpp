/*
 * Brings enemies to life at their spawn points, again and again, through one record each that
 * switches between dead and alive. Add files an enemy as dead with a full timer, so the next
 * Update revives it. MarkDead restarts the timer, which then runs only while the spawn point is
 * out of view. The list owns its NPCs until Clear deletes them.
 */
#include "actors/EnemySpawnList.h"

#include "actors/NPC.h"
#include "actors/NpcList.h"
#include "entities/Character.h"
#include "framework/Message.h"
#include "gameplay/CreateEnemyMsg.h"

namespace {

// Wholly outside the view: right of it, left of it, below it or above it.
bool IsOutOfSight(const KRN::Rectangle& spawn, const KRN::Rectangle& view) {
    // The comparisons are strict, so a spawn box just touching the view's edge counts as in sight
    // and holds the timer.
    return spawn.right < view.left || spawn.left > view.right || spawn.bottom < view.top ||
           spawn.top > view.bottom;
}

}  // namespace

EnemySpawnList* EnemySpawnList::GetInstance() {
    static EnemySpawnList instance;
    return &instance;
}

// During Update the record goes to a side list, as growing the main one could move the records the
// loop refers to.
void EnemySpawnList::Add(NPC* npc, int spawnX, int spawnY) {
    if (npc == nullptr) {
        return;
    }
    EnemySpawn record;
    record.npc = npc;
    record.spawnX = spawnX;
    record.spawnY = spawnY;
    record.dead = true;
    record.respawnTimer = kRespawnSeconds;
    npc->SetInactive(true);
    if (Character* character = npc->GetCharacter()) {
        character->SetPassThrough(true);
    }
    (updating ? addedDuringUpdate : records).push_back(record);
}

void EnemySpawnList::Update(float elapsedSeconds, const KRN::Rectangle& view) {
    updating = true;
    for (size_t index = 0; index < records.size(); ++index) {
        EnemySpawn& record = records[index];
        NPC* npc = record.npc;
        const Character* character = npc->GetCharacter();
        if (record.respawnTimer < kRespawnSeconds && character != nullptr) {
            const KRN::Rectangle spawn(
                KRN::Point(static_cast<float>(record.spawnX), static_cast<float>(record.spawnY)),
                character->GetSize());
            if (IsOutOfSight(spawn, view)) {
                record.respawnTimer += elapsedSeconds;
            }
        }
        if (!record.dead) {
            npc->Update(elapsedSeconds);
        } else if (record.respawnTimer >= kRespawnSeconds && !record.defeated) {
            // A revived enemy gets its first update on the next frame, since updating is the other
            // branch.
            Respawn(records[index]);
        }
    }
    updating = false;
    records.insert(records.end(), addedDuringUpdate.begin(), addedDuringUpdate.end());
    addedDuringUpdate.clear();
}

void EnemySpawnList::Respawn(EnemySpawn& record) {
    NPC* npc = record.npc;
    Character* character = npc->GetCharacter();
    // The record stays dead, so a later Update tries again.
    if (character == nullptr) {
        return;
    }
    npc->PlaceCharacter(KRN::Point(static_cast<float>(record.spawnX), static_cast<float>(record.spawnY)));
    character->SetHealth(character->GetMaxHealth());
    npc->SetTarget(nullptr);
    KRN::QueueMessageOrDelete(new CreateEnemyMsg(npc));
    record.dead = false;
    npc->SetInactive(false);
}

void EnemySpawnList::MarkDead(const Character* character) {
    if (character == nullptr) {
        return;
    }
    // An enemy added during the current Update is still in the side list.
    for (std::vector<EnemySpawn>* list : {&records, &addedDuringUpdate}) {
        for (EnemySpawn& record : *list) {
            if (record.npc->GetCharacter() == character) {
                record.dead = true;
                record.npc->SetInactive(true);
                record.respawnTimer = 0.0f;
                // A nonzero aura kind rules out any return: Update and RespawnAllDead both skip
                // defeated records.
                record.defeated = record.npc->GetAuraKind() != 0;
            }
        }
    }
}

void EnemySpawnList::RespawnAllDead() {
    for (size_t index = 0; index < records.size(); ++index) {
        if (records[index].dead && !records[index].defeated) {
            Respawn(records[index]);
        }
    }
}

void EnemySpawnList::Clear(NpcList* npcs) {
    records.insert(records.end(), addedDuringUpdate.begin(), addedDuringUpdate.end());
    addedDuringUpdate.clear();
    std::vector<EnemySpawn> cleared;
    // The list is already empty while the NPCs are removed and deleted, so a call back into it
    // meets no freed NPC.
    cleared.swap(records);
    for (const EnemySpawn& record : cleared) {
        if (npcs != nullptr) {
            npcs->Remove(record.npc);
        }
    }
    // A second pass, so that every NPC has been taken out of the given list before the first is
    // deleted.
    for (const EnemySpawn& record : cleared) {
        delete record.npc;
    }
}
