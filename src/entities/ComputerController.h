#pragma once

class Character;

// What a character asks of the computer controller that drives it: whether it is parked
// waiting for a respawn, who it fights, how much its recruitment costs and which boss aura it
// spreads. The controller tells its character about itself while it drives it
// (Character::SetController) and stops before it goes, so the character never reaches a
// controller that no longer exists.
class ComputerController {
public:
    // A parked enemy, dead and out of the world until its respawn.
    virtual bool IsInactive() const = 0;
    // The character being fought; null for none.
    virtual Character* GetTarget() const = 0;
    // Fights `target` from now on (null: nobody).
    virtual void SetTarget(Character* target) = 0;
    // Looks for a target at once, ignoring the pause between searches and reaching farther:
    // a character hit from afar turns on whoever is there.
    virtual void AcquireTargetNow() = 0;
    // 0 none, 1 command, 2 rage, 3 regeneration, 4 a boss without an aura.
    virtual int GetAuraKind() const = 0;
    // The driven character has gained a level.
    virtual void OnLevelUp() = 0;

protected:
    ~ComputerController() = default;
};
