// A character's frame: movement with tile and character collisions, timers, status effects
// and levelling; and the moves its controller asks for.
#include <algorithm>
#include <cmath>

#include "content/AnimationSystem.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/CharacterKind.h"
#include "entities/CharacterSelfReference.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/StatusEffect.h"
#include "entities/Weapon.h"
#include "gameplay/Layer.h"

namespace {

// A knockback pushes at force × this many pixels per second, along a path that closes on the
// centre by this factor.
constexpr float kKnockbackSpeedPerForce = 200.0f;
constexpr float kKnockbackPathFactor = 0.9f;

// Stops at the first value at or below zero, so a timer resting at exactly 0 stays there.
void CountDownWhilePositive(float& timer, float elapsedSeconds) {
    if (timer > 0.0f) {
        timer -= elapsedSeconds;
    }
}

// Also steps a timer that stands at exactly 0: with 0.016 seconds it goes to -0.016 and then
// rests, so a spent timer ends up negative.
void CountDownWhileNotNegative(float& timer, float elapsedSeconds) {
    if (timer >= 0.0f) {
        timer -= elapsedSeconds;
    }
}

// The grid cell of a coordinate, kept inside [0, count − 1] (also for coordinates that are not
// finite, which land in cell 0).
int CellOf(float coordinate, int tileSize, int count) {
    const double cell = std::trunc(static_cast<double>(coordinate) / tileSize);
    // Written as a negation so that NaN, which fails every such comparison, takes this branch too.
    if (!(cell > 0.0)) {
        return 0;
    }
    // Clamped while still a double, since casting a value outside the int range is undefined.
    // Needs a count of at least 1, which ResolveTileCollisions checks first.
    return static_cast<int>(std::min(cell, static_cast<double>(count - 1)));
}

KRN::Rectangle CellRect(int column, int row, int tileWidth, int tileHeight) {
    const float left = static_cast<float>(column) * static_cast<float>(tileWidth);
    const float top = static_cast<float>(row) * static_cast<float>(tileHeight);
    return {left, top, left + static_cast<float>(tileWidth), top + static_cast<float>(tileHeight)};
}

bool IsBlocking(const Tile* tile) {
    return tile != nullptr && !tile->isPassable;
}

}  // namespace

// Runs one frame in a fixed order: movement, timers and class code, stat modifiers, levelling,
// status effects, then the weapon's placement. The velocity is a request for this frame alone, so
// movement must be asked for again before the next call.
void Character::Update(float elapsedSeconds) {
    if (!(elapsedSeconds > 0.0f)) {
        return;
    }
    CharacterHost& host = CharacterHost::Get();
    // Beyond kFreezeDistance from the player the whole frame is skipped, so timers, cooldowns and
    // status effects stand still as well.
    if (const Character* player = host.GetPlayerCharacter()) {
        if ((position - player->GetPosition()).Length() > kFreezeDistance) {
            return;
        }
    }
    SelfReference keepAlive(this);
    previousCooldownRemaining = skillCooldownRemaining;

    if (!IsIncapacitated()) {
        if (radiationLockout != 0.0f && !IsMutant()) {
            radiationLockout -= elapsedSeconds;
        }
        nextRect = KRN::Rectangle(position + velocity * elapsedSeconds, size);
        ResolveTileCollisions();
        if (!animation.GetAnimationName().empty()) {
            AnimationSystem::GetInstance()->Update(animation, elapsedSeconds);
        }
        // A refusal drops the whole step on both axes. The push out of tiles has already been
        // added to position and stays.
        if (CanMoveTo(nextRect)) {
            position += velocity * elapsedSeconds;
        }
    }
    if (weapon != nullptr) {
        weapon->Update(elapsedSeconds);
    }

    CountDownWhilePositive(skillHitTimer, elapsedSeconds);
    CountDownWhilePositive(beamHitTimer, elapsedSeconds);
    CountDownWhilePositive(pushCooldown, elapsedSeconds);
    ClassUpdate();
    if (skillActive) {
        skillCooldownRemaining -= elapsedSeconds;
    }

    // The modifiers are rebuilt from nothing each frame, so a finished effect needs no undoing: it
    // is just not applied again. This runs before UpdateStatusEffects, so an effect that finishes
    // there keeps its modifiers until the next rebuild.
    stats.ClearModifiers();
    statusEffects.Walk([this](StatusEffect* effect) {
        if (!effect->IsFinished()) {
            for (const auto& [index, fraction] : effect->GetModifiers()) {
                stats.SetModifier(index, fraction);
            }
        }
        return false;
    });

    const int needed = ExperienceToNextLevel();
    if (experience > needed && level < kMaxLevel) {
        // Half of the surplus carries over: with 100 needed, 150 leaves 25. The remainder is
        // stored before LevelUp runs, and this step gives at most one level a frame.
        experience = (experience - needed) / 2;
        LevelUp();
    }

    CountDownWhileNotNegative(radiationPoolSoundTimer, elapsedSeconds);
    CountDownWhileNotNegative(pitfallTimer, elapsedSeconds);
    CountDownWhileNotNegative(bearTrapTimer, elapsedSeconds);

    UpdateStatusEffects(elapsedSeconds);

    // Comes after ClassUpdate and the effects, so both still see the skill as active in the frame
    // its cooldown runs out.
    if (skillCooldownRemaining <= 0.0f && skillActive) {
        skillActive = false;
    }
    if (weapon != nullptr) {
        weapon->SetPosition(position);
        weapon->SetRotation(rotation);
    }
    lastVelocity = velocity;
    // MoveAlong adds to the velocity, so without this reset each frame's request would pile onto
    // the last.
    velocity = KRN::ZeroVector;
}

void Character::UpdateStatusEffects(float elapsedSeconds) {
    statusEffects.Walk([this, elapsedSeconds](StatusEffect* effect) {
        // Tested for each effect, so once one of them kills the character the rest are no longer
        // updated, though they still report whether they are finished.
        if (health > 0.0f) {
            effect->Update(elapsedSeconds);
        }
        return effect->IsFinished();
    });
}

// Finds the cell under the character's centre, sends the events of that cell and its four
// neighbours, then pushes the character out of blocking neighbours. Diagonal cells are not tested.
void Character::ResolveTileCollisions() {
    if (collisionLayer == nullptr) {
        return;
    }
    const Layer& layer = *collisionLayer;
    const int tileWidth = static_cast<int>(layer.GetTileSize().width);
    const int tileHeight = static_cast<int>(layer.GetTileSize().height);
    const int columns = layer.GetColumns();
    const int rows = layer.GetRows();
    if (tileWidth <= 0 || tileHeight <= 0 || columns <= 0 || rows <= 0) {
        return;
    }

    const KRN::Point centre(position.x + size.width / 2.0f, position.y + size.height / 2.0f);
    const int column = CellOf(centre.x, tileWidth, columns);
    const int row = CellOf(centre.y, tileHeight, rows);
    // At the map's edge a neighbour folds back onto the character's own cell: in row 0, up is 0
    // too.
    const int up = std::max(row - 1, 0);
    const int down = std::min(row + 1, rows - 1);
    const int left = std::max(column - 1, 0);
    const int right = std::min(column + 1, columns - 1);

    if (health > 0.0f && IsPlayerCharacter()) {
        // World files are outside input: a tile may not pose as one of the game's own events.
        const std::pair<int, int> cells[] = {
            {right, row}, {column, up}, {left, row}, {column, down}, {column, row}};
        for (const auto& [cellColumn, cellRow] : cells) {
            const Tile* tile = layer.GetTile(cellColumn, cellRow);
            if (tile != nullptr && !tile->event.empty() && !IsReservedGameEventName(tile->event)) {
                // Copied so the name survives whatever a handler does to the tile. The receiver
                // gets a Character pointer as void* and must cast it back to exactly that type.
                const std::string eventName = tile->event;
                EventRegistry::GetInstance()->SendEvent(eventName, static_cast<void*>(this));
            }
        }
    }

    const KRN::Rectangle current = GetRect();
    KRN::Vector push;
    if (const Tile* tile = layer.GetTile(column, up); IsBlocking(tile)) {
        const KRN::Rectangle cell = CellRect(column, up, tileWidth, tileHeight);
        if (current.Intersects(cell)) {
            // Whole pixels only: an overlap of 3.7 pushes by 3 and leaves 0.7, so the contact
            // lasts and the clamp below keeps holding the character back. That clamp removes just
            // the component into the tile, which lets the character slide along the wall.
            push.y += std::floor(current.Intersection(cell).Height());
            velocity.y = std::max(velocity.y, 0.0f);
        }
    }
    if (const Tile* tile = layer.GetTile(left, row); IsBlocking(tile)) {
        const KRN::Rectangle cell = CellRect(left, row, tileWidth, tileHeight);
        if (current.Intersects(cell)) {
            push.x += std::floor(current.Intersection(cell).Width());
            velocity.x = std::max(velocity.x, 0.0f);
        }
    }
    if (const Tile* tile = layer.GetTile(column, down); IsBlocking(tile)) {
        const KRN::Rectangle cell = CellRect(column, down, tileWidth, tileHeight);
        if (current.Intersects(cell)) {
            push.y -= std::floor(current.Intersection(cell).Height());
            velocity.y = std::min(velocity.y, 0.0f);
        }
    }
    if (const Tile* tile = layer.GetTile(right, row); IsBlocking(tile)) {
        const KRN::Rectangle cell = CellRect(right, row, tileWidth, tileHeight);
        if (current.Intersects(cell)) {
            push.x -= std::floor(current.Intersection(cell).Width());
            velocity.x = std::min(velocity.x, 0.0f);
        }
    }
    position += push;
}

bool Character::CanMoveTo(const KRN::Rectangle& rect) {
    CharacterHost& host = CharacterHost::Get();
    const Character* player = host.GetPlayerCharacter();
    if (player == nullptr) {
        return true;
    }
    const bool isPlayer = player == this;
    const KRN::Rectangle playerRect = player->GetRect();
    for (size_t index = 0; index < host.GetComputerCharacterCount(); ++index) {
        const CharacterHost::ComputerCharacter controlled = host.GetComputerCharacter(index);
        if (controlled.inactive) {
            continue;
        }
        const Character* other = controlled.character;
        const bool otherIsEnemy = other != nullptr && other->IsEnemy();
        if ((isPlayer || inParty) && !otherIsEnemy) {
            continue;
        }
        if (!isPlayer) {
            const bool touchesPlayer = rect.Intersects(playerRect);
            if (touchesPlayer && !passThrough) {
                return false;
            }
            // Makes this more than a query: the pass ends once the character is clear of the
            // player, and the test further down already sees the cleared flag. Jane keeps hers.
            if (!touchesPlayer && GetCharacterKind() != CharacterKind::Jane) {
                passThrough = false;
            }
        }
        if (other != nullptr && other != this && rect.Intersects(other->GetRect()) && !passThrough &&
            other->IsEnemy() != isEnemy) {
            return false;
        }
    }
    return true;
}

void Character::MoveToward(KRN::Point point) {
    MoveAlong(point - position);
}

void Character::MoveAlong(KRN::Vector direction) {
    moving = true;
    const float length = direction.Length();
    // Rejects a zero, NaN or infinite length, which would spoil the division; moving stays set
    // even so.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return;
    }
    // Direction (3, 4) at speed 100 adds (60, 80). Several calls in one frame add up.
    velocity += direction / length * GetStat(StatIndex::Speed);
}

void Character::KnockbackFrom(KRN::Point centre, float radius, float force, float angle) {
    CharacterHost& host = CharacterHost::Get();
    const Character* player = host.GetPlayerCharacter();
    if (player == nullptr) {
        return;
    }
    for (size_t index = 0; index < host.GetComputerCharacterCount(); ++index) {
        Character* other = host.GetComputerCharacter(index).character;
        if (other == nullptr || other == player || other->IsEnemy() == isEnemy) {
            continue;
        }
        const KRN::Point p = other->GetPosition();
        if (!((p - centre).Length() < radius)) {
            continue;
        }
        // With angle 0 the path points straight at the centre: centre (0, 0) and p (100, 0) give q
        // (90, 0) and path (-10, 0). Force 2 then makes the velocity (-400, 0), whatever the
        // distance.
        const KRN::Vector q = ((p - centre) * kKnockbackPathFactor).Rotated(angle);
        const KRN::Vector path = (centre + q) - p;
        const float length = path.Length();
        if (!(length > 0.0f) || !std::isfinite(length)) {
            continue;
        }
        other->SetVelocity(path / length * (force * kKnockbackSpeedPerForce));
    }
}
