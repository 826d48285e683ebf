// The textures, sounds and animations a running game lends its entities, and the look-ups of
// the per-class pictures.
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "content/AnimationSystem.h"
#include "framework/AudioManager.h"
#include "framework/Color.h"
#include "framework/GraphicsManager.h"
#include "gameplay/GameplayState.h"
#include "gameplay/Layer.h"

namespace {

// Loads, hands out and releases the pictures and sounds of a running game, and loads its
// animations. Static tables pair each file with the member or sound slot that holds its handle,
// and the load and unload methods walk the same tables, so both sides stay matched. Class pictures
// follow the list of playable classes instead, one slot per class, and the look-ups at the end
// find that slot by entity type or name. DecodePicturesAhead collects the picture files the
// loaders will ask for.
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
    // Static because the returned span only points at the rows, which must outlive the call. Each
    // row names a handle member through a member pointer, so adding a texture to the table is
    // enough to have it decoded, loaded and unloaded.
    static constexpr TextureFile table[] = {
        {&GameplayState::compassBackgroundTexture, "resources/graphics/compassBG.png"},
        {&GameplayState::compassArrowTexture, "resources/graphics/compassArrow.png"},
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
        {GameSound::Grunt1, "HumanGrunt1.wav"},
        {GameSound::Grunt2, "HumanGrunt2.wav"},
        {GameSound::Grunt3, "HumanGrunt3.wav"},
        {GameSound::Pistol, "pistol.wav"},
        {GameSound::Shotgun, "shotgun.wav"},
        {GameSound::Sniper, "sniper.wav"},
        {GameSound::Thud, "thud1.wav"},
        {GameSound::Flamethrower, "flameThrower.wav"},
        {GameSound::Chainsaw, "chainsaw.wav"},
        {GameSound::ChainsawLauncher, "chainsawlauncher.wav"},
        // The gatling gun borrows the pistol's shot: a second reference to the same file.
        {GameSound::Gatling, "pistol.wav"},
        {GameSound::Spitting, "spitting.wav"},
        {GameSound::StickSwing, "stickSwinging.wav"},
        {GameSound::KnifeSwing, "knifeSwing.wav"},
        {GameSound::KnifeStab, "knifeStab.wav"},
        {GameSound::SledgeSwing, "sledgeSwinging2.wav"},
        {GameSound::Slash, "Slash.wav"},
        {GameSound::Allure, "Allure.wav"},
        {GameSound::Mortar, "Mortar.wav"},
        {GameSound::Stampede, "Stampede.wav"},
        {GameSound::RifleReload, "rifleReloadSFX.wav"},
        {GameSound::HealthPickup, "healthPickupSFX.wav"},
        {GameSound::Coin, "coin.wav"},
        {GameSound::TrickShot, "trick_shot.wav"},
        {GameSound::BloodSplosion, "blood_splosion.wav"},
        {GameSound::BloodTransfusion, "blood_transfusion.wav"},
        {GameSound::ChainLightning, "chain_lightning.wav"},
        {GameSound::CritShot, "crit_shot.wav"},
        {GameSound::DeadShield, "dead_shield.wav"},
        {GameSound::ShieldFull, "shield_full.wav"},
        {GameSound::Heal, "heals.wav"},
        {GameSound::Knockback, "knockback.wav"},
        {GameSound::Loss, "WinLoose/loss.wav"},
        {GameSound::Loss2, "WinLoose/loss2.wav"},
        {GameSound::Win, "WinLoose/win.wav"},
        {GameSound::Win2, "WinLoose/win2.wav"},
        {GameSound::Geiger, "GeigerCounterv2.wav"},
        {GameSound::BearTrap, "BearTrap.wav"},
        {GameSound::Pitfall, "pitfallCollision.wav"},
    };
    // This compares only the number of rows. Each sound still has to appear exactly once: a
    // repeated one could hide a missing one, and LoadSounds would overwrite the first handle with
    // the second.
    static_assert(std::size(table) == static_cast<size_t>(GameSound::Count), "every sound has its file");
    return table;
}

// Stores no handles, so LoadAnimations, LoadTextures and LoadClassPictures still have to run to
// make the pictures usable.
void GameplayState::DecodePicturesAhead() {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    std::vector<std::string> sheets;
    for (const char* file : kAnimationFiles) {
        for (std::string& sheet : AnimationSystem::SheetsOf(file)) {
            // The names are moved out rather than copied, so SheetsOf has to return a list this
            // loop may empty.
            sheets.push_back(std::move(sheet));
        }
    }
    // Sheets and plain pictures go in two batches because a batch takes a single colour key. The
    // second uses the key that LoadTextures and LoadClassPictures pass for the same files.
    graphics->DecodeAhead(sheets, AnimationSystem::kSheetColorKey);
    std::vector<std::string> pictures;
    // A further texture table has to be listed here too, or its files are left out of the early
    // decoding.
    for (const auto& table : {CompassTextures(), ScreenTextures()}) {
        for (const TextureFile& entry : table) {
            pictures.emplace_back(entry.file);
        }
    }
    for (const PlayableClassTraits& traits : PlayableClasses::All()) {
        pictures.emplace_back(traits.portrait);
        pictures.emplace_back(traits.skillIcon);
    }
    graphics->DecodeAhead(pictures, kNoColorKey);
}

void GameplayState::LoadTextures(std::span<const TextureFile> table) {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    for (const TextureFile& entry : table) {
        // Writes through the row's member pointer into this state's own handle. The old value is
        // overwritten without being released, so a second load needs UnloadTextures in between.
        this->*entry.handle = graphics->LoadTexture(entry.file, kNoColorKey);
    }
}

void GameplayState::UnloadTextures(std::span<const TextureFile> table) {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    for (const TextureFile& entry : table) {
        if ((this->*entry.handle).IsValid()) {
            graphics->UnloadTexture(this->*entry.handle);
        }
        // Cleared so that a second unload skips the entry and no stale handle is left to draw
        // with.
        this->*entry.handle = KRN::TextureHandle();
    }
}

KRN::AudioHandle GameplayState::GetSound(GameSound sound) const {
    const auto index = static_cast<size_t>(sound);
    // A value at or past the end of the array gets an empty handle instead of a read out of
    // bounds.
    return index < sounds.size() ? sounds[index] : KRN::AudioHandle();
}

void GameplayState::LoadSounds() {
    KRN::AudioManager* audio = KRN::AudioManager::GetInstance();
    for (const SoundFile& entry : Sounds()) {
        // Rows may carry a subfolder: GameSound::Loss becomes "resources/audio/Sound
        // Effects/WinLoose/loss.wav".
        const std::string path = std::string(kSoundFolder) + entry.file;
        // The slot comes from the sound's value, not its row, so rows can be reordered freely.
        // GetSound reads by the same index.
        sounds[static_cast<size_t>(entry.sound)] = audio->LoadAudio(path.c_str());
    }
}

void GameplayState::UnloadSounds() {
    KRN::AudioManager* audio = KRN::AudioManager::GetInstance();
    for (const SoundFile& entry : Sounds()) {
        // Goes row by row, not file by file: the pistol and the gatling gun share a file, but each
        // was loaded once and each gives up its own handle.
        KRN::AudioHandle& handle = sounds[static_cast<size_t>(entry.sound)];
        if (handle.IsValid()) {
            audio->UnloadAudio(handle);
        }
        handle = KRN::AudioHandle();
    }
}

void GameplayState::LoadAnimations() {
    AnimationSystem* animations = AnimationSystem::GetInstance();
    // DecodePicturesAhead reads the same list, so a file added to it is covered in both places.
    for (const char* file : kAnimationFiles) {
        // A file that cannot be read leaves its animations missing; characters then draw
        // nothing for them and the game carries on.
        (void)animations->LoadAnimation(file);
    }
}

void GameplayState::LoadClassPictures() {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    for (const PlayableClassTraits& traits : PlayableClasses::All()) {
        // IndexOf decides the slot here and in PicturesOf; the two must agree, or a class would
        // show another's pictures.
        ClassPictures& pictures = classPictures[PlayableClasses::IndexOf(traits)];
        pictures.portrait = graphics->LoadTexture(traits.portrait, kNoColorKey);
        pictures.skillIcon = graphics->LoadTexture(traits.skillIcon, kNoColorKey);
    }
}

void GameplayState::UnloadClassPictures() {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    // Walks the slots themselves rather than the classes, so slots that were never filled are
    // visited too and skipped by the validity check.
    for (ClassPictures& pictures : classPictures) {
        // Iterates over pointers so that the reset reaches the stored handles and not copies of
        // them.
        for (KRN::TextureHandle* handle : {&pictures.portrait, &pictures.skillIcon}) {
            if (handle->IsValid()) {
                graphics->UnloadTexture(*handle);
            }
            *handle = KRN::TextureHandle();
        }
    }
}

// Shared by the three look-ups below. Null traits, meaning no class matched, give null. Otherwise
// the result points into classPictures, so it is borrowed from this state, and its handles are
// filled only between LoadClassPictures and UnloadClassPictures.
const GameplayState::ClassPictures* GameplayState::PicturesOf(const PlayableClassTraits* traits) const {
    return traits != nullptr ? &classPictures[PlayableClasses::IndexOf(*traits)] : nullptr;
}

KRN::TextureHandle GameplayState::GetClassPortrait(int entityType) const {
    const ClassPictures* pictures = PicturesOf(PlayableClasses::FindByEntityType(entityType));
    // An entity type that is no playable class gets an empty handle, so callers need no check of
    // their own before asking.
    return pictures != nullptr ? pictures->portrait : KRN::TextureHandle();
}

KRN::TextureHandle GameplayState::GetClassSkillIcon(int entityType) const {
    const ClassPictures* pictures = PicturesOf(PlayableClasses::FindByEntityType(entityType));
    return pictures != nullptr ? pictures->skillIcon : KRN::TextureHandle();
}

// PortraitOfKind comes through here with the name from the class traits; a name that matches no
// class yields an empty handle.
KRN::TextureHandle GameplayState::GetPortraitByClassName(const std::string& className) const {
    const ClassPictures* pictures = PicturesOf(PlayableClasses::FindByName(className));
    return pictures != nullptr ? pictures->portrait : KRN::TextureHandle();
}
