// Entities and effects far from the player's character are not drawn (effects are not updated
// either); effects in screen space always are.
#include <gtest/gtest.h>

#include "GameplayTestSupport.h"
#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "menus/MainMenuState.h"

namespace {

using GameplayTest::GameplayFixture;

// Each test starts inside a running game, with the character's starting position as the origin for
// its distances.
class FarFromPlayerTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        EnterGame();
        ASSERT_NE(State()->GetPlayerCharacter(), nullptr);
        // Copied once, after the game has been entered. It stays usable after the state changes,
        // which the case without a player relies on.
        player = State()->GetPlayerCharacter()->GetPosition();
    }

    // An entity drawn from a texture of its own, `distance` pixels right of the player's
    // character.
    int DrawsAt(float distance) {
        // A still 10 by 10 box, so nothing but its distance from the player can decide whether it
        // is drawn.
        Entity* entity = GameplayTest::Mover::Make(
            KRN::Rectangle(player.x + distance, player.y, player.x + distance + 10, player.y + 10),
            KRN::Vector());
        KRN::TextureHandle texture = graphics->LoadTexture("far.png", KRN::Color(0, 0, 0, 0));
        entity->SetTexture(texture);
        // The calls are cleared just before Render and counted before the texture is unloaded, so
        // the count belongs to this one draw.
        graphics->ClearCalls();
        entity->Render();
        const int calls = static_cast<int>(graphics->CallsWithTexture("far.png").size());
        graphics->UnloadTexture(texture);
        entity->Release();
        return calls;
    }

    KRN::Point player;
};

TEST_F(FarFromPlayerTest, EntitiesPastThePictureWidthAreNotDrawn) {
    // A drawn entity leaves two calls with its texture, a skipped one none.
    EXPECT_EQ(DrawsAt(0.0f), 2);
    // The limit is inclusive: exactly 800 pixels away is still drawn, 800.01 is not.
    EXPECT_EQ(DrawsAt(800.0f), 2);
    EXPECT_EQ(DrawsAt(800.01f), 0);
    EXPECT_EQ(DrawsAt(-2000.0f), 0);

    // Without a player nothing is too far.
    game->ChangeState(MainMenuState::GetInstance());
    EXPECT_EQ(DrawsAt(5000.0f), 2);
}

TEST_F(FarFromPlayerTest, FarEffectsStandStillAndScreenEffectsNever) {
    struct Case {
        float distance;
        bool screenSpace;
        bool updates;
        bool draws;
    };
    // The limits lie at 800 pixels for drawing and 1600 for updating, so 1000 falls between them
    // and 1700 beyond both. The last row repeats 1700 with only the screen space flag changed.
    const Case cases[] = {
        {100.0f, false, true, true},
        {1000.0f, false, true, false},   // beyond one screen width: updated, not drawn
        {1700.0f, false, false, false},  // beyond two: neither
        {1700.0f, true, true, true},
    };
    for (const Case& c : cases) {
        // With false the effect is not handed to the world: the test owns it and releases it at
        // the end of each round.
        Emitter* effect = State()->CreateEffect("anything", false);
        effect->SetTexture("particles/dot.png");
        effect->SetRunning(true);
        effect->SetPosition(player.x + c.distance, player.y);
        effect->SetScreenSpace(c.screenSpace);
        effect->SetLifetime(1.0f, 0.0f);
        // At 10 pixels a second, an update of 0.1 s moves the effect by one pixel, so a changed x
        // shows that the update was not skipped.
        effect->SetVelocity(KRN::Vector(10.0f, 0.0f));
        effect->Update(0.1f);
        EXPECT_EQ(effect->GetPosition().x != player.x + c.distance, c.updates) << c.distance;
        // Put back at the exact distance and stopped, so that the second update cannot shift it
        // before it is drawn.
        effect->SetPosition(player.x + c.distance, player.y);
        effect->SetVelocity(KRN::Vector());
        effect->Update(0.1f);
        graphics->ClearCalls();
        effect->Render();
        EXPECT_EQ(!graphics->CallsWithTexture("particles/dot.png").empty(), c.draws) << c.distance;
        effect->Release();
    }
}

TEST_F(FarFromPlayerTest, ASpentFireAndForgetEffectLeavesTheWorld) {
    Emitter* effect = State()->CreateEffect("anything", true);
    effect->SetPosition(player);
    effect->SetAge(0.0f);
    // With frames of 30 ms the effect is 0.03 s old after the first, still within its 0.05 s, and
    // 0.06 s old after the second.
    effect->SetLife(0.05f);
    effect->SetFireAndForget(true);
    ASSERT_TRUE(State()->GetEntityManager()->Contains(effect));
    ASSERT_EQ(Frame(30), 0);
    EXPECT_TRUE(State()->GetEntityManager()->Contains(effect));
    ASSERT_EQ(Frame(30), 0);
    EXPECT_FALSE(State()->GetEntityManager()->Contains(effect));

    // An unmarked effect stays, however long it has been over.
    Emitter* kept = State()->CreateEffect("anything", true);
    kept->SetPosition(player);
    kept->SetAge(0.0f);
    kept->SetLife(0.05f);
    // Four frames make 0.12 s, more than twice its life.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(Frame(30), 0);
    }
    EXPECT_TRUE(State()->GetEntityManager()->Contains(kept));
}

}  // namespace
