// A computer controller's life and its frame: what it holds, and each update's decisions in
// their order — anchoring, the leash, the choice between returning, fighting and wandering,
// the state's own step, the target search, the skill roll and the aura.
#include "actors/NPC.h"

#include "actors/Jane.h"
#include "actors/NpcList.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/Entity.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "framework/Random.h"
#include "gameplay/GameplayState.h"

namespace {

// A boss with an aura is half as large again.
constexpr float kAuraSizeFactor = 1.5f;
constexpr int kJaneAura = 3;

// Each level the character has over the player's character adds this to its price.
constexpr int kRecruitCostPerLevel = 2000;
constexpr int kRecruitCostPerLevelUp = 500;

// Far from the anchor, by the aggression radius: beyond ×2.5 + 10 it walks back even from a
// fight; beyond the radius + 10 it walks back when it has nothing to fight.
constexpr float kChaseLimitFactor = 2.5f;
constexpr float kAnchorSlack = 10.0f;

// Jane's phases by the fraction of her health left: summoning guards above three quarters,
// behind her guards from a half to a quarter, and her skill mode for each band.
constexpr float kJaneSummonAbove = 0.75f;
constexpr float kJaneCoverBelow = 0.5f;
constexpr float kJaneCoverAbove = 0.25f;
constexpr int kJaneAllureMode = 1;
constexpr int kJaneMortarMode = 2;
constexpr int kJaneStampedeMode = 3;

// A skill is tried every three seconds of fighting, one time in four.
constexpr int kSkillChance = 25;

// The player's character and the controller's character, when the game runs unfrozen.
Character* PlayerCharacterOfARunningGame() {
    GameplayState* state = GameplayState::GetInstance();
    if (state->GetPaused() || state->GetSaveScreenOpen() || state->GetRecruitPromptOpen()) {
        return nullptr;
    }
    return state->GetPlayerCharacter();
}

float Distance(KRN::Point a, KRN::Point b) {
    return (a - b).Length();
}

}  // namespace

NPC::NPC(Character* controlled, NpcList* list, Entity* anchorEntity) : npcList(list) {
    EventRegistry* events = EventRegistry::GetInstance();
    events->Register(this, GameEvents::NpcDead);
    events->Register(this, GameEvents::GainExp);
    SetAnchor(anchorEntity);
    SetCharacter(controlled);
    events->Register(this, GameEvents::PushBack);
    FillBarkLines();
}

NPC::~NPC() {
    SetAnchor(nullptr);
    SetCharacter(nullptr);
    SetTarget(nullptr);
    EventRegistry* events = EventRegistry::GetInstance();
    events->Unregister(this, GameEvents::NpcDead);
    events->Unregister(this, GameEvents::PushBack);
    events->Unregister(this, GameEvents::GainExp);
}

namespace {

// The counted setters: the new one is held before the old one goes, which may be the last
// holder of something that holds this controller's other entities.
template <typename T>
void Replace(T*& field, T* value) {
    if (value != nullptr) {
        value->AddRef();
    }
    T* previous = field;
    field = value;
    if (previous != nullptr) {
        previous->Release();
    }
}

}  // namespace

void NPC::SetCharacter(Character* newCharacter) {
    if (newCharacter == character) {
        return;
    }
    if (character != nullptr && character->GetController() == this) {
        character->SetController(nullptr);
    }
    Replace(character, newCharacter);
    if (character != nullptr) {
        character->SetController(this);
    }
}

void NPC::SetAnchor(Entity* newAnchor) {
    Replace(anchor, newAnchor);
}

void NPC::SetTarget(Character* newTarget) {
    Replace(target, newTarget);
}

void NPC::PlaceCharacter(KRN::Point point) {
    if (character == nullptr) {
        return;
    }
    character->SetPosition(point);
    if (npcList != nullptr) {
        npcList->NoteMoved(this);
    }
}

bool NPC::IsEnemy() const {
    return character != nullptr && character->IsEnemy();
}

int NPC::GetRecruitCost() const {
    const Character* player = GameplayState::GetInstance()->GetPlayerCharacter();
    if (character == nullptr || player == nullptr) {
        return recruitBaseCost;
    }
    const long long over = std::max(0, character->GetLevel() - player->GetLevel());
    const long long cost = recruitBaseCost + over * kRecruitCostPerLevel;
    return static_cast<int>(std::min<long long>(cost, INT32_MAX));
}

void NPC::OnLevelUp() {
    const long long raised = static_cast<long long>(GetRecruitCost()) + kRecruitCostPerLevelUp;
    recruitBaseCost = static_cast<int>(std::min<long long>(raised, INT32_MAX));
}

void NPC::SetAura(int kind) {
    auraKind = kind;
    if (kind != 0 && character != nullptr) {
        const KRN::Size size = character->GetSize();
        character->SetSize(KRN::Size(size.width * kAuraSizeFactor, size.height * kAuraSizeFactor));
    }
}

NPC* NPC::LeaderController() const {
    const auto* leader = dynamic_cast<const Character*>(anchor);
    if (leader == nullptr || !leader->IsPlayableClass()) {
        return nullptr;
    }
    return dynamic_cast<NPC*>(leader->GetController());
}

bool NPC::CanAct() const {
    return character != nullptr && !character->IsIncapacitated();
}

void NPC::Update(float elapsedSeconds) {
    Character* player = PlayerCharacterOfARunningGame();
    // The dead wait for their respawn, or for their controller to go.
    if (!(elapsedSeconds > 0.0f) || character == nullptr || player == nullptr || npcList == nullptr ||
        character->GetHealth() <= 0.0f) {
        return;
    }
    // Whatever happens below (a push, a death), the character outlives this frame.
    Character* self = character;
    self->AddRef();
    if (anchor == nullptr) {
        SetAnchor(character);
    }
    if (Distance(character->GetPosition(), player->GetPosition()) >
        kAsleepScreenWidths * Character::kPictureWidth) {
        self->Release();
        return;
    }
    if (target != nullptr && (target->IsEnemy() == character->IsEnemy() || target->GetHealth() <= 0.0f)) {
        SetTarget(nullptr);
    }
    if (target == nullptr) {
        // A leader looks around when its followers stand idle.
        if (NPC* leader = LeaderController()) {
            leader->AcquireTarget(false);
        }
    }
    if (character->GetCharacterKind() == CharacterKind::Jane) {
        auraKind = kJaneAura;
    }
    if (retargetTimer > 0.0f) {
        retargetTimer -= elapsedSeconds;
    }
    if (strafeTimer > 0.0f) {
        strafeTimer -= elapsedSeconds;
    }

    const float fromAnchor = Distance(anchor->GetPosition(), character->GetPosition());
    if (fromAnchor > kLeashDistance && !character->IsEnemy()) {
        // A companion left far behind catches up at once.
        character->SetPassThrough(true);
        PlaceCharacter(anchor->GetPosition());
    } else {
        if (fromAnchor > aggroRadius * kChaseLimitFactor + kAnchorSlack) {
            StartReturn();
        } else if (target != nullptr) {
            state = NpcState::Combat;
        } else if (fromAnchor > aggroRadius + kAnchorSlack) {
            StartReturn();
        } else if (idleTimer > idleDuration) {
            StartWander();
        }
        UpdateJanePhases(elapsedSeconds);
    }

    if (Distance(character->GetPosition(), player->GetPosition()) <= kActiveDistance) {
        Act(elapsedSeconds);
    }
    self->Release();
}

void NPC::UpdateJanePhases(float elapsedSeconds) {
    auto* jane = dynamic_cast<Jane*>(character);
    if (jane == nullptr || target == nullptr) {
        return;
    }
    const float maximum = jane->GetMaxHealth();
    if (!(maximum > 0.0f)) {
        return;
    }
    // Exactly on a boundary the previous phase holds.
    const float health = jane->GetHealth() / maximum;
    if (health > kJaneSummonAbove) {
        defensive = false;
        jane->SetSkillMode(kJaneAllureMode);
        SummonForJane(*jane, elapsedSeconds);
    } else if (health > kJaneCoverBelow && health < kJaneSummonAbove) {
        defensive = false;
        jane->SetSkillMode(kJaneAllureMode);
    } else if (health < kJaneCoverBelow && health > kJaneCoverAbove) {
        defensive = true;
        jane->SetSkillMode(kJaneMortarMode);
    } else if (health < kJaneCoverAbove) {
        defensive = false;
        jane->SetSkillMode(kJaneStampedeMode);
    }
}

void NPC::SummonForJane(Jane& jane, float elapsedSeconds) {
    if (jane.GetSummonCount() < Jane::kMostSummons && jane.GetSummonTimer() <= 0.0f) {
        // A try that brings no one counts too.
        (void)jane.Summon();
        jane.SetSummonCount(jane.GetSummonCount() + 1);
        jane.SetSummonTimer(Jane::kSummonSeconds);
    } else {
        jane.SetSummonTimer(jane.GetSummonTimer() - elapsedSeconds);
    }
}

void NPC::Act(float elapsedSeconds) {
    switch (state) {
        case NpcState::Idle:
            idleTimer += elapsedSeconds;
            break;
        case NpcState::Wander:
            Wander(elapsedSeconds);
            break;
        case NpcState::Return:
            WalkBack();
            break;
        case NpcState::Combat:
            if (target == nullptr) {
                state = NpcState::Idle;
                break;
            }
            if (defensive) {
                FightFromCover();
            } else {
                FightFacing();
            }
            // A gunslinger spins while its skill runs.
            if (target != nullptr && !(character->GetCharacterKind() == CharacterKind::Gunslinger &&
                                       character->IsSkillRunning())) {
                FaceToward(target->GetPosition());
            }
            break;
    }
    AcquireTarget(false);
    RollForSkill(elapsedSeconds);
    if (auraKind != 0) {
        ApplyAura();
    }
    character->SetMoving(state != NpcState::Idle);
}

void NPC::RollForSkill(float elapsedSeconds) {
    if (target == nullptr) {
        return;
    }
    skillTimer -= elapsedSeconds;
    if (skillTimer > 0.0f) {
        return;
    }
    if (KRN::Random::Next() % 100 < kSkillChance && CanAct()) {
        character->UseAbility();
    }
    skillTimer = kSkillRollSeconds;
}
