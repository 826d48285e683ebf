/*
 * Flies a fired round, decides when it leaves the world and works out what follows when it meets a
 * character. The constructor keeps a reference to the weapon, through which the current shooter is
 * looked up each time it is needed. Update ends the bullet outside the world, beyond its range or
 * in a wall. HandleCollision queues the damage number, runs the passives of the shooter's class
 * and decides whether the bullet flies on. Every ending goes through RequestDestroy, which queues
 * a single message and makes the bullet inert.
 */
#include "entities/Bullet.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "content/Emitter.h"
#include "entities/BuzzsawLauncher.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/CharacterKind.h"
#include "entities/Pistol.h"
#include "entities/StatusEffectKinds.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "framework/GraphicsManager.h"
#include "framework/MathFunctions.h"
#include "framework/Random.h"
#include "gameplay/CreateHitMarkerMsg.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/Layer.h"
#include "gameplay/World.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);
constexpr KRN::Size kRoundSize(10.0f, 10.0f);
// Swings and bites reach a little way in front of the hand or the mouth.
constexpr KRN::Size kHitBoxSize(30.0f, 50.0f);
// The event on an impassable tile that still lets bullets fly over it; HitsWall compares against
// it.
constexpr const char* kPassableByBullets = "bp";

constexpr size_t kGroundLayer = 0;
constexpr size_t kCollisionLayer = 1;

// Range factors by weapon kind, × 128 pixels.
float RangeFactor(int kind) {
    // Multiplied by 128, the pistol's 3.5 gives 448 pixels, and a kind not listed here gets 128.
    switch (kind) {
        case WeaponKind::Melee:
        case WeaponKind::MutantAttack:
            return 0.3f;
        case WeaponKind::Pistol:
        case WeaponKind::BuzzsawLauncher:
        case WeaponKind::GatlingGun:
            return 3.5f;
        case WeaponKind::SniperRifle:
            return 4.5f;
        case WeaponKind::Shotgun:
            return 3.0f;
        case WeaponKind::Flamethrower:
            return 2.5f;
        default:
            return 1.0f;
    }
}

// Tells hand-to-hand attacks from fired rounds: they get the larger box in the constructor and are
// not stopped by walls.
bool IsHitBox(int kind) {
    return kind == WeaponKind::Melee || kind == WeaponKind::MutantAttack;
}

// Class passives reach characters this close.
constexpr float kPassiveReach = 300.0f;

// The level at which each class's bonus on its own weapon starts, and the bonuses.
constexpr int kLevelBonusLevel = 15;
constexpr float kGunslingerPistolBonus = 1.1f;
constexpr float kSniperRifleBonus = 1.15f;
constexpr float kCyborgShotgunBonus = 1.15f;
// The Futuristic Desert Eagle's bullets are this much likelier to be critical.
constexpr int kCriticalTag = 8;
// Percentage points added to the shooter's own chance, not a factor: 10 becomes 35.
constexpr int kCriticalTagBonus = 25;

// Effect tags that let a bullet pass through the characters it hits.
constexpr int kPiercingTag = 5;
constexpr int kArmourPiercingTag = 6;

// The brawler's chainsaw blades: a faster skill past level 20, healing past level 10.
constexpr int kBuzzsawCooldownLevel = 20;
constexpr float kBuzzsawCooldownCut = 0.5f;
constexpr int kBuzzsawHealLevel = 10;
constexpr float kBuzzsawHealPerStrength = 0.35f;

// The cyborg's chain lightning: from level 18, on a killing blow, up to three strikes; from
// level 24 the strikes also stun and irradiate.
constexpr int kChainLightningLevel = 18;
constexpr int kChainLightningStrikes = 3;
constexpr float kChainLightningPerAccuracy = 0.5f;
constexpr int kChainLightningEffectsLevel = 24;
constexpr float kChainLightningStunSeconds = 1.0f;
constexpr int kChainLightningRadiationStacks = 5;

// The gunslinger's trick shot from level 24: 44 % of hits on a foe turn the bullet on.
constexpr int kTrickShotLevel = 24;
constexpr int kTrickShotChance = 45;

// The medic's overkill from level 24: a blow of 1.2 × what is left heals those around.
constexpr int kOverkillLevel = 24;
constexpr float kOverkillFactor = 1.2f;
constexpr float kOverkillPlayerHeal = 0.1f;
constexpr float kOverkillFriendHeal = 0.05f;
constexpr const char* kHealEffect = "heals";
constexpr float kHealEffectSeconds = 0.25f;

// Makes a whole number of the damage for the hit marker. The bounds are tested first because
// converting a float outside the int range is undefined. The first test is negated so that NaN,
// which fails every ordered comparison, also ends as INT_MIN. An ordinary 12.9 gives 12.
int TruncatedAmount(float value) {
    const double truncated = std::trunc(static_cast<double>(value));
    if (!(truncated > static_cast<double>(INT_MIN))) {
        return INT_MIN;
    }
    if (truncated >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(truncated);
}

void ShowHeal(Character& on) {
    // The effect may not be created, in which case no glow is shown; otherwise it is given its
    // short life here and no pointer to it is kept.
    if (Emitter* glow = CharacterHost::Get().CreateEffectOn(kHealEffect, &on)) {
        glow->SetLife(kHealEffectSeconds);
        glow->SetFireAndForget(true);
    }
}

}  // namespace

Bullet::Bullet(Weapon* firing) : weapon(firing) {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    // All three images are loaded whichever one Render will pick, and the destructor unloads each
    // valid handle, so loads and unloads must stay paired.
    texture = graphics->LoadTexture(kImage, kNoColorKey);
    buzzsawTexture = graphics->LoadTexture(kBuzzsawImage, kNoColorKey);
    spittleTexture = graphics->LoadTexture(kSpittleImage, kNoColorKey);
    // The reference is held until the destructor. The other methods use the weapon without a null
    // check, so a bullet has to be made with a real one.
    weapon->AddRef();
    const int kind = weapon->GetWeaponKind();
    size = IsHitBox(kind) ? kHitBoxSize : kRoundSize;
    range = kRangeUnit * RangeFactor(kind);
    rotation = weapon->GetRotation();
    spit = kind == WeaponKind::Pistol && weapon->GetModel() == Pistol::kSpitModel;
    growing = weapon->GetGrowingBullets();
    visible = kind != WeaponKind::Flamethrower;
    // A weapon may have no owner; the bullet then keeps its default side. The side is copied here
    // because the weapon can lose its owner while the bullet is in flight.
    if (Character* shooter = weapon->GetOwner()) {
        ownerSide = shooter->IsEnemy();
        shooter->SetTimeSinceShot(0.0f);
    }
}

Bullet::~Bullet() {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    for (KRN::TextureHandle* image : {&texture, &buzzsawTexture, &spittleTexture}) {
        if (image->IsValid()) {
            graphics->UnloadTexture(*image);
        }
    }
    weapon->Release();
}

// The range is measured from the origin, so a bullet has to be placed through here; setting the
// position alone would leave the distance counted from somewhere else.
void Bullet::SetStartPosition(KRN::Point start) {
    position = start;
    origin = start;
}

// Multiplies the damage in place, so it belongs after the base damage is set and must run once per
// bullet; a second call would apply the bonuses again. A sniper of level 15 firing a sniper rifle
// turns 100 into 115, and a critical hit doubles that to 230.
void Bullet::ApplyLevelBonus() {
    const Character* shooter = weapon->GetOwner();
    if (shooter == nullptr) {
        return;
    }
    const int kind = weapon->GetWeaponKind();
    const int shooterKind = shooter->GetCharacterKind();
    if (shooter->GetLevel() >= kLevelBonusLevel) {
        if (kind == WeaponKind::Pistol && shooterKind == CharacterKind::Gunslinger) {
            damage *= kGunslingerPistolBonus;
        } else if (kind == WeaponKind::SniperRifle && shooterKind == CharacterKind::Sniper) {
            damage *= kSniperRifleBonus;
        } else if (kind == WeaponKind::Shotgun && shooterKind == CharacterKind::Cyborg) {
            damage *= kCyborgShotgunBonus;
        }
    }
    int chance = shooter->GetCritChance();
    const std::vector<int>& tags = weapon->GetEffectTags();
    if (std::find(tags.begin(), tags.end(), kCriticalTag) != tags.end()) {
        chance += kCriticalTagBonus;
    }
    // Without any chance the method leaves before drawing, so the shared generator does not
    // advance.
    if (chance <= 0) {
        return;
    }
    const int roll = KRN::Random::Next() % 100 + 1;
    // The roll lies between 1 and 100 and has to be below the chance: a chance of 30 is met by the
    // rolls 1 to 29.
    critical = roll < chance;
    if (critical) {
        damage *= 2.0f;
    }
}

bool Bullet::InsideWorld() const {
    const Layer* ground = World::GetInstance()->GetLayer(kGroundLayer);
    // Without a ground layer there are no bounds to leave, so the bullet counts as inside.
    if (ground == nullptr) {
        return true;
    }
    const float width = static_cast<float>(ground->GetColumns()) * ground->GetTileSize().width;
    const float height = static_cast<float>(ground->GetRows()) * ground->GetTileSize().height;
    const KRN::Rectangle box(position, KRN::Size(extent.width * scale, extent.height * scale));
    // The whole scaled box must fit, not just the position. Touching the left or top edge at 0 is
    // still inside, while touching the right or bottom edge is outside.
    return box.left >= 0.0f && box.top >= 0.0f && box.right < width && box.bottom < height;
}

bool Bullet::HitsWall() const {
    if (IsHitBox(weapon->GetWeaponKind())) {
        return false;
    }
    const Layer* walls = World::GetInstance()->GetLayer(kCollisionLayer);
    if (walls == nullptr) {
        return false;
    }
    // Tests the one tile under the middle of the unscaled round: a 10 by 10 bullet at (100, 100)
    // looks at (105, 105). Growth does not widen this test.
    const Tile* under = walls->GetTileUnder(position + KRN::Vector(size.width / 2.0f, size.height / 2.0f));
    return under != nullptr && !under->isPassable && under->event != kPassableByBullets;
}

void Bullet::RequestDestroy() {
    // Several rules can end a bullet in the same frame; the flag keeps that to one destroy
    // message. Update, Render and HandleCollision also test it, so the bullet does nothing more
    // while it waits to be removed.
    if (destroyRequested) {
        return;
    }
    destroyRequested = true;
    KRN::QueueMessageOrDelete(new DestroyEntityMsg(this));
}

void Bullet::Update(float elapsedSeconds) {
    if (destroyRequested) {
        return;
    }
    // A bullet that leaves the world is gone: it could never come back to expire.
    if (!InsideWorld()) {
        RequestDestroy();
        return;
    }
    // This is the straight-line distance from the origin, not the path flown, so a bullet turned
    // back towards its start can fly further. One that is out of range still gets the update
    // below, but the wall test is then skipped and no thud is heard.
    if ((position - origin).Length() > range) {
        RequestDestroy();
    }
    if (growing) {
        // The step is fixed per update and does not depend on the elapsed time; min stops the
        // growth at the largest scale.
        scale = std::min(scale + kGrowthPerUpdate, kLargestScale);
    }
    Entity::Update(elapsedSeconds);
    if (!destroyRequested && HitsWall()) {
        CharacterHost::Get().PlaySound(GameSound::Thud);
        RequestDestroy();
    }
}

void Bullet::Render() {
    if (!visible || destroyRequested || !InsideWorld()) {
        return;
    }
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    const Character* shooter = weapon->GetOwner();
    const int kind = weapon->GetWeaponKind();
    // The order of the branches matters. Launcher blades come first, whoever fired them; the
    // ordinary bullet needs a shooter that is still there and is not a mutant. What is left over
    // is drawn only if it is spit, so a pistol round whose shooter has gone shows nothing unless
    // it came from the spit model.
    if (kind == WeaponKind::BuzzsawLauncher) {
        graphics->DrawTexture(buzzsawTexture, KRN::Point(position.x - 32.0f, position.y + 32.0f), 0.0f,
                              KRN::Vector(), KRN::Colors::White, KRN::Size(0.25f * scale, 0.25f * scale));
    } else if (kind != WeaponKind::Melee && shooter != nullptr &&
               shooter->GetCharacterKind() != CharacterKind::Mutant) {
        graphics->DrawTexture(texture, position, rotation + std::numbers::pi_v<float> / 2.0f,
                              KRN::Vector(size.width / 2.0f, size.height / 2.0f), KRN::Colors::White,
                              KRN::Size(0.175f * scale, 0.25f * scale));
    } else if (spit) {
        graphics->DrawTexture(spittleTexture, position, rotation + std::numbers::pi_v<float>,
                              KRN::Vector(32.0f, 32.0f), KRN::Colors::White, KRN::Size(0.5f, 0.5f));
    }
}

void Bullet::HandleCollision(const IEntity* other) {
    // The entity manager hands over what it holds; a bullet only ever meets characters.
    auto* hit = const_cast<Character*>(dynamic_cast<const Character*>(other));
    if (hit == nullptr || destroyRequested) {
        return;
    }
    Character* shooter = weapon->GetOwner();
    // The side the bullet fights for: its shooter's, or the one it was fired for once the
    // shooter is gone.
    const bool side = shooter != nullptr ? shooter->IsEnemy() : ownerSide;
    // Only a living character of the other side raises a damage number: yellow over an enemy, blue
    // over the player's side.
    if (hit->IsEnemy() != side && hit->GetHealth() > 0.0f) {
        const KRN::Color color = hit->IsEnemy() ? KRN::Colors::Yellow : KRN::Colors::Blue;
        KRN::QueueMessageOrDelete(new CreateHitMarkerMsg(TruncatedAmount(damage), position,
                                                         rotation - KRN::DegreesToRadians(180.0f), color));
    }
    // A bullet never touches its own shooter, unless it was turned back at it; a turned
    // bullet touches nobody else until it has.
    if (hit == shooter && !deflected) {
        return;
    }
    if (deflected && hit != shooter) {
        return;
    }
    // The passives run before the bullet's fate is decided, because a successful trick shot roll
    // keeps a bullet with effect tags flying in the loop below.
    const bool trickShot = shooter != nullptr && ApplyShooterPassives(*shooter, *hit);
    // A weapon without effect tags loses its bullet to the first foe; characters of its own side
    // are passed through.
    if (weapon->GetEffectTags().empty() && hit->IsEnemy() != side) {
        if (critical) {
            CharacterHost::Get().PlaySound(GameSound::CritShot);
        }
        RequestDestroy();
    }
    const std::vector<int>& tags = weapon->GetEffectTags();
    // The bullet ends only when the loop reaches the last tag without meeting a piercing one. Tags
    // 2 and 5 stop at the 5 and the bullet flies on; tags 2 and 3 end it at the 3. A trick shot or
    // a turned-back bullet skips that ending.
    for (size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] == kPiercingTag || tags[i] == kArmourPiercingTag) {
            break;
        }
        if (trickShot || deflected) {
            continue;
        }
        if (i + 1 == tags.size()) {
            RequestDestroy();
        }
    }
    // A turned-back bullet gets this far only when it has met its shooter, so from here on it
    // behaves like an ordinary one.
    deflected = false;
}

// Applies what the shooter's class adds to a hit and returns whether a trick shot roll succeeded.
// The victim's health is read as it stands at this moment; nothing here takes the bullet's damage
// off it first.
bool Bullet::ApplyShooterPassives(Character& shooter, Character& hit) {
    CharacterHost& host = CharacterHost::Get();
    const int kind = shooter.GetCharacterKind();
    const auto* launcher = dynamic_cast<const BuzzsawLauncher*>(weapon);
    if (launcher != nullptr && launcher->IsFromSkill() && kind == CharacterKind::Brawler) {
        // Both brawler limits are exclusive, so they take effect from levels 21 and 11, whereas
        // the limits of the other classes below include their level. The cooldown is held at zero:
        // 0.3 seconds left becomes 0, not -0.2.
        if (shooter.GetLevel() > kBuzzsawCooldownLevel) {
            shooter.SetSkillCooldownRemaining(
                std::max(shooter.GetSkillCooldownRemaining() - kBuzzsawCooldownCut, 0.0f));
        }
        if (shooter.GetLevel() > kBuzzsawHealLevel) {
            shooter.ChangeHealth(shooter.GetStat(StatIndex::Strength) * kBuzzsawHealPerStrength);
        }
    }
    // A blow counts as killing when the damage is at least the health left, so exactly equal
    // amounts qualify.
    if (kind == CharacterKind::Cyborg && shooter.GetLevel() >= kChainLightningLevel &&
        hit.GetHealth() <= damage) {
        ChainLightning(shooter, hit);
    }
    bool trickShot = false;
    if (kind == CharacterKind::Gunslinger && shooter.GetLevel() >= kTrickShotLevel) {
        trickShot = TrickShot(shooter, hit);
    }
    // A victim with 50 health left needs a blow of about 60 to set off the healing.
    if (kind == CharacterKind::Medic && shooter.GetLevel() >= kOverkillLevel &&
        damage >= kOverkillFactor * hit.GetHealth()) {
        OverkillHeals(hit);
        host.PlaySound(GameSound::BloodTransfusion);
    }
    return trickShot;
}

// Strikes foes of the shooter near the victim, leaving out the victim itself. They are taken in
// the host's list order, so with more than three in reach it is the first three that are struck,
// not the nearest.
void Bullet::ChainLightning(Character& shooter, Character& hit) {
    CharacterHost& host = CharacterHost::Get();
    int strikes = 0;
    for (size_t index = 0; index < host.GetComputerCharacterCount() && strikes < kChainLightningStrikes;
         ++index) {
        const CharacterHost::ComputerCharacter controlled = host.GetComputerCharacter(index);
        Character* struck = controlled.character;
        // Parked enemies are out of the world.
        if (struck == nullptr || controlled.inactive || struck == &hit ||
            struck->IsEnemy() == shooter.IsEnemy() ||
            !((struck->GetPosition() - hit.GetPosition()).Length() <= kPassiveReach)) {
            // The distance test is written as a negated comparison so that a NaN distance also
            // counts as out of reach.
            continue;
        }
        // Health is taken away by a negative change of half the shooter's accuracy: an accuracy of
        // 40 costs each struck foe 20.
        struck->ChangeHealth(-shooter.GetStat(StatIndex::Accuracy) * kChainLightningPerAccuracy);
        ++strikes;
        if (shooter.GetLevel() >= kChainLightningEffectsLevel) {
            auto* stun = new Stun(struck);
            stun->SetDuration(kChainLightningStunSeconds);
            struck->AddStatusEffect(stun);
            auto* radiation = new Radiation(struck);
            radiation->SetCount(kChainLightningRadiationStacks);
            struck->AddStatusEffect(radiation);
        }
    }
    // One sound serves the whole chain, and there is none when nobody was in reach.
    if (strikes > 0) {
        host.PlaySound(GameSound::ChainLightning);
    }
}

// Returns whether the roll succeeded, not whether a new target was found: with nobody in reach the
// result is still true and the bullet keeps its course.
bool Bullet::TrickShot(Character& shooter, Character& hit) {
    CharacterHost& host = CharacterHost::Get();
    const int roll = KRN::Random::Next() % 100 + 1;
    // The roll runs from 1 to 100 and only 1 to 44 pass.
    if (roll >= kTrickShotChance) {
        return false;
    }
    // A hit on the shooter's own side keeps the successful roll but does not turn the bullet.
    if (hit.IsEnemy() == shooter.IsEnemy()) {
        return true;
    }
    for (size_t index = 0; index < host.GetComputerCharacterCount(); ++index) {
        const CharacterHost::ComputerCharacter controlled = host.GetComputerCharacter(index);
        const Character* next = controlled.character;
        // The first character in list order that is in reach is taken, with the distance measured
        // from the bullet rather than from the one it hit.
        if (next == nullptr || controlled.inactive || next == &hit ||
            !((next->GetPosition() - position).Length() <= kPassiveReach)) {
            continue;
        }
        const KRN::Vector toward = next->GetPosition() - position;
        const float angle =
            static_cast<float>(std::atan2(static_cast<double>(toward.y), static_cast<double>(toward.x)));
        velocity.Rotate(angle);
        rotation = angle;
        host.PlaySound(GameSound::TrickShot);
        break;
    }
    return true;
}

// The amounts come from the victim's maximum health, not from that of those healed: a victim with
// 500 gives the player 50 and each computer-controlled friend 25. Reach is measured from the
// victim, and the medic's own distance plays no part unless the medic is one of those healed.
void Bullet::OverkillHeals(Character& hit) {
    CharacterHost& host = CharacterHost::Get();
    const float maximum = hit.GetMaxHealth();
    // There may be no player character; the computer-controlled friends are still healed then.
    if (Character* player = host.GetPlayerCharacter();
        player != nullptr && (player->GetPosition() - hit.GetPosition()).Length() <= kPassiveReach) {
        player->ChangeHealth(maximum * kOverkillPlayerHeal);
        ShowHeal(hit);
    }
    for (size_t index = 0; index < host.GetComputerCharacterCount(); ++index) {
        const CharacterHost::ComputerCharacter controlled = host.GetComputerCharacter(index);
        Character* friendly = controlled.character;
        if (friendly == nullptr || controlled.inactive || friendly->IsEnemy() ||
            !((friendly->GetPosition() - hit.GetPosition()).Length() <= kPassiveReach)) {
            continue;
        }
        friendly->ChangeHealth(maximum * kOverkillFriendHeal);
        ShowHeal(hit);
    }
}
