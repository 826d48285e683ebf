#pragma once

#include <deque>
#include <memory>

#include "framework/MessageManager.h"

namespace KRN::KRN_IMPLEMENTATION {

class MessageManager final : public KRN::MessageManager {
public:
    enum class State { NotInitialized = 0, Running = 1, Terminated = 2 };

    bool Initialize(ProcessFunction processFunction) override;
    bool Update() override;
    bool Terminate() override;
    bool QueueMessage(Message* message) override;
    bool SendMessageNow(const Message* message) override;
    bool ClearMessages() override;
    ~MessageManager() override;

    State GetState() const { return state; }
    size_t QueuedCount() const { return queue.size(); }

private:
    // Deletes the waiting messages one at a time: a message's destructor may release an
    // entity whose own destructor queues another message.
    void DiscardQueue();

    State state = State::NotInitialized;
    std::deque<std::unique_ptr<Message>> queue;
    ProcessFunction processFunction = nullptr;
};

}  // namespace KRN::KRN_IMPLEMENTATION
