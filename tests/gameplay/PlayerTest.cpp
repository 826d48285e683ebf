/*
 * Checks what the player does with its character and party: skills, the knockback push, healing,
 * reputation, areas and firing. Input reaches the player through frames, while pickups, kills and
 * area tiles reach it as events, which are handled before SendEvent returns. The fixture owns the
 * characters and companions it makes, and the player merely points at the companions, so TearDown
 * empties the party before it releases the characters. The small classes at the top stand in for
 * game objects and record what was asked of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "actors/NewPlayableCharacter.h"
#include "actors/PartyMember.h"
#include "actors/PlayableCharacter.h"
#include "actors/Player.h"
#include "actors/PushBackInfo.h"
#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/StatusEffect.h"
#include "entities/Weapon.h"
#include "entities/WeaponFactory.h"
#include "entities/WeaponKind.h"
#include "framework/KeyCodes.h"
#include "menus/MainMenuState.h"

namespace {

using GameplayTest::GameplayFixture;

// A companion whose character the test makes.
class FakeCompanion : public PartyMember {
public:
    // Takes no reference to the character; the fixture's list of made characters keeps it alive.
    explicit FakeCompanion(Character* character) : character(character) {}
    Character* GetCharacter() const override { return character; }
    void SetCharacter(Character* newCharacter) override { character = newCharacter; }
    void SetAnchor(Entity*) override {}

    Character* character;
};

// A character that counts the skill uses asked of it.
class CountingCharacter : public Character {
public:
    // Gives the bare character enough stats to live and walk, and keeps it off the collision
    // layers.
    CountingCharacter() {
        SetStatEntry(StatIndex::Health, 0.0f, 100.0f);
        SetStatEntry(StatIndex::Speed, 0.0f, 200.0f);
        SetCollisionLayer(nullptr);
    }
    // Counts and does nothing else. In particular it starts no cooldown, so tests set the cooldown
    // themselves, and a skill wrongly repeated while a button is held would show in the count.
    void UseAbility() override { ++uses; }

    int uses = 0;
};

class StunEffect : public StatusEffect {
public:
    explicit StunEffect(Character* target) : StatusEffect(target, 30.0f, nullptr) {}
    // The type is what makes the effect count as a stun; the class adds no behaviour of its own.
    int GetType() const override { return StatusEffectType::Stun; }
};

// Keeps what the knockback push says.
class PushListener : public IObserver {
public:
    // Registers for as long as the object lives. The registry is shared between tests, so the
    // destructor must take the listener out again, or events would go to a dead object.
    PushListener() { EventRegistry::GetInstance()->Register(this, GameEvents::PushBack); }
    ~PushListener() override { EventRegistry::GetInstance()->Unregister(this, GameEvents::PushBack); }
    void HandleEvent(std::string, void* data) override {
        // Copies the data, because the pointer belongs to the sender and need not be valid once
        // the event is over.
        pushes.push_back(*static_cast<PushBackInfo*>(data));
    }

    std::vector<PushBackInfo> pushes;
};

class PlayerTest : public GameplayFixture {
protected:
    void TearDown() override {
        // A test may already have left the game, and then there is no player whose party needs
        // emptying.
        if (Player* player = State()->GetPlayer()) {
            // Walks a copy, since removing a member changes the list that GetParty returns.
            for (PartyMember* member : std::vector<PartyMember*>(player->GetParty())) {
                player->RemovePartyMember(member);
            }
        }
        // Gives back the references the test got when it made the characters. This comes after the
        // party is emptied, so no member is asked for a character that is gone.
        for (Character* character : made) {
            character->Release();
        }
        companions.clear();
        GameplayFixture::TearDown();
    }

    Player& ThePlayer() const { return *State()->GetPlayer(); }
    // Needs a game in progress with a playable class; there is no check for null.
    Character& Driven() const { return *State()->GetPlayerCharacter(); }

    template <typename T>
    T* Make(T* character) {
        made.push_back(character);
        return character;
    }
    // A companion of that class and level joins the party.
    Character* AddCompanion(Character* character) {
        // Each companion is allocated on its own, so the address given to the player stays good
        // when the list grows.
        companions.push_back(std::make_unique<FakeCompanion>(Make(character)));
        EXPECT_TRUE(ThePlayer().AddPartyMember(companions.back().get()));
        return character;
    }
    PlayableCharacter* AddCompanion(const char* className, int level) {
        PlayableCharacter* character = NewPlayableCharacter(className);
        character->SetCollisionLayer(nullptr);
        character->SetLevel(level);
        // The health is fixed after the level, so the companion stands at 500 of 500 whatever its
        // class and level, and expected healing is easy to work out.
        character->SetStatEntry(StatIndex::Health, 0.0f, 500.0f);
        character->SetMaxHealth(500.0f);
        character->SetHealth(500.0f);
        AddCompanion(static_cast<Character*>(character));
        return character;
    }
    // Runs frames of the longest step until `seconds` of game time have passed.
    void Advance(float seconds) {
        // Whole steps are run, so the time can overshoot: 0.5 s takes seven frames, or 0.525 s.
        for (float passed = 0.0f; passed < seconds; passed += 0.075f) {
            ASSERT_EQ(Frame(75), 0);
        }
    }
    // One frame with the key held (pressed in it), then one without.
    void Press(int key) { ASSERT_EQ(Tap(key), 0); }
    void PressButton(int button) {
        input->controllers.resize(1);
        // Down for one frame and up for the next, so that a following call counts as a new press.
        input->controllers[0].buttonsDown.insert(button);
        ASSERT_EQ(Frame(), 0);
        input->controllers[0].buttonsDown.erase(button);
        ASSERT_EQ(Frame(), 0);
    }

    std::vector<Character*> made;
    std::vector<std::unique_ptr<FakeCompanion>> companions;
};

TEST_F(PlayerTest, TheSkillIsUsedOnlyOffItsCooldown) {
    EnterGame();
    auto* driven = Make(new CountingCharacter());
    // Replaces the gunner's place as driven character with the counter, so that a skill use is
    // counted and has no effects.
    ThePlayer().SetCharacter(driven);
    Press(KRN::Keys::RightMouse);
    EXPECT_EQ(driven->uses, 1);
    driven->SetSkillCooldownRemaining(3.0f);
    Press(KRN::Keys::RightMouse);
    // Mouse and controller are both tried, since both must respect the remaining three seconds.
    PressButton(4);
    EXPECT_EQ(driven->uses, 1);
    driven->SetSkillCooldownRemaining(0.0f);
    PressButton(4);
    EXPECT_EQ(driven->uses, 2);
    // Held down, it is used once.
    input->Press(KRN::Keys::RightMouse);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(Frame(), 0);
    }
    EXPECT_EQ(driven->uses, 3);
}

TEST_F(PlayerTest, PartyKeysReachOnlyTheCompanionsThereAre) {
    EnterGame();
    // Away from the save point, where button A would open the save screen.
    Driven().SetPosition(256.0f, 128.0f);
    auto* first = static_cast<CountingCharacter*>(AddCompanion(new CountingCharacter()));
    // There is just one companion so far, so keys and buttons meant for others must neither reach
    // it nor fail on an empty place.
    Press('2');
    Press('3');
    PressButton(3);
    PressButton(2);
    EXPECT_EQ(first->uses, 0);
    Press('1');
    PressButton(0);
    EXPECT_EQ(first->uses, 2);

    auto* second = static_cast<CountingCharacter*>(AddCompanion(new CountingCharacter()));
    auto* third = static_cast<CountingCharacter*>(AddCompanion(new CountingCharacter()));
    // Refused: this companion already belongs to the party, which now has three members.
    EXPECT_FALSE(ThePlayer().AddPartyMember(companions.front().get()));
    Press('2');
    PressButton(2);
    // One use each from two presses shows that key 2 and button 2 reach different companions.
    EXPECT_EQ(second->uses, 1);
    EXPECT_EQ(third->uses, 1);

    // The party-skill lesson ends the tutorial when a companion's skill is used.
    State()->SetTutorialActive(true);
    State()->SetTutorialStep(7);
    Press('3');
    EXPECT_FALSE(State()->GetTutorialActive());
    // Companions are numbered from 1 here, so 3 is the last of them. Numbers outside the party
    // give null instead of reading past its end.
    EXPECT_EQ(ThePlayer().GetPartyMember(3), third);
    EXPECT_EQ(ThePlayer().GetPartyMember(4), nullptr);
    EXPECT_EQ(ThePlayer().GetPartyMember(-1), nullptr);
}

TEST_F(PlayerTest, AStunnedCharacterStillPushesButDoesNotWalk) {
    EnterGame("Gunslinger");
    PushListener listener;
    ASSERT_EQ(Frame(), 0);
    // The effect is created for the character it is given to, and the test does not delete it.
    Driven().AddStatusEffect(new StunEffect(&Driven()));
    ASSERT_TRUE(Driven().IsIncapacitated());
    const KRN::Point start = Driven().GetPosition();
    input->Press('D');
    input->Press('F');
    // Both keys stay down for five frames, which gives the walk several chances to move the
    // character and the push several chances to repeat.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(Frame(), 0);
    }
    input->Lift('D');
    input->Lift('F');
    EXPECT_EQ(Driven().GetPosition(), start);
    // One push, then the five-second wait.
    ASSERT_EQ(listener.pushes.size(), 1u);
    EXPECT_EQ(listener.pushes[0].position, start);
    EXPECT_FALSE(listener.pushes[0].empowered);
    EXPECT_EQ(listener.pushes[0].classKind, 2);
    EXPECT_GT(Driven().GetPushCooldown(), 4.9f);
    EXPECT_EQ(audio->played.back(), "resources/audio/Sound Effects/knockback.wav");
}

TEST_F(PlayerTest, ThePushIsEmpoweredFromEachClassesLevel) {
    struct Case {
        const char* className;
        int level;
        bool empowered;
    };
    // The last level without and the first with the stronger push: 18 for medic and brawler, 6 for
    // cyborg. Gunslinger and sniper still lack it at 25.
    const Case cases[] = {
        {"Medic", 17, false}, {"Medic", 18, true}, {"Brawler", 17, false},    {"Brawler", 18, true},
        {"Cyborg", 5, false}, {"Cyborg", 6, true}, {"Gunslinger", 25, false}, {"Sniper", 25, false},
    };
    for (const Case& c : cases) {
        EnterGame(c.className);
        // Made anew for each case and gone at the end of it, so the count of one push applies to
        // that case alone.
        PushListener listener;
        Driven().SetLevel(c.level);
        // The stun is there to be cleansed; whether it is still in force after the push tells if
        // the treatment worked.
        Driven().AddStatusEffect(new StunEffect(&Driven()));
        Press('F');
        ASSERT_EQ(listener.pushes.size(), 1u) << c.className << " " << c.level;
        EXPECT_EQ(listener.pushes[0].empowered, c.empowered) << c.className << " " << c.level;
        // Only the medic's treatment cleanses, and it cleanses itself first.
        const bool cleansed = c.empowered && std::string(c.className) == "Medic";
        EXPECT_EQ(Driven().IsIncapacitated(), !cleansed) << c.className << " " << c.level;
        game->ChangeState(MainMenuState::GetInstance());
    }
}

TEST_F(PlayerTest, AHealthKitHealsEveryoneAndMoreForEachGoodMedic) {
    struct Case {
        const char* drivenClass;
        int drivenLevel;
        std::vector<std::pair<const char*, int>> party;
        float fraction;
    };
    // A kit gives 0.2 of the maximum and 0.1 more for each medic of level 15 or higher, driven or
    // not. The last case has one such medic, since the other is level 14 and the brawler does not
    // count: 0.2 + 0.1 = 0.3.
    const Case cases[] = {
        {"Gunslinger", 20, {}, 0.2f},
        {"Medic", 14, {}, 0.2f},
        {"Medic", 15, {}, 0.3f},
        {"Medic", 15, {{"Medic", 20}}, 0.4f},
        {"Sniper", 3, {{"Medic", 15}, {"Medic", 14}, {"Brawler", 25}}, 0.3f},
    };
    for (const Case& c : cases) {
        EnterGame(c.drivenClass);
        Driven().SetLevel(c.drivenLevel);
        // Read after the level is set, so that the expected amount uses the maximum the character
        // has when the kit arrives.
        const float maximum = Driven().GetMaxHealth();
        // Starting from 1 leaves room for the whole amount, so the maximum does not cut it short.
        Driven().SetHealth(1.0f);
        std::vector<Character*> members;
        for (const auto& [className, level] : c.party) {
            members.push_back(AddCompanion(className, level));
            members.back()->SetHealth(1.0f);
        }
        audio->played.clear();
        EventRegistry::GetInstance()->SendEvent(GameEvents::PickupHealthKit);
        EXPECT_NEAR(Driven().GetHealth(), 1.0f + maximum * c.fraction, 0.01f) << c.drivenClass;
        for (Character* member : members) {
            // Healing goes by the member's own maximum: at a fraction of 0.3 that is 1 + 500 × 0.3
            // = 151.
            EXPECT_NEAR(member->GetHealth(), 1.0f + 500.0f * c.fraction, 0.01f) << c.drivenClass;
        }
        // The whole list is compared, so the sound must play once for the kit and not once for
        // each character healed.
        EXPECT_EQ(audio->played, std::vector<std::string>{"resources/audio/Sound Effects/heals.wav"});
        // The party is emptied while the game still has its player, before the state change ends
        // the game.
        for (PartyMember* member : std::vector<PartyMember*>(ThePlayer().GetParty())) {
            ThePlayer().RemovePartyMember(member);
        }
        game->ChangeState(MainMenuState::GetInstance());
    }
}

TEST_F(PlayerTest, KillsAreWorthReputationAndExperience) {
    EnterGame();
    Player& player = ThePlayer();
    EXPECT_EQ(player.GetReputation(), Player::kStartingReputation);
    // A level-10 bandit killed in the world: +500 reputation and 10 × 1.6 × 0.75 = 12 experience.
    auto* bandit = Make(new CountingCharacter());
    bandit->SetIsEnemy(true);
    bandit->SetLevel(10);
    bandit->SetHealth(50.0f);
    bandit->ChangeHealth(-60.0f);
    // The start of 250 plus 50 for each of the bandit's ten levels.
    EXPECT_EQ(player.GetReputation(), 750);
    EXPECT_EQ(Driven().GetExperience(), 12);
    int level = 1;
    // The event carries a pointer to the level. One level is worth 1 × 1.6 × 0.75 = 1.2, of which
    // 1 is added.
    EventRegistry::GetInstance()->SendEvent(GameEvents::GainExp, static_cast<void*>(&level));
    EXPECT_EQ(Driven().GetExperience(), 13);

    struct Case {
        bool enemy;
        bool own;
        int level;
        int change;
    };
    // An enemy gives 50 a level, and someone else's death costs 100 a level, 300 at level 3. One
    // of the player's own costs far more: 700 at level 2, where another character would cost 200.
    const Case cases[] = {{true, false, 1, 50}, {false, false, 3, -300}, {false, true, 2, -700}};
    for (const Case& c : cases) {
        player.SetReputation(0);
        Character* dead = c.own ? &Driven() : Make(new CountingCharacter());
        dead->SetIsEnemy(c.enemy);
        dead->SetLevel(c.level);
        // Called directly, so nobody has to die and the driven character can be used as the dead
        // one.
        player.AwardKillReputation(*dead);
        EXPECT_EQ(player.GetReputation(), c.change) << c.level;
    }
    // Adding 10000 would pass the largest 32-bit number, so the total must stop at 2147483647 and
    // not wrap round to a negative one.
    player.SetReputation(2147483000);
    player.ChangeReputation(10000);
    EXPECT_EQ(player.GetReputation(), 2147483647);
}

TEST_F(PlayerTest, AnAreaShowsItsBannerAndPlaysItsMusic) {
    EnterGame();
    Player& player = ThePlayer();
    // Area events carry the character that stepped on the tile, and the player compares it with
    // its own. It is turned from a Character pointer to a void pointer here, once for all the
    // events below.
    void* driven = &Driven();
    EventRegistry* events = EventRegistry::GetInstance();
    // Another character's tile says nothing about the player.
    events->SendEvent(GameEvents::ReachedBobville, static_cast<void*>(&player));
    EXPECT_EQ(player.GetAreaName(), "");

    events->SendEvent(GameEvents::ReachedBobville, driven);
    EXPECT_EQ(player.GetAreaName(), "Bobville");
    EXPECT_TRUE(player.IsAreaBannerShown());
    EXPECT_EQ(game->GetCurrentMusic(), game->GetTownWaltzMusic());
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
    const auto strips = graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::Rectangle);
    // The banner's dark strip is 300 by 50 pixels, centred on x 400, in black with an alpha of
    // 120.
    EXPECT_TRUE(std::any_of(strips.begin(), strips.end(), [](const auto& call) {
        return call.section == KRN::Rectangle(250, 100, 550, 150) && call.color == KRN::Color(120, 0, 0, 0);
    }));
    // Just over five seconds, enough for the banner to run out and for the stay to count towards
    // the end of the tutorial.
    Advance(5.1f);
    EXPECT_FALSE(player.IsAreaBannerShown());

    // Leaving after five seconds in the first town ends the tutorial.
    State()->SetTutorialActive(true);
    events->SendEvent(GameEvents::Leaving, driven);
    EXPECT_EQ(player.GetAreaName(), "");
    EXPECT_EQ(player.GetTimeInArea(), 0.0f);
    EXPECT_FALSE(State()->GetTutorialActive());
    EXPECT_EQ(game->GetCurrentMusic(), game->GetWalkingMusic());
    // Stepping straight back in keeps the old banner (which has run out) ...
    events->SendEvent(GameEvents::ReachedBobville, driven);
    EXPECT_FALSE(player.IsAreaBannerShown());
    // ... while a place entered from outside shows its own.
    events->SendEvent(GameEvents::Leaving, driven);
    // More than a second outside makes the next entry a new arrival. The return above came with no
    // time in between and brought no banner.
    Advance(1.1f);
    events->SendEvent(GameEvents::ReachedJamestown, driven);
    EXPECT_EQ(player.GetAreaName(), "Jamestown");
    EXPECT_TRUE(player.IsAreaBannerShown());
    EXPECT_EQ(game->GetCurrentMusic(), game->GetSixShooterMusic());
    // Any other tile of the character's starts the area clock again.
    Advance(0.5f);
    // (The objectives register the player for their triggers.)
    events->Register(&player, "Talked to the mayor");
    events->SendEvent("Talked to the mayor", driven);
    // Taken out again at once, because the shared registry would otherwise keep pointing at the
    // player.
    events->Unregister(&player, "Talked to the mayor");
    EXPECT_EQ(player.GetTimeInArea(), 0.0f);
}

TEST_F(PlayerTest, TheWalkingDirectionIsRememberedAndTheSavePointGlowsUnderfoot) {
    EnterGame();
    // Before the first step the direction is straight up, so there is always a direction to use.
    EXPECT_EQ(ThePlayer().GetLastMoveDirection().x, 0.0f);
    EXPECT_EQ(ThePlayer().GetLastMoveDirection().y, -1.0f);
    input->Press('A');
    ASSERT_EQ(Frame(), 0);
    input->Lift('A');
    // A frame without keys: the character stands still, but the remembered direction stays to the
    // left and is not overwritten with zero.
    ASSERT_EQ(Frame(), 0);
    EXPECT_LT(ThePlayer().GetLastMoveDirection().x, 0.0f);
    EXPECT_EQ(ThePlayer().GetLastMoveDirection().y, 0.0f);

    ASSERT_EQ(State()->GetSavePoints().size(), 1u);
    Emitter* savePoint = State()->GetSavePoints()[0];
    // Gives the save point an area, so that a character placed at its position stands on it.
    savePoint->SetSize(KRN::Size(16, 16));
    // Checked first, to show that the red below comes from standing there and is not the starting
    // colour.
    EXPECT_EQ(savePoint->GetColorStart(), KRN::Colors::White);
    Driven().SetPosition(savePoint->GetPosition());
    ASSERT_EQ(Frame(), 0);
    EXPECT_EQ(savePoint->GetColorStart(), KRN::Colors::Red);
    EXPECT_EQ(savePoint->GetColorEnd(), KRN::Colors::Black);
}

}  // namespace

namespace {

// Reuses the helpers and the TearDown of PlayerTest under a suite name of its own; the tests of
// PlayerTest are not run again.
class PlayerFiringTest : public PlayerTest {};

TEST_F(PlayerFiringTest, TheHeldButtonFiresUnlessTheCharacterIsStunned) {
    EnterGame("Sniper");
    // The character keeps its weapon, so the pointer is used without a reference of its own.
    Weapon* rifle = Driven().GetWeapon();
    ASSERT_NE(rifle, nullptr);
    State()->SetTutorialActive(true);
    State()->SetTutorialStep(0);
    // A shot restarts the weapon's cooldown.
    input->Press(KRN::Keys::LeftMouse);
    ASSERT_EQ(Frame(), 0);
    input->Lift(KRN::Keys::LeftMouse);
    EXPECT_GT(rifle->GetCooldown(), 0.0f);
    // The first shot also completes the opening lesson of the tutorial.
    EXPECT_EQ(State()->GetTutorialStep(), 1);

    // The right trigger fires too; a stunned character does not fire at all.
    input->controllers.resize(1);
    input->controllers[0].trigger = 1.0f;
    Driven().AddStatusEffect(new StunEffect(&Driven()));
    // The weapon is made ready, so that the stun is the one thing that can hold back the shot over
    // the next seven frames.
    rifle->SetCooldown(0.0f);
    Advance(0.5f);
    EXPECT_LE(rifle->GetCooldown(), 0.0f);
    Driven().RemoveAllStatusEffects();
    // The trigger has been held all along, so this shot shows that firing goes by the button being
    // down and not by a new press.
    ASSERT_EQ(Frame(), 0);
    EXPECT_GT(rifle->GetCooldown(), 0.0f);
}

TEST_F(PlayerFiringTest, TheFlameThrowerRoarsWhileItsTriggerIsHeld) {
    EnterGame("Cyborg");
    Weapon* flamethrower = NewWeapon(WeaponKind::Flamethrower, 0);
    Driven().SetWeapon(flamethrower);
    // Gives up the reference that came with the new weapon, and leaves the character to hold it.
    flamethrower->Release();
    const std::string roar = "resources/audio/Sound Effects/flameThrower.wav";
    audio->played.clear();
    input->Press(KRN::Keys::LeftMouse);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(Frame(), 0);
    }
    // Four frames of fire start the roar once; restarting it for each frame would count four.
    EXPECT_EQ(std::count(audio->played.begin(), audio->played.end(), roar), 1);
    EXPECT_TRUE(audio->IsAudioPlaying(State()->GetFlamethrowerSound()));
    input->Lift(KRN::Keys::LeftMouse);
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(audio->IsAudioPlaying(State()->GetFlamethrowerSound()));

    // Let go behind the pause menu, it stops too.
    input->Press(KRN::Keys::LeftMouse);
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(audio->IsAudioPlaying(State()->GetFlamethrowerSound()));
    // Set directly instead of tapping Escape, so the button is let go with the game already paused
    // and no running frame sees the release.
    State()->SetPaused(true);
    input->Lift(KRN::Keys::LeftMouse);
    ASSERT_EQ(Frame(), 0);
    EXPECT_FALSE(audio->IsAudioPlaying(State()->GetFlamethrowerSound()));
}

}  // namespace
