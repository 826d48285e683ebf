#pragma once

#include "framework/Geometry.h"

// Everything that lives in the world and is updated, drawn and collided each frame. The
// order of the operations is shared by every entity class; subclasses append theirs after.
// Entities are reference-counted: nothing deletes one but the Release that drops its last
// holder, so the destructor is not public.
class IEntity {
public:
    virtual void Update(float elapsedSeconds) = 0;
    virtual void Render() = 0;
    virtual KRN::Rectangle GetRect() const = 0;
    // An EntityType value.
    virtual int GetType() const = 0;
    virtual void HandleCollision(const IEntity* other) = 0;
    virtual void AddRef() = 0;
    virtual void Release() = 0;
    // An AbilityType value.
    virtual int GetAbilityType() const = 0;

protected:
    virtual ~IEntity() = default;
};
