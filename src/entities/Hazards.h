#pragma once

#include "entities/Entity.h"

// The kinds of trap, as GetHazardKind answers them and the world file names them.
namespace HazardKind {
inline constexpr int None = 0;
inline constexpr int BearTrap = 1;
inline constexpr int RadiationPool = 2;
inline constexpr int Pitfall = 3;
}  // namespace HazardKind

// A trap lying in the world: a plain, motionless 50 × 50 picture in the traps and pickups
// bucket. It does nothing by itself; what it does to a character that steps on it is the
// character's own collision rule, which tells the kinds apart by GetHazardKind. Traps live
// from the world's loading until the game ends (a pitfall is used up by the first character
// that falls in) and are written back into saves by kind and tile.
class Hazards : public Entity {
public:
    static constexpr float kSide = 50.0f;

    virtual int GetHazardKind() const;

protected:
    // Loads the picture of the kind (the destructor unloads it), at the origin.
    Hazards(const char* imagePath, KRN::Color tint);
    ~Hazards() override;
};

// Bites: a hit at most once a second and bleeding while the character stands in it.
class BearTrap : public Hazards {
public:
    static constexpr const char* kImagePath = "resources\\graphics\\bearTrapImage.png";

    BearTrap();
    int GetHazardKind() const override;

protected:
    ~BearTrap() override = default;
};

// Irradiates whoever stands in it; drawn in green.
class RadiationPool : public Hazards {
public:
    static constexpr const char* kImagePath = "resources\\graphics\\radiationPoolImg.png";

    RadiationPool();
    // A pool never moves.
    void Update(float elapsedSeconds) override;
    int GetHazardKind() const override;

protected:
    ~RadiationPool() override = default;
};

// Swallows the first character that steps in: a hit and a stun, and the pitfall is gone.
class Pitfall : public Hazards {
public:
    static constexpr const char* kImagePath = "resources\\graphics\\pitfallImg.png";

    Pitfall();
    int GetHazardKind() const override;

protected:
    ~Pitfall() override = default;
};

// A new trap of that kind at the origin (one reference, the caller's); null for any other
// kind.
Hazards* CreateHazard(int hazardKind);
