/*
 * Ties the player to the driven character, the companions and a nearby weapon. The object is
 * registered for a fixed set of events while it lives, and it holds counted references to the
 * character and the weapon, swapped through their setters. Each Update advances the area timers,
 * colours the save points by where the character stands, and notes which party rows have a skill
 * that has just become ready. Row 0 is the driven character and the companions follow, a numbering
 * that GetPartyMember and readyFlashPending share.
 */
#include "actors/Player.h"

#include <algorithm>
#include <limits>

#include "actors/PartyMember.h"
#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/Weapon.h"
#include "framework/GraphicsManager.h"
#include "gameplay/GameplayState.h"
#include "gameplay/ObjectiveTracker.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);

// Reputation for a death, per level of the dead: enemies give, anyone else costs, and the
// player's own character costs this much more again.
constexpr int kEnemyKillReputation = 50;
constexpr int kFriendKillReputation = -100;
constexpr int kOwnDeathReputation = -250;

// Every name the player listens for, in the order it registers them.
constexpr const char* kEventNames[] = {
    GameEvents::PickupWeapon,
    GameEvents::OnChangeColor,
    GameEvents::PickupHealthKit,
    GameEvents::GainExp,
    GameEvents::Save,
    GameEvents::PlayerPos,
    GameEvents::Kill,
    GameEvents::GiveRep,
    GameEvents::SetLevel,
    GameEvents::SetHealth,
    GameEvents::Leaving,
    GameEvents::ReachedBobville,
    GameEvents::ReachedFudge,
    GameEvents::ReachedThatOtherPlace,
    GameEvents::ReachedArea15,
    GameEvents::ReachedJamestown,
    GameEvents::JanesCompoundWall,
    GameEvents::ReachedTheOutskirts,
    GameEvents::ReachedThatPlace,
};

// The save points glow red to black while the character stands on one, white otherwise.
constexpr KRN::Color kSavePointActiveStart = KRN::Colors::Red;
constexpr KRN::Color kSavePointActiveEnd = KRN::Colors::Black;
constexpr KRN::Color kSavePointIdle = KRN::Colors::White;

}  // namespace

Player::Player() {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    healthBarTexture = graphics->LoadTexture(kHealthBarFile, kNoColorKey);
    experienceBarTexture = graphics->LoadTexture(kExperienceBarFile, kNoColorKey);
    EventRegistry* events = EventRegistry::GetInstance();
    // The destructor walks the same array, so a name added there is both registered and
    // unregistered.
    for (const char* name : kEventNames) {
        events->Register(this, name);
    }
}

Player::~Player() {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    if (healthBarTexture.IsValid()) {
        graphics->UnloadTexture(healthBarTexture);
    }
    if (experienceBarTexture.IsValid()) {
        graphics->UnloadTexture(experienceBarTexture);
    }
    EventRegistry* events = EventRegistry::GetInstance();
    for (const char* name : kEventNames) {
        events->Unregister(this, name);
    }
    // The objective tracker registered it for each objective's event.
    for (const ObjectiveRow& objective : ObjectiveTracker::GetInstance()->GetObjectives()) {
        events->Unregister(this, objective.stringToCompare);
    }
    StopFlameSound();
    // Passing null gives back the references that the two setters took.
    SetNearbyWeapon(nullptr);
    SetCharacter(nullptr);
}

// Setting the character that is already driven leaves its count unchanged: it goes up first and
// then down, so it cannot reach zero in between.
void Player::SetCharacter(Character* newCharacter) {
    // The new one is held before the old one goes.
    if (newCharacter != nullptr) {
        newCharacter->AddRef();
    }
    Character* previous = character;
    character = newCharacter;
    if (previous != nullptr) {
        previous->Release();
    }
}

void Player::SetNearbyWeapon(Weapon* weapon) {
    if (weapon == nearbyWeapon) {
        return;
    }
    if (weapon != nullptr) {
        weapon->AddRef();
    }
    Weapon* previous = nearbyWeapon;
    nearbyWeapon = weapon;
    if (previous != nullptr) {
        previous->Release();
    }
}

KRN::Point Player::GetPosition() const {
    return character != nullptr ? character->GetPosition() : KRN::Point();
}

KRN::Rectangle Player::GetRect() const {
    return character != nullptr ? KRN::Rectangle(character->GetPosition(), character->GetSize())
                                : KRN::Rectangle();
}

// Index n above 0 reads party[n - 1], so with two companions 2 is the last index in use and 3
// gives null.
Character* Player::GetPartyMember(int index) const {
    if (index == 0) {
        return character;
    }
    if (index < 1 || index > static_cast<int>(party.size())) {
        return nullptr;
    }
    const PartyMember* member = party[static_cast<size_t>(index - 1)];
    return member != nullptr ? member->GetCharacter() : nullptr;
}

bool Player::AddPartyMember(PartyMember* member) {
    // kMaxPartySize limits the companions only, as the driven character is not in this list. The
    // stored pointers are not counted references, so a member must be taken out before it is
    // deleted.
    if (member == nullptr || party.size() >= kMaxPartySize ||
        std::find(party.begin(), party.end(), member) != party.end()) {
        return false;
    }
    party.push_back(member);
    return true;
}

void Player::RemovePartyMember(PartyMember* member) {
    const auto found = std::find(party.begin(), party.end(), member);
    if (found != party.end()) {
        // Erasing closes the gap, so later companions move up one index.
        party.erase(found);
    }
}

void Player::AwardKillReputation(const Character& dead) {
    const long long level = dead.GetLevel();
    // At level 4 an enemy gives 50 × 4 = 200 and anyone else costs 400. The player's own
    // character, when not an enemy, costs 400 + 250 × 4 = 1400.
    long long change = (dead.IsEnemy() ? kEnemyKillReputation : kFriendKillReputation) * level;
    if (&dead == character) {
        change += kOwnDeathReputation * level;
    }
    ChangeReputation(change);
}

void Player::ChangeReputation(long long delta) {
    // Adding in long long lets the sum go past the int range before it is clamped: 2147483600 +
    // 100 ends at 2147483647 instead of overflowing.
    const long long sum = static_cast<long long>(reputation) + delta;
    reputation = static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void Player::Update(float elapsedSeconds) {
    areaBannerTimer += elapsedSeconds;
    timeInArea += elapsedSeconds;
    ColourSavePoints();
    // A skill that came off its cooldown in this update flashes its icon once.
    for (size_t row = 0; row < readyFlashPending.size(); ++row) {
        const Character* member = GetPartyMember(static_cast<int>(row));
        if (member == nullptr) {
            continue;
        }
        const float before = member->GetPreviousCooldownRemaining();
        const float now = member->GetSkillCooldownRemaining();
        // Only the step across zero counts: 0.01 before and 0 now sets the flag, while 0 and 0
        // does not. This loop sets flags and never clears them.
        if (before > 0.0f && now != before && now <= 0.0f) {
            readyFlashPending[row] = true;
        }
    }
}

void Player::ColourSavePoints() {
    // Without a character the points keep the colours they last had.
    if (character == nullptr) {
        return;
    }
    const KRN::Rectangle driven = GetRect();
    for (Emitter* point : GameplayState::GetInstance()->GetSavePoints()) {
        const KRN::Size size = point->GetSize();
        // The test area has twice the point's width and height, so a point of 32 by 32 is tested
        // as 64 by 64.
        const KRN::Rectangle glow(point->GetPosition(), KRN::Size(size.width * 2.0f, size.height * 2.0f));
        const bool standing = driven.Intersects(glow);
        // SetColorRange takes the variations along with the two colours, so the current ones are
        // passed back to keep them.
        point->SetColorRange(standing ? kSavePointActiveStart : kSavePointIdle,
                             standing ? kSavePointActiveEnd : kSavePointIdle, point->GetColorStartVariation(),
                             point->GetColorEndVariation());
    }
}
