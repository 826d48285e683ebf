#include "actors/Gunslinger.h"

#include "entities/CharacterHost.h"
#include "entities/Weapon.h"
#include "framework/GraphicsManager.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);
// Critical Chance: 2 × level + 10 percent from this level on.
constexpr int kCriticalLevel = 6;
constexpr int kCriticalPerLevel = 2;
constexpr int kCriticalBase = 10;

}  // namespace

Gunslinger::Gunslinger() : PlayableCharacter(PlayableClasses::Gunslinger()) {
    texture = KRN::GraphicsManager::GetInstance()->LoadTexture(kTextureFile, kNoColorKey);
}

Gunslinger::~Gunslinger() {
    if (texture.IsValid()) {
        KRN::GraphicsManager::GetInstance()->UnloadTexture(texture);
    }
}

void Gunslinger::Update(float elapsedSeconds) {
    if (level < kCriticalLevel) {
        critChance = 0;
    }
    // Quick Draw's clock runs only while no rapid fire is going or spent.
    if (rapidFireTimer == 0.0f) {
        timeSinceShot += elapsedSeconds;
    }
    // Only the player's own gunslinger gets its clock back after a rapid fire: a computer
    // gunslinger's stays spent, so it quick-draws once and then only through Reload.
    if (rapidFireTimer < 0.0f && CharacterHost::Get().GetPlayerCharacter() == this) {
        rapidFireTimer = 0.0f;
    }
    if (rapidFireTimer > 0.0f) {
        rapidFireTimer -= elapsedSeconds;
    }
    Animate(elapsedSeconds);
}

void Gunslinger::ClassUpdate() {
    if (level >= kCriticalLevel) {
        critChance = kCriticalPerLevel * level + kCriticalBase;
    }
}

void Gunslinger::OnSkillStarted() {
    // The storm's bullets grow; the storm flags them back when it ends.
    if (weapon != nullptr) {
        weapon->SetGrowingBullets(!weapon->GetGrowingBullets());
    }
    if (level >= kReloadLevel) {
        rapidFireTimer = kReloadSeconds;
    }
}
