// The entity manager's share of one gameplay frame: UpdateAll, then the collision passes in
// the gameplay state's order — characters with characters, the player's proximity check,
// characters with traps and pickups, characters with bullets (characters leading), and
// characters with skills — for 250 … 2,000 characters and twice as many bullets spread over
// a world-sized area (75 × 341 tiles of 64 pixels), with 40 traps and pickups and 4 skills;
// and at the shipped map's 200. The passes use the spatial index the game uses; the AllPairs
// runs test every pair, as the passes did before the index, for comparison.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "entities/Entity.h"
#include "entities/EntityManager.h"
#include "framework/Random.h"
#include "support/NullGraphicsManager.h"

namespace {

constexpr float kWorldWidth = 75 * 64.0f;
constexpr float kWorldHeight = 341 * 64.0f;
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kPickups = 40;
constexpr int kSkills = 4;

float RandomIn(float extent) {
    return static_cast<float>(KRN::Random::Next()) / KRN::Random::kMax * extent;
}

// Moves like an entity and wraps around at the world's edges, so the density stays the same
// however many frames run; counts its contacts so the passes cannot be optimised away.
class BenchEntity : public Entity {
public:
    BenchEntity(KRN::Size extent, float speed) {
        size = extent;
        position = {RandomIn(kWorldWidth), RandomIn(kWorldHeight)};
        velocity = KRN::Vector(RandomIn(2.0f) - 1.0f, RandomIn(2.0f) - 1.0f) * speed;
    }
    void Update(float elapsedSeconds) override {
        Entity::Update(elapsedSeconds);
        if (position.x < 0 || position.x > kWorldWidth) {
            position.x = position.x < 0 ? position.x + kWorldWidth : position.x - kWorldWidth;
        }
        if (position.y < 0 || position.y > kWorldHeight) {
            position.y = position.y < 0 ? position.y + kWorldHeight : position.y - kWorldHeight;
        }
    }
    void HandleCollision(const IEntity*) override { ++contacts; }

    static inline long contacts = 0;
};

void AddMany(EntityManager& manager, unsigned bucket, int count, KRN::Size extent, float speed) {
    for (int i = 0; i < count; ++i) {
        auto* entity = new BenchEntity(extent, speed);
        manager.AddEntity(entity, bucket);
        entity->Release();
    }
}

void FrameOfCollisions(benchmark::State& state, EntityManager::CollisionMethod method) {
    KRN::GraphicsManager::SetInstance(new BenchSupport::NullGraphicsManager());
    KRN::Random::Seed(12345);
    const int characters = static_cast<int>(state.range(0));
    auto manager = std::make_unique<EntityManager>();
    manager->SetCollisionMethod(method);
    AddMany(*manager, EntityBucket::Pickups, kPickups, {64, 64}, 0.0f);
    AddMany(*manager, EntityBucket::Characters, characters, {64, 48}, 150.0f);
    AddMany(*manager, EntityBucket::Bullets, 2 * characters, {10, 10}, 1000.0f);
    AddMany(*manager, EntityBucket::Abilities, kSkills, {64, 64}, 300.0f);
    const IEntity* player = manager->GetEntities(EntityBucket::Characters).front();

    BenchEntity::contacts = 0;
    for (auto _ : state) {
        manager->UpdateAll(kFrameSeconds);
        manager->CheckCollisions(EntityBucket::Characters, EntityBucket::Characters);
        // The gameplay state's proximity check: every other character, grown by 20 pixels,
        // against the player's.
        const KRN::Rectangle playerRect = player->GetRect();
        for (IEntity* other : manager->GetEntities(EntityBucket::Characters)) {
            KRN::Rectangle near = other->GetRect();
            near.Grow({20, 20});
            if (other != player && near.Intersects(playerRect)) {
                ++BenchEntity::contacts;
            }
        }
        manager->CheckCollisions(EntityBucket::Characters, EntityBucket::Pickups);
        manager->CheckCollisionsOrdered(EntityBucket::Characters, EntityBucket::Bullets);
        manager->CheckCollisions(EntityBucket::Characters, EntityBucket::Abilities);
    }
    benchmark::DoNotOptimize(BenchEntity::contacts);
    state.counters["contacts/frame"] = benchmark::Counter(static_cast<double>(BenchEntity::contacts) /
                                                          static_cast<double>(state.iterations()));
    state.SetComplexityN(characters);

    manager->RemoveAll();
    manager.reset();
    KRN::GraphicsManager::SetInstance(nullptr);
}

void BM_FrameOfCollisions(benchmark::State& state) {
    FrameOfCollisions(state, EntityManager::CollisionMethod::Automatic);
}
void BM_FrameOfCollisionsAllPairs(benchmark::State& state) {
    FrameOfCollisions(state, EntityManager::CollisionMethod::AllPairs);
}

BENCHMARK(BM_FrameOfCollisions)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfCollisions)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(BM_FrameOfCollisionsAllPairs)->Arg(200)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
