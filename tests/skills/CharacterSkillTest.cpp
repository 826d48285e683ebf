// A character's side of its skill: holding it, using it, and the held weapon hidden while a
// sniper's beam or a brawler's chainsaw runs.
#include "SkillTestSupport.h"
#include "entities/CharacterKind.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/Laser.h"
#include "entities/Pistol.h"

namespace SkillTesting {
namespace {

TEST_F(SkillTest, UsingTheSkillActivatesItOnceUntilItsCooldownHasRunOut) {
    Fighter* sniper = MakeFighter(CharacterKind::Sniper, 1, 40.0f);
    sniper->SetSkillCooldown(22.0f);
    sniper->UseAbility();
    EXPECT_FALSE(sniper->IsSkillActive()) << "no skill, nothing to use";

    auto* laser = GiveSkill<Laser>(sniper);
    EXPECT_EQ(laser->GetOwner(), sniper);
    sniper->UseAbility();
    EXPECT_TRUE(sniper->IsSkillActive());
    EXPECT_FLOAT_EQ(sniper->GetSkillCooldownRemaining(), 22.0f);
    EXPECT_TRUE(laser->IsRunning());
    audio->played.clear();
    sniper->Update(1.0f);
    sniper->UseAbility();
    EXPECT_TRUE(audio->played.empty()) << "still cooling down";
    EXPECT_FLOAT_EQ(sniper->GetSkillCooldownRemaining(), 21.0f);

    Fighter* dead = MakeFighter(CharacterKind::Sniper);
    auto* unused = GiveSkill<Laser>(dead);
    dead->SetHealth(0.0f);
    dead->UseAbility();
    EXPECT_FALSE(dead->IsSkillActive());
    EXPECT_FALSE(unused->IsRunning());
}

// The character and its skill hold each other; the end of the game breaks the pair, and a
// skill replaced loses its owner.
TEST_F(SkillTest, TheEndOfTheGameBreaksTheCharacterAndSkillApart) {
    Fighter* sniper = MakeFighter(CharacterKind::Sniper);
    auto* laser = new Laser();
    sniper->SetSkill(laser);
    EXPECT_EQ(sniper->GetRefCount(), 2u);
    EXPECT_EQ(laser->GetRefCount(), 2u);

    auto* other = new Laser();
    sniper->SetSkill(other);
    EXPECT_EQ(laser->GetOwner(), nullptr);
    EXPECT_EQ(laser->GetRefCount(), 1u);
    laser->Release();
    other->Release();

    EventRegistry::GetInstance()->SendEvent(GameEvents::GameExit);
    EXPECT_EQ(sniper->GetSkill(), nullptr);
    EXPECT_EQ(sniper->GetRefCount(), 1u);
}

// While a sniper's beam or a brawler's chainsaw runs the held weapon is not drawn (the
// skill shows its own); for anyone else, and once the skill is over, it is.
TEST_F(SkillTest, TheHeldWeaponHidesWhileASnipersOrBrawlersSkillRuns) {
    const struct {
        int kind;
        bool hidden;
    } rows[] = {
        {CharacterKind::Sniper, true}, {CharacterKind::Brawler, true}, {CharacterKind::Cyborg, false}};
    for (const auto& row : rows) {
        Fighter* owner = MakeFighter(row.kind, 1, 40.0f);
        auto* pistol = new Pistol(1);
        owner->SetWeapon(pistol);
        pistol->Release();
        GiveSkill<Laser>(owner);
        owner->SetSkillCooldown(1.0f);

        graphics->calls.clear();
        pistol->Render();
        EXPECT_EQ(graphics->calls.size(), 1u) << "drawn before the skill";
        owner->UseAbility();
        graphics->calls.clear();
        pistol->Render();
        EXPECT_EQ(graphics->calls.empty(), row.hidden) << "kind " << row.kind;
        Run(*owner->GetSkill(), 5.0f);
        graphics->calls.clear();
        pistol->Render();
        EXPECT_EQ(graphics->calls.size(), 1u) << "drawn after the skill";
        owner->SetWeapon(nullptr);
    }
}

}  // namespace
}  // namespace SkillTesting
