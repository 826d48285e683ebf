// Performs the requests entities queue: creating and destroying entities happens only here,
// at the message step of Update, so the entity manager's buckets never change while they
// are being updated or collided.
#include "entities/GameMessageIds.h"
#include "framework/Message.h"
#include "gameplay/GameplayState.h"

void GameplayState::MessageProc(const KRN::Message& message) {
    switch (message.GetMessageId()) {
        default:
            // Identifiers no message class uses are ignored.
            break;
    }
}
