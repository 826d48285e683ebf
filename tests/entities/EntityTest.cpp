/*
 * Checks the state an entity starts with, its lifetime by reference count, its movement, its
 * rectangle, which types are playable, and the draw calls it makes. An empty subclass shows the
 * base behaviour, while Probe is used where a destruction or a chosen type has to be visible.
 * Entities are created with one reference and ended with Release, not with delete. The render test
 * puts a recording graphics manager in place of a real one and reads back the calls.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "entities/EntityType.h"
#include "support/RecordingGraphicsManager.h"

namespace {

using Log = std::vector<std::string>;
using TestSupport::RecordingGraphicsManager;

// The plain base class, made from outside the way the game makes any entity.
class PlainEntity : public Entity {};

TEST(EntityTest, StartsWithTheSharedDefaults) {
    auto* entity = new PlainEntity();
    EXPECT_EQ(entity->GetColor(), KRN::Color(255, 255, 255, 255));
    EXPECT_FALSE(entity->GetTexture().IsValid());
    EXPECT_EQ(entity->GetPosition().x, 0.0f);
    EXPECT_EQ(entity->GetPosition().y, 0.0f);
    EXPECT_EQ(entity->GetRotation(), 0.0f);
    EXPECT_EQ(entity->GetRefCount(), 1u);
    EXPECT_EQ(entity->GetType(), ENT_BASE);
    EXPECT_EQ(entity->GetAbilityType(), 0);
    // Position and size both start at zero, so the rectangle has no area.
    EXPECT_TRUE(entity->GetRect().IsEmpty());
    entity->Release();
}

TEST(EntityTest, LivesWhileAnyHolderKeepsItAndDiesOnceWithTheLast) {
    Log log;
    Probe* probe = Probe::Make(log, "p");
    probe->AddRef();
    probe->AddRef();
    probe->Release();
    probe->Release();
    // One reference from creation, plus two, minus two. The probe must survive until the Release
    // that takes the count to zero, and the log shows that it is destroyed exactly once.
    EXPECT_EQ(probe->GetRefCount(), 1u);
    EXPECT_TRUE(log.empty());
    probe->Release();
    EXPECT_EQ(log, (Log{"destroy p"}));
}

TEST(EntityTest, UpdateMovesByVelocityTimesElapsedTime) {
    auto* entity = new PlainEntity();
    entity->SetPosition(5.0f, 7.0f);
    entity->Update(100.0f);  // no velocity: no movement, however long
    EXPECT_EQ(entity->GetPosition().x, 5.0f);
    EXPECT_EQ(entity->GetPosition().y, 7.0f);
    entity->SetVelocity({100.0f, -40.0f});
    // From (5, 7), half a second at (100, -40) adds (50, -20), which gives (55, -13).
    entity->Update(0.5f);
    EXPECT_FLOAT_EQ(entity->GetPosition().x, 55.0f);
    EXPECT_FLOAT_EQ(entity->GetPosition().y, -13.0f);
    EXPECT_FLOAT_EQ(entity->GetVelocity().x, 100.0f);  // not damped
    entity->Release();
}

// The rectangle stores its far edges rather than its size: 10 + 64 = 74 and 20 + 48 = 68.
TEST(EntityTest, RectangleSpansPositionToPositionPlusSize) {
    auto* entity = new PlainEntity();
    entity->SetPosition(10.0f, 20.0f);
    entity->SetSize({64.0f, 48.0f});
    EXPECT_EQ(entity->GetRect(), KRN::Rectangle(10.0f, 20.0f, 74.0f, 68.0f));
    entity->Release();
}

TEST(EntityTest, OnlyTheFivePlayableClassesArePlayable) {
    struct Case {
        int type;
        bool playable;
    };
    const Case cases[] = {
        {ENT_BASE, false},      {ENT_WEAPON, false}, {ENT_HEALTH_PICKUP, false},
        {ENT_GUNSLINGER, true}, {ENT_SNIPER, true},  {ENT_BRAWLER, true},
        {ENT_MEDIC, true},      {ENT_CYBORG, true},  {ENT_EMITTER, false},
        {ENT_ABILITY, false},   {10, false},         {ENT_JANE, false},
    };
    Log log;
    for (const Case& c : cases) {
        // Probe keeps the type in a member of its own and reports it through GetType, so
        // IsPlayableClass has to ask that virtual method to get these answers. The bare 10 must be
        // refused as well.
        Probe* probe = Probe::Make(log, "p", {}, c.type);
        EXPECT_EQ(probe->IsPlayableClass(), c.playable) << "type " << c.type;
        probe->Release();
    }
}

class EntityRenderTest : public ::testing::Test {
protected:
    void SetUp() override { KRN::GraphicsManager::SetInstance(graphics); }
    void TearDown() override { KRN::GraphicsManager::SetInstance(nullptr); }
    // Created together with the fixture object, so it is ready when SetUp installs it, and each
    // test gets a fresh one with no recorded calls.
    RecordingGraphicsManager* graphics = new RecordingGraphicsManager();
};

TEST_F(EntityRenderTest, DrawsTheTextureWholeThenItsSizedSection) {
    const KRN::TextureHandle texture = graphics->LoadTexture("resources/graphics/trap.png", KRN::Color());

    auto* entity = new PlainEntity();
    entity->SetTexture(texture);
    entity->SetPosition(30.0f, 40.0f);
    entity->SetSize({64.0f, 32.0f});
    entity->SetRotation(1.5f);
    entity->SetColor(KRN::Color(200, 10, 20, 30));
    entity->Render();

    // Stops the test here if the number of calls is wrong, because the two entries are then read
    // by index.
    ASSERT_EQ(graphics->calls.size(), 2u);
    const auto& whole = graphics->calls[0];
    const auto& section = graphics->calls[1];
    EXPECT_EQ(whole.kind, RecordingGraphicsManager::Kind::Texture);
    EXPECT_EQ(section.kind, RecordingGraphicsManager::Kind::TextureSection);
    // The section is measured inside the texture, from its corner to the entity's size, and does
    // not move with the entity's position.
    EXPECT_EQ(section.section, KRN::Rectangle(0.0f, 0.0f, 64.0f, 32.0f));
    for (const auto* call : {&whole, &section}) {
        EXPECT_EQ(call->texture, texture);
        EXPECT_EQ(call->position.x, 30.0f);
        EXPECT_EQ(call->position.y, 40.0f);
        EXPECT_EQ(call->rotation, 1.5f);
        // Rotation turns about the middle of the entity: half of 64 by 32 is (32, 16).
        EXPECT_EQ(call->rotationOffset.x, 32.0f);
        EXPECT_EQ(call->rotationOffset.y, 16.0f);
        EXPECT_EQ(call->color, KRN::Color(200, 10, 20, 30));
        EXPECT_EQ(call->scale.width, 1.0f);
        EXPECT_EQ(call->scale.height, 1.0f);
    }
    entity->Release();
    EXPECT_EQ(graphics->ReferenceCount("resources/graphics/trap.png"), 1);  // borrowed, not unloaded
}

}  // namespace
