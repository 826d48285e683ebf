#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"

namespace {

std::vector<std::string> journal;

class RecordingObserver : public IObserver {
public:
    explicit RecordingObserver(std::string name) : name(std::move(name)) {}
    void HandleEvent(std::string eventName, void* data) override {
        journal.push_back(name + " got " + eventName + (data != nullptr ? " with data" : ""));
        if (reaction) {
            // Moved out first, so the reaction may set a new one.
            std::function<void()> react = std::move(reaction);
            reaction = nullptr;
            react();
        }
    }
    std::string name;
    std::function<void()> reaction;  // runs once, on the next event
};

// Counts its deletions, to show when the registry frees data and that it frees it once.
struct Payload {
    explicit Payload(int* deletions) : deletions(deletions) {}
    ~Payload() { ++*deletions; }
    int* deletions;
};

using Journal = std::vector<std::string>;

// The registry is one per process: every test takes its observers out again.
class EventRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    void TearDown() override {
        for (auto& [observer, name] : registrations) {
            while (registry->ListenerCount(name) > 0) {
                const size_t before = registry->ListenerCount(name);
                registry->Unregister(observer, name);
                if (registry->ListenerCount(name) == before) {
                    break;
                }
            }
        }
        journal.clear();
    }
    void Register(IObserver* observer, const std::string& name) {
        registry->Register(observer, name);
        registrations.emplace_back(observer, name);
    }

    EventRegistry* registry = EventRegistry::GetInstance();
    std::vector<std::pair<IObserver*, std::string>> registrations;
};

TEST_F(EventRegistryTest, CallsEveryRegistrationInOrderAndNamesAreExact) {
    RecordingObserver a("a"), b("b");
    Register(&a, "Bang");
    Register(&b, "Bang");
    Register(&a, "Bang");
    registry->SendEvent("Bang");
    registry->SendEvent("bang");
    registry->SendEvent("Nobody listens");
    EXPECT_EQ(journal, (Journal{"a got Bang", "b got Bang", "a got Bang"}));
    EXPECT_EQ(registry->ListenerCount("Nobody listens"), 0u);
}

TEST_F(EventRegistryTest, UnregisterTakesOutOneRegistration) {
    RecordingObserver a("a"), stranger("stranger");
    Register(&a, "Bang");
    Register(&a, "Bang");
    registry->Unregister(&a, "Bang");
    registry->Unregister(&stranger, "Bang");
    registry->Unregister(&a, "Never registered");
    registry->SendEvent("Bang");
    EXPECT_EQ(journal, (Journal{"a got Bang"}));
}

TEST_F(EventRegistryTest, DataIsPassedAndFreedOnlyWhenTheSenderAsks) {
    RecordingObserver a("a"), b("b");
    Register(&a, "Carry");
    Register(&b, "Carry");
    int deletions = 0;
    Payload kept(&deletions);
    registry->SendEvent("Carry", &kept, false);
    EXPECT_EQ(deletions, 0);
    registry->SendEvent("Carry", new Payload(&deletions), true);
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(journal, (Journal{"a got Carry with data", "b got Carry with data", "a got Carry with data",
                                "b got Carry with data"}));

    // Nobody listening: the data is still freed when asked.
    registry->SendEvent("Nobody listens", new Payload(&deletions), true);
    EXPECT_EQ(deletions, 2);
}

TEST_F(EventRegistryTest, ChangesDuringDeliveryFollowTheListAsItStands) {
    RecordingObserver first("first"), second("second"), third("third"), late("late");
    Register(&first, "Walk");
    Register(&second, "Walk");
    Register(&third, "Walk");

    // Registered behind the current place: called in the same delivery.
    first.reaction = [&] { Register(&late, "Walk"); };
    registry->SendEvent("Walk");
    EXPECT_EQ(journal, (Journal{"first got Walk", "second got Walk", "third got Walk", "late got Walk"}));

    // A listener that takes itself out is not called again, and the one behind it is still
    // called in this delivery.
    journal.clear();
    second.reaction = [&] { registry->Unregister(&second, "Walk"); };
    registry->SendEvent("Walk");
    EXPECT_EQ(journal, (Journal{"first got Walk", "second got Walk", "third got Walk", "late got Walk"}));
    EXPECT_EQ(registry->ListenerCount("Walk"), 3u);
    journal.clear();
    registry->SendEvent("Walk");
    EXPECT_EQ(journal, (Journal{"first got Walk", "third got Walk", "late got Walk"}));

    // One taken out ahead of the walk by an earlier listener is never reached; one taken out
    // behind it was called already.
    journal.clear();
    first.reaction = [&] { registry->Unregister(&late, "Walk"); };
    third.reaction = [&] { registry->Unregister(&first, "Walk"); };
    registry->SendEvent("Walk");
    EXPECT_EQ(journal, (Journal{"first got Walk", "third got Walk"}));
    journal.clear();
    registry->SendEvent("Walk");
    EXPECT_EQ(journal, (Journal{"third got Walk"}));

    // Taken out and registered again during a delivery of its own name, from a nested one.
    journal.clear();
    third.reaction = [&] {
        registry->Unregister(&third, "Walk");
        registry->Register(&third, "Walk");
        registry->SendEvent("Walk");
    };
    registry->SendEvent("Walk");
    EXPECT_EQ(journal, (Journal{"third got Walk", "third got Walk", "third got Walk"}));
    EXPECT_EQ(registry->ListenerCount("Walk"), 1u);
}

TEST_F(EventRegistryTest, AnEventSentFromAHandlerIsDeliveredCompletelyFirst) {
    RecordingObserver outer("outer"), after("after"), inner("inner");
    Register(&outer, "Outer");
    Register(&after, "Outer");
    Register(&inner, "Inner");
    outer.reaction = [&] { registry->SendEvent("Inner"); };
    registry->SendEvent("Outer");
    EXPECT_EQ(journal, (Journal{"outer got Outer", "inner got Inner", "after got Outer"}));
}

TEST(GameEventNamesTest, OnlyTheGamesOwnNamesAreReserved) {
    for (const char* name :
         {GameEvents::NpcDead, GameEvents::GainExp, GameEvents::PushBack, GameEvents::PickupWeapon,
          GameEvents::PickupHealthKit, GameEvents::GameExit, GameEvents::PlayerPos, GameEvents::Kill,
          GameEvents::GiveRep, GameEvents::SetLevel, GameEvents::SetHealth, GameEvents::OnChangeColor}) {
        EXPECT_TRUE(IsReservedGameEventName(name)) << name;
    }
    for (const char* name :
         {GameEvents::Save, GameEvents::Leaving, GameEvents::AvoidedTrap, GameEvents::ReachedJamestown,
          "Talked to the mayor of Jamestown", "", "npc_dead", "NPC_DEAD ", "Kil"}) {
        EXPECT_FALSE(IsReservedGameEventName(name)) << name;
    }
}

}  // namespace
