/*
 * Tests event delivery through KRN::EventManager, and the fixed-length ids that events are matched
 * by. Listeners and events write to one shared journal, so a single comparison checks who was
 * called, in what order, and when the manager deleted an event. Events reach listeners by two
 * paths: DispatchEvent delivers at once and leaves the event with the caller, while PostEvent
 * takes a heap event that Update later delivers and deletes. The fixture creates and initializes
 * the manager for each test and deletes it afterwards, so registrations don't carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/EventManager.h"

namespace {

std::vector<std::string> journal;

class NamedEvent : public KRN::Event {
public:
    NamedEvent(const char* id, std::string tag) : Event(id), tag(std::move(tag)) {}
    // Events on a test's stack also log here, but only when their scope ends, after the
    // expectations that compare the journal.
    ~NamedEvent() override { journal.push_back("delete " + tag); }
    std::string tag;
};

// Records each event it receives, then runs an optional reaction.
class RecordingListener : public KRN::Listener {
public:
    // The owner is the address that a destination is compared with; by default a listener has
    // none.
    RecordingListener(std::string name, const void* owner = nullptr)
        : Listener(owner), name(std::move(name)) {}
    void HandleEvent(const KRN::Event& event) override {
        // The cast is unchecked, so these listeners may only be registered for ids whose events
        // are NamedEvent objects. The entry is written before the reaction runs, so a reaction can
        // already see it in the journal.
        journal.push_back(name + " got " + static_cast<const NamedEvent&>(event).tag);
        if (reaction) {
            reaction();
        }
    }
    std::string name;
    std::function<void()> reaction;
};

using Journal = std::vector<std::string>;

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        manager = KRN::EventManager::GetInstance();
        ASSERT_TRUE(manager->Initialize());
    }
    void TearDown() override {
        // Listeners local to a test body are gone by now, so deleting the instance must not call
        // them. Events still queued log their deletion, which is why the journal is cleared after
        // this.
        KRN::EventManager::DeleteInstance();
        journal.clear();
    }
    void Post(const char* id, const std::string& tag, const void* destination = nullptr) {
        // The event must come from the heap, because the manager deletes it once accepted. A
        // failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(manager->PostEvent(new NamedEvent(id, tag), destination));
    }

    KRN::EventManager* manager = nullptr;
};

TEST(EventIdTest, KeepsTheFirst32CharactersAndZeroFillsTheRest) {
    const std::string thirtyTwo(32, 'x');
    const KRN::EventId full(thirtyTwo.c_str());
    EXPECT_EQ(full.Bytes().back(), 'x');  // no terminator fits
    // The tail starts at character 33, so both ids hold the same 32 characters.
    EXPECT_EQ(full, KRN::EventId((thirtyTwo + "tail that is cut off").c_str()));
    // With 31 characters the last byte is zero instead of 'x', which is enough to make the ids
    // differ.
    EXPECT_FALSE(full == KRN::EventId(thirtyTwo.substr(0, 31).c_str()));

    const KRN::EventId shortId("Hit");
    EXPECT_EQ(std::string(shortId.Bytes().data(), 3), "Hit");
    for (size_t i = 3; i < KRN::EventId::kLength; ++i) {
        EXPECT_EQ(shortId.Bytes()[i], '\0') << "byte " << i;
    }
    EXPECT_EQ(KRN::EventId(""), KRN::EventId());
    EXPECT_FALSE(KRN::EventId("Hit") == KRN::EventId("hit"));
}

TEST_F(EventManagerTest, DeliversInRegistrationOrderOncePerListenerAndOnlyForItsId) {
    RecordingListener first("first"), second("second"), other("other");
    ASSERT_TRUE(manager->AddListener(&first, "Boom"));
    ASSERT_TRUE(manager->AddListener(&second, "Boom"));
    // The repeat neither calls first twice nor moves it behind second.
    ASSERT_TRUE(manager->AddListener(&first, "Boom"));  // already registered: kept once
    ASSERT_TRUE(manager->AddListener(&other, "Other"));

    NamedEvent boom("Boom", "b1");
    ASSERT_TRUE(manager->DispatchEvent(&boom));
    EXPECT_EQ(journal, (Journal{"first got b1", "second got b1"}));

    journal.clear();
    NamedEvent nobody("Nobody", "n");
    // An id without listeners still counts as a successful dispatch.
    ASSERT_TRUE(manager->DispatchEvent(&nobody));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, TwoIdsAgreeingInTheirFirst32CharactersReachTheSameListeners) {
    RecordingListener listener("listener");
    // The base fills all 32 characters, so "-one" and "-two" are both cut off and the ids are
    // equal.
    const std::string base(32, 'k');
    ASSERT_TRUE(manager->AddListener(&listener, (base + "-one").c_str()));
    NamedEvent event((base + "-two").c_str(), "e");
    ASSERT_TRUE(manager->DispatchEvent(&event));
    EXPECT_EQ(journal, (Journal{"listener got e"}));
}

TEST_F(EventManagerTest, DestinationReachesOnlyTheFirstListenerOwnedByIt) {
    // Only the addresses of these variables matter; their values are never read.
    int ownerA = 0, ownerB = 0, stranger = 0;
    RecordingListener a1("a1", &ownerA), b("b", &ownerB), a2("a2", &ownerA);
    for (RecordingListener* listener : {&a1, &b, &a2}) {
        ASSERT_TRUE(manager->AddListener(listener, "Ping"));
    }
    NamedEvent toA("Ping", "toA");
    ASSERT_TRUE(manager->DispatchEvent(&toA, &ownerA));
    // The queued path must keep the destination with the event until Update delivers it.
    Post("Ping", "toB", &ownerB);
    ASSERT_TRUE(manager->Update());
    EXPECT_EQ(journal, (Journal{"a1 got toA", "b got toB", "delete toB"}));

    journal.clear();
    NamedEvent lost("Ping", "lost");
    // A destination that owns no listener is not an error: the call succeeds and nobody is called.
    EXPECT_TRUE(manager->DispatchEvent(&lost, &stranger));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, UpdateDeliversEventsPostedByHandlersInTheSameCall) {
    RecordingListener echo("echo");
    echo.reaction = [&] {
        // True only in the first delivery, when "echo got first" is the sole entry. By the second
        // there are three, so no further event is posted and Update can finish.
        if (journal.size() == 1) {
            Post("Echo", "second");
        }
    };
    ASSERT_TRUE(manager->AddListener(&echo, "Echo"));
    Post("Echo", "first");
    ASSERT_TRUE(manager->Update());
    EXPECT_EQ(journal, (Journal{"echo got first", "delete first", "echo got second", "delete second"}));
}

TEST_F(EventManagerTest, AListenerRemovedDuringDeliveryIsNeverCalledAgain) {
    struct Case {
        const char* name;
        bool queued;      // delivered by Update rather than DispatchEvent
        bool removeById;  // RemoveListener with the id rather than with none
    };
    const Case cases[] = {
        {"dispatched, by id", false, true},
        {"dispatched, all ids", false, false},
        {"queued, by id", true, true},
        {"queued, all ids", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        RecordingListener remover("remover"), victim("victim"), after("after");
        // Runs for both events, so the second time the victim is already out. That makes the
        // repeated removal part of the test as well.
        remover.reaction = [&] { manager->RemoveListener(&victim, c.removeById ? "Hit" : nullptr); };
        for (RecordingListener* listener : {&remover, &victim, &after}) {
            ASSERT_TRUE(manager->AddListener(listener, "Hit"));
        }
        if (c.queued) {
            Post("Hit", "one");
            Post("Hit", "two");
            ASSERT_TRUE(manager->Update());
            // The victim stands between the other two, so this shows both that it is skipped at
            // once and that the listener behind it still gets its turn.
            EXPECT_EQ(journal, (Journal{"remover got one", "after got one", "delete one", "remover got two",
                                        "after got two", "delete two"}));
        } else {
            NamedEvent one("Hit", "one"), two("Hit", "two");
            ASSERT_TRUE(manager->DispatchEvent(&one));
            ASSERT_TRUE(manager->DispatchEvent(&two));
            EXPECT_EQ(journal,
                      (Journal{"remover got one", "after got one", "remover got two", "after got two"}));
        }
        // The listeners live for one pass of the loop, while the manager lives for the whole test.
        // Left registered, they would be called through dangling pointers in the next case.
        manager->RemoveListener(&remover);
        manager->RemoveListener(&after);
        ASSERT_TRUE(manager->Update());
    }
}

TEST_F(EventManagerTest, AListenerAddedByAHandlerMissesTheEventBeingDelivered) {
    RecordingListener adder("adder"), late("late");
    // On the second event this adds late again, which changes nothing, so late gets "two" once.
    adder.reaction = [&] { manager->AddListener(&late, "Call"); };
    ASSERT_TRUE(manager->AddListener(&adder, "Call"));
    NamedEvent one("Call", "one"), two("Call", "two");
    ASSERT_TRUE(manager->DispatchEvent(&one));
    ASSERT_TRUE(manager->DispatchEvent(&two));
    EXPECT_EQ(journal, (Journal{"adder got one", "adder got two", "late got two"}));
}

TEST_F(EventManagerTest, TerminateDeletesQueuedEventsAndRefusesEverythingAfter) {
    RecordingListener listener("listener");
    ASSERT_TRUE(manager->AddListener(&listener, "Hit"));
    Post("Hit", "queued");
    ASSERT_TRUE(manager->Terminate());
    // The queued event is deleted without being delivered: there is no "listener got queued".
    EXPECT_EQ(journal, (Journal{"delete queued"}));

    journal.clear();
    NamedEvent kept("Hit", "kept");
    // Refusal leaves the event with the caller. This one is on the stack, so a manager that
    // deleted it anyway would break the test.
    EXPECT_FALSE(manager->PostEvent(&kept));
    EXPECT_FALSE(manager->DispatchEvent(&kept));
    EXPECT_FALSE(manager->Update());
    EXPECT_FALSE(manager->AddListener(&listener, "Hit"));
    EXPECT_FALSE(manager->RemoveListener(&listener));
    EXPECT_FALSE(manager->DiscardEvents());
    EXPECT_FALSE(manager->Terminate());
    EXPECT_TRUE(journal.empty());

    // Started again, it has forgotten its listeners.
    ASSERT_TRUE(manager->Initialize());
    EXPECT_FALSE(manager->Initialize());
    // The listener was registered for "Hit" before Terminate, so an empty journal shows that the
    // registration is gone.
    ASSERT_TRUE(manager->DispatchEvent(&kept));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventManagerTest, NullArgumentsAreRefusedAndDiscardDeletesUndelivered) {
    RecordingListener listener("listener");
    EXPECT_FALSE(manager->AddListener(nullptr, "Hit"));
    EXPECT_FALSE(manager->AddListener(&listener, nullptr));
    EXPECT_FALSE(manager->RemoveListener(nullptr, "Hit"));
    EXPECT_FALSE(manager->PostEvent(nullptr));
    EXPECT_FALSE(manager->DispatchEvent(nullptr));
    // Removing a listener that was never registered succeeds; only a null listener is refused.
    EXPECT_TRUE(manager->RemoveListener(&listener, "NeverAdded"));

    ASSERT_TRUE(manager->AddListener(&listener, "Hit"));
    Post("Hit", "dropped");
    ASSERT_TRUE(manager->DiscardEvents());
    // Nothing is left to deliver, so the journal holds just the deletion made by DiscardEvents.
    ASSERT_TRUE(manager->Update());
    EXPECT_EQ(journal, (Journal{"delete dropped"}));
}

TEST_F(EventManagerTest, TerminatingFromAHandlerStopsTheDelivery) {
    RecordingListener stopper("stopper"), after("after");
    stopper.reaction = [&] { manager->Terminate(); };
    ASSERT_TRUE(manager->AddListener(&stopper, "Stop"));
    ASSERT_TRUE(manager->AddListener(&after, "Stop"));
    Post("Stop", "first");
    Post("Stop", "second");
    ASSERT_TRUE(manager->Update());
    // Terminate deletes the waiting second event while the first is still being handled. The first
    // must outlive its handler, so it goes last, and after is never called. Update still reports
    // success.
    EXPECT_EQ(journal, (Journal{"stopper got first", "delete second", "delete first"}));
}

}  // namespace
