#pragma once

#include "entities/IEntity.h"
#include "framework/Message.h"

// Asks the gameplay state to take an entity out of the world (the entity manager lets go of
// it). The message holds a reference to the entity, so the entity lives at least until the
// request has been handled or discarded.
class DestroyEntityMsg : public KRN::Message {
public:
    explicit DestroyEntityMsg(IEntity* entity);
    ~DestroyEntityMsg() override;

    IEntity* GetEntity() const { return entity; }

private:
    IEntity* entity;
};
