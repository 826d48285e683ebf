/*
 * Runs one charge of the ambulance. Activate places it ahead of its owner, picks the look and
 * trail for the tier and starts the looping siren; Update then moves it, refreshes its hit box and
 * trail, and burns those in the flames at the third tier. Contacts come back through LearnOutcome,
 * where a killing first hit heals the party. OnEnd undoes the sound, the trail and the slow
 * motion, and the same object can then be activated again.
 */
#include "entities/Ambulance.h"

#include "content/AnimationSystem.h"
#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/EntityType.h"
#include "entities/StatusEffectKinds.h"
#include "framework/InputManager.h"
#include "gameplay/World.h"

namespace {

constexpr const char* kHealEffect = "heals";
constexpr float kHealEffectSeconds = 0.25f;
constexpr int kPartySize = 4;

}  // namespace

Ambulance::Ambulance() {
    animation.SetAnimation(kPlainAnimation);
    sound = LoadSound(kSoundFile);
    size = KRN::Size(kSide, kSide);
    velocity = KRN::Vector(-kSpeed, 0.0f);
}

Ambulance::~Ambulance() {
    Stop(voice);
    SetTrail(nullptr);
    UnloadSound(sound);
}

int Ambulance::GetAbilityType() const {
    return AbilityType::Ambulance;
}

float Ambulance::StartRow() const {
    // A computer-controlled owner that has no target at the moment falls through to the pointer's
    // row as well.
    if (owner != nullptr && !owner->IsPlayerCharacter()) {
        if (const Character* target = OwnerTarget()) {
            return target->GetPosition().y;
        }
    }
    Camera& camera = World::GetInstance()->GetCamera();
    const KRN::Point pointer = KRN::InputManager::GetInstance()->MousePosition();
    // Taking the camera's vertical offset away turns the pointer's position into a world row: a
    // pointer at 300 with an offset of -200 gives 500.
    return pointer.y - camera.GetTransform().offsetY;
}

void Ambulance::Activate() {
    BeginUse();
    timeLeft = kSeconds;
    hasHit = false;
    // The tier has to be settled before the look and the trail are chosen from it below.
    TakeTierFromOwner();
    if (owner != nullptr) {
        damage = owner->GetStat(StatIndex::Accuracy) + kDamageBonus;
        position = KRN::Point(owner->GetPosition().x + kStartAhead, StartRow());
    }
    velocity = KRN::Vector(-kSpeed, 0.0f);
    // A trail still fading from the last run is left to fade.
    SetTrail(nullptr);
    const char* look = kPlainAnimation;
    const char* trailName = nullptr;
    if (level >= 3) {
        look = kPhoenixAnimation;
        trailName = kPhoenixTrail;
    } else if (level == 2) {
        look = kDriveByAnimation;
        trailName = kDriveByTrail;
    }
    animation.SetAnimation(look);
    if (trailName != nullptr) {
        // SetTrail takes the skill's own reference, which keeps the emitter valid for the position
        // updates made in Update.
        if (Emitter* effect = CharacterHost::Get().CreateEffect(trailName)) {
            effect->SetFireAndForget(true);
            effect->SetPosition(
                AnimationSystem::GetInstance()->AnchorPoint(animation, position.x, position.y));
            SetTrail(effect);
        }
    }
    // Play overwrites the voice handle, so a siren still looping from an earlier use has to be
    // stopped first or it could no longer be reached.
    Stop(voice);
    Play(sound, true, voice);
}

void Ambulance::Update(float elapsedSeconds) {
    // CountDown may already have run OnEnd, so an ending skill must not go on to move, burn or
    // touch its trail.
    if (!CountDown(elapsedSeconds)) {
        return;
    }
    RunSlowMotion(elapsedSeconds);
    const AnimationSystem* animations = AnimationSystem::GetInstance();
    animations->Update(animation, elapsedSeconds);
    hitbox = animations->CollisionRect(animation, position, 0.0f);
    Entity::Update(elapsedSeconds);
    if (trail != nullptr) {
        trail->SetPosition(animations->AnchorPoint(animation, position.x, position.y));
    }
    if (level >= 3) {
        BurnWhoIsInTheFlames();
    }
}

void Ambulance::BurnWhoIsInTheFlames() {
    const KRN::Rectangle flames =
        AnimationSystem::GetInstance()->ActiveRect(animation, position.x, position.y);
    CharacterHost& host = CharacterHost::Get();
    for (size_t index = 0; index < host.GetComputerCharacterCount(); ++index) {
        const CharacterHost::ComputerCharacter entry = host.GetComputerCharacter(index);
        Character* character = entry.character;
        // No side is checked, so computer-controlled allies standing in the flames burn like foes;
        // inactive characters are left out.
        if (character != nullptr && !entry.inactive && character->GetPosition().IsInside(flames)) {
            character->AddStatusEffect(new Burning(character));
        }
    }
}

void Ambulance::Render() {
    if (IsEnding()) {
        return;
    }
    AnimationSystem::GetInstance()->Render(animation, position, 0.0f, KRN::Colors::White,
                                           KRN::Size(1.0f, 1.0f));
}

KRN::Rectangle Ambulance::GetRect() const {
    const KRN::Rectangle view = World::GetInstance()->GetCamera().GetViewRect();
    return position.IsInside(view) ? hitbox : KRN::Rectangle();
}

SkillHit Ambulance::DescribeHitOn(const Character& target) {
    SkillHit hit = Ability::DescribeHitOn(target);
    hit.hasHit = hasHit;
    return hit;
}

void Ambulance::LearnOutcome(const SkillHitOutcome& outcome) {
    if (outcome.firstVictim) {
        OnHit(outcome.victimDied);
    }
}

void Ambulance::OnHit(bool killed) {
    // TakeFirstHit is asked before the kill is looked at, so it also runs for a blow that leaves
    // its victim alive.
    if (!TakeFirstHit() || !killed) {
        return;
    }
    HealParty();
}

void Ambulance::HealParty() {
    CharacterHost& host = CharacterHost::Get();
    host.PlaySound(GameSound::Heal);
    for (int index = 0; index < kPartySize; ++index) {
        Character* member = host.GetPartyMember(index);
        if (member == nullptr) {
            continue;
        }
        // The share is of each member's own maximum: one with 200 maximum health is given 50.
        member->ChangeHealth(member->GetMaxHealth() * kPartyHealShare);
        if (Emitter* glow = host.CreateEffectOn(kHealEffect, member)) {
            glow->SetLife(kHealEffectSeconds);
            glow->SetFireAndForget(true);
        }
    }
}

void Ambulance::OnEnd() {
    Stop(voice);
    LetTrailRunOut();
    EndSlowMotion();
}

void Ambulance::LetTrailRunOut() {
    if (trail != nullptr) {
        trail->SetLife(0.0f);
        trail->SetRunning(false);
    }
    SetTrail(nullptr);
}

void Ambulance::SetTrail(Emitter* effect) {
    // Referencing the new emitter before releasing the old one keeps it alive when both are the
    // same.
    if (effect != nullptr) {
        effect->AddRef();
    }
    Emitter* previous = trail;
    trail = effect;
    if (previous != nullptr) {
        previous->Release();
    }
}
