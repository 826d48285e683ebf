/*
 * Builds the trap entities, which differ in picture, tint and the kind number they answer. The
 * base class acquires the texture in its constructor and gives it back in its destructor, so a new
 * kind needs no cleanup of its own, only a case in CreateHazard.
 */
#include "entities/Hazards.h"

#include "framework/GraphicsManager.h"

namespace {

// The trap pictures carry their own transparency.
constexpr KRN::Color kNoColorKey(0, 0, 0, 0);

}  // namespace

Hazards::Hazards(const char* imagePath, KRN::Color tint) {
    size = KRN::Size(kSide, kSide);
    color = tint;
    texture = KRN::GraphicsManager::GetInstance()->LoadTexture(imagePath, kNoColorKey);
}

Hazards::~Hazards() {
    KRN::GraphicsManager::GetInstance()->UnloadTexture(texture);
}

int Hazards::GetHazardKind() const {
    return HazardKind::None;
}

BearTrap::BearTrap() : Hazards(kImagePath, KRN::Colors::White) {}

int BearTrap::GetHazardKind() const {
    return HazardKind::BearTrap;
}

RadiationPool::RadiationPool() : Hazards(kImagePath, KRN::Colors::Green) {}

// Leaves out the inherited update altogether, so nothing done there per frame happens to a pool.
void RadiationPool::Update(float) {}

int RadiationPool::GetHazardKind() const {
    return HazardKind::RadiationPool;
}

Pitfall::Pitfall() : Hazards(kImagePath, KRN::Colors::White) {}

int Pitfall::GetHazardKind() const {
    return HazardKind::Pitfall;
}

Hazards* CreateHazard(int hazardKind) {
    switch (hazardKind) {
        case HazardKind::BearTrap:
            return new BearTrap();
        case HazardKind::RadiationPool:
            return new RadiationPool();
        case HazardKind::Pitfall:
            return new Pitfall();
        // HazardKind::None ends up here too, so callers must be ready for null.
        default:
            return nullptr;
    }
}
