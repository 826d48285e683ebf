/*
 * Takes a reference to the entity on construction and gives it back on destruction; null skips
 * both.
 */
#include "gameplay/DestroyEntityMsg.h"

#include "entities/GameMessageIds.h"

DestroyEntityMsg::DestroyEntityMsg(IEntity* entity)
    : KRN::Message(GameMessageId::DestroyEntity), entity(entity) {
    if (entity != nullptr) {
        entity->AddRef();
    }
}

DestroyEntityMsg::~DestroyEntityMsg() {
    if (entity != nullptr) {
        entity->Release();
    }
}
