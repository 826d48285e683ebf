// Performs the requests entities queue: creating and destroying entities happens only here,
// at the message step of Update, so the entity manager's buckets never change while they
// are being updated or collided.
#include "entities/EntityManager.h"
#include "entities/GameMessageIds.h"
#include "framework/Message.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/GameplayState.h"

void GameplayState::MessageProc(const KRN::Message& message) {
    switch (message.GetMessageId()) {
        case GameMessageId::DestroyEntity: {
            const auto* destroy = dynamic_cast<const DestroyEntityMsg*>(&message);
            EntityManager* entities = GetInstance()->GetEntityManager();
            if (destroy != nullptr && destroy->GetEntity() != nullptr && entities != nullptr) {
                entities->RemoveEntity(destroy->GetEntity());
            }
            break;
        }
        default:
            // Identifiers no message class uses are ignored.
            break;
    }
}
