/*
 * Sends a charging animal straight down the screen with a particle effect on its body. Activate
 * starts or restarts a charge, Update moves it, and OnEnd clears up. On contact, DescribeHitOn
 * tells the character whether someone was hit already, and LearnOutcome takes back whether this
 * was the first victim.
 */
#include "entities/Stampede.h"

#include "content/AnimationSystem.h"
#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/EntityType.h"
#include "framework/Message.h"
#include "gameplay/DestroyEntityMsg.h"

Stampede::Stampede() {
    animation.SetAnimation(kAnimation);
    size = KRN::Size(kSide, kSide);
}

Stampede::~Stampede() {
    Stop(voice);
    if (mane != nullptr) {
        mane->Release();
    }
}

int Stampede::GetAbilityType() const {
    return AbilityType::Stampede;
}

void Stampede::Activate() {
    // Called again while it charges: the old charge's mane and hooves go first.
    RemoveMane();
    Stop(voice);
    BeginUse();
    AnimationSystem::GetInstance()->Restart(animation);
    timeLeft = kSeconds;
    hasHit = false;
    CharacterHost& host = CharacterHost::Get();
    Play(host.GetSound(GameSound::Stampede), true, voice);
    if (owner != nullptr) {
        // With accuracy 40 the damage is 75.
        damage = owner->GetStat(StatIndex::Accuracy) + kDamageBonus;
        position.y = owner->GetPosition().y - kStartAbove;
    }
    // The column is chosen once, so a target that steps aside is not followed; without a target
    // the previous x stays.
    if (const Character* target = OwnerTarget()) {
        position.x = target->GetPosition().x;
    }
    velocity = KRN::Vector(0.0f, kSpeed);
    mane = host.CreateEffect(kManeEffect);
    if (mane != nullptr) {
        mane->AddRef();
        // Needs the start position set above.
        mane->SetPosition(ManePoint());
    }
}

void Stampede::Update(float elapsedSeconds) {
    if (!CountDown(elapsedSeconds)) {
        return;
    }
    RunSlowMotion(elapsedSeconds);
    const AnimationSystem* animations = AnimationSystem::GetInstance();
    animations->Update(animation, elapsedSeconds);
    hitbox = animations->CollisionRect(animation, position, 0.0f);
    Entity::Update(elapsedSeconds);
    if (mane != nullptr) {
        // Placed after Entity::Update so that the mane goes by the position that call leaves.
        mane->SetPosition(ManePoint());
    }
}

KRN::Point Stampede::ManePoint() const {
    const KRN::Rectangle body = AnimationSystem::GetInstance()->CollisionRect(animation, position, 0.0f);
    return KRN::Point((body.left + body.right) / 2.0f, (body.top + body.bottom) / 2.0f);
}

void Stampede::Render() {
    if (IsEnding()) {
        return;
    }
    AnimationSystem::GetInstance()->Render(animation, position, 0.0f, KRN::Colors::White,
                                           KRN::Size(1.0f, 1.0f));
}

SkillHit Stampede::DescribeHitOn(const Character& target) {
    SkillHit hit = Ability::DescribeHitOn(target);
    hit.hasHit = hasHit;
    return hit;
}

void Stampede::LearnOutcome(const SkillHitOutcome& outcome) {
    if (outcome.firstVictim) {
        OnHit();
    }
}

void Stampede::OnHit() {
    TakeFirstHit();
}

void Stampede::OnEnd() {
    Stop(voice);
    RemoveMane();
    // Slow motion is run from Update, so a charge that ends has to end it as well.
    EndSlowMotion();
}

void Stampede::RemoveMane() {
    if (mane == nullptr) {
        return;
    }
    if (!CharacterHost::Get().IsGameEnding()) {
        KRN::QueueMessageOrDelete(new DestroyEntityMsg(mane));
    }
    mane->Release();
    // Cleared so that a later call, or the destructor, does not release the mane twice.
    mane = nullptr;
}
