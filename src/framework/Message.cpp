/*
 * Passes messages to the message manager and deletes those refused on a fire-and-forget send.
 */
#include "framework/Message.h"

#include "framework/MessageManager.h"

namespace KRN {

bool Message::QueueMessage() {
    // The manager refuses messages until it is initialized.
    return MessageManager::GetInstance()->QueueMessage(this);
}

bool QueueMessageOrDelete(Message* message) {
    if (message == nullptr) {
        return false;
    }
    if (message->QueueMessage()) {
        return true;
    }
    delete message;
    return false;
}

}  // namespace KRN
