/*
 * Runs a timed skill that has the owner's weapon fire growing bullets and, from tier two, pulls
 * characters toward the owner under a turning whirlwind. Activate starts the clock and takes a
 * counted reference to the weapon held at that moment; Update turns and pulls while CountDown
 * answers true; OnEnd silences the loop and lowers the flag on that same weapon.
 */
#include "entities/BulletStorm.h"

#include "entities/Character.h"
#include "entities/Weapon.h"
#include "framework/GraphicsManager.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);
// The whirlwind sits on the gunslinger: its 256-pixel picture at half size, centred.
const KRN::Vector kOffsetFromOwner(-36.0f, -40.0f);
// Half of the 256-pixel picture on each axis, so it turns about its own middle.
const KRN::Vector kWhirlwindCentre(128.0f, 128.0f);
constexpr float kWhirlwindScale = 0.5f;
const KRN::Color kWhirlwindTint(200, 255, 255, 255);

}  // namespace

BulletStorm::BulletStorm() {
    sound = LoadSound(kSoundFile);
    texture = KRN::GraphicsManager::GetInstance()->LoadTexture(kTextureFile, kNoColorKey);
}

BulletStorm::~BulletStorm() {
    Stop(voice);
    SetFlaggedWeapon(nullptr);
    UnloadSound(sound);
    if (texture.IsValid()) {
        KRN::GraphicsManager::GetInstance()->UnloadTexture(texture);
    }
}

void BulletStorm::Activate() {
    BeginUse();
    timeLeft = kSeconds;
    if (owner != nullptr) {
        position = owner->GetPosition() + kOffsetFromOwner;
        // The gunslinger flags its weapon's bullets as growing right after this; the storm
        // remembers that weapon to clear the flag again, even if it changes hands meanwhile.
        SetFlaggedWeapon(owner->GetWeapon());
    }
    // The tier must be taken before the level test below, which decides whether the wind loops
    // during this use.
    TakeTierFromOwner();
    Stop(voice);
    if (level >= 2) {
        Play(sound, true, voice);
    }
}

void BulletStorm::Update(float elapsedSeconds) {
    if (!CountDown(elapsedSeconds)) {
        return;
    }
    rotation += kTurnPerFrame;
    if (level >= 2) {
        owner->KnockbackFrom(owner->GetPosition(), kPullRadius, kPullForce, kPullAngle);
    }
    Entity::Update(elapsedSeconds);
}

void BulletStorm::Render() {
    if (level < 2 || IsEnding()) {
        return;
    }
    KRN::GraphicsManager::GetInstance()->DrawTexture(texture, position, rotation, kWhirlwindCentre,
                                                     kWhirlwindTint,
                                                     KRN::Size(kWhirlwindScale, kWhirlwindScale));
}

KRN::Rectangle BulletStorm::GetRect() const {
    return KRN::Rectangle();
}

void BulletStorm::OnEnd() {
    Stop(voice);
    // The flag is lowered while the reference is still held, since letting go first could destroy
    // the weapon.
    if (flaggedWeapon != nullptr) {
        flaggedWeapon->SetGrowingBullets(false);
    }
    SetFlaggedWeapon(nullptr);
}

// Takes the new reference before dropping the old, so passing the weapon already held cannot
// destroy it halfway. Null just lets go.
void BulletStorm::SetFlaggedWeapon(Weapon* weapon) {
    if (weapon != nullptr) {
        weapon->AddRef();
    }
    Weapon* previous = flaggedWeapon;
    flaggedWeapon = weapon;
    if (previous != nullptr) {
        previous->Release();
    }
}
