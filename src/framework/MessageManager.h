#pragma once

#include "framework/Message.h"

namespace KRN {

// The queue through which game objects ask for entities to be created or destroyed: messages
// wait until the gameplay state drains the queue once per frame and hand each to the one
// processing function it registered. A queued message belongs to the manager, which deletes
// it after processing or when the queue is discarded; a refused message and one sent with
// SendMessageNow stay with the caller. Every operation answers false, and does nothing, when
// refused.
class MessageManager {
public:
    using ProcessFunction = void (*)(const Message& message);

    static MessageManager* GetInstance();
    static void DeleteInstance();

    // False when already running or when the function is null.
    [[nodiscard]] virtual bool Initialize(ProcessFunction processFunction) = 0;
    // Processes every queued message, also those queued while processing, oldest first.
    virtual bool Update() = 0;
    // Deletes every waiting message unprocessed.
    virtual bool Terminate() = 0;
    [[nodiscard]] virtual bool QueueMessage(Message* message) = 0;
    // Processes the message at once; the caller keeps it.
    virtual bool SendMessageNow(const Message* message) = 0;
    // Deletes every waiting message unprocessed; the manager keeps running.
    virtual bool ClearMessages() = 0;
    virtual ~MessageManager() = default;

protected:
    static MessageManager* instance;
};

}  // namespace KRN
