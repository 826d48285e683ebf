/*
 * Turns a class name into a new character by testing it against the name in each PlayableClasses
 * row in turn, so the spelling is held only in those rows, and a further class needs its own
 * branch here.
 */
#include "actors/NewPlayableCharacter.h"

#include "actors/Brawler.h"
#include "actors/Cyborg.h"
#include "actors/Gunslinger.h"
#include "actors/Medic.h"
#include "actors/Sniper.h"

PlayableCharacter* NewPlayableCharacter(std::string_view className) {
    if (className == PlayableClasses::Brawler().name) {
        return new Brawler();
    }
    if (className == PlayableClasses::Cyborg().name) {
        return new Cyborg();
    }
    if (className == PlayableClasses::Gunslinger().name) {
        return new Gunslinger();
    }
    if (className == PlayableClasses::Medic().name) {
        return new Medic();
    }
    if (className == PlayableClasses::Sniper().name) {
        return new Sniper();
    }
    return nullptr;
}
