/*
 * Runs a beam that follows its owner and hits through probes. Activate picks animation, colour,
 * sound and damage from the tier; each Update that is still counting down moves the beam to the
 * owner and then queues one probe, and Render draws it from the owner's anchor point.
 */
#include "entities/Laser.h"

#include "content/AnimationSystem.h"
#include "entities/Character.h"
#include "entities/EntityType.h"
#include "framework/Message.h"
#include "gameplay/CreateLaserBullet.h"
#include "gameplay/World.h"

namespace {

constexpr float kQuarterTurn = 1.5707964f;
// The view shakes this hard, by tier, for this long.
constexpr int kShakeByTier[] = {5, 10, 15};
constexpr float kShakeSeconds = 3.5f;

}  // namespace

const KRN::Color Laser::kSecondTierColor(0, 255, 0);
const KRN::Color Laser::kThirdTierColor(255, 0, 255);

Laser::Laser() {
    animation.SetAnimation(kBeamAnimation);
    beamSound = LoadSound(kBeamSoundFile);
    blastSound = LoadSound(kBlastSoundFile);
}

Laser::~Laser() {
    // The voice is stopped before the sounds it may be playing are unloaded.
    Stop(voice);
    UnloadSound(beamSound);
    UnloadSound(blastSound);
}

int Laser::GetAbilityType() const {
    return AbilityType::Laser;
}

void Laser::Activate() {
    BeginUse();
    // Must come before level is read below, since the tier decides blast, colour and shake.
    TakeTierFromOwner();
    const bool blast = level >= kHighestTier;
    animation.SetAnimation(blast ? kBlastAnimation : kBeamAnimation);
    timeLeft = kSeconds;
    if (owner != nullptr) {
        // An accuracy of 40 gives each probe 3 damage.
        damage = owner->GetStat(StatIndex::Accuracy) * kDamagePerAccuracy;
    }
    beamColor = blast ? kThirdTierColor : level == 2 ? kSecondTierColor : KRN::Colors::White;
    // Keeps the table index in range: level 0 counts as tier 1 and shakes by 5.
    const int tier = level < 1 ? 1 : level > kHighestTier ? kHighestTier : level;
    World::GetInstance()->GetCamera().Shake(kShakeByTier[tier - 1], kShakeSeconds);
    // Ends the sound of an earlier use before its handle is reused for the new one.
    Stop(voice);
    Play(blast ? blastSound : beamSound, false, voice);
    FollowOwner();
}

void Laser::FollowOwner() {
    if (owner == nullptr) {
        return;
    }
    position = owner->GetPosition() + KRN::Vector(owner->GetSize().width * 0.5f, 0.0f);
    // The blast takes the owner's rotation as it is; the lower beams need a quarter turn back to
    // point the same way.
    rotation = level >= kHighestTier ? owner->GetRotation() : owner->GetRotation() - kQuarterTurn;
}

void Laser::Update(float elapsedSeconds) {
    if (!CountDown(elapsedSeconds)) {
        return;
    }
    // Done before the probe is queued, so the skill already has this frame's position and
    // rotation.
    FollowOwner();
    AnimationSystem::GetInstance()->Update(animation, elapsedSeconds);
    Entity::Update(elapsedSeconds);
    KRN::QueueMessageOrDelete(new CreateLaserBullet(this));
}

void Laser::Render() {
    if (IsEnding() || timeLeft <= 0.0f) {
        return;
    }
    AnimationSystem::GetInstance()->Render(animation, OwnerAnchorPoint(), rotation, beamColor,
                                           KRN::Size(1.0f, 1.0f));
}

KRN::Rectangle Laser::GetRect() const {
    return KRN::Rectangle();
}

void Laser::OnEnd() {
    Stop(voice);
}
