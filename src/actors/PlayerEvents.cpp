// What the player does with the events it hears: experience, health kits, the area tiles
// and the developer console's commands.
#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/ConsoleArguments.h"
#include "actors/DevConsole.h"
#include "actors/PartyMember.h"
#include "actors/Player.h"
#include "actors/SoundEffect.h"
#include "app/Game.h"
#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/GameEventNames.h"
#include "framework/InputManager.h"
#include "gameplay/GameplayState.h"
#include "gameplay/Layer.h"
#include "gameplay/ObjectiveTracker.h"
#include "gameplay/World.h"

namespace {

// Experience for a kill: truncate(level × 1.6 × 0.75).
constexpr float kExperiencePerLevel = 1.6f;
constexpr float kExperienceShare = 0.75f;

// A health kit heals this fraction of everyone's maximum, and a tenth more for each medic of
// kGoodDrugsLevel or more among the driven character and the party (The Good Drugs).
constexpr float kHealthKitHeal = 0.2f;
constexpr float kGoodDrugsBonus = 0.1f;
constexpr int kGoodDrugsLevel = 15;
constexpr const char* kHealEffect = "heals";
constexpr float kHealEffectSeconds = 0.25f;

// Leaving the first town after this long ends the tutorial; a new area's banner shows only
// when this long has passed since the last area trigger.
constexpr const char* kTutorialTown = "Bobville";
constexpr float kTutorialTownSeconds = 5.0f;
constexpr float kNewAreaSeconds = 1.0f;

constexpr KRN::Color kConsoleReplyColor = KRN::Colors::Blue;
constexpr float kKilledHealth = -1.0f;
constexpr int kLowestHealth = 1;

constexpr unsigned kCollisionLayer = 1;
// E or controller button A at a save point.
constexpr int kController = 0;
constexpr int kInteractButton = 0;

bool IsGoodDrugsMedic(const Character* member) {
    return member != nullptr && member->GetCharacterKind() == CharacterKind::Medic &&
           member->GetLevel() >= kGoodDrugsLevel;
}

float ClampToFloat(long long value, float lowest, float highest) {
    return std::clamp(static_cast<float>(value), lowest, highest);
}

}  // namespace

void Player::HandleEvent(std::string eventName, void* data) {
    if (eventName == GameEvents::GainExp) {
        GainExperience(data);
    } else if (eventName == GameEvents::PickupHealthKit) {
        PickUpHealthKit();
    } else if (eventName == GameEvents::PickupWeapon) {
        if (nearbyWeapon != nullptr) {
            GameplayState::GetInstance()->PickUpWeapon(nearbyWeapon);
        }
    } else if (eventName == GameEvents::Save) {
        OpenSaveScreen(data);
    } else if (!HandleAreaEvent(eventName, data)) {
        HandleConsoleCommand(eventName, data);
    }
    // Whatever it was, it may be the current objective's event.
    ObjectiveTracker::GetInstance()->CheckObjective(eventName);
}

void Player::OpenSaveScreen(const void* data) {
    // The driven character stands at a save point.
    GameplayState* state = GameplayState::GetInstance();
    if (character == nullptr || data != character || state->GetRecruitPromptOpen()) {
        return;
    }
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    if (input->WasKeyPressed('E') || input->WasButtonPressed(kController, kInteractButton)) {
        state->OpenSaveScreen();
    }
}

void Player::GainExperience(const void* data) {
    if (character == nullptr || data == nullptr) {
        return;
    }
    const int level = *static_cast<const int*>(data);
    const float gained = static_cast<float>(level) * kExperiencePerLevel * kExperienceShare;
    character->SetExperience(character->GetExperience() + static_cast<int>(gained));
}

void Player::PickUpHealthKit() {
    GameplayState* state = GameplayState::GetInstance();
    PlaySoundEffect(state->GetHealSound());
    float fraction = kHealthKitHeal;
    for (size_t row = 0; row <= party.size(); ++row) {
        if (IsGoodDrugsMedic(GetPartyMember(static_cast<int>(row)))) {
            fraction += kGoodDrugsBonus;
        }
    }
    for (size_t row = 0; row <= party.size(); ++row) {
        Character* member = GetPartyMember(static_cast<int>(row));
        if (member == nullptr) {
            continue;
        }
        member->ChangeHealth(member->GetMaxHealth() * fraction);
        if (Emitter* glow = state->CreateEffectOn(kHealEffect, member)) {
            glow->SetLife(kHealEffectSeconds);
            glow->SetFireAndForget(true);
        }
    }
}

bool Player::HandleAreaEvent(const std::string& eventName, const void* data) {
    struct Area {
        const char* eventName;
        KRN::AudioHandle (Game::*music)() const;
        const char* name;
    };
    static constexpr Area kAreas[] = {
        {GameEvents::ReachedBobville, &Game::GetTownWaltzMusic, "Bobville"},
        {GameEvents::ReachedFudge, &Game::GetTownMusic, "Fudge"},
        {GameEvents::ReachedThatOtherPlace, &Game::GetTownWaltzMusic, "That Other Place"},
        {GameEvents::ReachedArea15, &Game::GetTownMusic, "Area 15"},
        {GameEvents::ReachedJamestown, &Game::GetSixShooterMusic, "Jamestown"},
        {GameEvents::JanesCompoundWall, &Game::GetFightMusic, "Jane's Compound"},
        {GameEvents::ReachedTheOutskirts, &Game::GetTownMusic, "The Outskirts"},
        {GameEvents::ReachedThatPlace, &Game::GetTownWaltzMusic, "That Place"},
    };
    // Area tiles speak for the driven character only.
    if (character == nullptr || data != character) {
        return false;
    }
    for (const Area& area : kAreas) {
        if (eventName == area.eventName) {
            EnterArea((Game::GetInstance()->*area.music)(), area.name);
            return true;
        }
    }
    if (eventName == GameEvents::Leaving) {
        LeaveArea();
        return true;
    }
    // Any other tile of the character's (an objective's trigger, for one) starts the clock
    // again.
    timeInArea = 0.0f;
    return true;
}

void Player::EnterArea(KRN::AudioHandle music, const char* name) {
    Game* game = Game::GetInstance();
    if (game->GetCurrentMusic() != music) {
        game->PlayMusic(music, true);
    }
    // Stepping back over the border at once keeps the banner that is showing.
    if (areaName != name && timeInArea > kNewAreaSeconds) {
        areaBannerTimer = 0.0f;
    }
    areaName = name;
}

void Player::LeaveArea() {
    GameplayState* state = GameplayState::GetInstance();
    if (areaName == kTutorialTown && timeInArea > kTutorialTownSeconds) {
        state->SetTutorialActive(false);
    }
    Game* game = Game::GetInstance();
    if (game->GetCurrentMusic() != game->GetWalkingMusic()) {
        game->PlayMusic(game->GetWalkingMusic(), true);
    }
    if (!areaName.empty()) {
        timeInArea = 0.0f;
    }
    areaName.clear();
}

bool Player::HandleConsoleCommand(const std::string& eventName, const void* data) {
    const auto* arguments = static_cast<const ConsoleArguments*>(data);
    const bool isCommand = eventName == GameEvents::PlayerPos || eventName == GameEvents::Kill ||
                           eventName == GameEvents::GiveRep || eventName == GameEvents::SetLevel ||
                           eventName == GameEvents::SetHealth;
    if (!isCommand || arguments == nullptr) {
        return false;
    }
    const size_t count = arguments->size();
    if (eventName == GameEvents::GiveRep && count == 1) {
        ChangeReputation((*arguments)[0]);
        return true;
    }
    if (character == nullptr) {
        return true;
    }
    if (eventName == GameEvents::PlayerPos && count == 2) {
        // Kept inside the map, so the character never stands outside every tile.
        float right = 0.0f;
        float bottom = 0.0f;
        const std::vector<Layer*> layers = World::GetInstance()->GetLayers();
        if (layers.size() > kCollisionLayer) {
            const Layer& layer = *layers[kCollisionLayer];
            const KRN::Size tile = layer.GetTileSize();
            const KRN::Size size = character->GetSize();
            right = std::max(0.0f, static_cast<float>(layer.GetColumns()) * tile.width - size.width);
            bottom = std::max(0.0f, static_cast<float>(layer.GetRows()) * tile.height - size.height);
        }
        character->SetPosition(ClampToFloat((*arguments)[0], 0.0f, right),
                               ClampToFloat((*arguments)[1], 0.0f, bottom));
        DevConsole::GetInstance()->AddLine("Changed player position", kConsoleReplyColor);
    } else if (eventName == GameEvents::Kill && count == 0) {
        // The gameplay state sees the death in its next update.
        character->SetHealth(kKilledHealth);
    } else if (eventName == GameEvents::SetLevel && count == 1) {
        // The statistics stay those of the old level until the next level-up.
        character->SetLevel(
            static_cast<int>(std::clamp<long long>((*arguments)[0], 1, Character::kMaxLevel)));
    } else if (eventName == GameEvents::SetHealth && count == 1) {
        const float maximum = ClampToFloat((*arguments)[0], static_cast<float>(kLowestHealth),
                                           static_cast<float>(std::numeric_limits<int>::max()));
        character->SetMaxHealth(maximum);
        if (character->GetHealth() > maximum) {
            character->SetHealth(maximum);
        }
    }
    return true;
}
