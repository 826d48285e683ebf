#include "actors/Gunslinger.h"

#include "entities/BulletStorm.h"
#include "entities/CharacterHost.h"
#include "entities/Weapon.h"
#include "framework/GraphicsManager.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);
// Critical Chance: 2 × level + 10 percent from this level on.
constexpr int kCriticalLevel = 6;
constexpr int kCriticalPerLevel = 2;
constexpr int kCriticalBase = 10;
// While the storm spins, the weapon's cooldown runs this many times as fast.
constexpr float kStormFireRate = 10.0f;

void CountDownWhilePositive(float& timer, float seconds) {
    if (timer > 0.0f) {
        timer -= seconds;
    }
}

}  // namespace

Gunslinger::Gunslinger() : PlayableCharacter(PlayableClasses::Gunslinger()) {
    TakeSkill(new BulletStorm());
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
    if (skillActive && skill != nullptr && skill->IsRunning()) {
        Spin(elapsedSeconds);
        return;
    }
    Animate(elapsedSeconds);
}

void Gunslinger::Spin(float elapsedSeconds) {
    // Turning with the storm and firing whenever the weapon allows, it shoots all round.
    rotation = skill->GetRotation();
    velocity = KRN::Vector();
    Attack();
    if (weapon != nullptr) {
        weapon->Update(elapsedSeconds * kStormFireRate);
    }
    CountDownWhilePositive(skillHitTimer, elapsedSeconds);
    CountDownWhilePositive(beamHitTimer, elapsedSeconds);
    CountDownWhilePositive(pushCooldown, elapsedSeconds);
    if (experience > ExperienceToNextLevel() && level < kMaxLevel) {
        LevelUp();
        experience = 0;
    }
    // Its death was dealt with by the blow; the storm stops with it, and the skill with no
    // cooldown left.
    if (health <= 0.0f) {
        skillActive = false;
        skillCooldownRemaining = 0.0f;
    }
    UpdateStatusEffects(elapsedSeconds);
}

void Gunslinger::ClassUpdate() {
    if (level >= kCriticalLevel) {
        critChance = kCriticalPerLevel * level + kCriticalBase;
    }
}

void Gunslinger::OnSkillStarted() {
    // The storm's bullets grow; the storm clears the flag when it ends.
    if (weapon != nullptr) {
        weapon->SetGrowingBullets(true);
    }
    if (level >= kReloadLevel) {
        rapidFireTimer = kReloadSeconds;
    }
}
