/*
 * Tests the queue of KRN::MessageManager: processing order, who owns a message, and which calls
 * are refused in which state. Initialize supplies the processing function, Update passes it each
 * waiting message and then deletes that message, and SendMessageNow processes one directly without
 * taking it over. The messages and the processing functions write to a shared journal, whose order
 * the tests compare. Several tests change the queue from inside a processing function or a
 * message's destructor, where the order of steps matters most.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/MessageManager.h"

namespace {

// Every message records its processing and its deletion in one shared log, so a test can
// check the order of both.
std::vector<std::string> journal;

class TestMessage : public KRN::Message {
public:
    explicit TestMessage(std::string name, int32_t id = 0) : Message(id), name(std::move(name)) {}
    ~TestMessage() override { journal.push_back("delete " + name); }
    std::string name;
};

// A message whose deletion queues another, as a message holding the last reference to an
// entity does when that entity's destructor asks for something to be destroyed.
class ChainingMessage : public TestMessage {
public:
    using TestMessage::TestMessage;
    // This body runs before the base destructor, so the follow-up is queued or refused before
    // "delete" is logged for this message. The follow-up is a plain TestMessage, so the chain ends
    // after one link.
    ~ChainingMessage() override {
        auto* next = new TestMessage(name + "'");
        if (!next->QueueMessage()) {
            journal.push_back("refused " + next->name);
            delete next;
        }
    }
};

// Processing a message with id 7 queues a follow-up.
void Process(const KRN::Message& message) {
    const auto& test = static_cast<const TestMessage&>(message);
    journal.push_back("process " + test.name);
    if (message.GetMessageId() == 7) {
        // The follow-up gets the default id 0, so it queues nothing more and Update can come to an
        // end.
        auto* followUp = new TestMessage(test.name + "+");
        EXPECT_TRUE(followUp->QueueMessage());
    }
}

void TerminateOnFirst(const KRN::Message& message) {
    journal.push_back("process " + static_cast<const TestMessage&>(message).name);
    // Stops the manager while Update is still working on this message.
    KRN::MessageManager::GetInstance()->Terminate();
}

class MessageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        manager = KRN::MessageManager::GetInstance();
        ASSERT_TRUE(manager->Initialize(&Process));
    }
    void TearDown() override {
        KRN::MessageManager::DeleteInstance();
        // Cleared last, because messages still queued log their deletion when the instance goes.
        journal.clear();
    }
    void Queue(const std::string& name, int32_t id = 0) {
        ASSERT_TRUE(manager->QueueMessage(new TestMessage(name, id)));
    }

    KRN::MessageManager* manager = nullptr;
};

using Journal = std::vector<std::string>;

TEST_F(MessageManagerTest, ProcessesInQueueOrderAndDeletesEachAfterItsProcessing) {
    Queue("A");
    Queue("B");
    Queue("C");
    EXPECT_TRUE(journal.empty());
    ASSERT_TRUE(manager->Update());
    EXPECT_EQ(journal, (Journal{"process A", "delete A", "process B", "delete B", "process C", "delete C"}));
    journal.clear();
    ASSERT_TRUE(manager->Update());
    EXPECT_TRUE(journal.empty());
}

TEST_F(MessageManagerTest, MessagesQueuedWhileProcessingRunInTheSameUpdateBehindTheWaitingOnes) {
    Queue("A", 7);
    Queue("B");
    ASSERT_TRUE(manager->Update());
    // A+ was queued while B was already waiting, so it runs after B, yet within the same Update.
    EXPECT_EQ(journal,
              (Journal{"process A", "delete A", "process B", "delete B", "process A+", "delete A+"}));
}

TEST_F(MessageManagerTest, TerminateAndClearDeleteWaitingMessagesUnprocessed) {
    Queue("A");
    Queue("B");
    ASSERT_TRUE(manager->ClearMessages());
    EXPECT_EQ(journal, (Journal{"delete A", "delete B"}));
    journal.clear();

    Queue("C");
    ASSERT_TRUE(manager->Terminate());
    EXPECT_EQ(journal, (Journal{"delete C"}));
    // A stopped manager refuses Update, and the unchanged journal shows that C is neither
    // processed nor deleted twice.
    EXPECT_FALSE(manager->Update());
    EXPECT_EQ(journal, (Journal{"delete C"}));
}

TEST_F(MessageManagerTest, RefusedMessagesStayWithTheCaller) {
    EXPECT_FALSE(manager->QueueMessage(nullptr));
    EXPECT_FALSE(manager->SendMessageNow(nullptr));
    ASSERT_TRUE(manager->Terminate());

    // On the stack, so this also shows that a refused message is not deleted by the manager.
    TestMessage kept("kept");
    EXPECT_FALSE(kept.QueueMessage());
    EXPECT_FALSE(manager->SendMessageNow(&kept));
    EXPECT_TRUE(journal.empty());

    // Here the caller gives the message up either way: when the queue refuses it, the function
    // deletes it.
    EXPECT_FALSE(KRN::QueueMessageOrDelete(new TestMessage("dropped")));
    EXPECT_EQ(journal, (Journal{"delete dropped"}));
}

TEST_F(MessageManagerTest, SendMessageNowProcessesAtOnceAndLeavesTheMessageWithTheCaller) {
    Queue("waiting");
    TestMessage now("now");
    ASSERT_TRUE(manager->SendMessageNow(&now));
    // The message overtakes the one already waiting, and no "delete now" appears because it still
    // belongs to the test.
    EXPECT_EQ(journal, (Journal{"process now"}));
    ASSERT_TRUE(manager->Update());
    EXPECT_EQ(journal, (Journal{"process now", "process waiting", "delete waiting"}));
}

TEST_F(MessageManagerTest, LifecycleRefusesOutOfOrderCalls) {
    EXPECT_FALSE(manager->Initialize(&Process));  // already running
    ASSERT_TRUE(manager->Terminate());
    EXPECT_FALSE(manager->Terminate());
    EXPECT_FALSE(manager->ClearMessages());
    // Refused although the manager is stopped, since there is no function to process messages
    // with.
    EXPECT_FALSE(manager->Initialize(nullptr));
    ASSERT_TRUE(manager->Initialize(&Process));  // restarts after Terminate
    Queue("again");
    ASSERT_TRUE(manager->Update());
    EXPECT_EQ(journal, (Journal{"process again", "delete again"}));

    KRN::MessageManager::DeleteInstance();
    KRN::MessageManager* fresh = KRN::MessageManager::GetInstance();
    EXPECT_FALSE(fresh->Update());  // a new instance waits for Initialize
    EXPECT_FALSE(fresh->QueueMessage(nullptr));
    // The old pointer dangles after DeleteInstance, so the fixture must be given the new instance.
    manager = fresh;
}

TEST_F(MessageManagerTest, DiscardingAMessageThatQueuesAnotherIsSafe) {
    ASSERT_TRUE(manager->QueueMessage(new ChainingMessage("A")));
    // Destroying A queues A' in the middle of the clearing, so ClearMessages has to go on until
    // the queue is really empty.
    ASSERT_TRUE(manager->ClearMessages());  // still running: the follow-up is queued, then cleared too
    EXPECT_EQ(journal, (Journal{"delete A", "delete A'"}));
    journal.clear();

    ASSERT_TRUE(manager->QueueMessage(new ChainingMessage("B")));
    ASSERT_TRUE(manager->Terminate());  // stopped first: the follow-up is refused
    // B' is refused and deleted inside B's destructor body, so both of its entries come before
    // "delete B".
    EXPECT_EQ(journal, (Journal{"refused B'", "delete B'", "delete B"}));
    journal.clear();

    ASSERT_TRUE(manager->Initialize(&Process));
    ASSERT_TRUE(manager->QueueMessage(new ChainingMessage("C")));
    // Deleting a running instance gives the same order as Terminate: the follow-up is refused, not
    // queued into a manager that is going away.
    KRN::MessageManager::DeleteInstance();
    EXPECT_EQ(journal, (Journal{"refused C'", "delete C'", "delete C"}));
}

TEST_F(MessageManagerTest, TerminatingFromTheProcessingFunctionStopsTheDrain) {
    // SetUp already started the manager with Process, and a running manager refuses Initialize, so
    // a new instance is needed to use another function.
    KRN::MessageManager::DeleteInstance();
    manager = KRN::MessageManager::GetInstance();
    ASSERT_TRUE(manager->Initialize(&TerminateOnFirst));
    Queue("A");
    Queue("B");
    ASSERT_TRUE(manager->Update());
    // B is deleted unprocessed inside Terminate, while A is still in use by the processing
    // function and is deleted only after that returns.
    EXPECT_EQ(journal, (Journal{"process A", "delete B", "delete A"}));
}

}  // namespace
