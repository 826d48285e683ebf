#pragma once

#include "entities/Entity.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

class Character;
class Weapon;

// Everything a weapon fires: rounds, pellets, flame, saw blades, mutant spit, and the short
// invisible hit boxes of melee swings and bites. It flies straight until it is farther than
// its range from where it started, meets a wall (melee hit boxes ignore walls, and tiles whose
// event is "bp" let bullets over), or leaves the world; a hit on a character consumes it
// unless its weapon pierces. Its side of a hit is the floating damage number, the shooter's
// class passives that act on others, and whether it goes on.
//
// A bullet whose shooter has died flies on and still stops at the first foe of the side it
// was fired for, but no longer works its shooter's class passives.
//
// A bullet asks to be taken out of the world once, however many things it touches in that
// frame; once it has asked (IsSpent) it acts on nothing more, and the character side of a
// contact should ignore it too.
class Bullet : public Entity {
public:
    static constexpr const char* kImage = "resources\\graphics\\bulletButton.png";
    static constexpr const char* kBuzzsawImage = "resources\\graphics\\buzzsaw.png";
    static constexpr const char* kSpittleImage = "resources\\graphics\\spittle.png";
    // Ranges are this many pixels times a factor per weapon kind.
    static constexpr float kRangeUnit = 128.0f;
    // Growing bullets swell by this much every update, up to the largest scale.
    static constexpr float kGrowthPerUpdate = 0.075f;
    static constexpr float kLargestScale = 1.75f;

    // A bullet of `weapon`, which must have an owner (the shooter): sized and ranged for the
    // weapon's kind, facing as the weapon does, of the shooter's side. The shooter's time
    // since its last shot starts again.
    explicit Bullet(Weapon* weapon);

    // Flies on, or asks to go: out of range, against a wall, outside the world.
    void Update(float elapsedSeconds) override;
    // A saw blade, a round, a gob of spit, or nothing (flame, swings and bites).
    void Render() override;
    // The bullet's side of a contact with a character, after the character's own.
    void HandleCollision(const IEntity* other) override;

    // Sets the position and the point the range is measured from.
    void SetStartPosition(KRN::Point start);
    // The shooter's level bonus for its class's own weapon, then the critical roll (double
    // damage). Called once, after the damage is set.
    void ApplyLevelBonus();

    float GetDamage() const { return damage; }
    void SetDamage(float value) { damage = value; }
    bool IsCritical() const { return critical; }
    Weapon* GetWeapon() const { return weapon; }
    float GetRange() const { return range; }
    KRN::Point GetOrigin() const { return origin; }
    // The side it fights for: the shooter's, until a deflection turns it.
    bool GetOwnerSide() const { return ownerSide; }
    void SetOwnerSide(bool enemySide) { ownerSide = enemySide; }
    bool IsDeflected() const { return deflected; }
    void SetDeflected(bool value) { deflected = value; }
    bool IsSplit() const { return split; }
    void SetSplit(bool value) { split = value; }
    bool IsGrowing() const { return growing; }
    float GetScale() const { return scale; }
    bool IsVisible() const { return visible; }
    // It has asked to be taken out of the world.
    bool IsSpent() const { return destroyRequested; }

protected:
    ~Bullet() override;

private:
    // Whether the box the world's bounds are tested with lies inside the ground layer (true
    // when there is no world to be outside of).
    bool InsideWorld() const;
    bool HitsWall() const;
    void RequestDestroy();
    // The shooter's class passives on a contact; answers whether a trick shot redirected it.
    bool ApplyShooterPassives(Character& shooter, Character& hit);
    void ChainLightning(Character& shooter, Character& hit);
    bool TrickShot(Character& shooter, Character& hit);
    void OverkillHeals(Character& hit);

    float damage = 0.0f;
    bool critical = false;
    Weapon* weapon = nullptr;
    float range = 0.0f;
    bool ownerSide = false;
    bool spit = false;
    bool growing = false;
    bool visible = true;
    KRN::Size extent{20.0f, 20.0f};
    float scale = 1.0f;
    KRN::TextureHandle buzzsawTexture;
    KRN::TextureHandle spittleTexture;
    KRN::Point origin;
    bool split = false;
    bool deflected = false;
    bool destroyRequested = false;
};
