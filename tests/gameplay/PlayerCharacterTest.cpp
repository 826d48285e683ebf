/*
 * Checks the character that the player drives, from its creation at the spawn point to its death
 * or the exit from the game. Tests enter the game with a class name, run frames with simulated
 * input, and read back position, animation, draw calls and reference counts. The counts matter
 * because several owners share one character, so a missed or extra release shows up as a wrong
 * number. Death and removal take effect inside a frame, so those tests compare the state before
 * and after one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameplayTestSupport.h"
#include "entities/Ability.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "framework/KeyCodes.h"
#include "framework/Message.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/World.h"
#include "menus/MainMenuState.h"

namespace {

using GameplayTest::GameplayFixture;
using TestSupport::RecordingGraphicsManager;

class PlayerCharacterTest : public GameplayFixture {
protected:
    // Asks the state afresh at each call. The result is null for a class that is not playable and
    // after the game has been left, so tests that need the character longer keep the pointer
    // themselves.
    Character* Player() const { return State()->GetPlayerCharacter(); }
};

TEST_F(PlayerCharacterTest, TheChosenClassStandsAtThePlayerSpawn) {
    struct Case {
        const char* className;
        const char* walk;
    };
    const Case cases[] = {
        {"Gunslinger", "GunWalk"}, {"Sniper", "SniperWalk"}, {"Brawler", "BrawlerWalk"},
        {"Medic", "MedicWalk"},    {"Cyborg", "CyborgWalk"},
    };
    for (const Case& c : cases) {
        EnterGame(c.className);
        Character* player = Player();
        ASSERT_NE(player, nullptr) << c.className;
        EXPECT_EQ(player->GetPosition(), KRN::Point(128, 128)) << c.className;
        EXPECT_EQ(player->GetAnimation().GetAnimationName(), c.walk) << c.className;
        EXPECT_GT(player->GetHealth(), 0.0f) << c.className;
        EXPECT_EQ(player->GetHealth(), player->GetMaxHealth()) << c.className;
        EXPECT_GT(player->GetStat(StatIndex::Speed), 0.0f) << c.className;
        EXPECT_TRUE(State()->GetEntityManager()->Contains(player)) << c.className;
        // Held by the player, by the entity manager, by its weapon and by its skill.
        ASSERT_NE(player->GetWeapon(), nullptr) << c.className;
        ASSERT_NE(player->GetSkill(), nullptr) << c.className;
        EXPECT_EQ(player->GetSkill()->GetOwner(), player) << c.className;
        EXPECT_EQ(player->GetRefCount(), 4u) << c.className;
        EXPECT_EQ(player->GetCollisionLayer(), World::GetInstance()->GetLayers()[1]) << c.className;
        // Leaving the game lets go of this character, so the next class starts from a new game.
        game->ChangeState(MainMenuState::GetInstance());
        EXPECT_EQ(Player(), nullptr);
    }
}

TEST_F(PlayerCharacterTest, AClassNameThatIsNotPlayableGivesNoCharacter) {
    EnterGame("Jane");
    EXPECT_EQ(Player(), nullptr);
    // Frames must run without a character, and its absence must not be taken for a death: the game
    // is not lost, but it cannot be saved either.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Frame(), 0);
    }
    EXPECT_FALSE(State()->GetLost());
    EXPECT_FALSE(State()->SaveGame("none"));
}

TEST_F(PlayerCharacterTest, TheCharacterWalksWithTheKeysAtItsSpeed) {
    EnterGame("Gunslinger");
    Character* player = Player();
    const float speed = player->GetStat(StatIndex::Speed);
    struct Case {
        std::vector<int> keys;
        KRN::Vector direction;
    };
    // Directions are in screen terms, with y growing downwards. A diagonal is not shortened: with
    // A, D and Up held, both axes move at full speed.
    const Case cases[] = {
        {{'D'}, {1, 0}},
        {{KRN::Keys::Left}, {-1, 0}},
        {{'W', 'S'}, {0, 1}},  // down beats up
        {{'A', 'D', KRN::Keys::Up}, {1, -1}},
    };
    for (const Case& c : cases) {
        for (int key : c.keys) {
            input->Press(key);
        }
        ASSERT_EQ(Frame(), 0);  // the press sets the velocity; the next frames move
        // Measured after the first frame, so that just the 40 ms step counts. The expected
        // distance is speed times 0.04 along each axis of the direction.
        const KRN::Point before = player->GetPosition();
        ASSERT_EQ(Frame(40), 0);
        for (int key : c.keys) {
            input->Lift(key);
        }
        const KRN::Vector moved = player->GetPosition() - before;
        EXPECT_NEAR(moved.x, c.direction.x * speed * 0.04f, 0.01f);
        EXPECT_NEAR(moved.y, c.direction.y * speed * 0.04f, 0.01f);
        EXPECT_TRUE(player->IsMoving());
        // With the keys up, one frame is enough to stop the walk and bring back the idle
        // animation.
        ASSERT_EQ(Frame(), 0);
        EXPECT_FALSE(player->IsMoving());
        EXPECT_EQ(player->GetAnimation().GetAnimationName(), "GunIdle");
        // Back to the start, around the walls.
        player->SetPosition(128, 128);
    }
}

TEST_F(PlayerCharacterTest, TheCharacterFacesThePointerAndTheCameraKeepsItCentred) {
    EnterGame("Medic");
    ASSERT_EQ(Frame(), 0);
    // Centred: the character's rectangle ends at the middle of the picture.
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    const auto tiles = graphics->CallsWithTexture("resources/graphics/tiles.png");
    ASSERT_FALSE(tiles.empty());
    // The camera moves the world by (208, 124), which puts the character at (128, 128) on screen
    // at (336, 252). Adding its 64 by 48 rectangle gives (400, 300), the middle of an 800 by 600
    // picture.
    EXPECT_EQ(tiles[0].transform, KRN::Transform::Translation(400 - 64 - 128, 300 - 48 - 128));

    // Its centre is at (400 − 32, 300 − 24) on screen; a pointer straight to its right turns
    // it a quarter turn, less the sprite's offset.
    input->nextMousePosition = KRN::Point(700, 276);
    ASSERT_EQ(Frame(), 0);
    EXPECT_NEAR(Player()->GetRotation(), 1.5708f - 0.11f, 0.001f);
    // Straight below the centre at (368, 276), which is half a turn. The angle may come out as
    // plus or minus pi, so the check adds the offset back and compares the size without the sign.
    input->nextMousePosition = KRN::Point(368, 500);
    ASSERT_EQ(Frame(), 0);
    EXPECT_NEAR(std::fabs(Player()->GetRotation() + 0.11f), 3.14159f, 0.001f);
}

TEST_F(PlayerCharacterTest, DeathWithoutAPartyLosesAndStopsTheGame) {
    EnterGame("Brawler");
    AddMovers();
    Character* player = Player();
    player->SetHealth(0.0f);
    // This one frame notices the death, marks the game lost and takes the character out of the
    // entity manager. The pointer stays valid because other holders remain.
    ASSERT_EQ(Frame(50), 0);
    EXPECT_TRUE(State()->GetLost());
    EXPECT_FALSE(State()->GetEntityManager()->Contains(player));
    // The player, its weapon and its skill still hold it.
    EXPECT_EQ(player->GetRefCount(), 3u);

    const float x = moving->GetPosition().x;
    const float fade = State()->GetFadeTimer();
    // The world and the fade stand still while the end screen's clock runs: four frames of 50 ms
    // make 0.2 s. The frame of the death itself does not count.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(Frame(50), 0);
    }
    EXPECT_EQ(moving->GetPosition().x, x);
    EXPECT_EQ(State()->GetFadeTimer(), fade);
    EXPECT_NEAR(State()->GetEndScreenTimer(), 0.2f, 0.001f);

    // Escape does not open the pause menu over the lose screen.
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(State()->GetPaused());
}

TEST_F(PlayerCharacterTest, AWonGameIsNotLostByADeath) {
    EnterGame("Sniper");
    // Set before the death, so the end screen is already running when the frame comes and its 50
    // ms are counted.
    State()->SetWon(true);
    Player()->SetHealth(0.0f);
    ASSERT_EQ(Frame(50), 0);
    EXPECT_FALSE(State()->GetLost());
    EXPECT_NEAR(State()->GetEndScreenTimer(), 0.05f, 0.001f);
}

TEST_F(PlayerCharacterTest, TheCompassPointsFromTheCharacterToTheObjective) {
    EnterGame();
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    const auto dial = graphics->CallsWithTexture("resources/graphics/compassBG.png");
    ASSERT_EQ(dial.size(), 1u);
    EXPECT_EQ(dial[0].position, KRN::Point(80, 600 - 135));
    EXPECT_EQ(dial[0].scale.width, 2.0f);
    const auto needle = graphics->CallsWithTexture("resources/graphics/compassArrow.png");
    ASSERT_EQ(needle.size(), 1u);
    EXPECT_EQ(needle[0].position, KRN::Point(118, 600 - 117));
    EXPECT_EQ(needle[0].rotationOffset.x, 3.0f);
    EXPECT_EQ(needle[0].rotationOffset.y, 13.0f);
    // The objective lies at tile (5, 0): pixel (320, 0), up and to the right of (128, 128).
    const float expected = std::acos(128.0f / std::sqrt(192.0f * 192.0f + 128.0f * 128.0f));
    EXPECT_NEAR(needle[0].rotation, expected, 0.001f);

    // To the left of the character the needle turns the other way.
    Player()->SetPosition(400, 128);
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    const auto turned = graphics->CallsWithTexture("resources/graphics/compassArrow.png");
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_LT(turned[0].rotation, 0.0f);
}

TEST_F(PlayerCharacterTest, ADestroyRequestTakesTheEntityOutAtTheMessageStep) {
    EnterGame();
    AddMovers();
    // Queueing does not remove anything yet; the entity is still in the manager until a frame
    // handles its messages.
    ASSERT_TRUE(KRN::QueueMessageOrDelete(new DestroyEntityMsg(moving)));
    // The request holds the entity until it is handled.
    EXPECT_EQ(moving->GetRefCount(), 3u);
    EXPECT_TRUE(State()->GetEntityManager()->Contains(moving));
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(State()->GetEntityManager()->Contains(moving));
    // Of the three holds, the manager's and the request's are gone. The one left keeps the pointer
    // usable for the second request below.
    EXPECT_EQ(moving->GetRefCount(), 1u);

    // A request for an entity the manager does not hold, or for none, changes nothing.
    ASSERT_TRUE(KRN::QueueMessageOrDelete(new DestroyEntityMsg(moving)));
    ASSERT_TRUE(KRN::QueueMessageOrDelete(new DestroyEntityMsg(nullptr)));
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(State()->GetEntityManager()->Contains(still));
    EXPECT_TRUE(State()->GetEntityManager()->Contains(Player()));
}

TEST_F(PlayerCharacterTest, ExitingWithADeathWaitingDiscardsTheRequest) {
    EnterGame();
    Character* player = Player();
    // The test takes its own hold, so that the count can still be read after the game has let go
    // of the character.
    player->AddRef();
    // No frame runs between this and the exit, so the death is still unhandled when the game is
    // left.
    player->ChangeHealth(-100000.0f);
    game->ChangeState(MainMenuState::GetInstance());
    // What is left is the test's own hold. A higher count would mean that the discarded request
    // had kept its hold on the character.
    EXPECT_EQ(player->GetRefCount(), 1u);
    player->Release();
}

}  // namespace
