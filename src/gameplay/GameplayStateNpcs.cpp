// The computer characters of a running game: built from the world file's NPC rows (with
// their guard posts, leaders, party places and respawn records), updated each frame, met by
// the player's character, written back into saves, and let go of when the game ends.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_set>

#include "actors/EnemySpawnList.h"
#include "actors/Jane.h"
#include "actors/MUTt.h"
#include "actors/NPC.h"
#include "actors/NewPlayableCharacter.h"
#include "actors/PlayableCharacter.h"
#include "actors/Player.h"
#include "actors/Radiant.h"
#include "actors/Radzilla.h"
#include "actors/Razard.h"
#include "app/Game.h"
#include "entities/BuzzsawLauncher.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/EntityManager.h"
#include "entities/EntityType.h"
#include "entities/Flamethrower.h"
#include "entities/GatlingGun.h"
#include "entities/StatisticsFile.h"
#include "entities/Weapon.h"
#include "entities/WeaponQuality.h"
#include "framework/Message.h"
#include "gameplay/Camera.h"
#include "gameplay/CreateEnemyMsg.h"
#include "gameplay/CreateNPCMsg.h"
#include "gameplay/GameplayState.h"
#include "gameplay/Layer.h"
#include "gameplay/SpawnGeometry.h"
#include "gameplay/SpawnWeapons.h"
#include "gameplay/World.h"

namespace {

using SpawnGeometry::TileSizeOf;
using SpawnGeometry::TruncateToInt;

// The player's character meets the computer characters it stands this close to.
constexpr float kProximityMargin = 20.0f;
// A companion loaded from a save stands this far below the player's character.
constexpr float kPartyMateOffsetY = 66.0f;
// Recruiting costs 500 reputation a level, and 50.
constexpr int kRecruitCostPerLevel = 500;
constexpr int kRecruitCostBase = 50;

// The bosses: their aura, and the health they gain per step of difficulty (× difficulty + 1).
struct Boss {
    NpcClass npcClass;
    int aura;
    float healthPerDifficulty;
};
constexpr Boss kBosses[] = {
    {NpcClass::GatlingGunGuy, 1, 1250.0f},
    {NpcClass::BuzzsawBerserker, 2, 1750.0f},
    {NpcClass::Radzilla, 4, 1500.0f},
    {NpcClass::Jane, 3, 5000.0f},
};
constexpr int kGatlingGunGuyAura = 1;
constexpr int kBuzzsawBerserkerAura = 2;

// The playable class a row builds its character from; null for the classes that are not
// built from one (the mutants and Jane).
const char* PlayableClassOfRow(NpcClass npcClass) {
    switch (npcClass) {
        case NpcClass::Brawler:
        case NpcClass::Cyborg:
        case NpcClass::Gunslinger:
        case NpcClass::Medic:
        case NpcClass::Sniper:
            return NpcClassName(npcClass);
        case NpcClass::GatlingGunGuy:
            return "Gunslinger";
        case NpcClass::BuzzsawBerserker:
            return "Cyborg";
        default:
            return nullptr;
    }
}

// The character of a row whose class is not a playable one, in the order the rows build
// them: made (with its level), its weapon, its side. Null for a playable class.
Character* NewCharacterOfRow(const NpcSpawn& spawn, KRN::Point position) {
    Character* character = nullptr;
    switch (spawn.npcClass) {
        case NpcClass::MUTt:
            character = new MUTt(spawn.level);
            break;
        case NpcClass::RadiAnt:
            character = new Radiant(spawn.level);
            character->SetLevel(spawn.level);
            break;
        case NpcClass::Razard:
            character = new Razard(spawn.level);
            break;
        case NpcClass::Radzilla:
            // Its numbers stay its own; only the level shown is the row's.
            character = new Radzilla();
            character->SetLevel(spawn.level);
            break;
        case NpcClass::Jane:
            character = new Jane();
            break;
        default:
            return nullptr;
    }
    character->SetPosition(position);
    if (spawn.npcClass == NpcClass::Radzilla) {
        auto* flamethrower = new Flamethrower();
        flamethrower->SetColor(WeaponQuality::DropTint(flamethrower->GetQuality()));
        character->SetWeapon(flamethrower);
        flamethrower->Release();
    }
    character->SetIsEnemy(true);
    return character;
}

// The class a live character is written as: the mutants by their kind, Jane and the two
// bandit lieutenants by their own names, everyone else by their playable class.
NpcClass RowClassOf(const Character& character, int auraKind) {
    switch (character.GetMutantKind()) {
        case MutantKind::MUTt:
            return NpcClass::MUTt;
        case MutantKind::Razard:
            return NpcClass::Razard;
        case MutantKind::Radiant:
            return NpcClass::RadiAnt;
        case MutantKind::Radzilla:
            return NpcClass::Radzilla;
        default:
            break;
    }
    const int kind = character.GetCharacterKind();
    if (kind == CharacterKind::Jane) {
        return NpcClass::Jane;
    }
    if (kind == CharacterKind::Gunslinger && auraKind == kGatlingGunGuyAura) {
        return NpcClass::GatlingGunGuy;
    }
    if (kind == CharacterKind::Cyborg && auraKind == kBuzzsawBerserkerAura) {
        return NpcClass::BuzzsawBerserker;
    }
    return NpcClassFromName(ClassNameOfKind(kind)).value_or(NpcClass::Gunslinger);
}

// The mutants' and Jane's rows make their own weapons, so a save names none for them.
bool RowMakesItsOwnWeapon(NpcClass npcClass) {
    return PlayableClassOfRow(npcClass) == nullptr;
}

// A position in pixels as whole tiles.
int InTiles(float pixels, float tileSize) {
    return tileSize > 0.0f ? TruncateToInt(static_cast<double>(pixels) / tileSize) : 0;
}

}  // namespace

// --- building from the world file

NPC* GameplayState::CreateNpc(const NpcSpawn& spawn) {
    const KRN::Size tile = TileSizeOf(*world);
    const KRN::Point position(static_cast<float>(spawn.x) * tile.width,
                              static_cast<float>(spawn.y) * tile.height);
    const char* className = PlayableClassOfRow(spawn.npcClass);
    Character* character = className != nullptr ? NewPlayableCharacter(className) : nullptr;
    if (character != nullptr) {
        const bool playable = IsPlayableNpcClass(spawn.npcClass);
        Weapon* weapon = nullptr;
        bool chosen = false;
        character->SetLevel(spawn.level);
        character->SetPosition(position);
        if (playable) {
            character->SetIsEnemy(spawn.isEnemy);
            (void)character->LoadStats(StatisticsFile::kPath);
            // The row's weapon comes with its quality and tint; or the class's own.
            weapon = NewWeaponOfChoice(spawn.weapon, spawn.quality);
            chosen = weapon != nullptr;
            if (!chosen) {
                weapon = character->CreateDefaultWeapon();
            }
        } else {
            // The two bandit lieutenants carry their own guns.
            weapon = spawn.npcClass == NpcClass::GatlingGunGuy ? static_cast<Weapon*>(new GatlingGun())
                                                               : static_cast<Weapon*>(new BuzzsawLauncher());
            character->SetIsEnemy(true);
            (void)character->LoadStats(StatisticsFile::kPath);
        }
        if (weapon != nullptr) {
            if (!chosen) {
                if (spawn.quality) {
                    weapon->SetQuality(*spawn.quality);
                }
                weapon->SetColor(WeaponQuality::DropTint(weapon->GetQuality()));
            }
            character->SetWeapon(weapon);
            weapon->Release();
        }
    } else {
        character = NewCharacterOfRow(spawn, position);
    }
    if (character == nullptr) {
        return nullptr;
    }
    character->SetName(spawn.event);

    auto* npc = new NPC(character, &npcs);
    character->Release();
    npc->SetRecruitBaseCost(spawn.level * kRecruitCostPerLevel + kRecruitCostBase);
    for (const Boss& boss : kBosses) {
        if (boss.npcClass == spawn.npcClass) {
            npc->SetAura(boss.aura);
            const float difficulty = static_cast<float>(Game::GetInstance()->GetDifficulty());
            character->SetMaxHealth(character->GetMaxHealth() +
                                    (difficulty + 1.0f) * boss.healthPerDifficulty);
            character->SetHealth(character->GetMaxHealth());
        }
    }
    if (spawn.hasAnchorPoint) {
        auto* post = new Entity();
        post->SetPosition(static_cast<float>(spawn.anchorPointX) * tile.width,
                          static_cast<float>(spawn.anchorPointY) * tile.height);
        npc->SetAnchor(post);
        post->Release();
    }
    Character* playerCharacter = GetPlayerCharacter();
    if (spawn.partyMate && playerCharacter != nullptr && player != nullptr) {
        npc->SetAnchor(playerCharacter);
        character->SetPosition(playerCharacter->GetPosition() + KRN::Vector(0.0f, kPartyMateOffsetY));
        // A party already full keeps the newcomer as a follower.
        character->SetInParty(player->AddPartyMember(npc));
    }
    return npc;
}

void GameplayState::BuildNpcs(const std::vector<const NpcSpawn*>& rows) {
    // Built in file order; a row's place among the NPC rows is its controller's serial, which
    // anchors name and saves keep.
    std::vector<NPC*> built(rows.size(), nullptr);
    for (size_t index = 0; index < rows.size(); ++index) {
        built[index] = CreateNpc(*rows[index]);
        if (built[index] == nullptr) {
            unbuiltNpcRows.emplace_back(index, *rows[index]);
        } else {
            built[index]->SetSerial(index);
        }
    }
    nextNpcSerial = rows.size();
    for (size_t index = 0; index < rows.size(); ++index) {
        NPC* npc = built[index];
        if (npc == nullptr) {
            continue;
        }
        const int leader = rows[index]->anchorIndex;
        if (leader >= 0 && static_cast<size_t>(leader) < built.size() && built[leader] != nullptr &&
            built[leader]->GetCharacter() != nullptr) {
            npc->SetAnchor(built[leader]->GetCharacter());
        }
        Character* character = npc->GetCharacter();
        if (character->IsEnemy()) {
            EnemySpawnList::GetInstance()->Add(npc, TruncateToInt(character->GetPosition().x),
                                               TruncateToInt(character->GetPosition().y));
        } else {
            auto* message = new CreateNPCMsg(npc);
            if (message->QueueMessage()) {
                arrivingNpcs.push_back(npc);
            } else {
                // No queue to wait in: the controller goes with its message, out of the party.
                if (player != nullptr) {
                    player->RemovePartyMember(npc);
                }
                delete message;
            }
        }
    }
}

// --- saving

std::vector<SpawnRow> GameplayState::NpcSpawnRows() const {
    // Every controller once, friendly ones from the list in play and enemies from their
    // records (an enemy may not have entered the world yet), in the order they were made.
    std::vector<const NPC*> controllers;
    std::unordered_set<const NPC*> seen;
    const auto consider = [&](const NPC* npc) {
        if (npc != nullptr && npc->GetCharacter() != nullptr && !npc->IsReinforcement() &&
            seen.insert(npc).second) {
            controllers.push_back(npc);
        }
    };
    // A beaten boss stays beaten: it is not written.
    for (const EnemySpawn& record : EnemySpawnList::GetInstance()->GetRecords()) {
        if (record.defeated) {
            seen.insert(record.npc);
        }
    }
    for (size_t slot = 0; slot < npcs.Size(); ++slot) {
        consider(npcs.At(slot));
    }
    for (const EnemySpawn& record : EnemySpawnList::GetInstance()->GetRecords()) {
        consider(record.npc);
    }
    for (const NPC* npc : arrivingNpcs) {
        consider(npc);
    }
    std::stable_sort(controllers.begin(), controllers.end(),
                     [](const NPC* a, const NPC* b) { return a->GetSerial() < b->GetSerial(); });

    // The rows still to come (classes this game does not build) keep their places.
    struct Entry {
        uint64_t serial;
        const NPC* npc;
        const NpcSpawn* unbuilt;
    };
    std::vector<Entry> entries;
    size_t next = 0;
    for (const NPC* npc : controllers) {
        while (next < unbuiltNpcRows.size() && unbuiltNpcRows[next].first < npc->GetSerial()) {
            entries.push_back({unbuiltNpcRows[next].first, nullptr, &unbuiltNpcRows[next].second});
            ++next;
        }
        entries.push_back({npc->GetSerial(), npc, nullptr});
    }
    for (; next < unbuiltNpcRows.size(); ++next) {
        entries.push_back({unbuiltNpcRows[next].first, nullptr, &unbuiltNpcRows[next].second});
    }

    std::map<uint64_t, int> writtenIndexOfSerial;
    std::map<const Character*, int> writtenIndexOfCharacter;
    for (size_t index = 0; index < entries.size(); ++index) {
        writtenIndexOfSerial[entries[index].serial] = static_cast<int>(index);
        if (entries[index].npc != nullptr) {
            writtenIndexOfCharacter[entries[index].npc->GetCharacter()] = static_cast<int>(index);
        }
    }

    const KRN::Size tile = TileSizeOf(*world);
    const Character* playerCharacter = GetPlayerCharacter();
    std::vector<SpawnRow> rows;
    for (const Entry& entry : entries) {
        if (entry.unbuilt != nullptr) {
            NpcSpawn row = *entry.unbuilt;
            if (row.anchorIndex >= 0) {
                const auto found = writtenIndexOfSerial.find(static_cast<uint64_t>(row.anchorIndex));
                row.anchorIndex = found != writtenIndexOfSerial.end() ? found->second : -1;
            }
            rows.emplace_back(row);
            continue;
        }
        const NPC& npc = *entry.npc;
        const Character& character = *npc.GetCharacter();
        NpcSpawn row;
        row.npcClass = RowClassOf(character, npc.GetAuraKind());
        row.isEnemy = character.IsEnemy();
        row.x = InTiles(character.GetPosition().x, tile.width);
        row.y = InTiles(character.GetPosition().y, tile.height);
        row.level = std::clamp(character.GetLevel(), kMinimumLevel, kMaximumLevel);
        row.event = character.GetName();
        const Entity* anchor = npc.GetAnchor();
        const auto* leader = dynamic_cast<const Character*>(anchor);
        if (anchor != nullptr && playerCharacter != nullptr && anchor == playerCharacter) {
            row.partyMate = true;
        } else if (anchor != nullptr && leader == nullptr && anchor->GetType() == ENT_BASE) {
            row.hasAnchorPoint = true;
            row.anchorPointX = InTiles(anchor->GetPosition().x, tile.width);
            row.anchorPointY = InTiles(anchor->GetPosition().y, tile.height);
        } else if (leader != nullptr && leader != &character && leader->IsPlayableClass()) {
            const auto found = writtenIndexOfCharacter.find(leader);
            if (found != writtenIndexOfCharacter.end()) {
                row.anchorIndex = found->second;
            }
        }
        if (const Weapon* weapon = character.GetWeapon();
            weapon != nullptr && !RowMakesItsOwnWeapon(row.npcClass)) {
            row.weapon = ChoiceOfWeapon(*weapon);
            if (row.weapon.weapon != SpawnWeapon::None) {
                row.quality = weapon->GetQuality();
            }
        }
        rows.emplace_back(row);
    }
    return rows;
}

// --- each frame

void GameplayState::UpdateFriendlyControllers(float elapsedSeconds) {
    npcs.RefreshIndex();
    // Enemies are updated through their respawn records.
    for (size_t slot = 0; slot < npcs.Size(); ++slot) {
        NPC* npc = npcs.At(slot);
        if (npc != nullptr && !npc->IsEnemy()) {
            npc->Update(elapsedSeconds);
        }
    }
}

void GameplayState::UpdateEnemySpawns(float elapsedSeconds) {
    // Everyone has moved since the friendly controllers looked around.
    npcs.RefreshIndex();
    const Camera* camera = GetCamera();
    const KRN::Rectangle view = camera != nullptr ? camera->GetViewRect() : KRN::Rectangle();
    EnemySpawnList::GetInstance()->Update(elapsedSeconds, view);
}

void GameplayState::CheckProximity() {
    Character* driven = GetPlayerCharacter();
    if (driven == nullptr) {
        return;
    }
    for (size_t slot = 0; slot < npcs.Size(); ++slot) {
        const NPC* npc = npcs.At(slot);
        Character* character = npc != nullptr ? npc->GetCharacter() : nullptr;
        // Companions are met where they really touch, in the characters' own pass.
        if (character == nullptr || character->IsInParty()) {
            continue;
        }
        KRN::Rectangle reach = character->GetRect();
        reach.left -= kProximityMargin;
        reach.top -= kProximityMargin;
        reach.right += kProximityMargin;
        reach.bottom += kProximityMargin;
        if (reach.Intersects(driven->GetRect())) {
            driven->HandleCollision(character);
        }
    }
}

// --- messages

void GameplayState::PutNpcIntoPlay(NPC* npc) {
    if (npc == nullptr) {
        return;
    }
    arrivingNpcs.erase(std::remove(arrivingNpcs.begin(), arrivingNpcs.end(), npc), arrivingNpcs.end());
    if (entityManager == nullptr) {
        delete npc;
        return;
    }
    if (Character* character = npc->GetCharacter();
        character != nullptr && !entityManager->Contains(character)) {
        entityManager->AddEntity(character, EntityBucket::Characters);
    }
    npcs.Append(npc);
}

void GameplayState::PutEnemyIntoPlay(NPC* npc) {
    if (npc == nullptr || entityManager == nullptr) {
        return;
    }
    Character* character = npc->GetCharacter();
    if (character == nullptr) {
        return;
    }
    // Its weapon was dropped when it died: it comes back with its class's own.
    if (character->GetWeapon() == nullptr && character->GetCharacterKind() != CharacterKind::Mutant) {
        if (Weapon* weapon = character->CreateDefaultWeapon()) {
            weapon->SetColor(WeaponQuality::DropTint(weapon->GetQuality()));
            character->SetWeapon(weapon);
            weapon->Release();
        }
    }
    if (!entityManager->Contains(character)) {
        entityManager->AddEntity(character, EntityBucket::Characters);
    }
    npcs.Append(npc);
}

NPC* GameplayState::AddReinforcement(Character* newcomer, Entity* anchor) {
    if (newcomer == nullptr || entityManager == nullptr || world == nullptr) {
        return nullptr;
    }
    auto* npc = new NPC(newcomer, &npcs, anchor);
    npc->SetReinforcement(true);
    npc->SetSerial(nextNpcSerial++);
    EnemySpawnList::GetInstance()->Add(npc, TruncateToInt(newcomer->GetPosition().x),
                                       TruncateToInt(newcomer->GetPosition().y));
    return npc;
}

// --- deaths and the end of a game

void GameplayState::RetireController(Character& character) {
    auto* npc = dynamic_cast<NPC*>(character.GetController());
    if (npc == nullptr) {
        return;
    }
    if (player != nullptr) {
        player->RemovePartyMember(npc);
    }
    ForgetPendingRecruit(npc);
    if (std::find(retiredControllers.begin(), retiredControllers.end(), npc) == retiredControllers.end()) {
        retiredControllers.push_back(npc);
    }
}

void GameplayState::DeleteRetiredControllers() {
    if (retiredControllers.empty()) {
        return;
    }
    std::unordered_set<const NPC*> ownedByRecords;
    for (const EnemySpawn& record : EnemySpawnList::GetInstance()->GetRecords()) {
        ownedByRecords.insert(record.npc);
    }
    std::vector<NPC*> retired;
    retired.swap(retiredControllers);
    for (NPC* npc : retired) {
        npcs.Remove(npc);
        if (!ownedByRecords.count(npc)) {
            delete npc;
        }
    }
    npcs.Compact();
}

void GameplayState::ReleaseControllers() {
    // Friendly controllers belong to the list in play; enemies' to their respawn records.
    std::unordered_set<const NPC*> ownedByRecords;
    for (const EnemySpawn& record : EnemySpawnList::GetInstance()->GetRecords()) {
        ownedByRecords.insert(record.npc);
    }
    for (size_t slot = 0; slot < npcs.Size(); ++slot) {
        NPC* npc = npcs.At(slot);
        if (npc != nullptr && !ownedByRecords.count(npc)) {
            npcs.Remove(npc);
            delete npc;
        }
    }
    EnemySpawnList::GetInstance()->Clear(&npcs);
    npcs.Clear();
    retiredControllers.clear();
    // Their messages, discarded with the message queue, deleted them.
    arrivingNpcs.clear();
    unbuiltNpcRows.clear();
    nextNpcSerial = 0;
}
