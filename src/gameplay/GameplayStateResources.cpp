// The textures, sounds and animations a running game lends its entities, and the look-ups of
// the per-class pictures.
#include <string>

#include "content/AnimationSystem.h"
#include "entities/EntityType.h"
#include "framework/AudioManager.h"
#include "framework/Color.h"
#include "framework/GraphicsManager.h"
#include "gameplay/GameplayState.h"

namespace {

constexpr KRN::Color kNoColorKey(0, 0, 0, 0);
constexpr const char* kSoundFolder = "resources/audio/Sound Effects/";

// Loaded in this order; a name that appears twice across them keeps its first animation.
constexpr const char* kAnimationFiles[] = {
    "BrawlerAnim.xml", "MedicAnim.xml",    "GunAnim.xml",       "SniperAnim.xml",    "CyborgAnim.xml",
    "Jane.xml",        "MUTts_Anim.xml",   "RADiant_Anim.xml",  "Radzard_Anim.xml",  "Radzilla_Anim.xml",
    "RADicorn.xml",    "Medic_Active.xml", "Sniper_Active.xml", "Cyborg_Active.xml", "Jane_Active.xml",
};

}  // namespace

std::span<const GameplayState::TextureFile> GameplayState::CompassTextures() {
    static constexpr TextureFile table[] = {
        {&GameplayState::compassBackgroundTexture, "resources/graphics/compassBG.png"},
        {&GameplayState::compassArrowTexture, "resources/graphics/compassArrow.png"},
    };
    return table;
}

std::span<const GameplayState::TextureFile> GameplayState::ClassTextures() {
    static constexpr TextureFile table[] = {
        {&GameplayState::gunslingerPortrait, "resources/graphics/Gunslinger.png"},
        {&GameplayState::sniperPortrait, "resources/graphics/Sniper.png"},
        {&GameplayState::medicPortrait, "resources/graphics/Medic.png"},
        {&GameplayState::brawlerPortrait, "resources/graphics/Brawler.png"},
        {&GameplayState::cyborgPortrait, "resources/graphics/Cyborg.png"},
        {&GameplayState::gunslingerSkillIcon, "resources/graphics/Gunslinger Active Icon.png"},
        {&GameplayState::sniperSkillIcon, "resources/graphics/Sniper Active Icon.png"},
        {&GameplayState::medicSkillIcon, "resources/graphics/Medic Active Icon.png"},
        {&GameplayState::brawlerSkillIcon, "resources/graphics/Brawler Active Icon.png"},
        {&GameplayState::cyborgSkillIcon, "resources/graphics/cyborg active.png"},
    };
    return table;
}

std::span<const GameplayState::TextureFile> GameplayState::ScreenTextures() {
    static constexpr TextureFile table[] = {
        {&GameplayState::nextTexture, "resources/graphics/next.png"},
        {&GameplayState::previousTexture, "resources/graphics/previous.png"},
        {&GameplayState::upArrowTexture, "resources/graphics/upArrow.png"},
        {&GameplayState::downArrowTexture, "resources/graphics/downArrow.png"},
    };
    return table;
}

std::span<const GameplayState::SoundFile> GameplayState::Sounds() {
    static constexpr SoundFile table[] = {
        {&GameplayState::grunt1Sound, "HumanGrunt1.wav"},
        {&GameplayState::grunt2Sound, "HumanGrunt2.wav"},
        {&GameplayState::grunt3Sound, "HumanGrunt3.wav"},
        {&GameplayState::pistolSound, "pistol.wav"},
        {&GameplayState::shotgunSound, "shotgun.wav"},
        {&GameplayState::sniperSound, "sniper.wav"},
        {&GameplayState::thudSound, "thud1.wav"},
        {&GameplayState::flamethrowerSound, "flameThrower.wav"},
        {&GameplayState::chainsawSound, "chainsaw.wav"},
        {&GameplayState::chainsawLauncherSound, "chainsawlauncher.wav"},
        // The gatling gun borrows the pistol's shot: a second reference to the same file.
        {&GameplayState::gatlingSound, "pistol.wav"},
        {&GameplayState::spittingSound, "spitting.wav"},
        {&GameplayState::stickSwingSound, "stickSwinging.wav"},
        {&GameplayState::knifeSwingSound, "knifeSwing.wav"},
        {&GameplayState::knifeStabSound, "knifeStab.wav"},
        {&GameplayState::sledgeSwingSound, "sledgeSwinging2.wav"},
        {&GameplayState::slashSound, "Slash.wav"},
        {&GameplayState::allureSound, "Allure.wav"},
        {&GameplayState::mortarSound, "Mortar.wav"},
        {&GameplayState::stampedeSound, "Stampede.wav"},
        {&GameplayState::rifleReloadSound, "rifleReloadSFX.wav"},
        {&GameplayState::healthPickupSound, "healthPickupSFX.wav"},
        {&GameplayState::coinSound, "coin.wav"},
        {&GameplayState::trickShotSound, "trick_shot.wav"},
        {&GameplayState::bloodSplosionSound, "blood_splosion.wav"},
        {&GameplayState::bloodTransfusionSound, "blood_transfusion.wav"},
        {&GameplayState::chainLightningSound, "chain_lightning.wav"},
        {&GameplayState::critShotSound, "crit_shot.wav"},
        {&GameplayState::deadShieldSound, "dead_shield.wav"},
        {&GameplayState::shieldFullSound, "shield_full.wav"},
        {&GameplayState::healSound, "heals.wav"},
        {&GameplayState::knockbackSound, "knockback.wav"},
        {&GameplayState::lossSound, "WinLoose/loss.wav"},
        {&GameplayState::loss2Sound, "WinLoose/loss2.wav"},
        {&GameplayState::winSound, "WinLoose/win.wav"},
        {&GameplayState::win2Sound, "WinLoose/win2.wav"},
        {&GameplayState::geigerSound, "GeigerCounterv2.wav"},
        {&GameplayState::bearTrapSound, "BearTrap.wav"},
        {&GameplayState::pitfallSound, "pitfallCollision.wav"},
    };
    return table;
}

void GameplayState::LoadTextures(std::span<const TextureFile> table) {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    for (const TextureFile& entry : table) {
        this->*entry.handle = graphics->LoadTexture(entry.file, kNoColorKey);
    }
}

void GameplayState::UnloadTextures(std::span<const TextureFile> table) {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    for (const TextureFile& entry : table) {
        if ((this->*entry.handle).IsValid()) {
            graphics->UnloadTexture(this->*entry.handle);
        }
        this->*entry.handle = KRN::TextureHandle();
    }
}

void GameplayState::LoadSounds() {
    KRN::AudioManager* audio = KRN::AudioManager::GetInstance();
    for (const SoundFile& entry : Sounds()) {
        const std::string path = std::string(kSoundFolder) + entry.file;
        this->*entry.handle = audio->LoadAudio(path.c_str());
    }
}

void GameplayState::UnloadSounds() {
    KRN::AudioManager* audio = KRN::AudioManager::GetInstance();
    for (const SoundFile& entry : Sounds()) {
        if ((this->*entry.handle).IsValid()) {
            audio->UnloadAudio(this->*entry.handle);
        }
        this->*entry.handle = KRN::AudioHandle();
    }
}

void GameplayState::LoadAnimations() {
    AnimationSystem* animations = AnimationSystem::GetInstance();
    for (const char* file : kAnimationFiles) {
        // A file that cannot be read leaves its animations missing; characters then draw
        // nothing for them and the game carries on.
        (void)animations->LoadAnimation(file);
    }
}

KRN::TextureHandle GameplayState::GetClassPortrait(int entityType) const {
    switch (entityType) {
        case ENT_GUNSLINGER:
            return gunslingerPortrait;
        case ENT_SNIPER:
            return sniperPortrait;
        case ENT_BRAWLER:
            return brawlerPortrait;
        case ENT_MEDIC:
            return medicPortrait;
        case ENT_CYBORG:
            return cyborgPortrait;
        default:
            return KRN::TextureHandle();
    }
}

KRN::TextureHandle GameplayState::GetClassSkillIcon(int entityType) const {
    switch (entityType) {
        case ENT_GUNSLINGER:
            return gunslingerSkillIcon;
        case ENT_SNIPER:
            return sniperSkillIcon;
        case ENT_BRAWLER:
            return brawlerSkillIcon;
        case ENT_MEDIC:
            return medicSkillIcon;
        case ENT_CYBORG:
            return cyborgSkillIcon;
        default:
            return KRN::TextureHandle();
    }
}

KRN::TextureHandle GameplayState::GetPortraitByClassName(const std::string& className) const {
    if (className == "Gunslinger") {
        return gunslingerPortrait;
    }
    if (className == "Sniper") {
        return sniperPortrait;
    }
    if (className == "Medic") {
        return medicPortrait;
    }
    if (className == "Brawler") {
        return brawlerPortrait;
    }
    if (className == "Cyborg") {
        return cyborgPortrait;
    }
    return KRN::TextureHandle();
}
