// How a computer controller moves when it is not fighting: wandering to free points near its
// anchor, and walking back to the anchor when it has strayed.
#include <algorithm>
#include <cmath>

#include "actors/NPC.h"
#include "actors/NpcList.h"
#include "entities/Character.h"
#include "entities/Entity.h"
#include "framework/Random.h"
#include "gameplay/GameplayState.h"
#include "gameplay/Layer.h"
#include "gameplay/World.h"

namespace {

// A destination is reached within 10 px; a walk that takes longer than 4 s is given up.
constexpr float kArrived = 10.0f;
constexpr float kLongestWander = 4.0f;
// A free point keeps 50 px from every character.
constexpr float kPersonalSpace = 50.0f;
// Wander points are tried until at least 15 were drawn and the last one was free; a place
// with no free point near the anchor gives up after this many and stands idle a while.
constexpr int kLeastWanderDraws = 15;
constexpr int kMostWanderDraws = 100;
// Idle spells last 2.00 … 4.99 s.
constexpr int kIdleHundredthsBase = 200;
constexpr int kIdleHundredthsSpread = 300;
// Walking back aims 0.2 … 0.53 rad off the straight line, to one side or the other.
constexpr float kReturnTurnBase = 0.2f;
constexpr float kReturnTurnHundredths = 300.0f;

float Distance(KRN::Point a, KRN::Point b) {
    return (a - b).Length();
}

float RandomIdleDuration() {
    return static_cast<float>(KRN::Random::Next() % kIdleHundredthsSpread + kIdleHundredthsBase) / 100.0f;
}

// Whether the cell under a point is passable on every layer; a point off the map is not.
bool IsPassableEverywhere(const World& world, float x, float y) {
    const std::vector<Layer*> layers = world.GetLayers();
    if (layers.empty() || !(x >= 0.0f) || !(y >= 0.0f)) {
        return false;
    }
    const Layer& first = *layers.front();
    const KRN::Size tile = first.GetTileSize();
    if (!(tile.width > 0.0f) || !(tile.height > 0.0f) || first.GetColumns() <= 0 || first.GetRows() <= 0) {
        return false;
    }
    const double columnCell = std::trunc(static_cast<double>(x) / tile.width);
    const double rowCell = std::trunc(static_cast<double>(y) / tile.height);
    const int column = static_cast<int>(std::min(columnCell, static_cast<double>(first.GetColumns() - 1)));
    const int row = static_cast<int>(std::min(rowCell, static_cast<double>(first.GetRows() - 1)));
    for (const Layer* layer : layers) {
        const Tile* cell = layer->GetTile(column, row);
        if (cell == nullptr || !cell->isPassable) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool NPC::IsGoodDestination(float x, float y) {
    GameplayState* state = GameplayState::GetInstance();
    const World* world = state->GetWorld();
    if (world == nullptr || npcList == nullptr || !IsPassableEverywhere(*world, x, y)) {
        return false;
    }
    const KRN::Point point(x, y);
    bool crowded = false;
    npcList->ForEachNear(point, kPersonalSpace, [&](NPC& other) {
        // Parked enemies are out of the world.
        if (!crowded && !other.IsInactive() &&
            Distance(other.GetCharacter()->GetPosition(), point) <= kPersonalSpace) {
            crowded = true;
        }
    });
    const Character* player = state->GetPlayerCharacter();
    if (crowded || (player != nullptr && Distance(player->GetPosition(), point) <= kPersonalSpace)) {
        return false;
    }
    destination = point;
    wanderTimer = 0.0f;
    return true;
}

void NPC::StartWander() {
    if (state == NpcState::Wander) {
        return;
    }
    const KRN::Point home = anchor->GetPosition();
    const int lengthSpread = static_cast<int>(aggroRadius - 30.0f);
    bool found = false;
    for (int draws = 1; draws <= kMostWanderDraws; ++draws) {
        const float angle = static_cast<float>(KRN::Random::Next() % 628) / 62.8f;
        const int length = (lengthSpread > 0 ? KRN::Random::Next() % lengthSpread : 0) + 30 - 10;
        const KRN::Point candidate =
            home + KRN::Vector(0.0f, -1.0f).Rotated(angle) * static_cast<float>(length);
        const bool free = IsGoodDestination(candidate.x, candidate.y);
        found = found || free;
        if (draws >= kLeastWanderDraws && free) {
            break;
        }
    }
    idleTimer = 0.0f;
    if (!found) {
        // Nowhere to go: it stands a while before it looks again.
        idleDuration = RandomIdleDuration();
        return;
    }
    state = NpcState::Wander;
}

void NPC::StartReturn() {
    if (state == NpcState::Return) {
        return;
    }
    state = NpcState::Return;
    idleTimer = 0.0f;
    SetTarget(nullptr);
    const KRN::Point here = character->GetPosition();
    KRN::Vector toAnchor = anchor->GetPosition() - here;
    float turn = static_cast<float>(KRN::Random::Next() % 100) / kReturnTurnHundredths + kReturnTurnBase;
    if (KRN::Random::Next() % 2 == 1) {
        turn = -turn;
    }
    toAnchor.Rotate(turn);
    returnOffset = here + toAnchor - anchor->GetPosition();
}

void NPC::Wander(float elapsedSeconds) {
    if (Distance(character->GetPosition(), destination) < kArrived || wanderTimer > kLongestWander) {
        state = NpcState::Idle;
        idleDuration = RandomIdleDuration();
        return;
    }
    wanderTimer += elapsedSeconds;
    FaceToward(destination);
    if (CanAct()) {
        character->MoveToward(destination);
    }
}

void NPC::WalkBack() {
    SetTarget(nullptr);
    const KRN::Point goal = anchor->GetPosition() + returnOffset;
    if (Distance(character->GetPosition(), goal) > kArrived) {
        FaceToward(goal);
        if (CanAct()) {
            character->MoveToward(goal);
        }
    } else {
        state = NpcState::Idle;
    }
}
