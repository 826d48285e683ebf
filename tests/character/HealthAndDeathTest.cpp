/*
 * Checks what changes of health do to a character, from the healing limit to everything that
 * follows a death. The tests damage characters through ChangeHealth, then read the recorded
 * events, the effects the fake host made and the delivered destroy requests. Most of them call
 * MakePlayer first, because no death is handled while the host has no player. The later tests
 * cover status effects, which must go with the character even when one of them caused the death.
 */
#include "CharacterTestSupport.h"
#include "gameplay/World.h"

namespace CharacterTesting {
namespace {

class HealthAndDeathTest : public CharacterTest {};

TEST_F(HealthAndDeathTest, HealingStopsAtTheMaximumExceptForMutants) {
    const struct {
        int kind;
        float delta;
        float expected;
    } cases[] = {
        {CharacterKind::Brawler, 30.0f, 100.0f},
        {CharacterKind::Jane, 30.0f, 100.0f},
        {CharacterKind::Brawler, -30.0f, 50.0f},
        {CharacterKind::Mutant, 30.0f, 110.0f},
    };
    // Each case starts at 80 on a new character: adding 30 stops at 100 for most kinds but reaches
    // 110 for the mutant, and taking 30 leaves 50.
    for (const auto& c : cases) {
        Character* character = MakeKind(c.kind);
        character->SetHealth(80.0f);
        character->ChangeHealth(c.delta);
        EXPECT_FLOAT_EQ(character->GetHealth(), c.expected) << "kind " << c.kind << " delta " << c.delta;
    }
}

TEST_F(HealthAndDeathTest, AnEnemyDiesOnceAndAnnouncesItsDeathAndExperience) {
    MakePlayer();
    Character* enemy = Make({100.0f, 0.0f}, true);
    enemy->SetLevel(7);
    // From 100 this falls to -50, and the changes after it (-10, +20, -30) never bring health back
    // above zero. They must not announce a second death, even though one of them heals.
    enemy->ChangeHealth(-150.0f);
    enemy->ChangeHealth(-10.0f);
    enemy->ChangeHealth(20.0f);
    enemy->ChangeHealth(-30.0f);

    EXPECT_EQ(deaths, std::vector<void*>{static_cast<void*>(enemy)});
    // The experience event carries the dead enemy's level.
    EXPECT_EQ(experienceLevels, std::vector<int>{7});
    EXPECT_EQ(DeliverDestroyRequests(), std::vector<IEntity*>{enemy});
    ASSERT_EQ(host.effectNames, std::vector<std::string>{"bloodEffect"});
    const Emitter* blood = host.effects[0];
    EXPECT_EQ(blood->GetPosition(), KRN::Point(100.0f, 0.0f));
    EXPECT_EQ(blood->GetMaxParticles(), 45);
    EXPECT_FLOAT_EQ(blood->GetLife(), 0.8f);
    EXPECT_TRUE(blood->IsFireAndForget());
}

TEST_F(HealthAndDeathTest, ARespawnedCharacterCanDieAgain) {
    MakePlayer();
    Character* enemy = Make({}, true);
    enemy->ChangeHealth(-200.0f);
    // Putting health back above zero is what allows another death; the same character is then
    // recorded twice.
    enemy->SetHealth(enemy->GetMaxHealth());
    enemy->ChangeHealth(-200.0f);
    EXPECT_EQ(deaths.size(), 2u);
}

TEST_F(HealthAndDeathTest, WithoutAPlayerNothingDies) {
    Character* enemy = Make({}, true);
    enemy->ChangeHealth(-200.0f);
    // The damage still counts, taking 100 to -100, but neither an event nor a destroy request
    // follows.
    EXPECT_FLOAT_EQ(enemy->GetHealth(), -100.0f);
    EXPECT_TRUE(deaths.empty());
    EXPECT_TRUE(DeliverDestroyRequests().empty());
}

TEST_F(HealthAndDeathTest, AFriendlyDeathGivesNoExperience) {
    MakePlayer();
    Character* townsperson = Make();
    // Exactly 100 damage leaves zero health, which already counts as dead.
    townsperson->ChangeHealth(-100.0f);
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(experienceLevels.empty());
}

TEST_F(HealthAndDeathTest, KillingTheTutorialBanditMovesTheTutorialOn) {
    MakePlayer();
    host.tutorialStep = 3;
    Make({}, false)->ChangeHealth(-100.0f);
    EXPECT_EQ(host.tutorialStep, 3) << "a townsperson is not the bandit";
    // An enemy's death at step 3 moves on to step 4; the next one finds step 4 and changes
    // nothing.
    Make({}, true)->ChangeHealth(-100.0f);
    EXPECT_EQ(host.tutorialStep, 4);
    Make({}, true)->ChangeHealth(-100.0f);
    EXPECT_EQ(host.tutorialStep, 4);
}

TEST_F(HealthAndDeathTest, OnlyThePlayersCharacterShakesTheViewWhenHurt) {
    Character* player = MakePlayer();
    Character* other = Make();
    Camera& camera = World::GetInstance()->GetCamera();
    other->ChangeHealth(-5.0f);
    EXPECT_FLOAT_EQ(camera.GetShakeTime(), 0.0f);
    player->ChangeHealth(5.0f);
    EXPECT_FLOAT_EQ(camera.GetShakeTime(), 0.0f);
    player->ChangeHealth(-5.0f);
    EXPECT_FLOAT_EQ(camera.GetShakeTime(), 0.3f);
    EXPECT_EQ(camera.GetShakeMagnitude(), 2);
    // The camera belongs to the World singleton, so the shake is ended here rather than left
    // running.
    camera.Shake(0, 0.0f);
}

TEST_F(HealthAndDeathTest, ADeathRemovesEveryStatusEffect) {
    MakePlayer();
    Character* enemy = Make({}, true);
    enemy->AddStatusEffect(new TestEffect(enemy, StatusEffectType::Bleeding, 5.0f, &effectDeletions));
    enemy->AddStatusEffect(new TestEffect(enemy, StatusEffectType::Burning, 5.0f, &effectDeletions));
    enemy->ChangeHealth(-500.0f);
    EXPECT_EQ(effectDeletions, 2);
    EXPECT_TRUE(enemy->GetStatusEffects().IsEmpty());
    const std::vector<IEntity*> removed = DeliverDestroyRequests();
    // The two particle effects were made when the status effects were added, so they come first in
    // the host's list. The blood made at the death comes after them and gets no destroy request.
    EXPECT_EQ(removed, (std::vector<IEntity*>{host.effects[0], host.effects[1], enemy}))
        << "the effects' particle effects, then the character";
    // Each status effect holds a reference to its target, so a count of 1 shows that both were
    // given back.
    EXPECT_EQ(enemy->GetRefCount(), 1u) << "the effects let go of their target";
}

// Deals its damage on its first update, like a tick.
class LethalEffect : public TestEffect {
public:
    LethalEffect(Character* target, int type, int* deletions) : TestEffect(target, type, 5.0f, deletions) {}
    void Update(float elapsedSeconds) override {
        if (target != nullptr) {
            target->ChangeHealth(-1000.0f);
        }
        // By now the character may have died and dropped its effects, this one included, while its
        // own Update is still running. The object must therefore stay alive until this call
        // returns.
        StatusEffect::Update(elapsedSeconds);
    }
};

TEST_F(HealthAndDeathTest, AnEffectWhoseTickKillsIsNotDeletedUnderItsOwnFeet) {
    MakePlayer();
    Character* enemy = Make({}, true);
    enemy->AddStatusEffect(new TestEffect(enemy, StatusEffectType::Slow, 5.0f, &effectDeletions));
    // The lethal effect sits between two others, so the list is emptied while the character is
    // partway through updating it, with one effect before and one still to come.
    enemy->AddStatusEffect(new LethalEffect(enemy, StatusEffectType::Burning, &effectDeletions));
    enemy->AddStatusEffect(new TestEffect(enemy, StatusEffectType::Stun, 5.0f, &effectDeletions));

    enemy->Update(0.1f);

    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_EQ(effectDeletions, 3);
    EXPECT_TRUE(enemy->GetStatusEffects().IsEmpty());
    // Being empty is not enough: the slots the effects occupied must be gone too once the update
    // ends.
    EXPECT_EQ(enemy->GetStatusEffects().SlotCount(), 0u);
    EXPECT_EQ(DeliverDestroyRequests().size(), 4u) << "the character and the three particle effects";
    EXPECT_EQ(enemy->GetRefCount(), 1u);
}

TEST_F(HealthAndDeathTest, RadiationThatLandsHurtsAtOnceAndCanKill) {
    MakePlayer();
    Character* enemy = Make({}, true);
    enemy->SetLevel(4);
    enemy->SetHealth(10.0f);
    auto* radiation = new TestEffect(enemy, StatusEffectType::Radiation);
    radiation->SetCount(3);
    // The damage lands inside this call, without any Update: health goes from 10 to -8. The death
    // then removes the effect that is just being added, so the radiation pointer must not be used
    // afterwards.
    enemy->AddStatusEffect(radiation);
    EXPECT_FLOAT_EQ(enemy->GetHealth(), -8.0f);
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_TRUE(enemy->GetStatusEffects().IsEmpty());
}

}  // namespace
}  // namespace CharacterTesting
