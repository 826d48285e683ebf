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
        for (int i = Uniform(0, 3); i > 0; --i) {
            manager.AddEntity(actors[static_cast<size_t>(Uniform(0, count - 1))],
                              static_cast<unsigned>(Uniform(1, 4)));
        }
    }

    void RunFrame() {
        manager.CheckCollisions(2, 2);
        manager.CheckCollisions(2, 1);
        manager.CheckCollisionsOrdered(2, 3);
        manager.CheckCollisions(2, 4);
        // And some pairs the game does not use, both ways round.
        manager.CheckCollisions(static_cast<unsigned>(Uniform(0, 5)), static_cast<unsigned>(Uniform(0, 5)));
        manager.CheckCollisionsOrdered(static_cast<unsigned>(Uniform(0, 5)),
                                       static_cast<unsigned>(Uniform(0, 5)));
        manager.UpdateAll(0.05f);
    }

    void React(Actor& self, const Actor& other) {
        log.push_back(std::to_string(self.id) + ">" + std::to_string(other.id));
        if (++reactions > 400) {
            return;  // a bound, so handlers that add entities cannot run on for ever
        }
        switch (Uniform(0, 19)) {
            case 0:
                self.SetPosition(RandomRect().left, RandomRect().top);
                break;
            case 1:
                self.Nudge({static_cast<float>(Uniform(-40, 40)), static_cast<float>(Uniform(-40, 40))});
                break;
            case 2:
                Find(other.id).SetPosition(RandomRect().left, RandomRect().top);
                break;
            case 3:
                AnyActor().SetPosition(RandomRect().left, RandomRect().top);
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
            case 10:
                manager.AddEntity(&AnyActor(), static_cast<unsigned>(Uniform(1, 4)));
                break;
            case 11:
                if (Uniform(0, 2) == 0 && depth < 2) {
                    ++depth;
                    manager.CheckCollisions(static_cast<unsigned>(Uniform(1, 4)),
                                            static_cast<unsigned>(Uniform(1, 4)));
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
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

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
        const KRN::Vector speed(static_cast<float>(Uniform(-200, 200)),
                                static_cast<float>(Uniform(-200, 200)));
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
    constexpr uint32_t kScenes = 3000;
    size_t contacts = 0;
    for (uint32_t seed = 1; seed <= kScenes; ++seed) {
        Scene indexed(EntityManager::CollisionMethod::Indexed, seed);
        Scene reference(EntityManager::CollisionMethod::AllPairs, seed);
        indexed.Populate();
        reference.Populate();
        for (int frame = 0; frame < 3; ++frame) {
            indexed.RunFrame();
            reference.RunFrame();
        }
        ASSERT_EQ(indexed.log, reference.log) << "scene " << seed;
        contacts += reference.log.size();
    }
    // The scenes must really exercise the passes.
    EXPECT_GT(contacts, 20u * kScenes);
}

}  // namespace
