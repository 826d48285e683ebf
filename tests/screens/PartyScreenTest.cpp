/*
 * Drives a running game frame by frame through its keys, mouse and controller and checks the
 * screen on which a party member is chosen. A test enters a game, fills the party, then opens the
 * screen either by letting the driven character die or by offering a recruit. The choice goes in
 * as real input, and the checks read back the driven character, the party list, the pause flags
 * and who is in the world. Companions have to be in the party before the screen is asked for: with
 * an empty one, a death loses the game and a recruit opens nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScreensTestSupport.h"
#include "actors/Player.h"
#include "entities/EntityManager.h"
#include "entities/Weapon.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "menus/MainMenuState.h"

namespace {

using ScreensTest::FakeCompanion;
using ScreensTest::ScreensFixture;

class PartyScreenTest : public ScreensFixture {
protected:
    const std::vector<PartyMember*>& Party() const { return State()->GetPlayer()->GetParty(); }
    // Compares addresses only and never looks inside the character, so it can be asked about one
    // that has already left the world.
    bool InTheWorld(const Character* character) const {
        const auto& characters = State()->GetEntityManager()->GetEntities(EntityBucket::Characters);
        return std::find(characters.begin(), characters.end(), character) != characters.end();
    }
    // Health of zero takes effect in the frame that follows, which is where the screen opens. At
    // least one companion must be in the party. A failed ASSERT here returns from this helper
    // only, and the calling test runs on.
    void Die() {
        Driven().SetHealth(0.0f);
        ASSERT_EQ(Frame(), 0);
        ASSERT_TRUE(State()->GetPartySwitchOpen());
    }
};

TEST_F(PartyScreenTest, AClickedCompanionTakesOverAndTheDeadCharacterLeavesItsWeaponBehind) {
    EnterGame();
    FakeCompanion& first = AddCompanion("Sniper");
    FakeCompanion& second = AddCompanion("Medic");
    // These pointers are taken before the death because the switch exchanges characters:
    // afterwards the second companion holds the dead one and the player drives the heir.
    Character* dead = &Driven();
    Character* heir = second.GetCharacter();
    Weapon* weapon = dead->GetWeapon();
    ASSERT_NE(weapon, nullptr);
    const size_t lying = State()->GetGroundWeapons().size();
    Die();

    // The second portrait, at (250, 150).
    Click(300, 200);
    EXPECT_FALSE(State()->GetPartySwitchOpen());
    EXPECT_FALSE(State()->GetPaused());
    EXPECT_FALSE(State()->GetLost());
    EXPECT_EQ(State()->GetPlayerCharacter(), heir);
    EXPECT_EQ(second.GetCharacter(), dead);
    EXPECT_FALSE(InTheWorld(dead));
    EXPECT_TRUE(InTheWorld(heir));
    EXPECT_FALSE(dead->IsInParty());
    EXPECT_EQ(Party(), std::vector<PartyMember*>{&first});
    EXPECT_EQ(first.anchor, heir);

    // Fatal on purpose: back() on the next line needs a weapon in the list. The count is relative
    // to the one taken before the death, so weapons the world already had do not matter.
    ASSERT_EQ(State()->GetGroundWeapons().size(), lying + 1);
    EXPECT_EQ(State()->GetGroundWeapons().back(), weapon);
    EXPECT_EQ(weapon->GetOwner(), nullptr);
    EXPECT_EQ(weapon->GetPosition(), dead->GetPosition());
    EXPECT_EQ(dead->GetWeapon(), nullptr);
    // The game goes on with the heir.
    Wait(0.2f);
    EXPECT_FALSE(State()->GetLost());
}

TEST_F(PartyScreenTest, KeysAndTheControllerPickACompanionToo) {
    // With three companions the cursor runs over 0, 1 and 2 and starts at 0, so one step right
    // gives 1 and one step left wraps to 2. A step of 0 sends no direction at all.
    const struct {
        const char* what;
        int step;  // a key, or a d-pad direction when `dPad`
        bool dPad;
        bool buttonA;  // confirm with button A, else Enter
        int chosen;
    } cases[] = {
        {"Enter picks the first", 0, false, false, 0},
        {"Right, Enter", KRN::Keys::Right, false, false, 1},
        {"Left wraps to the last", KRN::Keys::Left, false, false, 2},
        {"d-pad right, button A", KRN::DPad::Right, true, true, 1},
        {"d-pad left, button A", KRN::DPad::Left, true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterGame();
        // The characters are noted in the order they are added, which is also the order of the
        // portraits. Asking the companions later would not do, as the chosen one gives its
        // character away.
        std::vector<Character*> characters;
        for (const char* className : {"Sniper", "Medic", "Cyborg"}) {
            characters.push_back(AddCompanion(className).GetCharacter());
        }
        Die();
        // Holds in every pass, including those after a pass that left the cursor on 1 or 2: each
        // opening starts again at the first portrait.
        EXPECT_EQ(State()->GetPartySwitchCursor(), 0);
        input->controllers.resize(1);
        if (c.dPad) {
            // The direction is held for one frame and let go in the next, so it counts as a single
            // step and is no longer down when the choice is confirmed.
            input->controllers[0].dPad = static_cast<unsigned>(c.step);
            ASSERT_EQ(Frame(), 0);
            input->controllers[0].dPad = 0;
            ASSERT_EQ(Frame(), 0);
        } else if (c.step != 0) {
            ASSERT_EQ(Tap(c.step), 0);
        }
        EXPECT_EQ(State()->GetPartySwitchCursor(), c.chosen);
        // The one picked is marked round its portrait.
        DrawFrame();
        // Portraits are 130 wide and start 150 apart from x = 100: for the third, 2 * 150 + 100
        // gives a frame from 400 to 530.
        const float left = static_cast<float>(c.chosen) * 150.0f + 100.0f;
        bool marked = false;
        for (const auto& call : graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::Rectangle)) {
            marked = marked || call.section == KRN::Rectangle(left, 150.0f, left + 130.0f, 280.0f);
        }
        EXPECT_TRUE(marked);
        if (c.buttonA) {
            PressButton(0);
        } else {
            ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
        }
        EXPECT_FALSE(State()->GetPartySwitchOpen());
        EXPECT_EQ(State()->GetPlayerCharacter(), characters[static_cast<size_t>(c.chosen)]);
        EXPECT_EQ(Party().size(), 2u);
        // Walks a copy, because Party() refers to the player's own list and the removal works on
        // that list. The party is emptied so that the next pass starts with just its own three.
        for (PartyMember* member : std::vector<PartyMember*>(Party())) {
            State()->GetPlayer()->RemovePartyMember(member);
        }
    }
}

TEST_F(PartyScreenTest, ReplaceModeSwapsTheChosenCompanionForTheRecruitOrLeavesWithEscape) {
    EnterGame();
    FakeCompanion& first = AddCompanion("Sniper");
    FakeCompanion& second = AddCompanion("Medic");
    // The recruit lives on this test's stack and is not in the party yet. Once the replacement has
    // put it there it must be taken out again before the test returns, or the party would point at
    // a destroyed object.
    FakeCompanion recruit(MakeCharacter("Brawler"));

    State()->OpenPartyReplace(&recruit);
    ASSERT_TRUE(State()->GetPartySwitchOpen());
    ASSERT_TRUE(State()->GetPartyReplaceMode());
    ASSERT_TRUE(State()->GetPaused());
    DrawFrame();
    // The drawn text is compared without spaces, so the expected sentences are written without
    // them too.
    EXPECT_NE(ThickText().find("PressEsctoleavewithoutswitchingpartymembers"), std::string::npos)
        << ThickText();
    EXPECT_NE(ThickText().find("Choosewhichofyourpartymemebersyouwouldliketoswitch."), std::string::npos);

    // Escape leaves the party as it was and the recruit outside it.
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    EXPECT_FALSE(State()->GetPartySwitchOpen());
    EXPECT_FALSE(State()->GetPartyReplaceMode());
    EXPECT_FALSE(State()->GetPaused()) << "Escape also toggled the pause menu";
    EXPECT_EQ(State()->GetPendingRecruit(), nullptr);
    EXPECT_EQ(Party(), (std::vector<PartyMember*>{&first, &second}));
    EXPECT_FALSE(recruit.GetCharacter()->IsInParty());

    // Button X does the same.
    State()->OpenPartyReplace(&recruit);
    input->controllers.resize(1);
    PressButton(2);
    EXPECT_FALSE(State()->GetPartySwitchOpen());
    EXPECT_EQ(Party().size(), 2u);

    // Choosing the first: it stops following and leaves; the recruit follows and joins last.
    State()->OpenPartyReplace(&recruit);
    Click(150, 200);
    EXPECT_FALSE(State()->GetPartySwitchOpen());
    EXPECT_FALSE(State()->GetPartyReplaceMode());
    EXPECT_FALSE(State()->GetPaused());
    EXPECT_EQ(Party(), (std::vector<PartyMember*>{&second, &recruit}));
    // The null is read together with the count: null alone could also be an anchor that nobody
    // ever set.
    EXPECT_EQ(first.anchor, nullptr);
    EXPECT_GT(first.anchorsSet, 0);
    EXPECT_FALSE(first.GetCharacter()->IsInParty());
    EXPECT_TRUE(recruit.GetCharacter()->IsInParty());
    EXPECT_EQ(recruit.anchor, &Driven());
    EXPECT_EQ(State()->GetPendingRecruit(), nullptr);
    State()->GetPlayer()->RemovePartyMember(&recruit);
}

// No companion is added here, so there is nobody to swap: the request must leave the game running
// and unpaused.
TEST_F(PartyScreenTest, AReplaceNeedsAParty) {
    EnterGame();
    FakeCompanion recruit(MakeCharacter("Brawler"));
    State()->OpenPartyReplace(&recruit);
    EXPECT_FALSE(State()->GetPartySwitchOpen());
    EXPECT_FALSE(State()->GetPaused());
}

TEST_F(PartyScreenTest, RealCompanionsTakeOverOneAfterTheOtherUntilNobodyIsLeft) {
    // Two companions from the world file and a bandit who fights them: each companion in
    // turn drives on, and when the last has died the game is lost.
    EnterGame(
        "Gunslinger", "",
        R"(<Spawn SpawnType="NPC" IsEnemy="0" X="1" Y="3" Class="Brawler" Level="3" PartyMate="1" Melee="1" Quality="0"/>)"
        R"(<Spawn SpawnType="NPC" IsEnemy="0" X="3" Y="4" Class="Medic" Level="4" PartyMate="1" Pistol="2" Quality="1"/>)"
        R"(<Spawn SpawnType="NPC" IsEnemy="1" X="4" Y="4" Class="Sniper" Level="2"/>)");
    ASSERT_EQ(Party().size(), 2u);
    // The party keeps the order of the spawns, so the Brawler is at 0 and the Medic at 1. One step
    // right on the first screen therefore picks the Medic.
    Character* brawler = Party()[0]->GetCharacter();
    Character* medic = Party()[1]->GetCharacter();
    Character* gunslinger = &Driven();
    Wait(1.0f);

    Die();
    ASSERT_EQ(Tap(KRN::Keys::Right), 0);
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_EQ(State()->GetPlayerCharacter(), medic);
    ASSERT_EQ(Party().size(), 1u);
    Wait(1.0f);
    // The dead stay out of the world once their controllers have gone.
    EXPECT_FALSE(InTheWorld(gunslinger));

    Die();
    // Only the Brawler is left and stands in the first portrait, whose middle is (100 + 65, 150 +
    // 65).
    Click(165, 215);
    ASSERT_EQ(State()->GetPlayerCharacter(), brawler);
    EXPECT_TRUE(Party().empty());
    Wait(1.0f);
    EXPECT_FALSE(InTheWorld(medic));

    // Die() cannot be used for the last death, since it insists on the screen opening and with an
    // empty party the game is lost instead.
    Driven().SetHealth(0.0f);
    ASSERT_EQ(Frame(), 0);
    EXPECT_TRUE(State()->GetLost());
    EXPECT_FALSE(State()->GetPartySwitchOpen());
    Wait(1.0f);

    // Out to the menu: the last one driven lets go of its weapon and skill with everyone
    // else (a character freed on the way out made the next one miss that once) and only
    // this test holds it.
    brawler->AddRef();
    game->ChangeState(MainMenuState::GetInstance());
    EXPECT_EQ(brawler->GetWeapon(), nullptr);
    EXPECT_EQ(brawler->GetSkill(), nullptr);
    // The reference taken before the state change keeps the character readable here. A count of
    // exactly one shows that every other holder has let go.
    EXPECT_EQ(brawler->GetRefCount(), 1u);
    brawler->Release();
}

}  // namespace
