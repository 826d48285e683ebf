/*
 * Plays whole games against recording graphics, audio and input, and checks what the gameplay
 * state loads, draws, freezes and gives back. A test usually enters a game, sets flags or input on
 * the state, runs frames of a chosen length in milliseconds and then reads the state or the
 * recorded draw calls. Changing to another state ends the game and must release what it loaded.
 * The same state object serves one game after another, so anything left over would show in the
 * next. Games that cannot begin are entered directly, to see which screen the player lands on.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameplayTestSupport.h"
#include "app/Application.h"
#include "content/Emitter.h"
#include "entities/EntityManager.h"
#include "entities/EntityType.h"
#include "framework/AudioManager.h"
#include "framework/KeyCodes.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/MessageBox.h"
#include "framework/platform/Window.h"
#include "gameplay/Camera.h"
#include "gameplay/SaveFiles.h"
#include "gameplay/World.h"
#include "menus/LoadGameState.h"
#include "menus/MainMenuState.h"

namespace {

using GameplayTest::GameplayFixture;
using TestSupport::RecordingGraphicsManager;

// One endless emitter with its particle settings, enough for a real effect. The tests write it to
// disk before they enter the game, so that it is there when the game loads its effects.
constexpr const char* kParticle =
    R"(<?xml version="1.0"?><Particles><Emitter shape="0" running="1" maxParticles="-1">)"
    R"(<a life="-1"/><b x="0" y="0"/><c x="0" y="0"/><d radius="4" angle="1" rotation="0" rotationRand="0"/>)"
    R"(<e rate="0.05" rateRand="0"/><f src="particles/dot.png" width="16" height="16"/></Emitter>)"
    R"(<Particle><a lifetime="1" lifetimeRand="0"/><b start="10" end="10" startRand="0" endRand="0"/>)"
    R"(<c start="1" end="1" startRand="0" endRand="0"/><d startRand="0" endRand="0"><s a="1" r="255" g="255" b="255"/>)"
    R"(<e a="1" r="255" g="255" b="255"/></d><e start="0" end="0" startRand="0" endRand="0"/></Particle></Particles>)";

class GameplayStateTest : public GameplayFixture {};

TEST_F(GameplayStateTest, EnteringLoadsTheGameAndExitingReleasesEverything) {
    WriteFile("resources/Particles/savePoint.xml", kParticle);
    // Taken before the game loads anything, so the same count after leaving shows that no texture
    // was kept.
    const int texturesBefore = graphics->LiveTextureCount();

    EnterGame();
    GameplayState* state = State();
    ASSERT_NE(state->GetEntityManager(), nullptr);
    ASSERT_NE(state->GetWorld(), nullptr);
    EXPECT_EQ(state->GetWorld()->GetLayers().size(), 2u);
    EXPECT_NE(state->GetMessageManager(), nullptr);
    EXPECT_NE(state->GetEventManager(), nullptr);
    EXPECT_NE(state->GetThickFont(), nullptr);
    EXPECT_TRUE(state->GetCompassArrowTexture().IsValid());
    EXPECT_TRUE(state->GetClassSkillIcon(ENT_CYBORG).IsValid());
    EXPECT_TRUE(state->GetSound(GameSound::Pitfall).IsValid());
    // The gatling gun shares the pistol's file.
    EXPECT_EQ(state->GetSound(GameSound::Gatling), state->GetSound(GameSound::Pistol));
    // Each of the two sounds holds its own reference to the shared file, so leaving the game has
    // to release it twice to reach the zero checked below.
    EXPECT_EQ(audio->ReferenceCount("resources/audio/Sound Effects/pistol.wav"), 2);
    EXPECT_EQ(game->GetCurrentMusic(), game->GetWalkingMusic());
    EXPECT_EQ(state->GetTutorialMessages().size(), 8u);
    EXPECT_EQ(state->GetPauseButtons()[4], KRN::Rectangle(300, 510, 470, 560));
    EXPECT_TRUE(KRN::Platform::PathExists(SaveFiles::Folder()));

    // One glow on the one save tile, at the tile's centre.
    ASSERT_EQ(state->GetSavePoints().size(), 1u);
    // The tile is in column 2 of row 1. With tiles of 64 pixels its centre is at 2 * 64 + 32 = 160
    // across and 64 + 32 = 96 down.
    EXPECT_EQ(state->GetSavePoints()[0]->GetPosition(), KRN::Point(2 * 64 + 32, 64 + 32));
    EXPECT_EQ(state->GetSavePoints()[0]->GetScaleEnd(), 0.2f);
    // The file asks for a rate of 0.05, so the zero here is set by the game and not read from the
    // effect.
    EXPECT_EQ(state->GetSavePoints()[0]->GetRate(), 0.0f);
    EXPECT_EQ(state->GetEntityManager()->EntityCount(EntityBucket::Emitters), 1u);

    Emitter* flash = state->CreateEffect("savePoint", false);
    // The list takes over the test's reference. The effect is still there when the game ends, so
    // leaving has to release it along with the list.
    state->GetScreenEffects().push_back(flash);

    game->ChangeState(MainMenuState::GetInstance());
    // Leaving clears the pointers as well as the objects, so the getters return null between games
    // and callers outside a game must expect that.
    EXPECT_EQ(state->GetEntityManager(), nullptr);
    EXPECT_EQ(state->GetWorld(), nullptr);
    EXPECT_EQ(state->GetMessageManager(), nullptr);
    EXPECT_EQ(state->GetEventManager(), nullptr);
    EXPECT_EQ(state->GetThickFont(), nullptr);
    EXPECT_TRUE(state->GetSavePoints().empty());
    EXPECT_TRUE(state->GetScreenEffects().empty());
    EXPECT_EQ(state->GetParticleLibrary().Count(), 0u);
    EXPECT_FALSE(state->GetCompassArrowTexture().IsValid());
    EXPECT_FALSE(state->GetSound(GameSound::Pitfall).IsValid());
    EXPECT_EQ(audio->ReferenceCount("resources/audio/Sound Effects/pistol.wav"), 0);
    // The world object itself outlives the game. The state only drops its pointer, and the layers
    // are emptied.
    EXPECT_EQ(World::GetInstance()->GetLayers().size(), 0u);
    EXPECT_EQ(graphics->LiveTextureCount(), texturesBefore);
}

// The tileset, the largest picture, is decoded while little else is in memory; the layers
// share that one image, and it goes with the game.
TEST_F(GameplayStateTest, TheTilesetIsTheFirstPictureAGameLoadsAndItsLayersShareIt) {
    constexpr const char* kTileset = "resources/graphics/tiles.png";
    // Forgets the pictures loaded before the game, so that the front of the list is the first one
    // the game itself asks for.
    graphics->loads.clear();
    EnterGame();
    ASSERT_FALSE(graphics->loads.empty());
    EXPECT_EQ(graphics->loads.front(), kTileset);
    EXPECT_EQ(graphics->ReferenceCount(kTileset), 2) << "one reference for each of the two layers";
    game->ChangeState(MainMenuState::GetInstance());
    EXPECT_EQ(graphics->ReferenceCount(kTileset), 0);
}

// Every value set here differs from what a new game starts with, so a field that is not reset on
// entry fails its check. A new field that lives as long as one game belongs in both halves of this
// test.
TEST_F(GameplayStateTest, ASecondGameInTheSameRunStartsClean) {
    EnterGame();
    GameplayState* state = State();
    ASSERT_EQ(Frame(), 0);
    state->SetPaused(true);
    state->SetSaveScreenOpen(true);
    state->SetPartySwitchOpen(true);
    state->SetPartyReplaceMode(true);
    state->SetRecruitPromptOpen(true);
    state->SetInSubmenu(true);
    state->SetWeaponInfoVisible(true);
    state->SetRecruitHintTimer(0.0f);
    state->SetTutorialStep(5);
    state->SetTimeScale(0.25f);
    state->SetWon(true);
    // A shake of ten seconds cannot run out by itself, because no frame runs before it is checked.
    state->GetCamera()->Shake(5, 10.0f);
    game->ChangeState(MainMenuState::GetInstance());

    EnterGame("Sniper");
    EXPECT_EQ(state->GetCamera()->GetShakeTime(), 0.0f);
    EXPECT_FALSE(state->GetPaused());
    EXPECT_FALSE(state->GetSaveScreenOpen());
    EXPECT_FALSE(state->GetPartySwitchOpen());
    EXPECT_FALSE(state->GetPartyReplaceMode());
    EXPECT_FALSE(state->GetRecruitPromptOpen());
    EXPECT_FALSE(state->GetInSubmenu());
    EXPECT_FALSE(state->GetWeaponInfoVisible());
    EXPECT_FALSE(state->GetWon());
    EXPECT_FALSE(state->GetLost());
    EXPECT_EQ(state->GetRecruitHintTimer(), 3.0f);
    EXPECT_EQ(state->GetTutorialStep(), 0);
    // Still 8 and not 16: the messages are replaced on entry, not added to those of the first
    // game. The two layers below show the same for the world.
    EXPECT_EQ(state->GetTutorialMessages().size(), 8u);
    EXPECT_EQ(state->GetTimeScale(), 1.0f);
    EXPECT_EQ(state->GetFadeTimer(), GameplayState::kFadeInSeconds);
    EXPECT_EQ(state->GetEndScreenTimer(), 0.0f);
    EXPECT_EQ(state->GetWorld()->GetLayers().size(), 2u);
    ASSERT_EQ(Frame(), 0);
    // A frame has run by now, so the second game is not only set up but also goes on playing.
    EXPECT_EQ(game->GetCurrentState(), state);
}

// A game cannot begin in a world that is not there: the player is told which file, and the
// main menu comes back with everything the game had loaded released again.
struct UnloadableWorld {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
    // must differ from case to case.
    const char* what;
    // The world file's contents; null for no file.
    const char* worldFile;
    bool loadingSave;
    // The file name the message has to give, as the last part of a path at the end of a line.
    const char* named;
};

// GameplayFixture is not a parameterised fixture, so the parameter interface is added here for
// TEST_P to use.
class GameWithoutWorld : public GameplayFixture, public testing::WithParamInterface<UnloadableWorld> {};

TEST_P(GameWithoutWorld, GoesBackToTheMainMenuWithAMessage) {
    const UnloadableWorld& c = GetParam();
    // An empty string is not null: it still writes a file, one with nothing in it.
    if (c.worldFile != nullptr) {
        WriteFile("world.xml", c.worldFile);
    }
    game->SetClassName("Medic");
    game->SetIsLoadingSave(c.loadingSave);
    game->SetSaveFileName("Gone");
    const int texturesBefore = graphics->LiveTextureCount();
    const int boxesBefore = KRN::Platform::MessageBoxCount();

    // Changes the state directly instead of calling EnterGame, which would put a world that loads
    // in place first.
    game->ChangeState(State());
    // The way back is taken within the same ChangeState call. No frame is needed before the main
    // menu is the current state.
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    EXPECT_EQ(KRN::Platform::MessageBoxCount(), boxesBefore + 1);
    EXPECT_NE(KRN::Platform::LastMessageBoxText().find(std::string("/") + c.named + "\n"), std::string::npos)
        << KRN::Platform::LastMessageBoxText();
    EXPECT_EQ(State()->GetEntityManager(), nullptr);
    EXPECT_EQ(State()->GetWorld(), nullptr);
    EXPECT_EQ(graphics->LiveTextureCount(), texturesBefore);
    // A flag left set would make the next new game try to load a save.
    EXPECT_FALSE(game->GetIsLoadingSave());
    // A few frames on the menu show that nothing from the abandoned game is still waiting to run
    // or to change the state again.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Frame(), 0);
    }
    EXPECT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());

    // The same game begins once its world is there.
    EnterGame();
    EXPECT_EQ(game->GetCurrentState(), State());
    EXPECT_EQ(State()->GetWorld()->GetLayers().size(), 2u);
}

// The damaged file breaks off inside its first tag, so it is there and can be read but is not
// complete XML. The name function turns each case into a readable test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameWithoutWorld,
    testing::Values(UnloadableWorld{"MissingWorld", nullptr, false, "world.xml"},
                    UnloadableWorld{"DamagedWorld", "<?xml version=\"1.0\"?><World rows=\"4\"", false,
                                    "world.xml"},
                    UnloadableWorld{"EmptyWorld", "", false, "world.xml"}),
    [](const testing::TestParamInfo<UnloadableWorld>& info) { return std::string(info.param.what); });

// A save that does not load sends the player back to the list of saves, which says so, with
// everything the game had loaded released again.
TEST_F(GameplayStateTest, ASaveThatDoesNotLoadGoesBackToTheLoadScreen) {
    game->SetClassName("Medic");
    game->SetIsLoadingSave(true);
    // No save of this name is written, so the load fails.
    game->SetSaveFileName("Gone");
    const int texturesBefore = graphics->LiveTextureCount();
    const int boxesBefore = KRN::Platform::MessageBoxCount();

    game->ChangeState(State());
    EXPECT_EQ(game->GetCurrentState(), LoadGameState::GetInstance());
    EXPECT_EQ(LoadGameState::GetInstance()->GetMessage(), LoadGameState::kLoadFailedMessage);
    // Unlike a missing world, a failed save must not open a message box, as the list of saves
    // shows the message itself.
    EXPECT_EQ(KRN::Platform::MessageBoxCount(), boxesBefore) << "the list says it, no box on top";
    EXPECT_EQ(State()->GetEntityManager(), nullptr);
    EXPECT_EQ(State()->GetWorld(), nullptr);
    EXPECT_FALSE(game->GetIsLoadingSave());
    // The load screen is left before the textures are counted, so that pictures it may hold itself
    // are not taken for leftovers of the game.
    game->ChangeState(MainMenuState::GetInstance());
    EXPECT_EQ(graphics->LiveTextureCount(), texturesBefore);
}

TEST_F(GameplayStateTest, EscapeTogglesThePauseExceptOverTheEndAndSaveScreens) {
    EnterGame();
    GameplayState* state = State();
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_TRUE(state->GetPaused());
    // Closing the pause menu from a submenu must also clear the submenu flag, or the next pause
    // would open inside it.
    state->SetInSubmenu(true);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(state->GetPaused());
    EXPECT_FALSE(state->GetInSubmenu());

    // The controller's start button does the same.
    input->controllers.resize(1);
    // Button 7 is down for one frame only. It is cleared before the next tap, so that it cannot
    // toggle the pause a second time.
    input->controllers[0].buttonsDown = {7};
    ASSERT_EQ(Frame(), 0);
    input->controllers[0].buttonsDown.clear();
    EXPECT_TRUE(state->GetPaused());
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    ASSERT_FALSE(state->GetPaused());

    // Each screen from here on is opened by its flag and closed again by hand, so that a refused
    // pause can be put down to that screen alone.
    state->SetSaveScreenOpen(true);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(state->GetPaused());
    state->SetSaveScreenOpen(false);

    // In replace mode Escape is the party screen's.
    state->SetPartySwitchOpen(true);
    state->SetPartyReplaceMode(true);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(state->GetPaused());
    state->SetPartySwitchOpen(false);
    state->SetPartyReplaceMode(false);

    state->SetWon(true);
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(state->GetPaused());
}

TEST_F(GameplayStateTest, FrozenScreensStopMovementAndContacts) {
    EnterGame();
    GameplayState* state = State();
    AddMovers();
    // The first frame shows that movement and contacts work at all. Without it, the frozen checks
    // below would also pass for entities that never move.
    ASSERT_EQ(Frame(50), 0);
    const float startX = moving->GetPosition().x;
    EXPECT_GT(startX, 200.0f);
    const int contacts = still->contacts;
    EXPECT_GT(contacts, 0);

    // Holds a pointer to the setter, so one loop can switch each freeze on and off. Another screen
    // that stops the game needs only a new row.
    struct Freeze {
        const char* name;
        void (GameplayState::*set)(bool);
    };
    const Freeze freezes[] = {
        {"pause menu", &GameplayState::SetPaused},
        {"save screen", &GameplayState::SetSaveScreenOpen},
        {"recruitment question", &GameplayState::SetRecruitPromptOpen},
    };
    for (const Freeze& freeze : freezes) {
        (state->*freeze.set)(true);
        // Read anew for each screen, so the comparison covers only the three frames run under it.
        const float x = moving->GetPosition().x;
        const int before = still->contacts;
        // The fade lasts two seconds. The first frame and the nine frozen ones take 0.5 s
        // together, so it is still falling in every round and the comparison below holds.
        const float fade = state->GetFadeTimer();
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(Frame(50), 0);
        }
        EXPECT_EQ(moving->GetPosition().x, x) << freeze.name;
        EXPECT_EQ(still->contacts, before) << freeze.name;
        // The clocks run on.
        EXPECT_LT(state->GetFadeTimer(), fade) << freeze.name;
        (state->*freeze.set)(false);
    }

    // With every flag cleared again, the entity moves on from where it stood.
    ASSERT_EQ(Frame(50), 0);
    EXPECT_GT(moving->GetPosition().x, startX);
}

TEST_F(GameplayStateTest, TheEntitiesRunSlowerUnderTheTimeScale) {
    EnterGame();
    AddMovers();
    State()->SetTimeScale(0.5f);
    const float x = moving->GetPosition().x;
    ASSERT_EQ(Frame(40), 0);
    // At 100 pixels a second, 40 ms would move it 4 pixels. At half speed it moves 2.
    EXPECT_FLOAT_EQ(moving->GetPosition().x - x, 100.0f * 0.04f * 0.5f);
}

TEST_F(GameplayStateTest, ThePictureFadesInFromBlackOverTwoSeconds) {
    EnterGame();
    std::vector<int> alphas;
    for (int frame = 0; frame < 45; ++frame) {
        graphics->ClearCalls();
        ASSERT_EQ(Frame(50), 0);
        // Stays at -1 when the frame draws no rectangle over the whole picture, which keeps "no
        // fade" apart from a fade with alpha 0.
        int alpha = -1;
        for (const auto& call : graphics->CallsOf(RecordingGraphicsManager::Kind::Rectangle)) {
            // Other rectangles may be drawn in the same frame. The fade is known by covering the
            // full 800 by 600.
            if (call.section == KRN::Rectangle(0, 0, 800, 600)) {
                alpha = call.color.alpha;
                EXPECT_EQ(call.border.alpha, 0);
            }
        }
        alphas.push_back(alpha);
    }
    // 1.95 s left on the first frame drawn.
    EXPECT_EQ(alphas.front(), static_cast<int>(1.95f / 2.0f * 255.0f));
    EXPECT_GE(alphas.front(), 248);
    // Each frame takes about 6.4 off the alpha, so the whole numbers fall every time. Index 39 is
    // in neither loop: it lands on two seconds exactly, where rounding in the summed frame times
    // decides whether a last trace is drawn.
    for (size_t i = 1; i < 39; ++i) {
        EXPECT_LT(alphas[i], alphas[i - 1]) << i;
    }
    // From two seconds on there is no rectangle at all.
    for (size_t i = 40; i < alphas.size(); ++i) {
        EXPECT_EQ(alphas[i], -1) << i;
    }
}

TEST_F(GameplayStateTest, TheTutorialMovesOnEveryTenSecondsAndEndsAfterTheLastStep) {
    EnterGame();
    GameplayState* state = State();
    state->SetTutorialActive(true);
    state->SetTutorialAnswered(true);
    for (int step = 0; step < 8; ++step) {
        EXPECT_EQ(state->GetTutorialStep(), step);
        // 150 frames of 70 ms make 10.5 s, a little more than one step. The surplus grows by half
        // a second a round, to 3.5 s before the last, so it never adds up to an extra step.
        for (int i = 0; i < 150; ++i) {
            ASSERT_EQ(Frame(70), 0);
        }
    }
    EXPECT_EQ(state->GetTutorialStep(), 8);
    EXPECT_FALSE(state->GetTutorialActive());
    // Step 8 is never drawn.
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    for (const auto& call : graphics->CallsOf(RecordingGraphicsManager::Kind::Rectangle)) {
        // The tutorial's box is recognised by its left edge at 200.
        EXPECT_NE(call.section.left, 200.0f);
    }
}

TEST_F(GameplayStateTest, PauseShowsTheMenuBackdropAndTheArrowCursor) {
    EnterGame();
    const std::string backdrop = "resources/graphics/background.png";
    input->nextMousePosition = KRN::Point(300, 200);
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(graphics->CallsWithTexture(backdrop).empty());
    auto crosshair = graphics->CallsWithTexture("resources\\graphics\\crossHairs.png");
    ASSERT_EQ(crosshair.size(), 1u);
    // The crosshair is drawn 25 pixels left of and above the mouse, so that the mouse is at its
    // middle and not at its corner.
    EXPECT_EQ(crosshair[0].position, KRN::Point(275, 175));
    EXPECT_TRUE(graphics->CallsWithTexture("resources\\graphics\\cursorTex.png").empty());

    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    // Cleared after the tap, whose own frames also draw, so that the counts below are those of a
    // single paused frame.
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(graphics->CallsWithTexture(backdrop).size(), 1u);
    EXPECT_EQ(graphics->CallsWithTexture("resources\\graphics\\cursorTex.png").size(), 1u);
    EXPECT_TRUE(graphics->CallsWithTexture("resources\\graphics\\crossHairs.png").empty());
    // The world is not drawn behind the pause menu.
    EXPECT_TRUE(graphics->CallsWithTexture("resources/graphics/tiles.png").empty());
}

TEST_F(GameplayStateTest, LosingTheFocusPausesARunningGameOnly) {
    const KRN::Platform::WindowEvent focusLost{KRN::Platform::WindowEvent::Kind::FocusLost};
    // The state object exists before a game has been entered, so the event reaches it and has to
    // be ignored. A pause set here would have no game to belong to.
    HandleWindowEvent(focusLost);
    EXPECT_FALSE(State()->GetPaused());

    EnterGame();
    HandleWindowEvent(focusLost);
    EXPECT_TRUE(State()->GetPaused());

    State()->SetPaused(false);
    // The end screen refuses this pause just as it refuses Escape.
    State()->SetWon(true);
    HandleWindowEvent(focusLost);
    EXPECT_FALSE(State()->GetPaused());
}

TEST_F(GameplayStateTest, ClassPicturesAreFoundByTypeAndByName) {
    EnterGame();
    GameplayState* state = State();
    // Ties a class's number to its name and pictures. The three lookups have to agree, so a change
    // to one class means changing its whole row.
    struct Case {
        int type;
        const char* name;
        const char* portrait;
        const char* icon;
    };
    const Case cases[] = {
        {3, "Gunslinger", "resources/graphics/Gunslinger.png",
         "resources/graphics/Gunslinger Active Icon.png"},
        {4, "Sniper", "resources/graphics/Sniper.png", "resources/graphics/Sniper Active Icon.png"},
        {5, "Brawler", "resources/graphics/Brawler.png", "resources/graphics/Brawler Active Icon.png"},
        {6, "Medic", "resources/graphics/Medic.png", "resources/graphics/Medic Active Icon.png"},
        {7, "Cyborg", "resources/graphics/Cyborg.png", "resources/graphics/cyborg active.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(graphics->FileOf(state->GetClassPortrait(c.type)), c.portrait) << c.name;
        EXPECT_EQ(graphics->FileOf(state->GetClassSkillIcon(c.type)), c.icon) << c.name;
        EXPECT_EQ(state->GetPortraitByClassName(c.name), state->GetClassPortrait(c.type)) << c.name;
    }
    // The numbers on either side of the classes, 2 and 8, are included to catch a lookup that is
    // off by one. Such types get an invalid handle, not another class's picture.
    for (int type : {0, 1, 2, 8, 11}) {
        EXPECT_FALSE(state->GetClassPortrait(type).IsValid()) << type;
        EXPECT_FALSE(state->GetClassSkillIcon(type).IsValid()) << type;
    }
    // The name has to match exactly, capitals included.
    EXPECT_FALSE(state->GetPortraitByClassName("medic").IsValid());
    EXPECT_FALSE(state->GetPortraitByClassName("Jane").IsValid());
}

TEST_F(GameplayStateTest, EffectsComeFromTheLibraryAndScreenEffectsGoWhenSpent) {
    WriteFile("resources/Particles/savePoint.xml", kParticle);
    EnterGame();
    GameplayState* state = State();
    // The glow on the save tile is already an emitter in the world, so later counts are compared
    // with this one instead of with zero.
    const size_t inWorld = state->GetEntityManager()->EntityCount(EntityBucket::Emitters);

    Emitter* owned = state->CreateEffect("savePoint", false);
    // With false the caller holds the only reference and has to release it or hand it on.
    EXPECT_EQ(owned->GetRefCount(), 1u);
    owned->Release();

    // An unknown name gives an effect that never draws, not a null.
    Emitter* unknown = state->CreateEffect("noSuchEffect", true);
    ASSERT_NE(unknown, nullptr);
    EXPECT_FALSE(unknown->IsRunning());
    EXPECT_EQ(state->GetEntityManager()->EntityCount(EntityBucket::Emitters), inWorld + 1);
    // With true the only reference is the world's. The test must not release this one.
    EXPECT_EQ(unknown->GetRefCount(), 1u);

    Emitter* flash = state->CreateEffect("savePoint", false);
    // After 50 ms the flash still has half of its 0.1 s left. After 70 ms more, 0.12 s have passed
    // and it is dropped from the list, while the steady one has nearly ten seconds to go.
    flash->SetLife(0.1f);
    state->GetScreenEffects().push_back(flash);
    Emitter* steady = state->CreateEffect("savePoint", false);
    steady->SetLife(10.0f);
    state->GetScreenEffects().push_back(steady);
    ASSERT_EQ(Frame(50), 0);
    EXPECT_EQ(state->GetScreenEffects().size(), 2u);
    ASSERT_EQ(Frame(70), 0);
    ASSERT_EQ(state->GetScreenEffects().size(), 1u);
    // The one left must be the steady effect, which has moved up to the front of the list.
    EXPECT_EQ(state->GetScreenEffects()[0], steady);
}

}  // namespace
