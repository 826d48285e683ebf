/*
 * Holds the boss's own side of her fight: fixed statistics, two abilities and the calling of
 * guards. Her controller picks the skill mode and decides when to call UseAbility and Summon; this
 * code carries them out, either on the controller's target directly or by queueing a message that
 * brings an ability into the world. The mortar sits in the base class's skill slot, while the
 * stampede is held apart and has to be let go here, both at the end of a game and on destruction.
 */
#include "actors/Jane.h"

#include "actors/NewPlayableCharacter.h"
#include "actors/PlayableCharacter.h"
#include "entities/CharacterHost.h"
#include "entities/CharacterKind.h"
#include "entities/CharacterStatistics.h"
#include "entities/ComputerController.h"
#include "entities/EntityType.h"
#include "entities/GameEventNames.h"
#include "entities/Mortar.h"
#include "entities/Shotgun.h"
#include "entities/Stampede.h"
#include "entities/StatisticsFile.h"
#include "entities/StatusEffectKinds.h"
#include "entities/WeaponQuality.h"
#include "framework/Message.h"
#include "framework/Random.h"
#include "gameplay/CreateAbility.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/GameplayState.h"

namespace {

constexpr const char* kWalkAnimation = "Jane_Walk";
constexpr const char* kIdleAnimation = "Jane_Idle";
constexpr int kSawedOffShotgun = 2;
constexpr int kFuturistic = 4;

// The summons draw, and the class each of its first four numbers brings.
constexpr int kSummonsDraw = 7;
constexpr const char* kSummonedClasses[] = {"Brawler", "Cyborg", "Gunslinger", "Sniper"};

// The controller in NPC.cpp passes these same numbers to SetSkillMode, so both sides must change
// together. A number outside 1 to 3 casts nothing.
enum SkillMode { kAllureMode = 1, kMortarMode = 2, kStampedeMode = 3 };

}  // namespace

Jane::Jane() : Character(kWalkAnimation) {
    level = kLevel;
    // Her statistics do not grow with her level: each is its value at level 0.
    SetStatEntry(StatIndex::Health, 0.0f, kMaxHealth);
    SetStatEntry(StatIndex::Accuracy, 0.0f, kAccuracy);
    SetStatEntry(StatIndex::Strength, 0.0f, kStrength);
    SetStatEntry(StatIndex::Dexterity, 0.0f, kDexterity);
    SetStatEntry(StatIndex::Defense, 0.0f, kDefense);
    SetStatEntry(StatIndex::Speed, 0.0f, kSpeed);
    maxHealth = kMaxHealth;
    SetHealth(kMaxHealth);

    auto* shotgun = new Shotgun(kSawedOffShotgun);
    SetWeapon(shotgun);
    shotgun->SetQuality(kFuturistic);
    shotgun->ApplyQualityBonus();
    shotgun->SetColor(WeaponQuality::DropTint(kFuturistic));
    // SetWeapon holds the shotgun from here on, so the reference from its creation is given up, as
    // with the mortar below.
    shotgun->Release();

    auto* mortar = new Mortar();
    SetSkill(mortar);
    mortar->Release();
    // No Release follows: the creation reference stays with the field until ReleaseStampede.
    stampede = new Stampede();
    stampede->SetOwner(this);
}

Jane::~Jane() {
    ReleaseStampede();
}

void Jane::ReleaseStampede() {
    Ability* own = stampede;
    if (own == nullptr) {
        return;
    }
    // The field is emptied before the owner is cleared, so a second call, such as the destructor's
    // after GameExit, stops at the null check.
    stampede = nullptr;
    own->SetOwner(nullptr);
    if (!CharacterHost::Get().IsGameEnding()) {
        KRN::QueueMessageOrDelete(new DestroyEntityMsg(own));
    }
    // Given up last, because the steps above still use the object.
    own->Release();
}

void Jane::HandleEvent(std::string eventName, void* data) {
    if (eventName == GameEvents::GameExit) {
        // The stampede holds a reference to her, as the mortar does.
        AddRef();
        // The extra reference keeps her alive through this call and the base handler, either of
        // which may drop the last other one.
        ReleaseStampede();
        Character::HandleEvent(std::move(eventName), data);
        Release();
        return;
    }
    Character::HandleEvent(std::move(eventName), data);
}

int Jane::GetType() const {
    return ENT_JANE;
}

int Jane::GetCharacterKind() const {
    return CharacterKind::Jane;
}

void Jane::Update(float elapsedSeconds) {
    Character::Update(elapsedSeconds);
    if (moving) {
        if (animation.GetAnimationName() != kWalkAnimation) {
            SetAnimation(kWalkAnimation);
        }
    } else {
        SetAnimation(kIdleAnimation);
    }
}

Character* Jane::ControllerTarget() const {
    return controller != nullptr ? controller->GetTarget() : nullptr;
}

void Jane::UseAbility() {
    Character* target = ControllerTarget();
    // Allure and the mortar set skillActive, so their cooldown also holds back a stampede when the
    // mode changes meanwhile.
    if (skillActive || health <= 0.0f || target == nullptr) {
        return;
    }
    switch (skillMode) {
        case kAllureMode:
            CastAllure(*target);
            break;
        case kMortarMode:
            if (skill != nullptr) {
                skillCooldownRemaining = kMortarCooldown;
                skillActive = true;
                Launch(*skill);
            }
            break;
        case kStampedeMode:
            // No cooldown: every roll that lands charges anew.
            if (stampede != nullptr) {
                Launch(*stampede);
            }
            break;
        default:
            break;
    }
}

void Jane::Launch(Ability& ability) {
    KRN::QueueMessageOrDelete(new CreateAbility(&ability));
    ability.Activate();
}

void Jane::CastAllure(Character& target) {
    target.AddStatusEffect(new Allure(&target, this));
    CharacterHost::Get().PlaySound(GameSound::Allure);
    skillCooldownRemaining = kAllureCooldown;
    skillActive = true;
}

bool Jane::Summon() {
    // Four of the seven numbers bring a guard, about 57 % of tries. A draw of 2 brings a
    // gunslinger; a draw of 5 is past the table's end and returns false.
    const int drawn = KRN::Random::Next() % kSummonsDraw;
    // Her own guards walk through her, and she through them.
    passThrough = true;
    if (drawn >= static_cast<int>(std::size(kSummonedClasses))) {
        return false;
    }
    PlayableCharacter* guard = NewPlayableCharacter(kSummonedClasses[drawn]);
    if (guard == nullptr) {
        return false;
    }
    guard->SetPosition(position);
    // Level and side come before LoadStats, which chooses the statistics by them.
    guard->SetLevel(kGuardLevel);
    guard->SetIsEnemy(true);
    guard->SetPassThrough(true);
    // As the world file's class rows are: statistics for its side, level and difficulty.
    (void)guard->LoadStats(StatisticsFile::kPath);
    const bool came = GameplayState::GetInstance()->AddReinforcement(guard, this) != nullptr;
    guard->Release();
    return came;
}
