/*
 * Flies a missile until it meets a wall or a foe, then plays a blast where it stopped. Activate
 * resets the object for a shot, Update runs either the flight or the blast depending on `flying`,
 * and Explode is the one way from the first to the second. A contact may reach the nuke first,
 * through HandleCollision, or the character first, through DescribeHitOn; `directHit` carries the
 * result between them so that one contact gives one direct hit.
 */
#include "entities/Nuke.h"

#include "content/AnimationSystem.h"
#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/EntityType.h"
#include "framework/GraphicsManager.h"
#include "framework/Message.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/Layer.h"
#include "gameplay/Tile.h"
#include "gameplay/World.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);
// The direct hit's damage: 1.75 × (the cyborg's accuracy + 50); the blast burns for 1.25 ×
// the accuracy a second.
constexpr float kDamageBonus = 50.0f;
constexpr float kDamageFactor = 1.75f;
constexpr float kBlastDamagePerSecond = 1.25f;
// The big blast drags foes in: hard while it flies, gently afterwards.
constexpr float kPullForce = 5.0f;
constexpr float kPullRadiusOnWall = 400.0f;
constexpr float kPullRadiusOnCharacter = 300.0f;
constexpr float kLingeringPullRadius = 150.0f;
constexpr float kLingeringPullForce = 0.5f;
constexpr int kShake = 20;
constexpr int kSecondTierShake = 30;
constexpr float kShakeSeconds = 3.0f;
// Walls bullets fly over.
constexpr const char* kPassableByBullets = "bp";
constexpr size_t kWallLayer = 1;

}  // namespace

const KRN::Color Nuke::kSecondTierColor(153, 255, 51);

Nuke::Nuke() {
    animation.SetAnimation(kBlastAnimation);
    sound = LoadSound(kSoundFile);
    missile = KRN::GraphicsManager::GetInstance()->LoadTexture(kMissileFile, kNoColorKey);
    size = KRN::Size(kWidth, kHeight);
    // One trail serves every shot: it is made here, paused, started by Activate and paused again
    // by OnEnd.
    trail = CharacterHost::Get().CreateEffect(kTrailEffect);
    if (trail != nullptr) {
        trail->AddRef();
        trail->SetRunning(false);
    }
}

Nuke::~Nuke() {
    Stop(voice);
    UnloadSound(sound);
    if (missile.IsValid()) {
        KRN::GraphicsManager::GetInstance()->UnloadTexture(missile);
    }
    if (trail != nullptr) {
        if (!CharacterHost::Get().IsGameEnding()) {
            KRN::QueueMessageOrDelete(new DestroyEntityMsg(trail));
        }
        // Gives back the reference taken in the constructor, after the message has been made from
        // the pointer.
        trail->Release();
    }
}

int Nuke::GetAbilityType() const {
    return AbilityType::Nuke;
}

// `position` is the top left corner of the scaled picture: 32 × 64 at half size is 16 × 32, so the
// middle lies 8 right and 16 down.
KRN::Point Nuke::MissileCentre() const {
    return position + KRN::Vector(size.width, size.height) * (kMissileScale / 2.0f);
}

void Nuke::Activate() {
    BeginUse();
    TakeTierFromOwner();
    animation.SetAnimation(level >= kHighestTier ? kBigBlastAnimation : kBlastAnimation);
    timeLeft = kSeconds;
    flying = true;
    directHit = nullptr;
    blastColor = level == 2 ? kSecondTierColor : KRN::Colors::White;
    if (owner != nullptr) {
        // With accuracy 30 this is (30 + 50) × 1.75 = 140.
        damage = (owner->GetStat(StatIndex::Accuracy) + kDamageBonus) * kDamageFactor;
        rotation = owner->GetRotation();
        // The missile leaves from the launcher, the middle of the cyborg's frame.
        const KRN::Point launcher = OwnerAnchorPoint();
        // The inverse of MissileCentre: a launcher at (100, 200) puts the corner at (92, 184), so
        // the middle starts on the launcher.
        position = launcher + KRN::Vector(size.width, size.height) * (-kMissileScale / 2.0f);
        velocity = KRN::Vector(0.0f, -1.0f).Rotated(rotation) * kSpeed;
    }
    blastCentre = MissileCentre();
    hitbox = KRN::Rectangle(position, KRN::Size(size.width * kMissileScale, size.height * kMissileScale));
    if (trail != nullptr) {
        trail->SetRunning(true);
        trail->SetPosition(MissileCentre());
        trail->SetRotation(rotation);
    }
}

bool Nuke::ShouldEnd() const {
    // The blast animation stands still during the flight, so its end counts only after the
    // explosion.
    return Ability::ShouldEnd() || (!flying && animation.IsFinished());
}

void Nuke::Update(float elapsedSeconds) {
    // Cleared before the early return, so a direct hit nobody claimed cannot carry over into a
    // later contact.
    directHit = nullptr;
    if (!CountDown(elapsedSeconds)) {
        return;
    }
    if (!flying) {
        // From the first update after the explosion, `damage` is one frame's share of the burn
        // instead of the direct hit: accuracy 30 over 0.02 s gives 0.75.
        damage = owner->GetStat(StatIndex::Accuracy) * elapsedSeconds * kBlastDamagePerSecond;
        const AnimationSystem* animations = AnimationSystem::GetInstance();
        animations->Update(animation, elapsedSeconds);
        hitbox = animations->TurnedCollisionRect(animation, blastCentre, rotation);
    }
    Entity::Update(elapsedSeconds);
    if (flying) {
        hitbox = KRN::Rectangle(position, KRN::Size(size.width * kMissileScale, size.height * kMissileScale));
        if (trail != nullptr) {
            trail->SetPosition(MissileCentre());
        }
        if (HitsWall()) {
            Explode(false);
        }
    }
}

// Tests the single tile under the missile's middle, not its whole hitbox. No wall layer or no tile
// there counts as open space.
bool Nuke::HitsWall() const {
    const Layer* walls = World::GetInstance()->GetLayer(kWallLayer);
    const Tile* under = walls == nullptr ? nullptr : walls->GetTileUnder(MissileCentre());
    return under != nullptr && !under->isPassable && under->event != kPassableByBullets;
}

bool Nuke::IsFoe(const Character& character) const {
    return character.GetHealth() > 0.0f && character.IsEnemy() != GetOwnerSide();
}

void Nuke::HandleCollision(const IEntity* other) {
    const auto* met = dynamic_cast<const Character*>(other);
    if (met == nullptr || IsEnding() || !IsFoe(*met)) {
        return;
    }
    // Must come before Explode, which clears `flying`. Contacts during the blast therefore never
    // earn a direct hit.
    if (flying) {
        directHit = met;
    }
    Explode(true);
}

// If the character's side comes first, the missile explodes here and `directHit` stays null, so
// HandleCollision adds no second claim. If the nuke's side came first, the stored pointer is
// matched and cleared, so it pays out once.
bool Nuke::ClaimDirectHit(const Character& character) {
    if (flying && !IsEnding() && IsFoe(character)) {
        Explode(true);
        return true;
    }
    if (directHit != nullptr && directHit == &character) {
        directHit = nullptr;
        return true;
    }
    return false;
}

// Asking has an effect: it can set off the missile or use up the claim, so ask once per contact.
SkillHit Nuke::DescribeHitOn(const Character& target) {
    SkillHit hit = Ability::DescribeHitOn(target);
    hit.directHit = ClaimDirectHit(target);
    return hit;
}

void Nuke::Explode(bool onCharacter) {
    if (flying) {
        blastCentre = MissileCentre();
    }
    // The pull reads `flying` before it is cleared below. Later contacts with the blast come
    // through here again and get the weaker pull.
    if (level >= kHighestTier && owner != nullptr) {
        if (flying) {
            owner->KnockbackFrom(blastCentre, onCharacter ? kPullRadiusOnCharacter : kPullRadiusOnWall,
                                 kPullForce, 0.0f);
        } else {
            owner->KnockbackFrom(blastCentre, kLingeringPullRadius, kLingeringPullForce, 0.0f);
        }
    }
    velocity = KRN::Vector();
    // Sound, shake and the switch to the blast happen once per shot; repeated calls stop here.
    if (!flying) {
        return;
    }
    flying = false;
    Stop(voice);
    Play(sound, false, voice);
    World::GetInstance()->GetCamera().Shake(level == 2 ? kSecondTierShake : kShake, kShakeSeconds);
    // The hitbox changes at once, without waiting for the next Update to replace the missile's
    // rectangle.
    hitbox = AnimationSystem::GetInstance()->TurnedCollisionRect(animation, blastCentre, rotation);
}

void Nuke::Render() {
    if (IsEnding()) {
        return;
    }
    if (flying) {
        KRN::GraphicsManager::GetInstance()->DrawTexture(
            missile, position, rotation, KRN::Vector(kWidth / 2.0f, kHeight / 2.0f), KRN::Colors::White,
            KRN::Size(kMissileScale, kMissileScale));
        return;
    }
    AnimationSystem::GetInstance()->Render(animation, blastCentre, rotation, blastColor,
                                           KRN::Size(1.0f, 1.0f));
}

void Nuke::OnEnd() {
    Stop(voice);
    if (trail != nullptr) {
        trail->SetRunning(false);
    }
}
