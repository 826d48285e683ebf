#pragma once

#include <cstdint>

namespace KRN {

// The base of every request queued with the message manager. Each message class passes its
// own identifier, which is all the processing function switches on.
class Message {
public:
    explicit Message(int32_t messageId) : messageId(messageId) {}
    virtual ~Message() = default;

    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    int32_t GetMessageId() const { return messageId; }

    // Hands this message to the message manager. On true the manager owns it; on false the
    // caller still does (the manager is not running).
    [[nodiscard]] bool QueueMessage();

private:
    int32_t messageId;
};

// For fire-and-forget senders: queues the message, or deletes it when the manager refuses
// it, so a refused message never leaks. Returns whether it was queued.
bool QueueMessageOrDelete(Message* message);

}  // namespace KRN
