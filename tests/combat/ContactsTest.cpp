/*
 * Checks what happens when characters touch traps, health kits, weapons and each other, and what a
 * death or a gained level sets off. Each test places characters through the fixture, calls
 * HandleCollision by hand in the order of the game's pass, and reads the result from the
 * characters, the fake host, the pickup counters or Deliver. The host's flags and records last for
 * a whole test, so tables of cases compare counts before and after or reset the fields they read.
 */
#include <algorithm>

#include "CombatTestSupport.h"
#include "entities/CharacterKind.h"
#include "entities/EntityType.h"
#include "entities/Hazards.h"
#include "entities/HealthPickup.h"
#include "entities/StatusEffect.h"
#include "entities/WeaponKind.h"

namespace CombatTesting {
namespace {

class ContactsTest : public CombatTest {
protected:
    // Stands `character` on `other` for `seconds` in frames of `step`: each frame the
    // character updates (its trap clocks run down), then the pass of characters against traps
    // and pickups runs, the trap's side first.
    static void Stand(Character& character, IEntity& other, float seconds, float step) {
        // The contact comes before the update, so the first one is at 0 s and none falls on the
        // end: 3 s in steps of 0.25 s gives 12 contacts, the last at 2.75 s. A quarter adds up
        // exactly in floating point; a step such as 0.1 could gain or lose a frame. The step must
        // be above zero.
        for (float t = 0.0f; t < seconds; t += step) {
            other.HandleCollision(&character);
            character.HandleCollision(&other);
            character.Update(step);
        }
    }
};

TEST_F(ContactsTest, TrapsHurtOnTheirOwnClocks) {
    const struct {
        int kind;
        float seconds;
        // Contacts that cost health, counting the one at 0 s: a gap of one second over 3 s gives
        // hits at 0, 1 and 2 s, a gap of five seconds over 6 s gives hits at 0 and 5 s.
        int hits;
        int sound;
        GameSound sounded;
        int effect;
        // The duration the effect is given with; a negative value skips that check.
        float effectSeconds;
        bool usedUp;
    } cases[] = {
        // 5 % of the maximum at most once a second, bleeding all along.
        {HazardKind::BearTrap, 3.0f, 3, 3, GameSound::BearTrap, StatusEffectType::Bleeding, 5.0f, false},
        // 5 % at most once in five seconds, a 1.5 s stun, and the pitfall asks to go.
        {HazardKind::Pitfall, 6.0f, 2, 2, GameSound::Pitfall, StatusEffectType::Stun, 1.5f, true},
        // Radiation (its own damage) and the Geiger counter every five seconds.
        {HazardKind::RadiationPool, 6.0f, 0, 2, GameSound::Geiger, StatusEffectType::Radiation, -1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Fighter* walker = Make({0.0f, 0.0f});
        // With 1000 points 5 % is 50, so three hits leave 850 and two leave 900.
        walker->SetMaxHealth(1000.0f);
        walker->SetHealth(1000.0f);
        Hazards* trap = CreateHazard(c.kind);
        const int soundsBefore = host.Count(c.sounded);
        Stand(*walker, *trap, c.seconds, 0.25f);
        EXPECT_EQ(host.Count(c.sounded) - soundsBefore, c.sound);
        // Radiation takes health by itself, so its row has no exact figure to compare.
        if (c.hits > 0) {
            EXPECT_FLOAT_EQ(walker->GetHealth(), 1000.0f - 50.0f * static_cast<float>(c.hits));
        }
        // Must stop the test on failure, since the effect found below is dereferenced.
        ASSERT_TRUE(walker->HasStatusEffect(c.effect));
        // One update of 0.25 s follows the last contact, so bleeding stands at 4.75 s and the stun
        // at 1.25 s.
        if (c.effectSeconds >= 0.0f) {
            // Given afresh at the last contact, a frame before the end.
            EXPECT_NEAR(walker->FindStatusEffect(c.effect)->GetDuration(), c.effectSeconds - 0.25f, 1e-4f);
        }
        const Requests asked = Deliver();
        // Any number of requests will do, as the walker goes on touching the trap after the first.
        // The request is only recorded, so the trap is still there for the test to release.
        EXPECT_EQ(std::count(asked.destroyed.begin(), asked.destroyed.end(), trap) > 0, c.usedUp);
        trap->Release();
    }
}

TEST_F(ContactsTest, OnlyThePlayersSideHealsFromAKitAndOnlyOnce) {
    Fighter* player = MakePlayer({0.0f, 0.0f});
    const struct {
        const char* who;
        bool enemy;
        bool party;
        bool isPlayer;
        bool heals;
        // Kept apart from healing because the townsperson spends the kit without a pickup event.
        bool usesItUp;
    } cases[] = {
        {"an enemy walks over it", true, false, false, false, false},
        {"a townsperson uses it up for nothing", false, false, false, false, true},
        {"a companion heals the party", false, true, false, true, true},
        {"the player's character heals the party", false, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        Fighter* who = c.isPlayer ? player : Make({0.0f, 0.0f}, c.enemy);
        // The player's own row has this false, so that heal comes from being the player's
        // character and not from party membership.
        who->SetInParty(c.party);
        auto* kit = new HealthPickup(0.0f, 0.0f);
        const int before = healthKitPickups;
        kit->HandleCollision(who);
        who->HandleCollision(kit);
        EXPECT_EQ(healthKitPickups - before, c.heals ? 1 : 0);
        EXPECT_EQ(kit->IsGone(), c.usesItUp);
        // Empties the queue of requests about this kit before the kit is released.
        Deliver();
        kit->Release();
    }

    // The player's character and a companion on one kit in the same pass: one heal.
    Fighter* companion = Make({10.0f, 0.0f});
    companion->SetInParty(true);
    // Both orders are tried, so the single heal cannot depend on who reaches the kit first.
    for (const bool companionFirst : {false, true}) {
        auto* kit = new HealthPickup(0.0f, 0.0f);
        Character* first = companionFirst ? static_cast<Character*>(companion) : player;
        Character* second = companionFirst ? static_cast<Character*>(player) : companion;
        const int before = healthKitPickups;
        kit->HandleCollision(first);
        first->HandleCollision(kit);
        kit->HandleCollision(second);
        second->HandleCollision(kit);
        EXPECT_EQ(healthKitPickups - before, 1) << (companionFirst ? "companion first" : "player first");
        Deliver();
        kit->Release();
    }

    // The tutorial's kit step moves on.
    host.tutorialStep = 5;
    auto* kit = new HealthPickup(0.0f, 0.0f);
    kit->HandleCollision(player);
    player->HandleCollision(kit);
    EXPECT_EQ(host.tutorialStep, 6);
    Deliver();
    kit->Release();
}

TEST_F(ContactsTest, AWeaponUnderfootIsOfferedAndTakenWithE) {
    Fighter* player = MakePlayer({0.0f, 0.0f});
    Fighter* lying = Make({0.0f, 0.0f});
    Weapon* weapon = Arm(*lying, WeaponKind::Pistol);
    // This character served only to get a weapon from Arm; disarmed, it leaves the weapon without
    // a holder, kept alive by the fixture's reference.
    lying->SetWeapon(nullptr);
    player->HandleCollision(weapon);
    EXPECT_EQ(host.nearbyWeapon, weapon);
    EXPECT_EQ(weaponPickups, 0) << "E was not pressed";
    host.interactPressed = true;
    // The key counts as pressed from here to the end of the test, because the fake host does not
    // reset it; only the save screen blocks this pickup.
    host.saveScreenOpen = true;
    player->HandleCollision(weapon);
    EXPECT_EQ(weaponPickups, 0) << "not behind the save screen";
    host.saveScreenOpen = false;
    player->HandleCollision(weapon);
    EXPECT_EQ(weaponPickups, 1);
    EXPECT_EQ(host.Count(GameSound::RifleReload), 1);
    // Nobody else picks weapons up by touching them.
    host.nearbyWeapon = nullptr;
    // The key is still pressed and the screen closed, so only who is touching makes the
    // difference.
    lying->HandleCollision(weapon);
    EXPECT_EQ(host.nearbyWeapon, nullptr);
    EXPECT_EQ(weaponPickups, 1);
}

TEST_F(ContactsTest, ARecruitableStrangerIsHighlightedOncePerApproach) {
    Fighter* player = MakePlayer({0.0f, 0.0f});
    Fighter* stranger = Make({10.0f, 0.0f}, false, CharacterKind::Medic);
    stranger->type = ENT_MEDIC;
    // The first 51 touches show one highlight, and the two after them bring the second, so the
    // count is 2 after 53 touches.
    for (int touch = 0; touch < 51; ++touch) {
        player->HandleCollision(stranger);
    }
    EXPECT_EQ(host.CountEffects("recruitEffectv2"), 1);
    EXPECT_GT(host.weaponInfoHidden, 0);
    // After 50 touching frames it may show again.
    player->HandleCollision(stranger);
    player->HandleCollision(stranger);
    EXPECT_EQ(host.CountEffects("recruitEffectv2"), 2);

    // Enemies, characters of no playable class and touches by anyone but the player's
    // character do nothing.
    Fighter* bandit = Make({10.0f, 0.0f}, true, CharacterKind::Gunslinger);
    bandit->type = ENT_GUNSLINGER;
    Fighter* plain = Make({10.0f, 0.0f});
    Fighter* townsperson = Make({10.0f, 0.0f}, false, CharacterKind::Sniper);
    // The touch count covers the player's two calls below; the third is made on the townsperson,
    // so the effect count has to cover that one.
    const int touches = player->GetRecruitTouchCount();
    player->HandleCollision(bandit);
    player->HandleCollision(plain);
    townsperson->HandleCollision(stranger);
    EXPECT_EQ(player->GetRecruitTouchCount(), touches);
    EXPECT_EQ(host.CountEffects("recruitEffectv2"), 2);
}

TEST_F(ContactsTest, ECompanionsTradeWeaponsEachWithItsNewHolder) {
    Fighter* player = MakePlayer({0.0f, 0.0f});
    Fighter* companion = Make({10.0f, 0.0f}, false, CharacterKind::Sniper);
    companion->type = ENT_SNIPER;
    companion->SetInParty(true);
    Weapon* pistol = Arm(*player, WeaponKind::Pistol);
    Weapon* rifle = Arm(*companion, WeaponKind::SniperRifle);
    // Without the key the touch only reports a party member nearby; both weapons stay where they
    // are.
    player->HandleCollision(companion);
    EXPECT_TRUE(host.nearPartyMember);
    EXPECT_EQ(player->GetWeapon(), pistol) << "E was not pressed";
    host.interactPressed = true;
    player->HandleCollision(companion);
    EXPECT_EQ(player->GetWeapon(), rifle);
    EXPECT_EQ(companion->GetWeapon(), pistol);
    // The weapon's owner must change along with the holder's pointer, or the two would disagree
    // about who carries it.
    EXPECT_EQ(rifle->GetOwner(), player);
    EXPECT_EQ(pistol->GetOwner(), companion);
    // A companion without a weapon takes the player's and leaves it empty-handed.
    companion->SetWeapon(nullptr);
    // The key is still pressed, so this touch trades again: the player's rifle goes over and
    // nothing comes back.
    player->HandleCollision(companion);
    EXPECT_EQ(player->GetWeapon(), nullptr);
    EXPECT_EQ(companion->GetWeapon(), rifle);
    EXPECT_EQ(rifle->GetOwner(), companion);
    // Neither character keeps a weapon when TearDown releases the weapons, which it does before
    // the characters.
    player->SetWeapon(nullptr);
    companion->SetWeapon(nullptr);
}

TEST_F(ContactsTest, DeathsReachTheControllerTheRecordsAndThePlayersReputation) {
    MakePlayer({0.0f, 0.0f});
    const struct {
        const char* who;
        bool enemy;
        // What the controller answers for its aura kind; it alone separates the first four rows,
        // where 3 brings 2500 reputation and 1, 2 and 4 bring 500.
        int aura;
        int tutorialStep;
        int reputation;
        bool retired;
        // An enemy's death moves step 3 on to 4; at step 4 it changes nothing, and neither does a
        // townsperson's death at step 3.
        int tutorialAfter;
        int kits;
    } cases[] = {
        {"a lieutenant", true, 1, 0, 500, false, 0, 0},
        {"the berserker", true, 2, 0, 500, false, 0, 0},
        {"Radzilla", true, 4, 0, 500, false, 0, 0},
        {"Jane", true, 3, 0, 2500, false, 0, 0},
        {"the tutorial's bandit", true, 0, 3, 0, false, 4, 1},
        {"a bandit later on", true, 0, 4, 0, false, 4, 0},
        {"a townsperson", false, 0, 3, 0, true, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        // The host serves every row, so what the last death left behind is cleared first.
        host.reputation = 0;
        host.retired.clear();
        host.markedDead.clear();
        host.tutorialStep = c.tutorialStep;
        Fighter* dying = Make({100.0f, 0.0f}, c.enemy);
        FakeController controller;
        controller.aura = c.aura;
        dying->SetController(&controller);
        // Far more than the 100 health from Make, so one call kills.
        dying->ChangeHealth(-1000.0f);
        EXPECT_EQ(host.reputation, c.reputation);
        EXPECT_EQ(host.retired.size(), c.retired ? 1u : 0u);
        // Must stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ(host.markedDead.size(), 1u);
        EXPECT_EQ(host.markedDead.front(), dying);
        EXPECT_EQ(host.tutorialStep, c.tutorialAfter);
        // A lower bound: the row with 1 needs at least one kit, while a row with 0 accepts any
        // number.
        EXPECT_EQ(Deliver().healthKits >= c.kits, true);
        // The controller ends with this pass of the loop but the character lives until TearDown,
        // so they are parted here.
        dying->SetController(nullptr);
    }

    // Each level gained makes a computer character dearer to recruit.
    Fighter* recruit = Make({100.0f, 0.0f});
    FakeController controller;
    recruit->SetController(&controller);
    // The fake controller only counts the call, so this checks that one level gives one notice,
    // not what the price becomes.
    recruit->LevelUp();
    EXPECT_EQ(controller.levelUps, 1);
    recruit->SetController(nullptr);
}

}  // namespace
}  // namespace CombatTesting
