/*
 * Forwards each question or request from a character to the object that can answer it: mostly the
 * gameplay state, otherwise its player, the objective tracker, the spawn list, the audio manager
 * or the input manager. Nothing is cached here, so an answer reflects the moment of the call.
 * Requests that need the player do nothing while there is none, because the state exists before
 * its player is made and after it is released.
 */
#include "gameplay/GameplayCharacterHost.h"

#include <cstddef>

#include "actors/EnemySpawnList.h"
#include "actors/NPC.h"
#include "actors/Player.h"
#include "app/Game.h"
#include "framework/AudioManager.h"
#include "framework/InputManager.h"
#include "gameplay/GameplayState.h"
#include "gameplay/ObjectiveTracker.h"

Character* GameplayCharacterHost::GetPlayerCharacter() const {
    return GameplayState::GetInstance()->GetPlayerCharacter();
}

Character* GameplayCharacterHost::GetPartyMember(int index) const {
    const Player* player = GameplayState::GetInstance()->GetPlayer();
    // Null without a player, so callers have to check the result.
    return player == nullptr ? nullptr : player->GetPartyMember(index);
}

void GameplayCharacterHost::AwardKillReputation(const Character& dead) {
    if (Player* player = GameplayState::GetInstance()->GetPlayer()) {
        player->AwardKillReputation(dead);
    }
}

Emitter* GameplayCharacterHost::CreateEffect(const std::string& name) {
    return GameplayState::GetInstance()->CreateEffect(name, true);
}

Emitter* GameplayCharacterHost::CreateEffectOn(const std::string& name, Entity* owner) {
    return GameplayState::GetInstance()->CreateEffectOn(name, owner);
}

KRN::AudioHandle GameplayCharacterHost::GetSound(GameSound sound) const {
    return GameplayState::GetInstance()->GetSound(sound);
}

void GameplayCharacterHost::PlaySound(GameSound sound) {
    const KRN::AudioHandle handle = GetSound(sound);
    // A sound without a valid handle is skipped silently.
    if (handle.IsValid()) {
        KRN::AudioManager::GetInstance()->PlayAudio(handle, false);
    }
}

bool GameplayCharacterHost::IsGameEnding() const {
    // GameplayState::Exit raises its exiting flag before it releases anything and uninstalls this
    // host only near its end, so characters let go in between can still ask.
    return GameplayState::GetInstance()->IsExiting();
}

float GameplayCharacterHost::GetTimeScale() const {
    return GameplayState::GetInstance()->GetTimeScale();
}

void GameplayCharacterHost::SetTimeScale(float scale) {
    GameplayState::GetInstance()->SetTimeScale(scale);
}

void GameplayCharacterHost::ReportObjectiveEvent(const std::string& eventName) {
    ObjectiveTracker::GetInstance()->CheckObjective(eventName);
}

void GameplayCharacterHost::ShowWeaponInfo(const Weapon& weapon) {
    GameplayState::GetInstance()->ShowWeaponInfo(weapon);
}

int GameplayCharacterHost::GetTutorialStep() const {
    return GameplayState::GetInstance()->GetTutorialStep();
}

void GameplayCharacterHost::SetTutorialStep(int step) {
    GameplayState* state = GameplayState::GetInstance();
    state->SetTutorialStep(step);
    // Each step starts its own timing: without the reset, the new step would inherit the time
    // already counted for the previous one.
    state->SetTutorialTimer(0.0f);
}

bool GameplayCharacterHost::IsTutorialActive() const {
    return GameplayState::GetInstance()->GetTutorialActive();
}

size_t GameplayCharacterHost::GetComputerCharacterCount() const {
    return GameplayState::GetInstance()->GetNpcs().Size();
}

CharacterHost::ComputerCharacter GameplayCharacterHost::GetComputerCharacter(size_t index) const {
    const NPC* npc = GameplayState::GetInstance()->GetNpcs().At(index);
    // A null entry gives a default-made answer instead of being dereferenced, so a loop over the
    // count can meet one.
    if (npc == nullptr) {
        return {};
    }
    return {npc->GetCharacter(), npc->IsInactive()};
}

bool GameplayCharacterHost::IsPaused() const {
    return GameplayState::GetInstance()->GetPaused();
}

bool GameplayCharacterHost::IsSaveScreenOpen() const {
    return GameplayState::GetInstance()->GetSaveScreenOpen();
}

bool GameplayCharacterHost::WasInteractPressed() const {
    constexpr int kController = 0;
    constexpr int kInteractButton = 0;
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    // The input manager is checked first, so without one the answer is simply no. Either the key
    // or the button on the first controller is enough.
    return input != nullptr &&
           (input->WasKeyPressed('E') || input->WasButtonPressed(kController, kInteractButton));
}

bool GameplayCharacterHost::IsNearPartyMember() const {
    return GameplayState::GetInstance()->GetNearPartyMember();
}

void GameplayCharacterHost::SetNearPartyMember() {
    // Only raises the flag; nothing in this class lowers it again.
    GameplayState::GetInstance()->SetNearPartyMember(true);
}

void GameplayCharacterHost::HideWeaponInfo() {
    // Clears the visible flag alone. The state keeps a separate shown flag, which decides whether
    // queued text is suppressed.
    GameplayState::GetInstance()->SetWeaponInfoVisible(false);
}

void GameplayCharacterHost::SetNearbyWeapon(Weapon* weapon) {
    // Without a player the weapon is dropped here and not remembered for later.
    if (Player* player = GameplayState::GetInstance()->GetPlayer()) {
        player->SetNearbyWeapon(weapon);
    }
}

void GameplayCharacterHost::ChangeReputation(int delta) {
    if (Player* player = GameplayState::GetInstance()->GetPlayer()) {
        player->ChangeReputation(delta);
    }
}

void GameplayCharacterHost::MarkRespawnDead(const Character& character) {
    // The spawn list is given the character's address, so the call has to name the very object it
    // knows, not a copy.
    EnemySpawnList::GetInstance()->MarkDead(&character);
}

void GameplayCharacterHost::RetireController(Character& character) {
    GameplayState::GetInstance()->RetireController(character);
}
