#pragma once

#include <cstdint>

#include "entities/IEntity.h"
#include "framework/Color.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

// The state every entity shares and the default behaviour of its operations. An entity is
// created with one reference, held by its creator; every holder that keeps it calls AddRef
// and Release, and the last Release deletes it. The texture is borrowed: whoever sets it
// loads and unloads it.
class Entity : public IEntity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Moves by velocity × elapsed time; nothing damps the velocity.
    void Update(float elapsedSeconds) override;
    // Draws the texture at the position, rotated about the rectangle's centre and tinted.
    void Render() override;
    KRN::Rectangle GetRect() const override;
    int GetType() const override;
    void HandleCollision(const IEntity* other) override;
    void AddRef() override;
    void Release() override;
    int GetAbilityType() const override;

    KRN::Point GetPosition() const { return position; }
    void SetPosition(float x, float y) { SetPosition(KRN::Point(x, y)); }
    void SetPosition(KRN::Point point) {
        position = point;
        ++geometryChanges;
    }
    KRN::Vector GetVelocity() const { return velocity; }
    void SetVelocity(KRN::Vector value) { velocity = value; }
    KRN::Size GetSize() const { return size; }
    void SetSize(KRN::Size value) {
        size = value;
        ++geometryChanges;
    }
    float GetRotation() const { return rotation; }
    void SetRotation(float radians) { rotation = radians; }
    KRN::TextureHandle GetTexture() const { return texture; }
    void SetTexture(KRN::TextureHandle value) { texture = value; }
    KRN::Color GetColor() const { return color; }
    void SetColor(KRN::Color value) { color = value; }
    uint32_t GetRefCount() const { return refCount; }

    // True for the five classes a player can choose (see EntityType).
    bool IsPlayableClass() const;

    // Counts every SetPosition and SetSize on any entity: the collision passes compare it
    // before and after a contact to learn that a handler moved some third entity.
    static uint64_t GeometryChanges() { return geometryChanges; }

protected:
    ~Entity() override = default;

    KRN::Color color = KRN::Colors::White;
    KRN::TextureHandle texture;
    KRN::Point position;
    KRN::Vector velocity;
    KRN::Size size;
    float rotation = 0.0f;

private:
    inline static uint64_t geometryChanges = 0;
    uint32_t refCount = 1;
};
