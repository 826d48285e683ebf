// The weapons lying on the ground: those the world file puts there, a new game's starting
// weapon, what dying characters drop and what the player swaps away. They are the state's
// own list, not entities of the entity manager, and are never updated.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "actors/Player.h"
#include "app/Game.h"
#include "entities/Character.h"
#include "entities/EntityType.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"
#include "framework/Random.h"
#include "gameplay/GameplayState.h"
#include "gameplay/Layer.h"
#include "gameplay/World.h"

namespace {

// Where a new game's first weapon lies: just ahead of the start in Bobville.
constexpr KRN::Point kStartingWeaponPosition(4736.0f, 21760.0f);
// It is as good as the world's poorest ground weapons.
constexpr int kStartingWeaponBand = 0;
// A pistol, a sniper rifle, a melee weapon or a shotgun, by one roll.
constexpr int kStartingWeaponKinds[] = {WeaponKind::Pistol, WeaponKind::SniperRifle, WeaponKind::Melee,
                                        WeaponKind::Shotgun};

// The tutorial step that asks the player to swap weapons.
constexpr int kWeaponSwapTutorialStep = 1;

KRN::Size TileSize(const World& world) {
    const std::vector<Layer*> layers = world.GetLayers();
    return layers.empty() ? KRN::Size() : layers.front()->GetTileSize();
}

int TileOf(float pixels, float tileSize) {
    const double tile = std::trunc(static_cast<double>(pixels) / static_cast<double>(tileSize));
    if (!(tile > std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (tile >= std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(tile);
}

}  // namespace

void GameplayState::AddGroundWeapon(Weapon* weapon) {
    if (weapon != nullptr) {
        groundWeapons.push_back(weapon);
    }
}

void GameplayState::CreateGroundWeapon(const WeaponSpawn& spawn) {
    const KRN::Size tile = TileSize(*world);
    const float x = static_cast<float>(spawn.x) * tile.width;
    const float y = static_cast<float>(spawn.y) * tile.height;
    Game* game = Game::GetInstance();
    if (spawn.model && spawn.quality) {
        // A saved weapon comes back as it lay.
        Weapon* weapon = game->CreateWeapon(x, y, spawn.kind, *spawn.quality, false, *spawn.model);
        if (weapon != nullptr) {
            weapon->SetQualityBand(spawn.level);
            weapon->SetColor(WeaponQuality::FactoryTint(*spawn.quality));
        }
        AddGroundWeapon(weapon);
        return;
    }
    AddGroundWeapon(game->CreateWeapon(x, y, spawn.kind, spawn.level, true, 0));
}

void GameplayState::PlaceStartingWeapon() {
    const int roll = KRN::Random::Next() % static_cast<int>(std::size(kStartingWeaponKinds));
    AddGroundWeapon(Game::GetInstance()->CreateWeapon(kStartingWeaponPosition.x, kStartingWeaponPosition.y,
                                                      kStartingWeaponKinds[roll], kStartingWeaponBand, true,
                                                      0));
}

std::vector<SpawnRow> GameplayState::GroundWeaponSpawnRows() const {
    std::vector<SpawnRow> rows;
    const KRN::Size tile = TileSize(*world);
    if (!(tile.width > 0.0f) || !(tile.height > 0.0f)) {
        return rows;
    }
    for (const Weapon* weapon : groundWeapons) {
        const int kind = weapon->GetWeaponKind();
        const bool writable = kind >= WeaponKind::Melee && kind <= WeaponKind::Shotgun;
        if (weapon->IsDropped() || !writable) {
            continue;
        }
        WeaponSpawn row;
        row.x = TileOf(weapon->GetPosition().x, tile.width);
        row.y = TileOf(weapon->GetPosition().y, tile.height);
        row.kind = kind;
        row.level = weapon->GetQualityBand();
        if (weapon->GetModel() >= 0 && weapon->GetModel() <= kMaximumWeaponModel &&
            WeaponQuality::IsTier(weapon->GetQuality())) {
            row.model = weapon->GetModel();
            row.quality = weapon->GetQuality();
        }
        rows.emplace_back(row);
    }
    return rows;
}

void GameplayState::PickUpWeapon(Weapon* weapon) {
    Character* character = GetPlayerCharacter();
    if (character == nullptr || weapon == nullptr) {
        return;
    }
    // The list's reference now goes with the weapon into the character's hand.
    const auto found = std::find(groundWeapons.begin(), groundWeapons.end(), weapon);
    if (found == groundWeapons.end()) {
        return;
    }
    Weapon* previous = character->GetWeapon();
    groundWeapons.erase(found);
    if (previous != nullptr) {
        previous->SetPosition(weapon->GetPosition());
        previous->AddRef();
        groundWeapons.push_back(previous);
    }
    character->SetWeapon(weapon);
    weapon->Release();
    if (previous != nullptr) {
        previous->SetOwner(nullptr);
        previous->SetDropped(true);
    }
    player->SetNearbyWeapon(nullptr);
    if (tutorialStep == kWeaponSwapTutorialStep) {
        tutorialStep = kWeaponSwapTutorialStep + 1;
        tutorialTimer = 0.0f;
    }
}

Weapon* GameplayState::GroundWeaponTouchingPlayer() const {
    const Character* driven = GetPlayerCharacter();
    if (driven == nullptr) {
        return nullptr;
    }
    const KRN::Rectangle reach = driven->GetRect();
    for (Weapon* weapon : groundWeapons) {
        if (weapon->GetType() == ENT_WEAPON && weapon->GetRect().Intersects(reach)) {
            return weapon;
        }
    }
    return nullptr;
}

void GameplayState::RenderGroundWeapons() {
    for (Weapon* weapon : groundWeapons) {
        if (weapon->GetType() == ENT_WEAPON) {
            weapon->Render();
        }
    }
}

void GameplayState::ReleaseGroundWeapons() {
    std::vector<Weapon*> weapons;
    weapons.swap(groundWeapons);
    for (Weapon* weapon : weapons) {
        weapon->Release();
    }
}
