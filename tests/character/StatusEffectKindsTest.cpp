/*
 * Checks the concrete status effects: what each one does to its target over time, which statistics
 * it changes, what it shows and how it ends. Some tests update an effect directly, to see its
 * ticks without the character's own update; others give it to a character with AddStatusEffect and
 * update the character, which then runs, replaces and removes its effects. Effects let go of
 * characters when a death event arrives through the shared event registry. Particle effects are
 * observed through the host, which records their names and emitters.
 */
#include <functional>
#include <map>

#include "CharacterTestSupport.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/StatusEffectKinds.h"

namespace CharacterTesting {
namespace {

class StatusEffectKindsTest : public CharacterTest {
protected:
    // A character of `level` with `health` of `maxHealth`, the maximum also as its health
    // statistic (which regeneration reads).
    Character* MakeHurt(int level, float health, float maxHealth) {
        Character* character = Make();
        character->SetLevel(level);
        // An increase of 0 keeps the health statistic at maxHealth for every level, so the level
        // affects only the damage.
        character->SetStatEntry(StatIndex::Health, 0.0f, maxHealth);
        character->SetMaxHealth(maxHealth);
        character->SetHealth(health);
        return character;
    }

    // Runs the effect on its own in steps of `frame` seconds until its first tick changes the
    // target's health; answers the change and counts the steps it took.
    static float FirstTick(StatusEffect& effect, float frame, int& steps) {
        Character* target = effect.GetTarget();
        const float before = target->GetHealth();
        for (steps = 1; steps <= 100; ++steps) {
            effect.Update(frame);
            if (target->GetHealth() != before) {
                return target->GetHealth() - before;
            }
        }
        return 0.0f;
    }
};

using MakeEffect = std::function<StatusEffect*(Character*)>;

struct TickCase {
    const char* name;
    MakeEffect make;
    int level;
    float health;
    float maxHealth;
    float expectedDamage;
    // Steps of a quarter second before the first tick: a tick needs a full second behind it,
    // burning a little more than that.
    int expectedSteps;
};

// The bleeding figures fit 2.5 per level plus 6 % of the current health: 25 + 12 = 37 at level 10
// with 200, and 2.5 + 3 = 5.5 at level 1 with 50. The burning figures fit 2.5 per level plus 5 %
// of the maximum: 25 + 10 = 35. Radiation at level 4 does 6 plus 0.5 % of the health already lost,
// times its stacks: 3 × 6 = 18, or 6 + 0.5 = 6.5.
TEST_F(StatusEffectKindsTest, TicksHurtByTheTargetsLevelAndHealthAtTheTick) {
    const MakeEffect radiation = [](Character* c) { return new Radiation(c); };
    const MakeEffect threeStacks = [](Character* c) {
        auto* effect = new Radiation(c);
        effect->SetCount(3);
        return effect;
    };
    const MakeEffect bleeding = [](Character* c) { return new Bleeding(c); };
    const MakeEffect burning = [](Character* c) { return new Burning(c); };
    const TickCase cases[] = {
        {"bleeding, level 10, 200 of 200", bleeding, 10, 200.0f, 200.0f, 37.0f, 5},
        {"bleeding, level 10, 100 of 200", bleeding, 10, 100.0f, 200.0f, 31.0f, 5},
        {"bleeding, level 1, 50 of 400", bleeding, 1, 50.0f, 400.0f, 5.5f, 5},
        {"burning, level 10, 100 of 200", burning, 10, 100.0f, 200.0f, 35.0f, 6},
        {"burning, level 3, 400 of 400", burning, 3, 400.0f, 400.0f, 27.5f, 6},
        {"radiation 3 stacks, level 4, full", threeStacks, 4, 100.0f, 100.0f, 18.0f, 5},
        {"radiation, level 4, 100 of 200", radiation, 4, 100.0f, 200.0f, 6.5f, 5},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Character* target = MakeHurt(c.level, c.health, c.maxHealth);
        StatusEffect* effect = c.make(target);
        int steps = 0;
        EXPECT_FLOAT_EQ(-FirstTick(*effect, 0.25f, steps), c.expectedDamage);
        EXPECT_EQ(steps, c.expectedSteps);
        // Four quarter steps fill the second and the fifth one ticks; the timer then holds only
        // that fifth step's 0.25. Burning ticks on the sixth and also ends at 0.25, so time beyond
        // the second is dropped, not carried over.
        EXPECT_FLOAT_EQ(effect->GetTickTimer(), 0.25f) << "the tick starts the next second afresh";
        // This effect was never given to a character, so the test still owns it and has to delete
        // it.
        delete effect;
    }
}

TEST_F(StatusEffectKindsTest, EachRadiationTickAddsAStackAndCountsTheHealthLostSoFar) {
    Character* target = MakeHurt(4, 100.0f, 100.0f);
    Radiation radiation(target);
    radiation.SetCount(3);
    int steps = 0;
    EXPECT_FLOAT_EQ(-FirstTick(radiation, 0.25f, steps), 18.0f);
    EXPECT_EQ(radiation.GetCount(), 4);
    // The second tick uses the stack added by the first and the 18 health it took: 4 × (0.09 + 6)
    // = 24.36.
    EXPECT_FLOAT_EQ(-FirstTick(radiation, 0.25f, steps), 4.0f * (18.0f * 0.005f + 6.0f));
    EXPECT_EQ(radiation.GetCount(), 5);
}

// Four seconds of updates leave 1 of the 5, although ticks have added stacks meanwhile: stacks
// from its own ticks do not renew the time, while SetCount does. SetCount sets the number rather
// than adding to it.
TEST_F(StatusEffectKindsTest, NewRadiationStacksRunAFreshFiveSeconds) {
    Character* target = MakeHurt(1, 1000.0f, 1000.0f);
    Radiation radiation(target);
    for (int i = 0; i < 16; ++i) {
        radiation.Update(0.25f);
    }
    EXPECT_FLOAT_EQ(radiation.GetDuration(), 1.0f);
    radiation.SetCount(2);
    EXPECT_FLOAT_EQ(radiation.GetDuration(), 5.0f);
    EXPECT_EQ(radiation.GetCount(), 2);
}

// A tick comes on the first step that finds a full second on the timer, so its spacing is rounded
// up to whole frames. At 0.25 the ticks fall on steps 5, 9, 13, 17 and 21, the last one just after
// the 5 seconds are used up. At 0.3 they are 1.2 seconds apart, on steps 5, 9, 13 and 17, and the
// bleed is over before a fifth.
TEST_F(StatusEffectKindsTest, ABleedTicksFourOrFiveTimesByTheFrameTime) {
    const std::pair<float, int> cases[] = {{0.25f, 5}, {0.5f, 5}, {0.3f, 4}, {0.4f, 4}};
    for (const auto& [frame, expectedTicks] : cases) {
        SCOPED_TRACE(frame);
        // Each tick takes 6 % of the current health, so this much keeps the target alive through
        // all of them; the count then depends on time alone.
        Character* target = MakeHurt(1, 100000.0f, 100000.0f);
        target->AddStatusEffect(new Bleeding(target));
        int ticks = 0;
        for (int step = 0; step < 200 && target->HasStatusEffect(StatusEffectType::Bleeding); ++step) {
            const float before = target->GetHealth();
            target->Update(frame);
            ticks += target->GetHealth() < before ? 1 : 0;
        }
        EXPECT_FALSE(target->HasStatusEffect(StatusEffectType::Bleeding));
        EXPECT_EQ(ticks, expectedTicks);
    }
}

// Healing does not wait for a damage-style tick: after four quarter steps, when those effects
// would not yet have ticked, the target has its full 1 % of 500 = 5.
TEST_F(StatusEffectKindsTest, RegenerationHealsOnePercentOfTheMaximumPerSecond) {
    Character* target = MakeHurt(5, 100.0f, 500.0f);
    Regen regen(target);
    for (int i = 0; i < 4; ++i) {
        regen.Update(0.25f);
    }
    EXPECT_FLOAT_EQ(target->GetHealth(), 105.0f);
}

struct KindCase {
    const char* name;
    MakeEffect make;
    int type;
    float duration;
    // Empty for an effect that shows none.
    std::string visual;
    // Keyed by statistic index, as the fraction taken off: 0.2 on speed, index 5, turns 300 into
    // 240. The auras carry negative fractions.
    std::map<int, float> modifiers;
};

// Command, rage and regeneration share type 0, the aura type, and differ only in their modifiers
// and visuals; that shared type is what makes them replace one another on a character.
TEST_F(StatusEffectKindsTest, EachKindHasItsTypeDurationParticleEffectAndModifiers) {
    Character* source = Make();
    const KindCase cases[] = {
        {"radiation", [](Character* c) { return new Radiation(c); }, 1, 5.0f, "radiationEffect", {}},
        {"bleeding", [](Character* c) { return new Bleeding(c); }, 2, 5.0f, "bleedingEffect", {{5, 0.2f}}},
        {"burning", [](Character* c) { return new Burning(c); }, 3, 6.0f, "fire", {{4, 0.75f}}},
        {"slow", [](Character* c) { return new Slow(c); }, 4, 1.0f, "stunEffect", {{5, 0.5f}}},
        {"stun", [](Character* c) { return new Stun(c); }, 5, 4.0f, "stunEffect", {}},
        {"transfusion", [](Character* c) { return new Transfusion(c); }, 6, 10.0f, "transfusion", {}},
        {"allure", [source](Character* c) { return new Allure(c, source); }, 7, 2.5f, "allure", {}},
        {"command",
         [](Character* c) { return new Command(c); },
         0,
         1.0f,
         "command2",
         {{1, -0.2f}, {3, -0.2f}}},
        {"rage", [](Character* c) { return new Rage(c); }, 0, 1.0f, "rage2", {{2, -0.2f}, {4, -0.2f}}},
        {"regen",
         [](Character* c) { return new Regen(c); },
         0,
         1.0f,
         "",
         {{1, -0.2f}, {2, -0.2f}, {3, -0.2f}, {4, -0.2f}}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        Character* target = Make();
        // Building an effect is what adds its name here, so the list is emptied before each one to
        // hold a single entry at most.
        host.effectNames.clear();
        StatusEffect* effect = c.make(target);
        EXPECT_EQ(effect->GetType(), c.type);
        EXPECT_FLOAT_EQ(effect->GetDuration(), c.duration);
        EXPECT_EQ(effect->GetModifiers(), c.modifiers);
        EXPECT_EQ(effect->GetCount(), 1);
        EXPECT_EQ(effect->GetTarget(), target);
        if (c.visual.empty()) {
            EXPECT_TRUE(host.effectNames.empty());
            EXPECT_EQ(effect->GetVisual(), nullptr);
        } else {
            EXPECT_EQ(host.effectNames, std::vector<std::string>{c.visual});
            EXPECT_NE(effect->GetVisual(), nullptr);
        }
        EXPECT_EQ(effect->IsExpired(), c.type == StatusEffectType::Transfusion)
            << "only a transfusion is expired from the start";
        delete effect;
    }
}

TEST_F(StatusEffectKindsTest, ATransfusionAlwaysCountsAsExpiredButRunsItsTime) {
    Character* target = Make();
    target->AddStatusEffect(new Transfusion(target));
    EXPECT_TRUE(target->FindStatusEffect(StatusEffectType::Transfusion)->IsExpired());
    // Removal goes by the duration of 10 seconds and not by IsExpired: after 9 the effect is still
    // there although it has reported itself expired all along, and after 10.5 it is gone.
    target->Update(9.0f);
    EXPECT_TRUE(target->HasStatusEffect(StatusEffectType::Transfusion));
    target->Update(1.5f);
    EXPECT_FALSE(target->HasStatusEffect(StatusEffectType::Transfusion));
}

TEST_F(StatusEffectKindsTest, TheLastBossAuraGivenWins) {
    Character* ally = Make();
    ally->AddStatusEffect(new Regen(ally));
    ally->AddStatusEffect(new Command(ally));
    // A character holds one effect per type here, so the second aura takes the place of the first.
    // The type is the same for both, which is why the class has to be found with dynamic_cast.
    ASSERT_EQ(ally->GetStatusEffects().Count(), 1u);
    EXPECT_NE(dynamic_cast<Command*>(ally->FindStatusEffect(StatusEffectType::Aura)), nullptr);
    ally->AddStatusEffect(new Regen(ally));
    ASSERT_EQ(ally->GetStatusEffects().Count(), 1u);
    EXPECT_NE(dynamic_cast<Regen*>(ally->FindStatusEffect(StatusEffectType::Aura)), nullptr);
}

// The two modifiers do not combine: both together would give 300 × 0.8 × 0.5 = 120, but the one
// added last decides alone, so the speed is 240 or 150.
TEST_F(StatusEffectKindsTest, TheLaterOfSlowAndBleedingSetsTheSpeed) {
    const MakeEffect slow = [](Character* c) { return new Slow(c); };
    const MakeEffect bleeding = [](Character* c) { return new Bleeding(c); };
    const struct {
        const char* name;
        MakeEffect first;
        MakeEffect second;
        float speed;
    } cases[] = {
        {"slow alone", slow, nullptr, 150.0f},
        {"bleeding alone", bleeding, nullptr, 240.0f},
        {"bleeding, then slow", bleeding, slow, 150.0f},
        {"slow, then bleeding", slow, bleeding, 240.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Character* character = MakeHurt(1, 100000.0f, 100000.0f);
        character->SetStatEntry(StatIndex::Speed, 0.0f, 300.0f);
        character->AddStatusEffect(c.first(character));
        // An entry of nullptr makes an empty function, which tests as false here and must not be
        // called.
        if (c.second) {
            character->AddStatusEffect(c.second(character));
        }
        // The short frame makes the character apply its effects' modifiers to its statistics
        // without bringing any tick.
        character->Update(0.01f);
        EXPECT_FLOAT_EQ(character->GetStat(StatIndex::Speed), c.speed);
    }
    // A slow lasts one second.
    Character* slowed = Make();
    slowed->SetStatEntry(StatIndex::Speed, 0.0f, 300.0f);
    slowed->AddStatusEffect(new Slow(slowed));
    slowed->Update(0.9f);
    EXPECT_FLOAT_EQ(slowed->GetStat(StatIndex::Speed), 150.0f);
    slowed->Update(0.2f);
    // The slow runs out in the update before, after 1.1 seconds; one more frame is given before
    // the statistic is read at its full value.
    slowed->Update(0.01f);
    EXPECT_FLOAT_EQ(slowed->GetStat(StatIndex::Speed), 300.0f);
}

TEST_F(StatusEffectKindsTest, AnAlluredCharacterStandsFacingItsSource) {
    Character* jane = Make({300.0f, 400.0f}, true);
    Character* target = Make({0.0f, 0.0f});
    target->SetStatEntry(StatIndex::Speed, 0.0f, 200.0f);
    target->AddStatusEffect(new Allure(target, jane));
    // One reference is the character's own from the fixture, the other the allure's. It keeps the
    // source valid for as long as the effect needs its position.
    EXPECT_EQ(jane->GetRefCount(), 2u) << "the allure holds its source";
    EXPECT_TRUE(target->IsIncapacitated());
    target->Update(0.1f);
    EXPECT_EQ(target->GetPosition(), KRN::Point(0.0f, 0.0f));
    // The source lies 500 away along (300, 400), so the direction is (0.6, 0.8); half of 200 is
    // 100, giving 60 and 80. The position stays put because the target is incapacitated, and only
    // the recorded velocity shows the way it faces.
    EXPECT_NEAR(target->GetLastVelocity().x, 60.0f, 1e-3f) << "half speed along (0.6, 0.8)";
    EXPECT_NEAR(target->GetLastVelocity().y, 80.0f, 1e-3f);
}

TEST_F(StatusEffectKindsTest, TheAllureLetsGoOfASourceThatDies) {
    // Announced: the source's death event.
    Character* jane = Make({300.0f, 400.0f}, true);
    Character* target = Make();
    target->SetStatEntry(StatIndex::Speed, 0.0f, 200.0f);
    auto* allure = new Allure(target, jane);
    target->AddStatusEffect(allure);
    // The payload is the character that died. The allure compares it with both of its characters,
    // and only the source's reference is released here, which brings its count back to 1.
    EventRegistry::GetInstance()->SendEvent(GameEvents::NpcDead, static_cast<void*>(jane));
    EXPECT_EQ(allure->GetSource(), nullptr);
    EXPECT_EQ(jane->GetRefCount(), 1u);
    EXPECT_EQ(allure->GetTarget(), target) << "the target's own effect goes on";
    target->Update(0.1f);
    EXPECT_EQ(target->GetLastVelocity().x, 0.0f) << "nothing pulls any more";

    // Unannounced: a source at no health.
    Character* other = Make({-100.0f, 0.0f}, true);
    auto* second = new Allure(target, other);
    target->AddStatusEffect(second);
    // No event is sent this time, so the allure has to notice the lack of health itself during the
    // target's next update.
    other->SetHealth(0.0f);
    target->Update(0.1f);
    EXPECT_EQ(second->GetSource(), nullptr);
    EXPECT_EQ(other->GetRefCount(), 1u);
    EXPECT_EQ(target->GetLastVelocity().x, 0.0f);
}

TEST_F(StatusEffectKindsTest, ATickThatKillsTakesEveryParticleEffectAwayAtOnce) {
    MakePlayer();
    Character* victim = MakeHurt(10, 20.0f, 200.0f);
    victim->AddStatusEffect(new Burning(victim));
    victim->AddStatusEffect(new Stun(victim));
    // A copy, so the emitters can still be looked up after the death has changed the character's
    // effects. The pointers are only compared afterwards, never followed.
    const std::vector<Emitter*> visuals = host.effects;
    ASSERT_EQ(visuals.size(), 2u);
    // Clears the requests made so far, so that the later call returns only what the death caused.
    DeliverDestroyRequests();
    // Burning first ticks on the sixth quarter step and takes 35, more than the 20 left, so the
    // victim dies in the loop's last update. The effects must already be gone by then, without
    // another frame, and that includes the stun, which still had time to run.
    for (int i = 0; i < 6; ++i) {
        victim->Update(0.25f);
    }
    EXPECT_LE(victim->GetHealth(), 0.0f);
    EXPECT_EQ(deaths, std::vector<void*>{victim});
    EXPECT_TRUE(victim->GetStatusEffects().IsEmpty());
    const std::vector<IEntity*> removed = DeliverDestroyRequests();
    for (Emitter* visual : visuals) {
        EXPECT_NE(std::find(removed.begin(), removed.end(), visual), removed.end());
    }
    // The victim itself must be requested for removal once only, however many effects were on it
    // when it died.
    EXPECT_EQ(std::count(removed.begin(), removed.end(), static_cast<IEntity*>(victim)), 1);
}

TEST_F(StatusEffectKindsTest, AnEffectWhoseTargetDiedNeitherHurtsNorHeals) {
    for (const MakeEffect& make : {MakeEffect([](Character* c) { return new Radiation(c); }),
                                   MakeEffect([](Character* c) { return new Regen(c); })}) {
        Character* target = MakeHurt(3, 50.0f, 100.0f);
        StatusEffect* effect = make(target);
        // Only the event is sent and the health stays at 50, so an unchanged value shows that the
        // effect has let go of its target, not that the target was already empty. The reference
        // count of 1 confirms it.
        EventRegistry::GetInstance()->SendEvent(GameEvents::NpcDead, static_cast<void*>(target));
        // Two seconds are enough for a radiation tick and for 2 % of healing, so either effect
        // would show if it still acted.
        for (int i = 0; i < 8; ++i) {
            effect->Update(0.25f);
        }
        EXPECT_FLOAT_EQ(target->GetHealth(), 50.0f);
        EXPECT_EQ(target->GetRefCount(), 1u);
        delete effect;
    }
}

}  // namespace
}  // namespace CharacterTesting
