#include "gameplay/GameplayCharacterHost.h"

#include "gameplay/GameplayState.h"

Character* GameplayCharacterHost::GetPlayerCharacter() const {
    return GameplayState::GetInstance()->GetPlayerCharacter();
}

Emitter* GameplayCharacterHost::CreateEffect(const std::string& name) {
    return GameplayState::GetInstance()->CreateEffect(name, true);
}

Emitter* GameplayCharacterHost::CreateEffectOn(const std::string& name, Entity* owner) {
    return GameplayState::GetInstance()->CreateEffectOn(name, owner);
}

int GameplayCharacterHost::GetTutorialStep() const {
    return GameplayState::GetInstance()->GetTutorialStep();
}

void GameplayCharacterHost::SetTutorialStep(int step) {
    GameplayState* state = GameplayState::GetInstance();
    state->SetTutorialStep(step);
    state->SetTutorialTimer(0.0f);
}
