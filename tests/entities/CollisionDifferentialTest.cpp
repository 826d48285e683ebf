// The indexed collision passes against the all-pairs passes they replace: thousands of random
// scenes, each built twice, one manager per method, with handlers that move, resize, add and
// remove entities (themselves, their partner or any other), run passes of their own and
// update the world. Both must make exactly the same calls in exactly the same order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "entities/Entity.h"
#include "entities/EntityManager.h"
#include "support/RecordingGraphicsManager.h"

namespace {

using Log = std::vector<std::string>;

class Scene;

// An entity whose collisions are written into its scene's log and answered by the scene's
// scripted reactions.
class Actor : public Entity {
public:
    Actor(Scene& scene, int id, KRN::Rectangle rect, KRN::Vector speed) : scene(scene), id(id) {
        position = {rect.left, rect.top};
        size = rect.Dimensions();
        velocity = speed;
    }
    void HandleCollision(const IEntity* other) override;
    // Moves without telling anyone, as an entity's own code does.
    void Nudge(KRN::Vector by) { position += by; }

    Scene& scene;
    const int id;
};

class Scene {
public:
    Scene(EntityManager::CollisionMethod method, uint32_t seed) : random(seed) {
        manager.SetCollisionMethod(method);
    }
    ~Scene() {
        manager.RemoveAll();
        for (Actor* actor : actors) {
            actor->Release();
        }
    }

    void Populate() {
        const int count = Uniform(2, 48);
        for (int i = 0; i < count; ++i) {
            Add(static_cast<unsigned>(Uniform(1, 4)));
        }
        // The same entity held twice, or in two buckets.
        for (int i = Uniform(0, 8); i > 0; --i) {
            Actor* again = actors[static_cast<size_t>(Uniform(0, count - 1))];
            manager.AddEntity(again, AnyBucket(1, 4));
        }
    }

    void RunFrame() {
        manager.CheckCollisions(2, 2);
        manager.CheckCollisions(2, 1);
        manager.CheckCollisionsOrdered(2, 3);
        manager.CheckCollisions(2, 4);
        // And some pairs the game does not use, both ways round.
        for (int pass = 0; pass < 2; ++pass) {
            const unsigned a = AnyBucket(0, 5);
            const unsigned b = AnyBucket(0, 5);
            if (pass == 0) {
                manager.CheckCollisions(a, b);
            } else {
                manager.CheckCollisionsOrdered(a, b);
            }
        }
        manager.UpdateAll(0.05f);
    }

    void React(Actor& self, const Actor& other) {
        log.push_back(std::to_string(self.id) + ">" + std::to_string(other.id));
        if (++reactions > 400) {
            return;  // a bound, so handlers that add entities cannot run on for ever
        }
        switch (Uniform(0, 19)) {
            case 0:
                self.SetPosition(RandomPlace());
                break;
            case 1:
                self.Nudge(RandomVector(120));
                break;
            case 2:
                Find(other.id).SetPosition(RandomPlace());
                break;
            case 3:
                AnyActor().SetPosition(RandomPlace());
                break;
            case 4:
                AnyActor().SetSize(RandomRect().Dimensions());
                break;
            case 5:
                self.SetSize(RandomRect().Dimensions());
                break;
            case 6:
                Add(static_cast<unsigned>(Uniform(0, 5)));
                break;
            case 7:
                manager.RemoveEntity(&self);
                break;
            case 8:
                manager.RemoveEntity(&Find(other.id));
                break;
            case 9:
                manager.RemoveEntity(&AnyActor());
                break;
            case 10: {
                Actor& again = AnyActor();
                manager.AddEntity(&again, AnyBucket(1, 4));
            } break;
            case 11:
                if (Uniform(0, 2) == 0 && depth < 2) {
                    ++depth;
                    const unsigned a = AnyBucket(1, 4);
                    const unsigned b = AnyBucket(1, 4);
                    manager.CheckCollisions(a, b);
                    --depth;
                }
                break;
            case 12:
                if (Uniform(0, 2) == 0) {
                    manager.UpdateAll(0.1f);
                }
                break;
            case 13:
                if (Uniform(0, 29) == 0) {
                    manager.RemoveAll();
                }
                break;
            default:
                break;
        }
    }

    Log log;

private:
    // Each draw in a statement of its own: the order in which a compiler evaluates arguments
    // must not change the scene.
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    unsigned AnyBucket(int low, int high) { return static_cast<unsigned>(Uniform(low, high)); }
    KRN::Vector RandomVector(int extent) {
        const auto x = static_cast<float>(Uniform(-extent, extent));
        const auto y = static_cast<float>(Uniform(-extent, extent));
        return {x, y};
    }
    KRN::Point RandomPlace() {
        const KRN::Rectangle rect = RandomRect();
        return {rect.left, rect.top};
    }

    KRN::Rectangle RandomRect() {
        // Mostly close together, so that many pairs meet; now and then empty, inverted,
        // enormous, far away, or not a number.
        const float x = static_cast<float>(Uniform(-50, 250));
        const float y = static_cast<float>(Uniform(-50, 250));
        float width = static_cast<float>(Uniform(1, 60));
        float height = static_cast<float>(Uniform(1, 60));
        switch (Uniform(0, 40)) {
            case 0:
                width = 0.0f;
                break;
            case 1:
                height = -10.0f;
                break;
            case 2:
                width = 5000.0f;
                break;
            case 3:
                return {x * 1e7f, y, x * 1e7f + width, y + height};
            case 4:
                return {std::numeric_limits<float>::quiet_NaN(), y, x + width, y + height};
            case 5:
                return {x, y, std::numeric_limits<float>::infinity(), y + height};
            case 6:
                return {x + 0.25f, y + 0.5f, x + width + 0.25f, y + height + 0.5f};
            default:
                break;
        }
        return {x, y, x + width, y + height};
    }

    Actor& Add(unsigned bucket) {
        const KRN::Rectangle rect = RandomRect();
        const KRN::Vector speed = RandomVector(200);
        auto* actor = new Actor(*this, static_cast<int>(actors.size()), rect, speed);
        actors.push_back(actor);  // the scene keeps the creator's reference
        manager.AddEntity(actor, bucket);
        return *actor;
    }
    Actor& Find(int id) { return *actors[static_cast<size_t>(id)]; }
    Actor& AnyActor() {
        return *actors[static_cast<size_t>(Uniform(0, static_cast<int>(actors.size()) - 1))];
    }

    std::mt19937 random;
    EntityManager manager;
    std::vector<Actor*> actors;
    int reactions = 0;
    int depth = 0;
};

void Actor::HandleCollision(const IEntity* other) {
    scene.React(*this, *static_cast<const Actor*>(other));
}

class CollisionDifferentialTest : public ::testing::Test {
protected:
    void SetUp() override { KRN::GraphicsManager::SetInstance(new TestSupport::RecordingGraphicsManager()); }
    void TearDown() override { KRN::GraphicsManager::SetInstance(nullptr); }
};

TEST_F(CollisionDifferentialTest, TheIndexedPassesMakeTheCallsOfTheAllPairsPasses) {
    constexpr uint32_t kScenes = 5000;
    size_t contacts = 0;
    for (uint32_t seed = 1; seed <= kScenes; ++seed) {
        // The game's choice (the index for 16 leading entities or more) and the index always.
        Scene indexed(
            seed % 2 ? EntityManager::CollisionMethod::Indexed : EntityManager::CollisionMethod::Automatic,
            seed);
        Scene reference(EntityManager::CollisionMethod::AllPairs, seed);
        indexed.Populate();
        reference.Populate();
        for (int frame = 0; frame < 3; ++frame) {
            indexed.RunFrame();
            reference.RunFrame();
        }
        if (indexed.log != reference.log) {
            size_t first = 0;
            while (first < indexed.log.size() && first < reference.log.size() &&
                   indexed.log[first] == reference.log[first]) {
                ++first;
            }
            ADD_FAILURE() << "scene " << seed << " differs from call " << first << ": "
                          << (first < indexed.log.size() ? indexed.log[first] : "(end)") << " instead of "
                          << (first < reference.log.size() ? reference.log[first] : "(end)");
            return;
        }
        contacts += reference.log.size();
    }
    // The scenes must really exercise the passes.
    EXPECT_GT(contacts, 20u * kScenes);
}

}  // namespace
