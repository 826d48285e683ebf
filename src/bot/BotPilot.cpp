#include "bot/BotPilot.h"

#include <algorithm>
#include <cmath>

#include "actors/NPC.h"
#include "actors/NpcList.h"
#include "actors/Player.h"
#include "bot/BotHands.h"
#include "bot/TargetChoice.h"
#include "entities/Bullet.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/EntityManager.h"
#include "entities/EntityType.h"
#include "entities/Hazards.h"
#include "entities/HealthPickup.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"
#include "framework/KeyCodes.h"
#include "gameplay/Camera.h"
#include "gameplay/GameplayState.h"
#include "gameplay/Layer.h"
#include "gameplay/ObjectiveTracker.h"
#include "gameplay/World.h"

namespace {

// The layer characters collide with.
constexpr size_t kCollisionLayer = 1;
// How often the map is read again (a wall may have opened), in game seconds.
constexpr float kMapRefreshSeconds = 5.0f;
// A way is planned again this often, in case the world changed under it.
constexpr float kReplanSeconds = 4.0f;
// Not having moved for this long while walking means something is in the way.
constexpr float kStuckSeconds = 0.8f;
constexpr float kWiggleSeconds = 0.5f;
// Hurt below this fraction, the bot goes for a health kit it can see.
constexpr float kHurtFraction = 0.55f;
constexpr float kKitDistance = 700.0f;
// Hurt below this fraction, the bot backs away from what it fights.
constexpr float kBadlyHurtFraction = 0.4f;
// A weapon on the ground is fetched when it is this much better and this near.
constexpr float kBetterWeaponFactor = 1.15f;
constexpr float kWeaponDistance = 600.0f;
constexpr float kFetchSeconds = 15.0f;
// The push is used on an enemy this close.
constexpr float kPushDistance = 110.0f;
// The bot side-steps for about this long before turning back.
constexpr float kStrafeSeconds = 1.0f;
// Around an objective's place the bot walks to spots this many cells away.
constexpr int kLookAroundCells = 6;
constexpr float kLookAroundSeconds = 12.0f;
// The objective's place counts as reached this near (in tiles).
constexpr float kObjectiveReachTiles = 1.5f;

KRN::Point Centre(const Character& character) {
    const KRN::Point position = character.GetPosition();
    const KRN::Size size = character.GetSize();
    return {position.x + size.width / 2.0f, position.y + size.height / 2.0f};
}

KRN::Point CentreOf(const KRN::Rectangle& rect) {
    return {(rect.left + rect.right) / 2.0f, (rect.top + rect.bottom) / 2.0f};
}

float Distance(KRN::Point a, KRN::Point b) {
    return (a - b).Length();
}

// How far a weapon's rounds fly, in units of Bullet::kRangeUnit.
float ReachFactor(int weaponKind) {
    switch (weaponKind) {
        case WeaponKind::Melee:
        case WeaponKind::MutantAttack:
            return 0.3f;
        case WeaponKind::SniperRifle:
            return 4.5f;
        case WeaponKind::Shotgun:
            return 3.0f;
        case WeaponKind::Flamethrower:
            return 2.5f;
        default:
            return 3.5f;
    }
}

bool IsBoss(const Character& character) {
    return character.GetCharacterKind() == CharacterKind::Jane || !character.GetName().empty();
}

}  // namespace

BotObjective CurrentObjective(const GameplayState& state) {
    BotObjective objective;
    const ObjectiveTracker* tracker = ObjectiveTracker::GetInstance();
    objective.index = tracker->GetCurrent();
    objective.count = tracker->GetCount();
    const World* world = state.GetWorld();
    const Layer* layer = world != nullptr ? world->GetLayer(kCollisionLayer) : nullptr;
    // Where the compass points: the objective's place in tiles of the collision layer.
    if (const ObjectiveRow* current = tracker->GetObjective(objective.index);
        current != nullptr && layer != nullptr) {
        const KRN::Size tile = layer->GetTileSize();
        objective.point = {static_cast<float>(current->locationX) * tile.width,
                           static_cast<float>(current->locationY) * tile.height};
    }
    return objective;
}

void BotPilot::Reset() {
    map = BotMap();
    mapAge = 1e9f;
    path.clear();
    pathStep = 0;
    pathGoal.reset();
    stillSeconds = 0.0f;
    wiggleSeconds = 0.0f;
    lookPoint.reset();
    lookObjective = SIZE_MAX;
    givenUp.clear();
    fetching.reset();
    activity = Activity::Waiting;
}

float BotPilot::WeaponScore(const Weapon& weapon) {
    float perShot = weapon.GetBaseDamage() * WeaponQuality::DamageFactor(weapon.GetQuality());
    if (weapon.GetWeaponKind() == WeaponKind::Shotgun) {
        perShot *= 4.0f;
    }
    // A swing reaches a step away: the bot must walk into every blow.
    if (weapon.GetWeaponKind() == WeaponKind::Melee) {
        perShot *= 0.5f;
    }
    return perShot * std::max(weapon.GetFireRate(), 0.05f);
}

float BotPilot::FightingDistance(int weaponKind) {
    // Three quarters of how far its rounds fly: close enough to hit, far enough to dodge.
    return Bullet::kRangeUnit * ReachFactor(weaponKind) * 0.75f;
}

float BotPilot::ShootingDistance(int weaponKind) {
    return Bullet::kRangeUnit * ReachFactor(weaponKind) * 0.95f;
}

uint32_t BotPilot::NextRandom() {
    // xorshift32: the bot's own sequence, so its choices never move the game's.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return randomState;
}

void BotPilot::RefreshMap(GameplayState& state, float elapsedSeconds) {
    mapAge += elapsedSeconds;
    if (mapAge < kMapRefreshSeconds && !map.IsEmpty()) {
        return;
    }
    mapAge = 0.0f;
    const World* world = state.GetWorld();
    const Layer* layer = world != nullptr ? world->GetLayer(kCollisionLayer) : nullptr;
    if (layer == nullptr) {
        map = BotMap();
        return;
    }
    std::vector<KRN::Rectangle> traps;
    if (const EntityManager* entities = state.GetEntityManager()) {
        for (IEntity* entity : entities->GetEntities(EntityBucket::Pickups)) {
            if (dynamic_cast<const Hazards*>(entity) != nullptr) {
                traps.push_back(entity->GetRect());
            }
        }
    }
    map.Read(*layer, traps);
}

void BotPilot::Play(GameplayState& state, BotHands& hands, float elapsedSeconds) {
    activity = Activity::Waiting;
    Character* me = state.GetPlayerCharacter();
    if (me == nullptr || me->GetHealth() <= 0.0f || state.GetWon() || state.GetLost()) {
        return;
    }
    // The bot never pauses; a pause it meets (the window lost the focus) it ends.
    if (state.GetPaused() || state.GetStatsOpen()) {
        hands.Tap(KRN::Keys::Escape);
        return;
    }
    RefreshMap(state, elapsedSeconds);
    if (map.IsEmpty()) {
        return;
    }
    const KRN::Point here = Centre(*me);

    // A kit close by is worth more than the next shot when badly hurt.
    if (me->GetHealth() < me->GetMaxHealth() * kBadlyHurtFraction) {
        if (const std::optional<KRN::Point> kit = HealthKitNearby(state, *me);
            kit && Distance(here, *kit) < kKitDistance / 2.0f) {
            activity = Activity::Healing;
            AimAt(state, hands, *kit);
            (void)WalkTo(hands, *me, *kit, 10.0f, elapsedSeconds);
            return;
        }
    }
    if (Character* enemy = ChooseEnemy(state, *me)) {
        activity = Activity::Fighting;
        Fight(state, hands, *me, *enemy, elapsedSeconds);
        return;
    }

    if (me->GetHealth() < me->GetMaxHealth() * kHurtFraction) {
        if (const std::optional<KRN::Point> kit = HealthKitNearby(state, *me)) {
            activity = Activity::Healing;
            AimAt(state, hands, *kit);
            (void)WalkTo(hands, *me, *kit, 10.0f, elapsedSeconds);
            return;
        }
    }

    if (const Weapon* better = BetterWeaponNearby(state, *me)) {
        const KRN::Point lying = CentreOf(better->GetRect());
        if (!fetching || Distance(*fetching, lying) > 1.0f) {
            fetching = lying;
            fetchSeconds = 0.0f;
        }
        fetchSeconds += elapsedSeconds;
        if (fetchSeconds > kFetchSeconds) {
            givenUp.push_back(lying);
            fetching.reset();
        } else {
            activity = Activity::FetchingWeapon;
            AimAt(state, hands, lying);
            if (state.GroundWeaponTouchingPlayer() == better) {
                hands.Tap('E');
            } else {
                (void)WalkTo(hands, *me, lying, 6.0f, elapsedSeconds);
            }
            return;
        }
    }

    const BotObjective objective = CurrentObjective(state);
    if (objective.index >= objective.count) {
        return;
    }
    const float reach = kObjectiveReachTiles * map.TileSize().width;
    if (lookObjective != objective.index) {
        lookPoint.reset();
        lookSeconds = 0.0f;
    }
    if (!lookPoint && Distance(here, objective.point) > reach) {
        activity = Activity::Walking;
        AimAt(state, hands, objective.point);
        (void)WalkTo(hands, *me, objective.point, reach, elapsedSeconds);
        return;
    }
    // At the place, the objective's event has not come: walk about it (an area's edge, a
    // character to meet, a door).
    activity = Activity::LookingAround;
    lookObjective = objective.index;
    lookSeconds += elapsedSeconds;
    if (!lookPoint || lookSeconds > kLookAroundSeconds) {
        lookPoint = LookAroundPoint(objective.point);
        lookSeconds = 0.0f;
    }
    AimAt(state, hands, *lookPoint);
    if (WalkTo(hands, *me, *lookPoint, 20.0f, elapsedSeconds)) {
        lookPoint = LookAroundPoint(objective.point);
        lookSeconds = 0.0f;
    }
}

Character* BotPilot::ChooseEnemy(GameplayState& state, const Character& me) {
    const KRN::Point here = Centre(me);
    std::vector<TargetCandidate> candidates;
    std::vector<Character*> characters;
    const NpcList& npcs = state.GetNpcs();
    for (size_t i = 0; i < npcs.Size(); ++i) {
        const NPC* npc = npcs.At(i);
        Character* character = npc != nullptr ? npc->GetCharacter() : nullptr;
        if (character == nullptr || !character->IsEnemy()) {
            continue;
        }
        TargetCandidate candidate;
        candidate.distance = Distance(here, Centre(*character));
        candidate.healthFraction =
            character->GetMaxHealth() > 0.0f ? character->GetHealth() / character->GetMaxHealth() : 0.0f;
        const Character* target = npc->GetTarget();
        candidate.attacking = target != nullptr && (target == &me || target->IsInParty());
        candidate.boss = IsBoss(*character);
        candidate.gone = npc->IsInactive() || character->GetHealth() <= 0.0f;
        candidates.push_back(candidate);
        characters.push_back(character);
    }
    // Enemies that keep to themselves are left alone unless they stand close (waking a pack
    // costs more than it brings).
    TargetRules rules;
    // Hurt, it picks no new fights: health comes back only from kits and the classes' gifts.
    if (me.GetHealth() < me.GetMaxHealth() * kHurtFraction) {
        rules.seekDistance = 0.0f;
    }
    const std::optional<size_t> chosen = ChooseTarget(candidates, rules);
    return chosen ? characters[*chosen] : nullptr;
}

void BotPilot::Fight(GameplayState& state, BotHands& hands, Character& me, Character& enemy,
                     float elapsedSeconds) {
    const KRN::Point here = Centre(me);
    const KRN::Point there = Centre(enemy);
    const float distance = Distance(here, there);
    const Weapon* weapon = me.GetWeapon();
    const int kind = weapon != nullptr ? weapon->GetWeaponKind() : WeaponKind::Plain;
    const float range = FightingDistance(kind);
    const bool melee = kind == WeaponKind::Melee;
    const bool clear = HasClearShot(here, there);
    AimAt(state, hands, there);

    const float reach = ShootingDistance(kind);
    const bool badlyHurt = me.GetHealth() < me.GetMaxHealth() * kBadlyHurtFraction;
    const KRN::Vector toEnemy = there - here;
    // Several at once, or near death: back away from them all while shooting, where the
    // ground allows; never walk into a pack.
    KRN::Vector fromThreats;
    const int threats = CountThreats(state, here, reach, fromThreats);
    if ((badlyHurt || threats >= 2) && distance < reach && (melee ? badlyHurt : true)) {
        if (!SteerIfOpen(hands, here, fromThreats) &&
            !SteerIfOpen(hands, here, KRN::Vector(-fromThreats.y, fromThreats.x)) &&
            !SteerIfOpen(hands, here, KRN::Vector(fromThreats.y, -fromThreats.x))) {
            (void)WalkTo(hands, me, there, range * 0.8f, elapsedSeconds);
        }
    } else if (threats >= 2 && !melee && clear && distance < reach * 1.3f) {
        // Let the pack come.
    } else if (distance > range || !clear) {
        (void)WalkTo(hands, me, there, melee ? 10.0f : range * 0.8f, elapsedSeconds);
    } else if (!melee) {
        // In range: side-step across the line of fire, turning back now and then and where
        // the ground ends; too close, step back as well.
        strafeSeconds -= elapsedSeconds;
        if (strafeSeconds <= 0.0f) {
            strafeSeconds = kStrafeSeconds + static_cast<float>(NextRandom() % 100) / 100.0f;
            strafeSign = -strafeSign;
        }
        KRN::Vector across(-toEnemy.y * strafeSign, toEnemy.x * strafeSign);
        if (distance < range * 0.5f) {
            across = across.Normalized() + (here - there).Normalized();
        }
        if (!SteerIfOpen(hands, here, across)) {
            strafeSign = -strafeSign;
            strafeSeconds = kStrafeSeconds;
        }
    } else {
        (void)WalkTo(hands, me, there, 10.0f, elapsedSeconds);
    }
    if (clear && distance <= reach && !FriendInTheWay(state, me, here, there)) {
        hands.Hold(KRN::Keys::LeftMouse);
    }
    if (me.GetSkillCooldownRemaining() <= 0.0f && !me.IsSkillActive() && distance <= reach) {
        hands.Tap(KRN::Keys::RightMouse);
    }
    if (distance < kPushDistance && me.GetPushCooldown() <= 0.0f && !FriendInTheWay(state, me, here, there)) {
        hands.Tap('F');
    }
}

int BotPilot::CountThreats(GameplayState& state, KRN::Point here, float within, KRN::Vector& away) const {
    int count = 0;
    away = KRN::Vector();
    const NpcList& npcs = state.GetNpcs();
    for (size_t i = 0; i < npcs.Size(); ++i) {
        const NPC* npc = npcs.At(i);
        const Character* character = npc != nullptr ? npc->GetCharacter() : nullptr;
        if (character == nullptr || !character->IsEnemy() || character->GetHealth() <= 0.0f ||
            npc->IsInactive()) {
            continue;
        }
        const KRN::Vector toThem = Centre(*character) - here;
        const float distance = toThem.Length();
        if (distance <= within && distance > 0.0f) {
            ++count;
            // The nearer, the more it pushes the bot away.
            away = away - toThem * (1.0f / (distance * distance));
        }
    }
    return count;
}

bool BotPilot::FriendInTheWay(GameplayState& state, const Character& me, KRN::Point from,
                              KRN::Point to) const {
    // A friend within this distance of the line of fire (or of the bot, for a swing or the
    // push) would be hit: killing a townsman costs reputation.
    constexpr float kClearance = 48.0f;
    const KRN::Vector line = to - from;
    const float length = line.Length();
    const NpcList& npcs = state.GetNpcs();
    for (size_t i = 0; i < npcs.Size(); ++i) {
        const NPC* npc = npcs.At(i);
        const Character* character = npc != nullptr ? npc->GetCharacter() : nullptr;
        if (character == nullptr || character == &me || character->IsEnemy() ||
            character->GetHealth() <= 0.0f) {
            continue;
        }
        const KRN::Vector toFriend = Centre(*character) - from;
        const float along = length > 0.0f ? (toFriend.x * line.x + toFriend.y * line.y) / length : 0.0f;
        if (along < -kClearance || along > length + kClearance) {
            continue;
        }
        const float across =
            length > 0.0f ? std::fabs(toFriend.x * line.y - toFriend.y * line.x) / length : toFriend.Length();
        if (across < kClearance) {
            return true;
        }
    }
    return false;
}

const Weapon* BotPilot::BetterWeaponNearby(const GameplayState& state, const Character& me) const {
    const Weapon* held = me.GetWeapon();
    const float heldScore = held != nullptr ? WeaponScore(*held) : 0.0f;
    const KRN::Point here = Centre(me);
    const Weapon* best = nullptr;
    float bestScore = heldScore * kBetterWeaponFactor;
    for (const Weapon* weapon : state.GetGroundWeapons()) {
        if (weapon == nullptr) {
            continue;
        }
        const KRN::Point lying = CentreOf(weapon->GetRect());
        if (Distance(here, lying) > kWeaponDistance) {
            continue;
        }
        if (std::any_of(givenUp.begin(), givenUp.end(),
                        [&](KRN::Point point) { return Distance(point, lying) < 1.0f; })) {
            continue;
        }
        const float score = WeaponScore(*weapon);
        if (score > bestScore) {
            best = weapon;
            bestScore = score;
        }
    }
    return best;
}

std::optional<KRN::Point> BotPilot::HealthKitNearby(GameplayState& state, const Character& me) const {
    const EntityManager* entities = state.GetEntityManager();
    if (entities == nullptr) {
        return std::nullopt;
    }
    const KRN::Point here = Centre(me);
    std::optional<KRN::Point> nearest;
    for (IEntity* entity : entities->GetEntities(EntityBucket::Pickups)) {
        if (entity == nullptr || entity->GetType() != ENT_HEALTH_PICKUP) {
            continue;
        }
        const KRN::Point kit = CentreOf(entity->GetRect());
        if (Distance(here, kit) <= kKitDistance &&
            (!nearest || Distance(here, kit) < Distance(here, *nearest))) {
            nearest = kit;
        }
    }
    return nearest;
}

bool BotPilot::WalkTo(BotHands& hands, const Character& me, KRN::Point goal, float reach,
                      float elapsedSeconds) {
    const KRN::Point here = Centre(me);
    if (Distance(here, goal) <= reach) {
        stillSeconds = 0.0f;
        return true;
    }
    // Something is in the way: a short walk sideways, then a new plan.
    if (wiggleSeconds > 0.0f) {
        wiggleSeconds -= elapsedSeconds;
        Steer(hands, wiggleDirection);
        lastPosition = here;
        return false;
    }
    if (Distance(here, lastPosition) < 0.5f) {
        stillSeconds += elapsedSeconds;
    } else {
        stillSeconds = 0.0f;
    }
    lastPosition = here;
    if (stillSeconds > kStuckSeconds) {
        stillSeconds = 0.0f;
        wiggleSeconds = kWiggleSeconds;
        const float angle = static_cast<float>(NextRandom() % 628) / 100.0f;
        wiggleDirection = KRN::Vector(std::cos(angle), std::sin(angle));
        pathGoal.reset();
        Steer(hands, wiggleDirection);
        return false;
    }

    const GridCell from = map.CellAt(here);
    const std::optional<GridCell> to =
        PathFinder::NearestPassable(map.Grid(), map.CellAt(goal), kLookAroundCells);
    if (!to) {
        Steer(hands, goal - here);
        return false;
    }
    pathAge += elapsedSeconds;
    if (!pathGoal || *pathGoal != *to || pathAge > kReplanSeconds || pathStep > path.size()) {
        pathGoal = to;
        pathAge = 0.0f;
        pathStep = 0;
        const std::optional<std::vector<GridCell>> found = PathFinder::Find(map.Grid(), from, *to);
        path = found.value_or(std::vector<GridCell>{});
    }
    // The cells already passed are skipped: the nearest of the next few is where the
    // character stands.
    const float tile = map.TileSize().width;
    while (pathStep < path.size() && Distance(here, map.CentreOf(path[pathStep])) < tile * 0.3f) {
        ++pathStep;
    }
    if (pathStep >= path.size()) {
        // The last cell: the goal itself (it may lie off the cell's centre).
        Steer(hands, goal - here);
        return false;
    }
    Steer(hands, map.CentreOf(path[pathStep]) - here);
    return false;
}

bool BotPilot::SteerIfOpen(BotHands& hands, KRN::Point here, KRN::Vector direction) {
    const float length = direction.Length();
    if (!(length > 0.0f)) {
        return false;
    }
    const KRN::Point ahead = here + direction * (map.TileSize().width / length);
    if (!map.Grid().IsPassable(map.CellAt(ahead)) || map.Grid().ExtraCost(map.CellAt(ahead)) > 0.0f) {
        return false;
    }
    Steer(hands, direction * (100.0f / length));
    return true;
}

void BotPilot::Steer(BotHands& hands, KRN::Vector direction) {
    // A dead zone of a few pixels, so the character does not shake about a waypoint.
    constexpr float kDeadZone = 4.0f;
    const float length = direction.Length();
    if (!(length > 0.0f)) {
        return;
    }
    // Far away a small lean is kept on the main axis only, so a long walk runs straight.
    const float lean = std::max(kDeadZone, length * 0.25f);
    if (direction.x > lean || (direction.x > kDeadZone && std::fabs(direction.y) <= lean)) {
        hands.Hold('D');
    } else if (direction.x < -lean || (direction.x < -kDeadZone && std::fabs(direction.y) <= lean)) {
        hands.Hold('A');
    }
    if (direction.y > lean || (direction.y > kDeadZone && std::fabs(direction.x) <= lean)) {
        hands.Hold('S');
    } else if (direction.y < -lean || (direction.y < -kDeadZone && std::fabs(direction.x) <= lean)) {
        hands.Hold('W');
    }
}

void BotPilot::AimAt(GameplayState& state, BotHands& hands, KRN::Point worldPoint) {
    Camera* camera = state.GetCamera();
    if (camera == nullptr) {
        return;
    }
    KRN::Point onScreen = camera->GetTransform().Apply(worldPoint);
    // The pointer stays in the picture, as a person's does.
    onScreen.x = std::clamp(onScreen.x, 1.0f, 799.0f);
    onScreen.y = std::clamp(onScreen.y, 1.0f, 599.0f);
    hands.PointAt(onScreen);
}

bool BotPilot::HasClearShot(KRN::Point from, KRN::Point to) const {
    const float length = Distance(from, to);
    const float step = map.TileSize().width / 4.0f;
    if (!(step > 0.0f)) {
        return true;
    }
    const int samples = static_cast<int>(length / step);
    for (int i = 1; i < samples; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(samples);
        const KRN::Point point(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        if (!map.Grid().IsPassable(map.CellAt(point))) {
            return false;
        }
    }
    return true;
}

KRN::Point BotPilot::LookAroundPoint(KRN::Point around) {
    const GridCell centre = map.CellAt(around);
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int span = kLookAroundCells * 2 + 1;
        const GridCell cell{
            centre.column + static_cast<int>(NextRandom() % static_cast<uint32_t>(span)) - kLookAroundCells,
            centre.row + static_cast<int>(NextRandom() % static_cast<uint32_t>(span)) - kLookAroundCells};
        if (map.Grid().IsPassable(cell) && map.Grid().ExtraCost(cell) == 0.0f) {
            return map.CentreOf(cell);
        }
    }
    return around;
}
