#pragma once

#include "entities/CharacterHost.h"

// What characters ask of the running game, answered by the gameplay state while it runs.
class GameplayCharacterHost : public CharacterHost {
public:
    Character* GetPlayerCharacter() const override;
    void AwardKillReputation(const Character& dead) override;
    Emitter* CreateEffect(const std::string& name) override;
    Emitter* CreateEffectOn(const std::string& name, Entity* owner) override;
    KRN::AudioHandle GetSound(GameSound sound) const override;
    void PlaySound(GameSound sound) override;
    bool IsGameEnding() const override;
    int GetTutorialStep() const override;
    void SetTutorialStep(int step) override;
};
