/*
 * Holds what weapons have in common: images, drawing on the ground or in a hand, the pace of shots
 * and the request for bullets. Fire queues a message that carries the weapon and then sets the
 * cooldown, which Update counts down and which blocks further shots while it is above zero. The
 * owner is a counted reference that supplies level, statistics and animation, so the methods that
 * need it first check for null. RenderHeld also writes the weapon's position and rotation, and
 * MuzzlePoint turns by that same rotation.
 */
#include "entities/Weapon.h"

#include <set>

#include "app/Game.h"
#include "content/AnimationSystem.h"
#include "entities/Ability.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/CharacterKind.h"
#include "entities/EntityType.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"
#include "framework/GraphicsManager.h"
#include "framework/platform/DebugOutput.h"
#include "gameplay/CreateBulletMsg.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);

// The held image is drawn with its horizontal middle and the point this far down its length
// (the grip) on the owner's hand.
constexpr float kGripFraction = 0.85f;

// Shots per second are turned into a cooldown that the owner's dexterity shortens.
constexpr float kCooldownRateWeight = 2.0f;
constexpr float kCooldownDexterityWeight = 0.01f;
constexpr float kCooldownDivisor = 3.0f;
constexpr float kFullDexterity = 100.0f;

// A gunslinger that has held its fire this long draws quickly.
constexpr float kQuickDrawIdleSeconds = 3.0f;

// Missing images are told about once per file, however many weapons ask for them.
KRN::TextureHandle LoadWeaponImage(const char* folder, const char* name) {
    static std::set<std::string> reportedMissing;
    const std::string path = std::string(folder) + "\\" + name;
    KRN::TextureHandle handle = KRN::GraphicsManager::GetInstance()->LoadTexture(path.c_str(), kNoColorKey);
    // The insert answers true only for a path not yet in the set, and it is reached only after a
    // failed load, so the set holds nothing but missing images.
    if (!handle.IsValid() && reportedMissing.insert(path).second) {
        KRN::Platform::DebugOutput("!!! Weapon::LoadImages - cannot load \"%s\" !!!\n", path.c_str());
    }
    return handle;
}

}  // namespace

Weapon::Weapon() = default;

Weapon::~Weapon() {
    SetOwner(nullptr);
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    // A handle is invalid when no image was named or its load failed; only a loaded image is
    // handed back.
    if (texture.IsValid()) {
        graphics->UnloadTexture(texture);
    }
    if (heldTexture.IsValid()) {
        graphics->UnloadTexture(heldTexture);
    }
}

void Weapon::LoadImages(const char* pickupImage, const char* heldImage, KRN::Size finalSize) {
    if (pickupImage != nullptr) {
        texture = LoadWeaponImage(kPickupFolder, pickupImage);
    }
    if (heldImage != nullptr) {
        heldTexture = LoadWeaponImage(kHeldFolder, heldImage);
    }
    size = finalSize;
}

bool Weapon::TakeModel(std::span<const WeaponModel> models, int model) {
    if (model < 0 || static_cast<size_t>(model) >= models.size()) {
        return false;
    }
    const WeaponModel& stats = models[static_cast<size_t>(model)];
    baseDamage = stats.baseDamage;
    fireRate = stats.fireRate;
    spread = stats.spread;
    LoadImages(stats.pickupImage, stats.heldImage, stats.size);
    return true;
}

std::string Weapon::ModelName(std::span<const WeaponModel> models, int model) {
    if (model < 0 || static_cast<size_t>(model) >= models.size()) {
        return std::string();
    }
    return models[static_cast<size_t>(model)].name;
}

void Weapon::Update(float elapsedSeconds) {
    // Runs on below zero while the weapon rests; Fire only asks whether it is still above zero.
    cooldown -= elapsedSeconds;
    Entity::Update(elapsedSeconds);
}

void Weapon::Render() {
    // Without a player there is nothing to measure from, and the distance check is skipped.
    if (const Character* player = CharacterHost::Get().GetPlayerCharacter()) {
        const float screenWidth = static_cast<float>(Game::GetInstance()->GetScreenWidth());
        if ((position - player->GetPosition()).Length() > screenWidth) {
            return;
        }
    }
    if (owner == nullptr) {
        Entity::Render();
        return;
    }
    // The sniper's beam comes with its own rifle, and the brawler's chainsaw is its arm.
    const Ability* skill = owner->GetSkill();
    const int kind = owner->GetCharacterKind();
    if (skill != nullptr && skill->IsRunning() &&
        (kind == CharacterKind::Sniper || kind == CharacterKind::Brawler)) {
        return;
    }
    if (heldTexture.IsValid()) {
        RenderHeld();
    }
}

void Weapon::RenderHeld() {
    const AnimationSystem* animations = AnimationSystem::GetInstance();
    const KRN::Point ownerPosition = owner->GetPosition();
    // A mutant's weapon keeps the position and rotation it already has; the others are put on the
    // hand anew at each drawing.
    if (owner->GetCharacterKind() != CharacterKind::Mutant) {
        position = animations->WeaponPoint(owner->GetAnimation(), ownerPosition.x, ownerPosition.y);
        rotation = owner->GetRotation();
    }
    const KRN::Point pivot = animations->AnchorPoint(owner->GetAnimation(), ownerPosition.x, ownerPosition.y);
    // The image's grip goes on the hand, and it turns about the owner's anchor.
    const KRN::Point drawAt(position.x - size.width * 0.5f, position.y - size.height * kGripFraction);
    // The turning point is given relative to the image's corner. A hand at (100, 100) and a size
    // of 20 × 60 put the corner at (90, 49), so an anchor at (100, 110) becomes (10, 61).
    const KRN::Vector offset = pivot - drawAt;
    KRN::GraphicsManager::GetInstance()->DrawTexture(heldTexture, drawAt, rotation, offset, color,
                                                     KRN::Size(1.0f, 1.0f));
}

KRN::Rectangle Weapon::GetRect() const {
    return KRN::Rectangle(position.x, position.y, position.x + size.height, position.y + size.width);
}

int Weapon::GetType() const {
    return ENT_WEAPON;
}

void Weapon::Fire() {
    if (cooldown > 0.0f || owner == nullptr) {
        return;
    }
    // Comes before the cooldown is set, so that the rapid fire it starts already shortens the wait
    // after this shot.
    StartQuickDraw(1.5f);
    QueueBullets(1);
    // From level 15 a pistol fires 10 % faster. The raise is written into the fire rate itself, so
    // the flag must stop it from compounding with each shot; it also stays with the weapon when
    // the owner changes. Done before RestartCooldown, it counts for this shot.
    if (GetWeaponKind() == WeaponKind::Pistol && owner->GetLevel() > 14 && !rateBonusApplied) {
        fireRate *= 1.1f;
        rateBonusApplied = true;
    }
    RestartCooldown();
    if (owner->GetCharacterKind() == CharacterKind::Gunslinger && owner->GetRapidFireTimer() > 0.0f) {
        // Has to follow RestartCooldown, which overwrites the cooldown: halved earlier, the value
        // would be lost.
        cooldown *= 0.5f;
    }
}

void Weapon::ApplyQualityBonus() {}

// The plain weapon does not answer the trigger; a class that should fire on it overrides this.
bool Weapon::Use() {
    return false;
}

std::string Weapon::GetName() const {
    return "Weapon";
}

int Weapon::GetWeaponKind() const {
    return WeaponKind::Plain;
}

float Weapon::GetCooldown() const {
    return cooldown;
}

float Weapon::GetDamage() {
    float damage = baseDamage * WeaponQuality::DamageFactor(quality);
    if (owner != nullptr) {
        // The accuracy share is taken from the plain base, not from the quality-scaled damage: a
        // base of 20, a factor of 1.5 and an accuracy of 50 give 30 + 10 = 40.
        damage += owner->GetStat(StatIndex::Accuracy) * baseDamage * 0.01f;
    }
    return damage;
}

float Weapon::GetSpreadAngle() const {
    return 0.0f;
}

int Weapon::GetModel() const {
    return 0;
}

// Giving the current owner again leaves its count unchanged and never lets it touch zero, because
// the new reference is taken before the old one is released.
void Weapon::SetOwner(Character* newOwner) {
    if (newOwner != nullptr) {
        newOwner->AddRef();
    }
    Character* previous = owner;
    owner = newOwner;
    if (previous != nullptr) {
        previous->Release();
    }
}

KRN::Point Weapon::MuzzlePoint() const {
    if (owner == nullptr) {
        return position;
    }
    const AnimationSystem* animations = AnimationSystem::GetInstance();
    const KRN::Point at = owner->GetPosition();
    const KRN::Point anchor = animations->AnchorPoint(owner->GetAnimation(), at.x, at.y);
    KRN::Point hand = animations->WeaponPoint(owner->GetAnimation(), at.x, at.y);
    if (owner->GetCharacterKind() != CharacterKind::Mutant) {
        // The held image is drawn with its top edge this far above the hand, so the point lands on
        // the middle of that edge: a hand at y = 100 and a length of 60 give y = 49. The turn
        // comes afterwards, about the same anchor the image turns about.
        hand.y -= kGripFraction * size.height;
    }
    return anchor + (hand - anchor).Rotated(rotation);
}

std::string Weapon::GetQualityName() const {
    return WeaponQuality::Name(quality);
}

void Weapon::RestartCooldown() {
    if (owner == nullptr) {
        return;
    }
    const float dexterity = owner->GetStat(StatIndex::Dexterity);
    // The fire rate must not be zero, as it divides. A rate of 4 with a dexterity of 50 gives
    // (0.25 × 2 + 50 × 0.01) ÷ 3, about 0.33 s; a dexterity of 100 removes the second part and
    // leaves about 0.17 s.
    cooldown =
        ((1.0f / fireRate) * kCooldownRateWeight + (kFullDexterity - dexterity) * kCooldownDexterityWeight) /
        kCooldownDivisor;
}

void Weapon::QueueBullets(int count) {
    // A shot without a shooter would be dropped when handled: it is not sent at all.
    if (owner == nullptr) {
        return;
    }
    // A count of zero or less sends nothing.
    for (int i = 0; i < count; ++i) {
        KRN::QueueMessageOrDelete(new CreateBulletMsg(this));
    }
}

void Weapon::StartQuickDraw(float seconds) const {
    // An idle time of exactly 3 s already counts. The method can be const because it changes the
    // owner and not the weapon.
    if (owner != nullptr && owner->GetTimeSinceShot() >= kQuickDrawIdleSeconds &&
        owner->GetCharacterKind() == CharacterKind::Gunslinger) {
        owner->SetRapidFireTimer(seconds);
    }
}

void Weapon::Play(GameSound sound) {
    CharacterHost::Get().PlaySound(sound);
}
