/*
 * Runs a timed melee skill that also throws saws. Activate works out the damage, builds a launcher
 * owned by the brawler and sends the first probes; Update follows the owner, throws the saws once,
 * clears the cut list once and sends more probes. The probes carry this object, and HasCut and
 * MarkCut keep the list that limits repeated cuts.
 */
#include "entities/Chainsaw.h"

#include <algorithm>

#include "entities/BuzzsawLauncher.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/EntityType.h"
#include "framework/Message.h"
#include "gameplay/CreateBulletMsg.h"
#include "gameplay/CreateLaserBullet.h"

namespace {

// The cut's damage: a quarter of 1.25 × the brawler's strength + 45, per probe that lands.
constexpr float kStrengthFactor = 1.25f;
constexpr float kDamageBonus = 45.0f;
constexpr float kDamageShare = 0.25f;

}  // namespace

Chainsaw::Chainsaw() {
    sound = LoadSound(kSoundFile);
}

Chainsaw::~Chainsaw() {
    ForgetCuts();
    SetLauncher(nullptr);
    UnloadSound(sound);
}

int Chainsaw::GetAbilityType() const {
    return AbilityType::Chainsaw;
}

AnimationPlayback Chainsaw::GetAnimation() const {
    return owner != nullptr ? owner->GetAnimation() : animation;
}

void Chainsaw::Activate() {
    BeginUse();
    thrown = false;
    cutsForgotten = false;
    ForgetCuts();
    timeLeft = kSeconds;
    if (owner != nullptr) {
        // With a strength of 40 this is (40 × 1.25 + 45) × 0.25 = 23.75 for a probe that lands.
        damage = (owner->GetStat(StatIndex::Strength) * kStrengthFactor + kDamageBonus) * kDamageShare;
        position = owner->GetPosition();
        rotation = owner->GetRotation();
        // The saws come from a launcher of the skill's own, which sprays them in a fan.
        SetLauncher(nullptr);
        auto* made = new BuzzsawLauncher();
        made->SetFromSkill(true);
        made->SetPosition(position);
        made->SetRotation(rotation);
        made->SetOwner(owner);
        SetLauncher(made);
        // Gives up the creator's reference; the one SetLauncher took keeps the launcher alive.
        made->Release();
    }
    TakeTierFromOwner();
    SendProbes();
    KRN::VoiceHandle once;
    Play(sound, false, once);
}

void Chainsaw::Update(float elapsedSeconds) {
    if (!CountDown(elapsedSeconds)) {
        return;
    }
    position = owner->GetPosition();
    rotation = owner->GetRotation();
    // One update does at most one of the two steps. If a long frame takes the time left from 0.95
    // to 0.6, the saws fly now and the cuts are forgotten on the next update.
    if (!thrown && timeLeft < kThrowAt) {
        thrown = true;
        ThrowSaws();
    } else if (!cutsForgotten && timeLeft < kSecondHalfAt) {
        // The second half of the swing may cut the same characters again.
        cutsForgotten = true;
        ForgetCuts();
    }
    SendProbes();
}

void Chainsaw::Render() {}

void Chainsaw::OnEnd() {
    ForgetCuts();
}

void Chainsaw::ThrowSaws() {
    if (launcher == nullptr) {
        return;
    }
    // The saws leave the arm where it is now.
    launcher->SetPosition(position);
    launcher->SetRotation(rotation);
    CharacterHost& host = CharacterHost::Get();
    for (int saw = 0; saw < kSaws; ++saw) {
        host.PlaySound(GameSound::ChainsawLauncher);
        // The message is queued directly instead of calling the launcher's Use, so its cooldown
        // cannot hold back the second and third saw.
        KRN::QueueMessageOrDelete(new CreateBulletMsg(launcher));
    }
}

void Chainsaw::SendProbes() {
    for (int probe = 0; probe < kProbesPerFrame; ++probe) {
        KRN::QueueMessageOrDelete(new CreateLaserBullet(this));
    }
}

bool Chainsaw::HasCut(const Character* character) const {
    return std::find(cut.begin(), cut.end(), character) != cut.end();
}

// Each listed character holds exactly one reference, because null and duplicates are turned away;
// ForgetCuts gives each one back.
void Chainsaw::MarkCut(Character* character) {
    if (character == nullptr || HasCut(character)) {
        return;
    }
    character->AddRef();
    cut.push_back(character);
}

void Chainsaw::ForgetCuts() {
    std::vector<Character*> forgotten;
    // The list is emptied before anything is released, so code run by a character's destruction
    // finds no stale entries in it.
    forgotten.swap(cut);
    for (Character* character : forgotten) {
        character->Release();
    }
}

void Chainsaw::SetLauncher(BuzzsawLauncher* newLauncher) {
    if (newLauncher != nullptr) {
        newLauncher->AddRef();
    }
    BuzzsawLauncher* previous = launcher;
    launcher = newLauncher;
    if (previous != nullptr) {
        previous->Release();
    }
}
