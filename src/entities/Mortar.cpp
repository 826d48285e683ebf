/*
 * Drops a shell on a fixed spot and leaves a cloud there, with fallTimer deciding which stage is
 * running. Activate resets both stages, Update advances them and keeps size and hitbox in step,
 * and Render draws whichever applies. DescribeHitOn passes the stage to the character that is hit,
 * and LearnOutcome takes back whether the shell struck.
 */
#include "entities/Mortar.h"

#include "content/AnimationSystem.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/EntityType.h"

const KRN::Color Mortar::kCloudTint(0, 255, 0);

Mortar::Mortar() {
    animation.SetAnimation(kShotAnimation);
    cloud.SetAnimation(kCloudAnimation);
}

int Mortar::GetAbilityType() const {
    return AbilityType::Mortar;
}

void Mortar::Activate() {
    BeginUse();
    const AnimationSystem* animations = AnimationSystem::GetInstance();
    animations->Restart(animation);
    // Without this, a cloud that had finished in an earlier use would make ShouldEnd true at once.
    animations->Restart(cloud);
    timeLeft = kSeconds;
    damage = kDamage;
    fallTimer = kFallSeconds;
    soundPlayed = false;
    hasHit = false;
    size = KRN::Size(kShellSide, kShellSide);
    // The shell falls where the one Jane fights stands now.
    if (const Character* target = OwnerTarget()) {
        // Read once, so the target can walk out from under the shell. With no target the position
        // stays as it was.
        position = target->GetPosition();
    }
    // Computed after the position is set, so the first frame does not collide at the old spot.
    hitbox = animations->CollisionRect(animation, position, 0.0f);
}

SkillHit Mortar::DescribeHitOn(const Character& target) {
    SkillHit hit = Ability::DescribeHitOn(target);
    hit.hasHit = hasHit;
    hit.fallTimer = fallTimer;
    return hit;
}

void Mortar::LearnOutcome(const SkillHitOutcome& outcome) {
    if (outcome.shellHit) {
        // Only ever set here; a later outcome without a shell hit must not make the shell harmful
        // again.
        hasHit = true;
    }
}

bool Mortar::ShouldEnd() const {
    return OwnerIsDown() || timeLeft < 0.0f || cloud.IsFinished();
}

void Mortar::Update(float elapsedSeconds) {
    if (!CountDown(elapsedSeconds)) {
        return;
    }
    const AnimationSystem* animations = AnimationSystem::GetInstance();
    if (fallTimer > 0.0f) {
        // Stops once the timer is below zero, and that negative value is what marks the shell as
        // landed.
        fallTimer -= elapsedSeconds;
    }
    if (!animation.IsFinished()) {
        animations->Update(animation, elapsedSeconds);
    }
    // With a 2 s fall, this window opens about 1.5 s after activation and closes on landing.
    if (!hasHit && fallTimer > 0.0f && fallTimer < kDangerSeconds) {
        size = KRN::Size(kFallingShellSide, kFallingShellSide);
    }
    if (fallTimer < 0.0f) {
        size = KRN::Size(kCloudSide, kCloudSide);
        // The cloud's animation advances only after landing, so its end cannot cut the fall short.
        animations->Update(cloud, elapsedSeconds);
        if (!soundPlayed) {
            soundPlayed = true;
            CharacterHost::Get().PlaySound(GameSound::Mortar);
        }
        hitbox = animations->CollisionRect(cloud, position, 0.0f);
    } else {
        hitbox = animations->CollisionRect(animation, position, 0.0f);
    }
    Entity::Update(elapsedSeconds);
}

void Mortar::Render() {
    if (IsEnding()) {
        return;
    }
    const AnimationSystem* animations = AnimationSystem::GetInstance();
    const KRN::Size unscaled(1.0f, 1.0f);
    if (HasLanded()) {
        animations->Render(cloud, position, 0.0f, kCloudTint, unscaled);
    } else if (!animation.IsFinished()) {
        animations->Render(animation, position, 0.0f, KRN::Colors::White, unscaled);
    }
}
