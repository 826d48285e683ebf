// What the running game builds from the world file's rows, and what it writes back when
// saved. The rows of objects the game does not build yet (computer characters) are kept as
// read and written back unchanged, so a save loses none of them.
#include <cmath>
#include <limits>

#include "actors/EnemySpawnList.h"
#include "actors/NewPlayableCharacter.h"
#include "actors/PlayableCharacter.h"
#include "actors/Player.h"
#include "app/Game.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "entities/Hazards.h"
#include "entities/StatisticsFile.h"
#include "entities/Weapon.h"
#include "entities/WeaponQuality.h"
#include "gameplay/GameplayState.h"
#include "gameplay/Layer.h"
#include "gameplay/ObjectiveTracker.h"
#include "gameplay/SaveFiles.h"
#include "gameplay/Spawn.h"
#include "gameplay/SpawnGeometry.h"
#include "gameplay/SpawnWeapons.h"
#include "gameplay/World.h"

using SpawnGeometry::TileSizeOf;
using SpawnGeometry::TruncateToInt;

void GameplayState::BuildFromSpawnRows() {
    unbuiltSpawnRows.clear();
    loadedPlayerRow = PlayerSpawn();
    bool playerBuilt = false;
    std::vector<const NpcSpawn*> npcRows;
    for (const SpawnRow& row : world->GetSpawnRows()) {
        const auto* player = std::get_if<PlayerSpawn>(&row);
        if (player != nullptr && !playerBuilt) {
            playerBuilt = true;
            loadedPlayerRow = *player;
            CreatePlayer(*player);
        } else if (const auto* npc = std::get_if<NpcSpawn>(&row)) {
            npcRows.push_back(npc);
        } else if (const auto* trap = std::get_if<TrapSpawn>(&row)) {
            CreateTrap(*trap);
        } else if (const auto* weapon = std::get_if<WeaponSpawn>(&row)) {
            CreateGroundWeapon(*weapon);
        } else if (player == nullptr) {
            unbuiltSpawnRows.push_back(row);
        }
    }
    // The player comes first in every file, so companions find the character they follow.
    BuildNpcs(npcRows);
    // After the player, who listens for every objective's event.
    ObjectiveTracker* objectives = ObjectiveTracker::GetInstance();
    objectives->Clear();
    for (const ObjectiveRow& objective : world->GetObjectiveRows()) {
        objectives->AddObjective(objective);
    }
    objectives->SetCurrent(world->GetCurrentObjective().value_or(""));
}

void GameplayState::CreatePlayer(const PlayerSpawn& spawn) {
    player = std::make_unique<Player>();
    // The class comes from the choice (or the save list), not from the row; a name that is
    // not one of the five leaves the player without a character.
    Game* game = Game::GetInstance();
    PlayableCharacter* character = NewPlayableCharacter(game->GetClassName());
    if (character == nullptr) {
        return;
    }
    player->SetCharacter(character);
    // The row's weapon, or the class's own (which it makes knowing it is the player's).
    Weapon* weapon = NewWeaponOfChoice(spawn.weapon, spawn.quality);
    if (weapon == nullptr) {
        weapon = character->CreateDefaultWeapon();
        if (weapon != nullptr) {
            weapon->SetColor(WeaponQuality::DropTint(weapon->GetQuality()));
        }
    }
    if (weapon != nullptr) {
        character->SetWeapon(weapon);
        weapon->Release();
    }
    if (spawn.level) {
        character->SetLevel(*spawn.level);
    }
    (void)character->LoadStats(StatisticsFile::kPath);
    if (spawn.health) {
        character->SetHealth(static_cast<float>(*spawn.health));
    }
    if (spawn.experience) {
        character->SetExperience(*spawn.experience);
    }
    if (spawn.difficulty) {
        game->SetDifficulty(*spawn.difficulty);
    }
    character->SetPosition(static_cast<float>(spawn.x), static_cast<float>(spawn.y));
    if (spawn.reputation) {
        player->SetReputation(*spawn.reputation);
    }
    entityManager->AddEntity(character, EntityBucket::Characters);
    // The player and the entity manager hold it now.
    character->Release();
}

void GameplayState::CreateTrap(const TrapSpawn& spawn) {
    Hazards* trap = CreateHazard(spawn.hazardKind);
    if (trap == nullptr) {
        return;
    }
    const KRN::Size tile = TileSizeOf(*world);
    trap->SetPosition(static_cast<float>(spawn.x) * tile.width, static_cast<float>(spawn.y) * tile.height);
    entityManager->AddEntity(trap, EntityBucket::Pickups);
    trap->Release();
}

std::vector<SpawnRow> GameplayState::TrapSpawnRows() const {
    // Written from what lies in the world, so a pitfall that was used up is gone for good.
    std::vector<SpawnRow> rows;
    const KRN::Size tile = TileSizeOf(*world);
    if (entityManager == nullptr || !(tile.width > 0.0f) || !(tile.height > 0.0f)) {
        return rows;
    }
    for (IEntity* entity : entityManager->GetEntities(EntityBucket::Pickups)) {
        const auto* trap = dynamic_cast<const Hazards*>(entity);
        if (trap == nullptr || trap->GetHazardKind() == HazardKind::None) {
            continue;
        }
        TrapSpawn row;
        row.hazardKind = trap->GetHazardKind();
        row.x = TruncateToInt(trap->GetPosition().x / tile.width);
        row.y = TruncateToInt(trap->GetPosition().y / tile.height);
        rows.emplace_back(row);
    }
    return rows;
}

PlayerSpawn GameplayState::PlayerSpawnRow() const {
    PlayerSpawn row = loadedPlayerRow;
    const Character& character = *GetPlayerCharacter();
    row.x = TruncateToInt(character.GetPosition().x);
    row.y = TruncateToInt(character.GetPosition().y);
    row.className = character.GetClassName();
    row.difficulty = Game::GetInstance()->GetDifficulty();
    row.level = character.GetLevel();
    row.experience = character.GetExperience();
    row.health = TruncateToInt(character.GetHealth());
    row.reputation = player->GetReputation();
    row.weapon = SpawnWeaponChoice();
    row.quality.reset();
    if (const Weapon* weapon = character.GetWeapon()) {
        row.weapon = ChoiceOfWeapon(*weapon);
        if (row.weapon.weapon != SpawnWeapon::None) {
            row.quality = weapon->GetQuality();
        }
    }
    return row;
}

size_t GameplayState::CurrentObjectiveIndex() const {
    return ObjectiveTracker::GetInstance()->GetCurrent();
}

bool GameplayState::SaveGame(const std::string& name) {
    // A game without a player's character has nothing a save could bring back.
    if (world == nullptr || GetPlayerCharacter() == nullptr) {
        return false;
    }
    // The name is checked again here, where it becomes a path, whoever passed it.
    const std::optional<std::string> path = SaveFiles::PathFor(name);
    if (!path || !SaveFiles::CreateFolder()) {
        return false;
    }
    // Every enemy is written alive: the parked ones come back at their posts now.
    EnemySpawnList::GetInstance()->RespawnAllDead();
    std::vector<SpawnRow> spawns;
    // The player, the computer characters, the traps, then the ground weapons.
    spawns.emplace_back(PlayerSpawnRow());
    const std::vector<SpawnRow> npcRows = NpcSpawnRows();
    spawns.insert(spawns.end(), npcRows.begin(), npcRows.end());
    const std::vector<SpawnRow> traps = TrapSpawnRows();
    spawns.insert(spawns.end(), traps.begin(), traps.end());
    const std::vector<SpawnRow> weapons = GroundWeaponSpawnRows();
    spawns.insert(spawns.end(), weapons.begin(), weapons.end());

    const ObjectiveTracker* objectives = ObjectiveTracker::GetInstance();
    return world->Save(*path, spawns, objectives->GetObjectives(), objectives->SavedProgress());
}
