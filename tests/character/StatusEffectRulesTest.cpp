/*
 * Checks the rules a character applies to its status effects: which it refuses, how a new one
 * meets an older one of its type, what they do during Update and how they leave. The tests hand
 * TestEffect objects to AddStatusEffect and read back the list, health, stats and reference count.
 * The character takes over what it is handed, so a refused, replaced or expired effect is deleted,
 * which effectDeletions counts for the effects given its address. An effect also holds a reference
 * on its target, so one that lingers shows as a count above 1.
 */
#include "CharacterTestSupport.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"

namespace CharacterTesting {
namespace {

class StatusEffectRulesTest : public CharacterTest {};

// Lists the types in slot order and skips empty slots, so comparing the result checks both which
// effects are present and the order they stand in.
std::vector<int> TypesOf(const Character& character) {
    std::vector<int> types;
    const StatusEffectList& list = character.GetStatusEffects();
    for (size_t index = 0; index < list.SlotCount(); ++index) {
        if (list.SlotAt(index) != nullptr) {
            types.push_back(list.SlotAt(index)->GetType());
        }
    }
    return types;
}

TEST_F(StatusEffectRulesTest, ANewerEffectReplacesTheOneOfItsType) {
    Character* character = Make();
    auto* first = new TestEffect(character, StatusEffectType::Slow, 1.0f, &effectDeletions);
    auto* second = new TestEffect(character, StatusEffectType::Slow, 3.0f, &effectDeletions);
    character->AddStatusEffect(first);
    character->AddStatusEffect(new TestEffect(character, StatusEffectType::Bleeding));
    character->AddStatusEffect(second);
    // Both Slow effects report to the counter, so a total of 1, with second still found below,
    // shows that the older one was deleted.
    EXPECT_EQ(effectDeletions, 1);
    // The replacement joins at the end instead of taking over the old slot, so Slow, Bleeding
    // turns into Bleeding, Slow.
    EXPECT_EQ(TypesOf(*character), (std::vector<int>{StatusEffectType::Bleeding, StatusEffectType::Slow}));
    EXPECT_EQ(character->FindStatusEffect(StatusEffectType::Slow), second);
}

TEST_F(StatusEffectRulesTest, RadiationStacksHurtAtOnceThenLockOutForASecond) {
    Character* character = Make();
    character->SetLevel(4);
    character->SetHealth(100.0f);
    auto* first = new TestEffect(character, StatusEffectType::Radiation);
    first->SetCount(3);
    character->AddStatusEffect(first);
    EXPECT_FLOAT_EQ(character->GetHealth(), 82.0f) << "3 stacks × level 4 × 1.5";
    EXPECT_FLOAT_EQ(character->GetRadiationLockout(), 1.0f);

    // The refused effect must not leave its stacks behind either: the count of 5 further down is 3
    // + 2, with nothing from this one.
    character->AddStatusEffect(
        new TestEffect(character, StatusEffectType::Radiation, 5.0f, &effectDeletions));
    EXPECT_EQ(effectDeletions, 1) << "refused during the lockout";
    EXPECT_FLOAT_EQ(character->GetHealth(), 82.0f);

    // Two steps of 0.6 s make 1.2 s, which outlasts the one-second lockout while the first effect
    // is still there to pass on its stacks.
    character->Update(0.6f);
    character->Update(0.6f);
    EXPECT_LE(character->GetRadiationLockout(), 0.0f);
    auto* second = new TestEffect(character, StatusEffectType::Radiation);
    second->SetCount(2);
    character->AddStatusEffect(second);
    EXPECT_EQ(second->GetCount(), 5) << "the stacks of the old effect carry over";
    EXPECT_EQ(TypesOf(*character), std::vector<int>{StatusEffectType::Radiation});
    // The hurt comes from the joined count, not just the two new stacks: 5 × 4 × 1.5 = 30, which
    // takes 82 down to 52.
    EXPECT_FLOAT_EQ(character->GetHealth(), 82.0f - 5 * 4 * 1.5f);
}

TEST_F(StatusEffectRulesTest, MutantsNeverKeepRadiationButTakeOtherEffects) {
    Character* mutant = MakeKind(CharacterKind::Mutant, {}, true);
    mutant->AddStatusEffect(new TestEffect(mutant, StatusEffectType::Radiation, 5.0f, &effectDeletions));
    mutant->AddStatusEffect(new TestEffect(mutant, StatusEffectType::Burning));
    EXPECT_EQ(effectDeletions, 1);
    // Full health shows that the refusal also spares the mutant the hurt that radiation deals on
    // arrival.
    EXPECT_FLOAT_EQ(mutant->GetHealth(), 100.0f);
    EXPECT_EQ(TypesOf(*mutant), std::vector<int>{StatusEffectType::Burning});
}

TEST_F(StatusEffectRulesTest, ADeadCharacterRefusesNewEffects) {
    Character* character = Make();
    character->SetHealth(0.0f);
    character->AddStatusEffect(new TestEffect(character, StatusEffectType::Stun, 5.0f, &effectDeletions));
    EXPECT_EQ(effectDeletions, 1);
    // Only the test's own reference is left, so the refused effect gave back the one it took on
    // its target.
    EXPECT_EQ(character->GetRefCount(), 1u);
}

TEST_F(StatusEffectRulesTest, StunAndAllureIncapacitateAndFreezeMovement) {
    for (int type : {StatusEffectType::Stun, StatusEffectType::Allure}) {
        Character* character = Make();
        character->AddStatusEffect(new TestEffect(character, type));
        EXPECT_TRUE(character->IsIncapacitated());
        character->SetVelocity({100.0f, 0.0f});
        // Half a second at 100 per second would move a free character by 50. The position stays
        // put, yet the velocity that was asked for is still reported afterwards.
        character->Update(0.5f);
        EXPECT_EQ(character->GetPosition(), KRN::Point(0.0f, 0.0f)) << "type " << type;
        EXPECT_EQ(character->GetLastVelocity().x, 100.0f);
    }
    Character* slowed = Make();
    slowed->AddStatusEffect(new TestEffect(slowed, StatusEffectType::Slow));
    EXPECT_FALSE(slowed->IsIncapacitated());
}

TEST_F(StatusEffectRulesTest, ModifiersApplyInListOrderAndTheLaterOneWins) {
    Character* character = Make();
    character->SetStatEntry(StatIndex::Speed, 0.0f, 300.0f);
    auto* bleeding = new TestEffect(character, StatusEffectType::Bleeding);
    bleeding->SetModifier(StatIndex::Speed, 0.2f);
    auto* slow = new TestEffect(character, StatusEffectType::Slow);
    // The modifier is the share taken away: 0.2 leaves 300 × 0.8 = 240 and 0.5 leaves 300 × 0.5 =
    // 150. Were the two combined, the speed would end below 150.
    slow->SetModifier(StatIndex::Speed, 0.5f);
    character->AddStatusEffect(bleeding);
    character->AddStatusEffect(slow);
    // The stat is read after an Update each time, because that is where the effects in the list
    // are worked into it.
    character->Update(0.01f);
    EXPECT_FLOAT_EQ(character->GetStat(StatIndex::Speed), 150.0f);

    character->RemoveStatusEffect(StatusEffectType::Slow);
    character->Update(0.01f);
    EXPECT_FLOAT_EQ(character->GetStat(StatIndex::Speed), 240.0f);
    character->RemoveAllStatusEffects();
    character->Update(0.01f);
    EXPECT_FLOAT_EQ(character->GetStat(StatIndex::Speed), 300.0f);
}

TEST_F(StatusEffectRulesTest, AnEffectRunsOutAndIsDeletedInTheSameUpdate) {
    Character* character = Make();
    auto* effect = new TestEffect(character, StatusEffectType::Burning, 0.25f, &effectDeletions);
    character->AddStatusEffect(effect);
    // The first step leaves 0.05 s of the 0.25 s and the second uses it up. From then on effect
    // points to a deleted object and must not be read.
    character->Update(0.2f);
    EXPECT_EQ(effectDeletions, 0);
    EXPECT_FLOAT_EQ(effect->GetTickTimer(), 0.2f);
    character->Update(0.2f);
    EXPECT_EQ(effectDeletions, 1);
    EXPECT_TRUE(character->GetStatusEffects().IsEmpty());
}

TEST_F(StatusEffectRulesTest, TheParticleEffectFollowsTheTargetAndLeavesWithTheEffect) {
    Character* character = Make({100.0f, 200.0f});
    auto* effect = new TestEffect(character, StatusEffectType::Burning, 1.0f);
    character->AddStatusEffect(effect);
    ASSERT_EQ(host.effectNames, std::vector<std::string>{"testEffect"});
    Emitter* visual = host.effects[0];
    character->Update(0.1f);
    // The picture sits 32 to the right of and 32 below the character's position: (100, 200) gives
    // (132, 232).
    EXPECT_EQ(visual->GetPosition(), KRN::Point(132.0f, 232.0f));
    character->RemoveAllStatusEffects();
    // The emitter is not deleted directly; its removal goes through a destroy request, which the
    // test has to deliver to see it.
    EXPECT_EQ(DeliverDestroyRequests(), std::vector<IEntity*>{visual});
}

TEST_F(StatusEffectRulesTest, AnEffectOnADeadTargetLetsGoAndStaysInert) {
    Character* character = Make();
    auto* effect = new TestEffect(character, StatusEffectType::Burning);
    // The effect takes its reference when it is constructed, before any list holds it: one for the
    // test and one for the effect.
    EXPECT_EQ(character->GetRefCount(), 2u);
    Character* other = Make();
    EventRegistry::GetInstance()->SendEvent(GameEvents::NpcDead, static_cast<void*>(other));
    EXPECT_EQ(effect->GetTarget(), character);
    // The event carries the dead character as its payload, and the effect lets go only when that
    // is its own target. The event for the other character above changed nothing.
    EventRegistry::GetInstance()->SendEvent(GameEvents::NpcDead, static_cast<void*>(character));
    EXPECT_EQ(effect->GetTarget(), nullptr);
    EXPECT_EQ(effect->GetVisual(), nullptr);
    EXPECT_EQ(character->GetRefCount(), 1u);
    // Without a target the effect can still be updated and counts down, here from 5 s to 4.5 s.
    effect->Update(0.5f);
    EXPECT_FLOAT_EQ(effect->GetDuration(), 4.5f);
    // This effect was not handed to a character, so the test has to delete it.
    delete effect;
}

TEST_F(StatusEffectRulesTest, GameExitDropsTheEffectsSoTheCharacterCanGo) {
    Character* character = Make();
    character->AddStatusEffect(new TestEffect(character, StatusEffectType::Burning));
    character->AddStatusEffect(new TestEffect(character, StatusEffectType::Bleeding));
    // One reference is the test's and two belong to the effects. While the effects stay, the
    // character cannot reach zero, which is why the exit event has to empty the list.
    EXPECT_EQ(character->GetRefCount(), 3u);
    EventRegistry::GetInstance()->SendEvent(GameEvents::GameExit);
    EXPECT_TRUE(character->GetStatusEffects().IsEmpty());
    EXPECT_EQ(character->GetRefCount(), 1u);
}

}  // namespace
}  // namespace CharacterTesting
