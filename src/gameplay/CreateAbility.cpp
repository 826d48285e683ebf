/*
 * Pairs one AddRef in the constructor with one Release in the destructor; a null ability skips
 * both.
 */
#include "gameplay/CreateAbility.h"

#include "entities/Entity.h"
#include "entities/GameMessageIds.h"

CreateAbility::CreateAbility(Entity* ability) : KRN::Message(GameMessageId::CreateAbility), ability(ability) {
    if (ability != nullptr) {
        ability->AddRef();
    }
}

CreateAbility::~CreateAbility() {
    if (ability != nullptr) {
        ability->Release();
    }
}
