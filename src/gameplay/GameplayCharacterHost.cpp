#include "gameplay/GameplayCharacterHost.h"

#include <array>
#include <cstddef>

#include "actors/Player.h"
#include "framework/AudioManager.h"
#include "gameplay/GameplayState.h"

namespace {

using SoundGetter = KRN::AudioHandle (GameplayState::*)() const;

// In the order of GameSound.
constexpr std::array<SoundGetter, static_cast<size_t>(GameSound::Count)> kSoundGetters{
    &GameplayState::GetGrunt1Sound,
    &GameplayState::GetGrunt2Sound,
    &GameplayState::GetGrunt3Sound,
    &GameplayState::GetPistolSound,
    &GameplayState::GetShotgunSound,
    &GameplayState::GetSniperSound,
    &GameplayState::GetThudSound,
    &GameplayState::GetFlamethrowerSound,
    &GameplayState::GetChainsawSound,
    &GameplayState::GetChainsawLauncherSound,
    &GameplayState::GetGatlingSound,
    &GameplayState::GetSpittingSound,
    &GameplayState::GetStickSwingSound,
    &GameplayState::GetKnifeSwingSound,
    &GameplayState::GetKnifeStabSound,
    &GameplayState::GetSledgeSwingSound,
    &GameplayState::GetSlashSound,
    &GameplayState::GetAllureSound,
    &GameplayState::GetMortarSound,
    &GameplayState::GetStampedeSound,
    &GameplayState::GetRifleReloadSound,
    &GameplayState::GetHealthPickupSound,
    &GameplayState::GetCoinSound,
    &GameplayState::GetTrickShotSound,
    &GameplayState::GetBloodSplosionSound,
    &GameplayState::GetBloodTransfusionSound,
    &GameplayState::GetChainLightningSound,
    &GameplayState::GetCritShotSound,
    &GameplayState::GetDeadShieldSound,
    &GameplayState::GetShieldFullSound,
    &GameplayState::GetHealSound,
    &GameplayState::GetKnockbackSound,
    &GameplayState::GetLossSound,
    &GameplayState::GetLoss2Sound,
    &GameplayState::GetWinSound,
    &GameplayState::GetWin2Sound,
    &GameplayState::GetGeigerSound,
    &GameplayState::GetBearTrapSound,
    &GameplayState::GetPitfallSound,
};

}  // namespace

Character* GameplayCharacterHost::GetPlayerCharacter() const {
    return GameplayState::GetInstance()->GetPlayerCharacter();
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
    const auto index = static_cast<size_t>(sound);
    if (index >= kSoundGetters.size()) {
        return KRN::AudioHandle();
    }
    return (GameplayState::GetInstance()->*kSoundGetters[index])();
}

void GameplayCharacterHost::PlaySound(GameSound sound) {
    const KRN::AudioHandle handle = GetSound(sound);
    if (handle.IsValid()) {
        KRN::AudioManager::GetInstance()->PlayAudio(handle, false);
    }
}

bool GameplayCharacterHost::IsGameEnding() const {
    return GameplayState::GetInstance()->IsExiting();
}

int GameplayCharacterHost::GetTutorialStep() const {
    return GameplayState::GetInstance()->GetTutorialStep();
}

void GameplayCharacterHost::SetTutorialStep(int step) {
    GameplayState* state = GameplayState::GetInstance();
    state->SetTutorialStep(step);
    state->SetTutorialTimer(0.0f);
}
