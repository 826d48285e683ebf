// Entering and leaving a game: everything a game needs is loaded by Enter and released by
// Exit, in a fixed order, so the next game in the same run starts from nothing.
#include "gameplay/GameplayState.h"

#include "actors/Player.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "content/AnimationSystem.h"
#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "framework/AudioManager.h"
#include "framework/EventManager.h"
#include "framework/GraphicsManager.h"
#include "framework/MessageManager.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/MessageBox.h"
#include "gameplay/Camera.h"
#include "gameplay/GameplayCharacterHost.h"
#include "gameplay/ObjectiveTracker.h"
#include "gameplay/SaveFiles.h"
#include "gameplay/World.h"
#include "menus/LoadGameState.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsState.h"

namespace {

constexpr const char* kThickFontFile = "resources\\graphics\\fonts\\fontThick.fnt";
constexpr const char* kNewWorldFile = "world.xml";

// The menu backdrop is 1720 × 1080, anchored to the bottom-right corner of the screen.
constexpr int kBackdropWidth = 1720;
constexpr int kBackdropHeight = 1080;

constexpr const char* kTutorialMessages[] = {
    "Left-click to shoot!",
    // One message split over two lines of source.
    ("Weapons will occasionally drop from \nenemies. Approach them and press 'E' \nto swap it with your "
     "current one!"),
    "Sometimes traps will be laying on the\n ground. Careful not to touch them!",
    "There's a bandit up ahead!\nRight-click to use your active skill\nto help you beat him!",
    "If enemies are too aggressive, \nyou can press 'F' to push\nthem back!",
    "He dropped a health kit!\nWalk over it to pick it up\nand heal!",
    "Any friendly NPC can be \nrecruited by pressing 'E', \nif you have the reputation.",
    "Your partymates have skills, too!\nPress 1/2/3 to use them.",
};

bool WeaponComparisonQueued() {
    return GameplayState::GetInstance()->GetWeaponInfoShown();
}

}  // namespace

GameplayState* GameplayState::GetInstance() {
    static GameplayState instance;
    return &instance;
}

GameplayState::GameplayState() {
    // Made first, the event registry is destroyed after this state: a game still running
    // when the program ends (its display gone) lets its player stop listening on a registry
    // that is still there.
    (void)EventRegistry::GetInstance();
}
GameplayState::~GameplayState() = default;

Character* GameplayState::GetPlayerCharacter() const {
    return player != nullptr ? player->GetCharacter() : nullptr;
}

Camera* GameplayState::GetCamera() const {
    return world == nullptr ? nullptr : &world->GetCamera();
}

void GameplayState::Enter() {
    DrawLoadingScreen();
    PrepareSaveFilePath();
    const std::optional<std::string> tilesetPath =
        World::TilesetPathOf(Game::GetInstance()->GetIsLoadingSave() ? saveFilePath : kNewWorldFile);
    DecodePicturesAhead();
    // The tileset is the largest picture of a game: loaded first, while little else is in
    // memory, its decoded pixels and its copy on the device are never held beside all the
    // rest. The world's layers share it below.
    KRN::TextureHandle tilesetAhead = tilesetPath ? Layer::LoadTileset(*tilesetPath) : KRN::TextureHandle();

    fadeTimer = kFadeInSeconds;
    lost = false;
    won = false;
    endScreenTimer = 0.0f;
    timeScale = 1.0f;
    ResetScreenFlags();
    previousStickY.reset();

    tutorialStep = 0;
    tutorialTimer = 0.0f;
    FillTutorialMessages();

    pauseButtons = {KRN::Rectangle(300, 110, 470, 160), KRN::Rectangle(300, 210, 470, 260),
                    KRN::Rectangle(300, 310, 470, 360), KRN::Rectangle(300, 410, 470, 460),
                    KRN::Rectangle(300, 510, 470, 560)};

    messageManager = KRN::MessageManager::GetInstance();
    // Refused only when a queue is already running, which then keeps serving this game.
    (void)messageManager->Initialize(&GameplayState::MessageProc);

    thickFont = std::make_unique<BitmapFont>(kThickFontFile);
    LoadParticleEffects(kParticlePattern);
    LoadAnimations();
    LoadTextures(CompassTextures());
    LoadSounds();
    LoadClassPictures();

    eventManager = KRN::EventManager::GetInstance();
    (void)eventManager->Initialize();

    LoadTextures(ScreenTextures());
    entityManager = std::make_unique<EntityManager>();
    world = World::GetInstance();
    // The view of the last game (its look-ahead, a shake) is not this game's.
    world->GetCamera() = Camera();
    characterHost = std::make_unique<GameplayCharacterHost>();
    CharacterHost::Install(characterHost.get());
    BitmapFont::SetQueueSuppressedCheck(&WeaponComparisonQueued);
    // No banner for an objective completed before this game began.
    ObjectiveTracker::GetInstance()->SetMessageTimer(ObjectiveTracker::kBannerSeconds);

    // Loading the world answers the request to load a save.
    const bool loadingSave = Game::GetInstance()->GetIsLoadingSave();
    const bool worldLoaded = LoadWorld();
    if (tilesetAhead.IsValid()) {
        (void)KRN::GraphicsManager::GetInstance()->UnloadTexture(tilesetAhead);
    }
    if (!worldLoaded) {
        return;
    }
    // The same files again: every name is already there, so the first templates stay.
    LoadParticleEffects(kParticlePattern);
    PlaceSavePoints();
    // A saved game keeps the weapons it was saved with.
    if (newGame && !loadingSave) {
        PlaceStartingWeapon();
    }

    Game* game = Game::GetInstance();
    game->PlayMusic(game->GetWalkingMusic(), false);
    KRN::AudioManager::GetInstance()->SetMasterVolume(KRN::AudioGroup::SoundEffects,
                                                      OptionsState::GetInstance()->GetSfxVolume());
}

void GameplayState::DrawLoadingScreen() {
    Game* game = Game::GetInstance();
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    const KRN::Point corner(static_cast<float>(game->GetScreenWidth() - kBackdropWidth),
                            static_cast<float>(game->GetScreenHeight() - kBackdropHeight));
    graphics->DrawTexture(game->GetBackgroundTexture(), corner, 0.0f, KRN::Vector(), KRN::Colors::White,
                          KRN::Size(1.0f, 1.0f));
    if (BitmapFont* title = game->GetTitleFont(); title != nullptr) {
        title->Draw("Loading", 25, game->GetScreenHeight() - 75, 1.0f, KRN::Colors::White);
    }
    // Show the picture now: what follows takes a while.
    graphics->Update();
}

void GameplayState::ResetScreenFlags() {
    paused = false;
    statsOpen = false;
    partySwitchOpen = false;
    partyReplaceMode = false;
    saveScreenOpen = false;
    recruitPromptOpen = false;
    inSubmenu = false;
    weaponInfoVisible = false;
    weaponInfoShown = false;
    recruitHintTimer = 3.0f;
    endScreenSoundPlayed = false;
    menuCursor = 0;
    statsHoverPassive = false;
    pendingRecruit = nullptr;
    partySwitchCursor = 0;
    weaponInfoText.clear();
    savedNoticeTimer = -1.0f;
    // A name half typed in one game is not the next game's.
    saveScreen = SaveScreen();
}

void GameplayState::FillTutorialMessages() {
    tutorialMessages.clear();
    for (const char* message : kTutorialMessages) {
        tutorialMessages.emplace_back(message);
    }
}

void GameplayState::PrepareSaveFilePath() {
    // A folder that cannot be made shows up later, as a save that fails.
    (void)SaveFiles::CreateFolder();
    saveFilePath = SaveFiles::PathFor(Game::GetInstance()->GetSaveFileName()).value_or("");
}

bool GameplayState::LoadWorld() {
    // Controllers of an earlier game are gone before this one's are made.
    ReleaseControllers();
    if (Game::GetInstance()->GetIsLoadingSave()) {
        return LoadSave();
    }
    // An unreadable or broken file leaves the world empty (its loader says why in a debug
    // line): there is no game to play in it.
    if (!world->Load(kNewWorldFile)) {
        ReturnToMenuWithoutWorld(kNewWorldFile);
        return false;
    }
    BuildFromSpawnRows();
    return true;
}

bool GameplayState::LoadSave() {
    // Only a save name gives a path.
    const bool loaded = !saveFilePath.empty() && world->Load(saveFilePath);
    Game::GetInstance()->SetIsLoadingSave(false);
    if (loaded) {
        BuildFromSpawnRows();
    }
    if (!loaded || GetPlayerCharacter() == nullptr) {
        // A save that does not load never becomes an empty game: back to the list, which says
        // so. Leaves this state at once, as below.
        LoadGameState::GetInstance()->SetMessage(LoadGameState::kLoadFailedMessage);
        Game::GetInstance()->ChangeState(LoadGameState::GetInstance());
        return false;
    }
    return true;
}

void GameplayState::ReturnToMenuWithoutWorld(const std::string& file) {
    KRN::Platform::ShowMessageBox("Tarnholm cannot begin the game",
                                  "The world could not be loaded from\n" + KRN::Platform::AbsolutePath(file) +
                                      "\nThe file is missing or damaged.\n\nThe game goes back to the menu.",
                                  true);
    // Leaves this state at once: its Exit releases everything Enter has loaded so far.
    Game::GetInstance()->ChangeState(MainMenuState::GetInstance());
}

void GameplayState::Exit() {
    exiting = true;
    AnimationSystem::GetInstance()->UnloadAll();
    EventRegistry::GetInstance()->SendEvent(GameEvents::GameExit);
    UnloadTextures(ScreenTextures());

    savePoints.clear();
    if (entityManager != nullptr) {
        entityManager->RemoveAll();
        entityManager.reset();
    }
    ReleaseGroundWeapons();
    // The player stops listening for the objectives' events before they go.
    player.reset();
    ObjectiveTracker::GetInstance()->Clear();
    loadedPlayerRow = PlayerSpawn();
    unbuiltSpawnRows.clear();

    if (world != nullptr) {
        world->Clear();
        world = nullptr;
    }
    ReleaseScreenEffects();

    if (eventManager != nullptr) {
        eventManager->Terminate();
        KRN::EventManager::DeleteInstance();
        eventManager = nullptr;
    }
    if (messageManager != nullptr) {
        messageManager->Terminate();
        KRN::MessageManager::DeleteInstance();
        messageManager = nullptr;
    }

    UnloadTextures(CompassTextures());
    UnloadSounds();
    UnloadClassPictures();
    particleLibrary.Clear();
    ReleaseControllers();

    thickFont.reset();
    BitmapFont::SetQueueSuppressedCheck(nullptr);
    if (characterHost != nullptr) {
        CharacterHost::Install(nullptr);
        characterHost.reset();
    }
    ResetScreenFlags();
    exiting = false;
}
