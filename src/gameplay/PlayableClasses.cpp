/*
 * Finds a playable class by scanning a constant table, so the pointer returned stays valid for the
 * whole run.
 */
#include "gameplay/PlayableClasses.h"

#include "entities/CharacterKind.h"

namespace {

constexpr PlayableClass kClasses[] = {
    {"Gunslinger", CharacterKind::Gunslinger, "GunWalk", "GunIdle"},
    {"Sniper", CharacterKind::Sniper, "SniperWalk", "SniperIdle"},
    {"Brawler", CharacterKind::Brawler, "BrawlerWalk", "BrawlerIdle"},
    {"Medic", CharacterKind::Medic, "MedicWalk", "MedicIdle"},
    {"Cyborg", CharacterKind::Cyborg, "CyborgWalk", "CyborgIdle"},
};

}  // namespace

const PlayableClass* FindPlayableClass(const std::string& name) {
    for (const PlayableClass& playable : kClasses) {
        // Compares the text, not the pointers; a name in other letter case, such as "gunslinger",
        // finds nothing.
        if (name == playable.name) {
            return &playable;
        }
    }
    return nullptr;
}
