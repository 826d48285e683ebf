#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "actors/NpcList.h"
#include "actors/PlayableClassTraits.h"
#include "app/IGameState.h"
#include "content/ParticleLibrary.h"
#include "entities/GameSound.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"
#include "gameplay/SaveScreen.h"
#include "gameplay/Spawn.h"

namespace KRN {
class EventManager;
class Message;
class MessageManager;
}  // namespace KRN

class BitmapFont;
class Camera;
class Character;
class Emitter;
class Entity;
class EntityManager;
class GameplayCharacterHost;
class NPC;
class PartyMember;
class Player;
class Weapon;
class World;

// The running game, from the moment a new or saved game starts until the player quits to a
// menu, loses or wins. It owns everything that exists only while a game runs: the world, the
// entity manager, the particle-effect library, the framework's event and message managers,
// the sounds and textures entities borrow, the tutorial and the flags of the in-game screens.
// Entities never create or destroy each other directly: they queue messages that MessageProc
// performs during Update. Enter loads it all and Exit releases it all, so a second game in
// the same run starts clean.
class GameplayState : public IGameState {
public:
    static constexpr int kPauseButtonCount = 5;
    // Seconds the picture takes to fade in from black after Enter.
    static constexpr float kFadeInSeconds = 2.0f;
    static constexpr const char* kParticlePattern = "resources/Particles/*";

    static GameplayState* GetInstance();

    void Enter() override;
    void Exit() override;
    // Always true: the game itself never quits the program.
    bool Input() override;
    void Update(float elapsedSeconds) override;
    void Render() override;

    // A new effect copied from the library's template of that name (an unknown name gives an
    // inert effect). With `addToWorld` it goes into bucket 0 and the entity manager holds the
    // only reference (the pointer stays valid until it is removed; null when no game runs);
    // without it the caller owns the one reference.
    Emitter* CreateEffect(const std::string& name, bool addToWorld);
    // As CreateEffect into the world, placed above `owner` and following it.
    Emitter* CreateEffectOn(const std::string& name, Entity* owner);
    // Adds the particle files matching the pattern to the library; names already there keep
    // their first template. Returns the number of files read.
    int LoadParticleEffects(const std::string& pattern);

    // Writes the running game as the save `name` (its file in the save folder, made when
    // missing) in the world file's format, so that a crash mid-write keeps the old file.
    // False when nothing was written, also for a name that is not a save name (SaveFiles).
    [[nodiscard]] bool SaveGame(const std::string& name);

    // The pause menu or the save screen is up: Game then draws the menu backdrop and the
    // arrow cursor instead of the crosshair.
    bool IsMenuOpen() const { return paused || saveScreenOpen; }

    // Portraits and skill icons of the five playable classes by entity type; any other type
    // gives the invalid handle.
    KRN::TextureHandle GetClassPortrait(int entityType) const;
    KRN::TextureHandle GetClassSkillIcon(int entityType) const;
    // By the class names written in save files, compared exactly.
    KRN::TextureHandle GetPortraitByClassName(const std::string& className) const;

    // The message manager's processing function while a game runs.
    static void MessageProc(const KRN::Message& message);

    // --- game objects
    // The human's controller; null when the world had no player spawn.
    Player* GetPlayer() const { return player.get(); }
    // The character the human drives; null when there is none (no player, or a class name
    // that is not one of the five).
    Character* GetPlayerCharacter() const;
    EntityManager* GetEntityManager() const { return entityManager.get(); }
    // The computer controllers in play: friendly ones from the start, enemies once they have
    // entered the world (each once).
    NpcList& GetNpcs() { return npcs; }
    const NpcList& GetNpcs() const { return npcs; }
    World* GetWorld() const { return world; }
    // The world's camera; null while no game runs.
    Camera* GetCamera() const;
    const std::vector<Emitter*>& GetSavePoints() const { return savePoints; }
    // Screen-space effects drawn over the HUD; the state owns one reference to each.
    std::vector<Emitter*>& GetScreenEffects() { return screenEffects; }
    const ParticleLibrary& GetParticleLibrary() const { return particleLibrary; }
    KRN::EventManager* GetEventManager() const { return eventManager; }
    KRN::MessageManager* GetMessageManager() const { return messageManager; }
    BitmapFont* GetThickFont() const { return thickFont.get(); }
    // True while Exit tears the game down: objects going then must not queue messages.
    bool IsExiting() const { return exiting; }
    // The file a saved game is loaded from (the save folder, Game's save name, ".xml"); empty
    // when Game's save name is not a save name.
    const std::string& GetSaveFilePath() const { return saveFilePath; }

    // --- computer characters (GameplayStateNpcs.cpp)
    // A friendly character has died: its controller leaves the party now and the game at the
    // end of this frame's update.
    void RetireController(Character& character);
    // The message step's requests: a friendly controller (taken over from its message) and
    // an enemy's (still its record's) come into play.
    void PutNpcIntoPlay(NPC* npc);
    void PutEnemyIntoPlay(NPC* npc);
    // An enemy called into the fight (a pack mate, a guard): `newcomer` (a reference is
    // added) gets a controller that stays near `anchor` (null: near itself) and a respawn
    // record where it stands, so it enters the world at the next update. Saves leave it out.
    // Null, and nothing made, while no game runs.
    NPC* AddReinforcement(Character* newcomer, Entity* anchor);

    // --- weapons on the ground (GameplayStateWeapons.cpp)
    // In the order they were put down; the state holds one reference to each.
    const std::vector<Weapon*>& GetGroundWeapons() const { return groundWeapons; }
    // Lays `weapon` on the ground; the list takes over the caller's reference. Null is ignored.
    void AddGroundWeapon(Weapon* weapon);
    // The driven character trades its weapon for `weapon`, which must lie on the ground: the
    // old one is laid where the new one lay, ownerless and marked as dropped (so no save
    // keeps it), and the tutorial moves on from its weapon-swap step.
    void PickUpWeapon(Weapon* weapon);
    // The first weapon on the ground whose rectangle meets the driven character's; null for
    // none.
    Weapon* GroundWeaponTouchingPlayer() const;

    // --- the in-game screens (GameplayStateSaveScreen.cpp, GameplayStateStats.cpp,
    // GameplayStatePartySwitch.cpp, GameplayStateWeaponInfo.cpp)
    // The save point's screen over the frozen game, with the saves listed afresh.
    void OpenSaveScreen();
    const SaveScreen& GetSaveScreen() const { return saveScreen; }
    // Seconds since a save was written from the save screen ("Game saved" shows for a while).
    float GetSavedNoticeTimer() const { return savedNoticeTimer; }
    // A recruit agreed to join a full party: the party screen asks who leaves to make room.
    // Nothing happens without a party.
    void OpenPartyReplace(PartyMember* recruit);
    PartyMember* GetPendingRecruit() const { return pendingRecruit; }
    // The recruit's controller is going: it no longer waits to join.
    void ForgetPendingRecruit(const PartyMember* recruit) {
        if (pendingRecruit == recruit) {
            pendingRecruit = nullptr;
        }
    }
    // The companion the party screen's left/right keys have picked.
    int GetPartySwitchCursor() const { return partySwitchCursor; }
    // Fills the weapon comparison box with `weapon` against the driven character's own, at
    // most once a frame (the first weapon met wins).
    void ShowWeaponInfo(const Weapon& weapon);
    const std::string& GetWeaponInfoText() const { return weaponInfoText; }
    int GetDamageArrow() const { return damageArrow; }
    int GetRateArrow() const { return rateArrow; }
    bool GetStatsHoverPassive() const { return statsHoverPassive; }
    const std::string& GetPassiveText() const { return passiveText; }
    // A column of the stats screen: class, level, health, statistics, weapon; the driven
    // character's ends with the player's reputation (given when not null).
    static std::string StatsBlock(Character& character, const int* reputation);

    // --- tutorial
    bool GetTutorialActive() const { return tutorialActive; }
    void SetTutorialActive(bool value) { tutorialActive = value; }
    bool GetTutorialAnswered() const { return tutorialAnswered; }
    void SetTutorialAnswered(bool value) { tutorialAnswered = value; }
    int GetTutorialStep() const { return tutorialStep; }
    void SetTutorialStep(int step) { tutorialStep = step; }
    float GetTutorialTimer() const { return tutorialTimer; }
    void SetTutorialTimer(float seconds) { tutorialTimer = seconds; }
    const std::vector<std::string>& GetTutorialMessages() const { return tutorialMessages; }

    // --- recruitment
    bool GetRecruitPromptOpen() const { return recruitPromptOpen; }
    void SetRecruitPromptOpen(bool value) { recruitPromptOpen = value; }
    float GetRecruitHintTimer() const { return recruitHintTimer; }
    void SetRecruitHintTimer(float seconds) { recruitHintTimer = seconds; }

    // --- in-game screen flags
    bool GetLost() const { return lost; }
    bool GetWon() const { return won; }
    // The win screen raises it the first time it is drawn.
    void SetWon(bool value) { won = value; }
    bool GetPaused() const { return paused; }
    void SetPaused(bool value) { paused = value; }
    bool GetStatsOpen() const { return statsOpen; }
    bool GetPartySwitchOpen() const { return partySwitchOpen; }
    void SetPartySwitchOpen(bool value) { partySwitchOpen = value; }
    bool GetPartyReplaceMode() const { return partyReplaceMode; }
    void SetPartyReplaceMode(bool value) { partyReplaceMode = value; }
    bool GetSaveScreenOpen() const { return saveScreenOpen; }
    void SetSaveScreenOpen(bool value) { saveScreenOpen = value; }
    bool GetInSubmenu() const { return inSubmenu; }
    void SetInSubmenu(bool value) { inSubmenu = value; }
    bool GetNearPartyMember() const { return nearPartyMember; }
    void SetNearPartyMember(bool value) { nearPartyMember = value; }
    bool GetWeaponInfoVisible() const { return weaponInfoVisible; }
    void SetWeaponInfoVisible(bool value) { weaponInfoVisible = value; }
    // The weapon comparison was filled in this frame; while set, bitmap-font text queueing
    // is suppressed so the swap prompt is queued once.
    bool GetWeaponInfoShown() const { return weaponInfoShown; }
    void SetWeaponInfoShown(bool value) { weaponInfoShown = value; }
    bool GetNewGame() const { return newGame; }
    void SetNewGame(bool value) { newGame = value; }
    int GetMenuCursor() const { return menuCursor; }
    float GetEndScreenTimer() const { return endScreenTimer; }
    float GetFadeTimer() const { return fadeTimer; }
    float GetTimeScale() const { return timeScale; }
    void SetTimeScale(float value) { timeScale = value; }
    const std::array<KRN::Rectangle, kPauseButtonCount>& GetPauseButtons() const { return pauseButtons; }

    // --- textures
    KRN::TextureHandle GetCompassBackgroundTexture() const { return compassBackgroundTexture; }
    KRN::TextureHandle GetCompassArrowTexture() const { return compassArrowTexture; }
    KRN::TextureHandle GetNextTexture() const { return nextTexture; }
    KRN::TextureHandle GetPreviousTexture() const { return previousTexture; }
    KRN::TextureHandle GetUpArrowTexture() const { return upArrowTexture; }
    KRN::TextureHandle GetDownArrowTexture() const { return downArrowTexture; }

    // --- sounds
    // The sound effects of a running game, loaded by Enter, invalid before and after it.
    KRN::AudioHandle GetSound(GameSound sound) const;
    // The ones the cyborg and the player controller play themselves.
    KRN::AudioHandle GetShieldFullSound() const { return GetSound(GameSound::ShieldFull); }
    KRN::AudioHandle GetDeadShieldSound() const { return GetSound(GameSound::DeadShield); }
    KRN::AudioHandle GetFlamethrowerSound() const { return GetSound(GameSound::Flamethrower); }
    KRN::AudioHandle GetKnockbackSound() const { return GetSound(GameSound::Knockback); }
    KRN::AudioHandle GetHealSound() const { return GetSound(GameSound::Heal); }

private:
    struct TextureFile {
        KRN::TextureHandle GameplayState::*handle;
        const char* file;
    };
    struct SoundFile {
        GameSound sound;
        const char* file;
    };
    // A playable class's pictures, from its row's files.
    struct ClassPictures {
        KRN::TextureHandle portrait;
        KRN::TextureHandle skillIcon;
    };

    GameplayState();
    ~GameplayState() override;
    GameplayState(const GameplayState&) = delete;
    GameplayState& operator=(const GameplayState&) = delete;

    // GameplayStateResources.cpp
    static std::span<const TextureFile> CompassTextures();
    static std::span<const TextureFile> ScreenTextures();
    static std::span<const SoundFile> Sounds();
    // Asks the graphics manager to decode the animation sheets, the class pictures and the
    // tables' pictures on other threads while Enter decodes the tileset and loads the rest.
    static void DecodePicturesAhead();
    void LoadTextures(std::span<const TextureFile> table);
    void UnloadTextures(std::span<const TextureFile> table);
    void LoadClassPictures();
    void UnloadClassPictures();
    // The pictures of a class's row; null for no row.
    const ClassPictures* PicturesOf(const PlayableClassTraits* traits) const;
    void LoadSounds();
    void UnloadSounds();
    void LoadAnimations();

    // GameplayStateWorld.cpp
    void BuildFromSpawnRows();
    void CreatePlayer(const PlayerSpawn& spawn);
    // A trap row becomes a trap in the traps and pickups bucket, at its tile.
    void CreateTrap(const TrapSpawn& spawn);
    // A row for every trap still in the world, in bucket order.
    std::vector<SpawnRow> TrapSpawnRows() const;

    // GameplayStateNpcs.cpp
    // The character and controller of an NPC row; null for a class this game does not build.
    NPC* CreateNpc(const NpcSpawn& spawn);
    // Every NPC row of the file, in order: then the leaders named by index, the respawn
    // records of the enemies and the messages that put the friendly ones into play.
    void BuildNpcs(const std::vector<const NpcSpawn*>& rows);
    std::vector<SpawnRow> NpcSpawnRows() const;
    void UpdateFriendlyControllers(float elapsedSeconds);
    void UpdateEnemySpawns(float elapsedSeconds);
    // The player's character meets the computer characters it stands near.
    void CheckProximity();
    void DeleteRetiredControllers();
    void ReleaseControllers();

    // GameplayStateWeapons.cpp
    void CreateGroundWeapon(const WeaponSpawn& spawn);
    // A new game's first weapon, of a random kind, beside the start.
    void PlaceStartingWeapon();
    // The rows of the weapons on the ground a save keeps: those not dropped.
    std::vector<SpawnRow> GroundWeaponSpawnRows() const;
    void RenderGroundWeapons();
    void ReleaseGroundWeapons();
    PlayerSpawn PlayerSpawnRow() const;
    // The objective being worked on; the number of objectives once every one is done.
    size_t CurrentObjectiveIndex() const;

    // GameplayStateEndScreens.cpp
    void RenderLoseScreen();
    // The lose screen's input; true when it ends this frame's input.
    bool RunLoseScreen();
    void RenderWinScreen();
    bool RunWinScreen();
    // Three seconds after the lose or win screen appeared.
    bool IsEndScreenTakingInput() const;
    // One of the two sounds, once a game.
    void PlayEndScreenSound(KRN::AudioHandle first, KRN::AudioHandle second);
    void RenderEndOverlay();
    // Every objective is done: the win screen shows. A world without objectives is never won.
    bool AllObjectivesDone() const;

    // GameplayStateStats.cpp
    void RenderStatsScreen();
    void RunStatsScreen();
    void RenderSkillTooltips();
    // The driven character, then each companion's character in party order.
    std::vector<Character*> StatsColumns() const;

    // GameplayStatePartySwitch.cpp
    void RenderPartySwitch();
    // True when a choice (or leaving) ends this frame's input.
    bool RunPartySwitch();
    void ChoosePartyMember(size_t index);
    void TakeOverPartyMember(PartyMember* member);
    void ReplacePartyMember(PartyMember* member);
    KRN::TextureHandle PortraitOfKind(int characterKind) const;

    // GameplayStateSaveScreen.cpp
    void RunSaveScreen();
    void RenderSavedNotice();

    // GameplayStateWeaponInfo.cpp
    // The driven character meets the first weapon on the ground under it.
    void CheckWeaponPickup();
    void RenderWeaponInfo();

    // GameplayStatePauseMenu.cpp
    void RenderPauseMenu();
    // Reads the pause menu's input; true when the choice ends this frame's input.
    bool RunPauseMenu(float stickYBefore);

    // GameplayState.cpp
    void DrawLoadingScreen();
    void ResetScreenFlags();
    void FillTutorialMessages();
    void PrepareSaveFilePath();
    // Loads the new world or the save. False when the file could not be loaded: the player
    // has been told, and the main menu (for the new world) or the load screen (for a save) is
    // current again.
    [[nodiscard]] bool LoadWorld();
    [[nodiscard]] bool LoadSave();
    void ReturnToMenuWithoutWorld(const std::string& file);

    // GameplayStateEffects.cpp
    void PlaceSavePoints();
    void UpdateScreenEffects(float elapsedSeconds);
    void ReleaseScreenEffects();

    // GameplayStateUpdate.cpp
    void CheckCollisions();
    // The driven character is dead: the lose screen, or the party-switch screen.
    [[nodiscard]] bool HandlePlayerDeath();

    // GameplayStateRender.cpp
    void RenderPlaying();
    void RenderCompass();
    void RenderTutorial();
    void RenderAreaBanner();
    void RenderFade();

    // Game objects (owned unless stated).
    std::unique_ptr<Player> player;
    // The player spawn as read, and the rows of objects this game does not build yet; a save
    // writes them back as they were.
    PlayerSpawn loadedPlayerRow;
    std::vector<SpawnRow> unbuiltSpawnRows;
    // The computer controllers in play (GameplayStateNpcs.cpp). Friendly ones are owned here;
    // enemies' belong to their respawn records.
    NpcList npcs;
    // NPC rows of classes this game does not build, by their place among the file's NPC rows,
    // so a save writes them back where they stood.
    std::vector<std::pair<uint64_t, NpcSpawn>> unbuiltNpcRows;
    uint64_t nextNpcSerial = 0;
    // Friendly controllers on their way into play (their messages own them), which a save
    // made before the next message step must still write.
    std::vector<const NPC*> arrivingNpcs;
    // Controllers of friendly characters that died this frame, deleted at its end.
    std::vector<NPC*> retiredControllers;
    std::vector<Weapon*> groundWeapons;
    std::unique_ptr<GameplayCharacterHost> characterHost;
    std::unique_ptr<EntityManager> entityManager;
    // Not owned: the entity manager holds them.
    std::vector<Emitter*> savePoints;
    std::vector<Emitter*> screenEffects;
    // The world singleton while a game runs.
    World* world = nullptr;
    ParticleLibrary particleLibrary;
    KRN::EventManager* eventManager = nullptr;
    KRN::MessageManager* messageManager = nullptr;

    // Tutorial.
    bool tutorialActive = true;
    bool tutorialAnswered = false;
    int tutorialStep = 0;
    float tutorialTimer = 0.0f;
    std::vector<std::string> tutorialMessages;

    // Recruitment.
    bool recruitPromptOpen = false;
    float recruitHintTimer = 3.0f;

    // In-game screen flags.
    bool lost = false;
    bool won = false;
    bool paused = false;
    bool statsOpen = false;
    bool partySwitchOpen = false;
    bool partyReplaceMode = false;
    bool saveScreenOpen = false;
    bool inSubmenu = false;
    bool nearPartyMember = false;
    bool weaponInfoVisible = false;
    bool weaponInfoShown = false;
    bool newGame = false;
    bool endScreenSoundPlayed = false;
    int menuCursor = 0;
    float endScreenTimer = 0.0f;
    float fadeTimer = 0.0f;
    float timeScale = 1.0f;
    std::array<KRN::Rectangle, kPauseButtonCount> pauseButtons{};
    // The left stick's y at the previous Input call, whichever screen it served, so a stick
    // held while walking does not move the pause menu's cursor when the game pauses. Empty
    // until the first call after Enter.
    std::optional<float> previousStickY;

    // In-game screens. The save screen keeps its highlight and a name being typed from one
    // opening to the next in a game.
    SaveScreen saveScreen;
    float savedNoticeTimer = -1.0f;
    bool statsHoverPassive = false;
    std::string passiveText;
    // Not owned: a controller of the gameplay state's, waiting on the party screen.
    PartyMember* pendingRecruit = nullptr;
    int partySwitchCursor = 0;
    std::string weaponInfoText;
    int damageArrow = 0;
    int rateArrow = 0;

    bool exiting = false;
    std::string saveFilePath;

    // Resources.
    std::unique_ptr<BitmapFont> thickFont;
    KRN::TextureHandle compassBackgroundTexture;
    KRN::TextureHandle compassArrowTexture;
    // In the order of PlayableClasses::All().
    std::array<ClassPictures, PlayableClasses::kCount> classPictures;
    KRN::TextureHandle nextTexture;
    KRN::TextureHandle previousTexture;
    KRN::TextureHandle upArrowTexture;
    KRN::TextureHandle downArrowTexture;

    // Indexed by GameSound.
    std::array<KRN::AudioHandle, static_cast<size_t>(GameSound::Count)> sounds;
};
