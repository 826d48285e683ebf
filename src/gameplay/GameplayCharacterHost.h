/*
 * Lets characters reach the running game through the CharacterHost interface, without depending on
 * the gameplay state themselves. GameplayState::Enter creates and installs the one instance before
 * it loads the world, and Exit uninstalls it before deleting it, so the installed pointer does not
 * outlive the object. The class adds no data of its own.
 */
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
    // Null when there is no player.
    Character* GetPartyMember(int index) const override;
    bool IsGameEnding() const override;
    float GetTimeScale() const override;
    void SetTimeScale(float scale) override;
    void ReportObjectiveEvent(const std::string& eventName) override;
    void ShowWeaponInfo(const Weapon& weapon) override;
    int GetTutorialStep() const override;
    void SetTutorialStep(int step) override;
    bool IsTutorialActive() const override;

    size_t GetComputerCharacterCount() const override;
    // `index` is meant to stay below GetComputerCharacterCount, which can change between calls as
    // controllers come and go.
    ComputerCharacter GetComputerCharacter(size_t index) const override;

    bool IsPaused() const override;
    bool IsSaveScreenOpen() const override;
    bool WasInteractPressed() const override;
    bool IsNearPartyMember() const override;
    // Takes no argument because it can only set the flag.
    void SetNearPartyMember() override;
    void HideWeaponInfo() override;
    void SetNearbyWeapon(Weapon* weapon) override;
    void ChangeReputation(int delta) override;

    void MarkRespawnDead(const Character& character) override;
    void RetireController(Character& character) override;
};
