// Weapons on the ground: the world file's, a new game's first one, what the dying leave and
// what the player swaps away; and the weapon the player's character holds, through a save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "actors/Player.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "entities/Pistol.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "entities/WeaponQuality.h"
#include "framework/Random.h"
#include "gameplay/SaveFiles.h"
#include "gameplay/World.h"
#include "gameplay/WorldFile.h"
#include "menus/MainMenuState.h"

namespace {

using GameplayTest::GameplayFixture;

// A snapshot by value of what a save has to preserve. The comparison covers every field exactly,
// so a weapon that came back with a new model, quality or tint would not be equal.
struct LyingWeapon {
    int kind;
    int model;
    int quality;
    int band;
    KRN::Point position;
    KRN::Color color;
    bool dropped;
    bool operator==(const LyingWeapon&) const = default;
};

class WeaponsInTheWorldTest : public GameplayFixture {
protected:
    // The rows go in before the closing spawn tag, and the player's weapon attributes go inside
    // the player's own element, in front of its class. The argument Shotgun="0" Quality="1" thus
    // ends as Shotgun="0" Quality="1" Class="Medic"/>, with the added space keeping the attributes
    // apart. The file must be written before the state change that reads it.
    void EnterWorld(const std::string& rows, const std::string& playerWeapon = "") {
        std::string world = GameplayTest::SmallWorld("Medic");
        world.insert(world.find("</Spawns>"), rows);
        if (!playerWeapon.empty()) {
            world.insert(world.find("Class=\"Medic\"/>"), playerWeapon + " ");
        }
        WriteFile("world.xml", world);
        game->SetClassName("Medic");
        game->SetIsLoadingSave(false);
        State()->SetNewGame(true);
        game->ChangeState(State());
    }

    // The menu comes in between so that the running world is left before the save is read. Weapon
    // pointers taken before this call must be fetched again afterwards.
    void LoadSave(const std::string& name) {
        game->ChangeState(MainMenuState::GetInstance());
        game->SetSaveFileName(name);
        game->SetIsLoadingSave(true);
        State()->SetNewGame(false);
        game->ChangeState(State());
    }

    // The list's order is kept, and the tests index into it: the world file's weapons come first,
    // then the starting weapon, then whatever is dropped during play.
    static std::vector<LyingWeapon> GroundWeapons() {
        std::vector<LyingWeapon> lying;
        for (const Weapon* weapon : State()->GetGroundWeapons()) {
            lying.push_back({weapon->GetWeaponKind(), weapon->GetModel(), weapon->GetQuality(),
                             weapon->GetQualityBand(), weapon->GetPosition(), weapon->GetColor(),
                             weapon->IsDropped()});
        }
        return lying;
    }
};

TEST_F(WeaponsInTheWorldTest, ANewGameLaysOneStartingWeaponBesideTheStartAndALoadedOneNone) {
    // The starting weapon is drawn at random while the game is entered, so the seed has to be set
    // first. Eight seeds check that the limits hold for different draws.
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        KRN::Random::Seed(seed);
        EnterWorld("");
        const std::vector<LyingWeapon> lying = GroundWeapons();
        ASSERT_EQ(lying.size(), 1u);
        EXPECT_GE(lying[0].kind, WeaponKind::Melee);
        EXPECT_LE(lying[0].kind, WeaponKind::Shotgun);
        EXPECT_LE(lying[0].quality, WeaponQuality::Standard) << "the poorest band";
        // At 64 units a tile this is tile (74, 340), the same for each seed.
        EXPECT_EQ(lying[0].position, KRN::Point(4736.0f, 21760.0f));
        EXPECT_FALSE(lying[0].dropped);
        game->ChangeState(MainMenuState::GetInstance());
    }

    EnterWorld("");
    ASSERT_TRUE(State()->SaveGame("Start"));
    const std::vector<LyingWeapon> saved = GroundWeapons();
    // A load lays what the save holds, and no second starting weapon, even straight after a
    // new game.
    game->ChangeState(MainMenuState::GetInstance());
    // Unlike LoadSave, this does not call SetNewGame(false), so the flag is as the new game left
    // it. If the load laid a starting weapon because of it, the list would be one longer than the
    // saved one.
    game->SetSaveFileName("Start");
    game->SetIsLoadingSave(true);
    game->ChangeState(State());
    EXPECT_EQ(GroundWeapons(), saved);
}

TEST_F(WeaponsInTheWorldTest, TheWorldsWeaponsLieAtTheirTilesAndASaveBringsThemBackAsTheyLay) {
    // A fixed seed makes the models and qualities drawn on entry repeatable.
    KRN::Random::Seed(99);
    EnterWorld(R"(<Spawn SpawnType="Weapon" X="1" Y="2" Type="Shotgun" Level="2"/>)"
               R"(<Spawn SpawnType="Weapon" X="3" Y="1" Type="Melee" Level="0"/>)"
               R"(<Spawn SpawnType="Weapon" X="4" Y="2" Type="Sniper" Level="1"/>)"
               R"(<Spawn SpawnType="Weapon" X="2" Y="2" Type="Laser"/>)");
    const std::vector<LyingWeapon> lying = GroundWeapons();
    // Four rows go in, but the Laser type creates nothing, so three are left and the starting
    // weapon makes four.
    ASSERT_EQ(lying.size(), 4u) << "three of the world's and the starting weapon";
    const struct {
        int kind;
        int band;
        KRN::Point position;
    } expected[] = {
        {WeaponKind::Shotgun, 2, {64, 128}},
        {WeaponKind::Melee, 0, {192, 64}},
        {WeaponKind::SniperRifle, 1, {256, 128}},
    };
    // Only the first three are checked, as the starting weapon lies last. A band allows three
    // neighbouring qualities: band 0 gives 0 to 2, band 1 gives 1 to 3 and band 2 gives 2 to 4.
    // The exact quality is drawn within that range, so the test checks limits, and then that the
    // tint matches the quality drawn.
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(lying[i].kind, expected[i].kind);
        EXPECT_EQ(lying[i].band, expected[i].band);
        EXPECT_EQ(lying[i].position, expected[i].position);
        EXPECT_GE(lying[i].quality, std::min(expected[i].band, 2));
        EXPECT_LE(lying[i].quality, std::min(expected[i].band, 2) + 2);
        EXPECT_EQ(lying[i].color, WeaponQuality::FactoryTint(lying[i].quality));
    }

    ASSERT_TRUE(State()->SaveGame("Lying"));
    // Whatever the generator does next, the weapons come back as they lay.
    KRN::Random::Seed(12345);
    // With the generator reseeded, a load that drew a model or quality afresh instead of reading
    // it from the save would be likely to differ from the snapshot.
    LoadSave("Lying");
    EXPECT_EQ(GroundWeapons(), lying);
}

TEST_F(WeaponsInTheWorldTest, PickingUpTradesWeaponsAndTheOneLeftBehindIsNotSaved) {
    EnterWorld(R"(<Spawn SpawnType="Weapon" X="2" Y="2" Type="Pistol" Level="2"/>)",
               R"(Shotgun="0" Quality="1")");
    Character* player = State()->GetPlayerCharacter();
    ASSERT_NE(player, nullptr);
    // The shotgun comes from the attributes in the player's row: 0 picks the double barrel and
    // quality 1 is Antique.
    Weapon* held = player->GetWeapon();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetName(), "Double Barrel Shotgun");
    EXPECT_EQ(held->GetQuality(), WeaponQuality::Antique);
    Weapon* pistol = State()->GetGroundWeapons()[0];
    ASSERT_EQ(pistol->GetWeaponKind(), WeaponKind::Pistol);
    // Both values are set so that the pickup's effect shows: the step must go from 1 to 2, and the
    // timer must fall from 4 to 0.
    State()->SetTutorialStep(1);
    State()->SetTutorialTimer(4.0f);

    State()->PickUpWeapon(pistol);
    EXPECT_EQ(player->GetWeapon(), pistol);
    EXPECT_EQ(pistol->GetOwner(), player);
    ASSERT_EQ(State()->GetGroundWeapons().size(), 2u);
    // The list was the pistol and the starting weapon. Taking the pistol moves the starting weapon
    // to index 0, and the shotgun is appended at index 1.
    EXPECT_EQ(State()->GetGroundWeapons()[1], held);
    EXPECT_EQ(held->GetOwner(), nullptr);
    EXPECT_TRUE(held->IsDropped());
    // The shotgun lands on the pistol's tile, X="2" Y="2" at 64 units a tile.
    EXPECT_EQ(held->GetPosition(), KRN::Point(128, 128));
    EXPECT_EQ(State()->GetTutorialStep(), 2);
    EXPECT_EQ(State()->GetTutorialTimer(), 0.0f);

    // A weapon that does not lie on the ground cannot be picked up.
    auto* stray = new Pistol(0);
    // The refused pickup leaves the pistol with the test, which therefore releases it itself.
    State()->PickUpWeapon(stray);
    EXPECT_EQ(player->GetWeapon(), pistol);
    stray->Release();

    ASSERT_TRUE(State()->SaveGame("Swap"));
    const auto saved = ReadWorldFile(SaveFiles::Folder() + "Swap.xml");
    ASSERT_TRUE(saved.has_value());
    // The player's row comes first in a save. std::get throws if that index holds another kind of
    // row, so a change of order fails the test here.
    const auto& row = std::get<PlayerSpawn>(saved->spawns[0]);
    EXPECT_EQ(row.weapon, (SpawnWeaponChoice{SpawnWeapon::Pistol, pistol->GetModel()}));
    EXPECT_EQ(row.quality, pistol->GetQuality());
    int weaponRows = 0;
    for (const SpawnRow& spawn : saved->spawns) {
        weaponRows += std::holds_alternative<WeaponSpawn>(spawn) ? 1 : 0;
    }
    EXPECT_EQ(weaponRows, 1) << "only the starting weapon; the shotgun was swapped away";
}

TEST_F(WeaponsInTheWorldTest, EOrButtonAOnAWeaponPicksItUp) {
    // Away from the save point, where E opens the save screen instead.
    EnterWorld(R"(<Spawn SpawnType="Weapon" X="4" Y="2" Type="Sniper" Level="1"/>)"
               R"(<Spawn SpawnType="Weapon" X="4" Y="1" Type="Melee" Level="1"/>)");
    Character* player = State()->GetPlayerCharacter();
    // This is the sniper rifle's tile, 4 * 64 by 2 * 64. The melee weapon lies one tile above, and
    // the touch test must not choose it.
    player->SetPosition(256.0f, 128.0f);
    Weapon* starting = player->GetWeapon();
    ASSERT_NE(starting, nullptr);
    Weapon* underfoot = State()->GetGroundWeapons()[0];
    ASSERT_EQ(State()->GroundWeaponTouchingPlayer(), underfoot);
    Tap('E');
    EXPECT_EQ(player->GetWeapon(), underfoot);
    // The class's starting weapon is left where the new one lay.
    ASSERT_EQ(State()->GetGroundWeapons().size(), 3u);
    // Two world weapons and the starting one made three. One was taken and one was laid down, so
    // the count is unchanged and the weapon laid down is last.
    EXPECT_EQ(State()->GetGroundWeapons().back(), starting);
    EXPECT_EQ(starting->GetPosition(), underfoot->GetPosition());
    // What lies underfoot now is what the next E would take.
    EXPECT_EQ(State()->GetPlayer()->GetNearbyWeapon(), starting);

    // Away from any weapon E does nothing.
    player->SetPosition(20.0f, 200.0f);
    EXPECT_EQ(State()->GroundWeaponTouchingPlayer(), nullptr);
    Tap('E');
    EXPECT_EQ(player->GetWeapon(), underfoot);
}

TEST_F(WeaponsInTheWorldTest, TheRowsWeaponIsHeldWithItsQualityItsBonusAndItsTint) {
    // Each row gives the attributes written into the player's element and what the held weapon
    // must then report. The flamethrower's row has no quality and expects 2, the value used when
    // none is given. Of these rows, only the one with quality 4 expects an effect tag.
    const struct {
        const char* attributes;
        const char* name;
        int quality;
        std::vector<int> tags;
        KRN::Color color;
    } cases[] = {
        {R"(Shotgun="2" Quality="4")", "Sawed Off Shotgun", 4, {1}, KRN::Colors::Red},
        {R"(SniperRifle="0" Quality="0")", "Barret .50 cal", 0, {}, KRN::Color(149, 69, 29)},
        {R"(Flamethrower="Flamethrower")", "Flamethrower", 2, {}, KRN::Colors::Blue},
        {R"(ChainsawLauncher="" Quality="3")", "Buzzsaw Launcher", 3, {}, KRN::Colors::Purple},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        EnterWorld("", c.attributes);
        const Weapon* weapon = State()->GetPlayerCharacter()->GetWeapon();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->GetName(), c.name);
        EXPECT_EQ(weapon->GetQuality(), c.quality);
        EXPECT_EQ(weapon->GetEffectTags(), c.tags);
        EXPECT_EQ(weapon->GetColor(), c.color);
        ASSERT_TRUE(State()->SaveGame("Held"));
        LoadSave("Held");
        // Fetched anew, because the load puts a new character in play and the earlier pointer
        // belongs to the world that was left.
        const Weapon* loaded = State()->GetPlayerCharacter()->GetWeapon();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetName(), c.name);
        EXPECT_EQ(loaded->GetQuality(), c.quality);
        EXPECT_EQ(loaded->GetEffectTags(), c.tags) << "the bonus survives the save";
        game->ChangeState(MainMenuState::GetInstance());
    }
}

TEST_F(WeaponsInTheWorldTest, ADyingTownspersonDropsACopyThatLiesOnTheGroundButIsNotSaved) {
    EnterWorld("");
    auto* townsperson = new Character();
    townsperson->SetPosition(200.0f, 130.0f);
    auto* eagle = new Pistol(2);
    eagle->SetQuality(WeaponQuality::HighQuality);
    townsperson->SetWeapon(eagle);
    // The test gives up its own reference, leaving the townsperson as the pistol's sole holder.
    // The count of 1 after the death is then the drop request's and nobody else's.
    eagle->Release();
    State()->GetEntityManager()->AddEntity(townsperson, EntityBucket::Characters);
    Frame();

    // The death is checked in two stages: the weapon is let go at once, while the removal from the
    // world and the drop on the ground need the next frame. The pistol pointer is not used after
    // that frame, since the request's reference may have been the last.
    townsperson->ChangeHealth(-1000.0f);
    EXPECT_EQ(townsperson->GetWeapon(), nullptr) << "the dead let go";
    EXPECT_EQ(eagle->GetRefCount(), 1u) << "only the drop request holds it";
    Frame();
    EXPECT_FALSE(State()->GetEntityManager()->Contains(townsperson));
    const std::vector<LyingWeapon> lying = GroundWeapons();
    ASSERT_EQ(lying.size(), 2u);
    // The copy lies where the townsperson stood and keeps the quality and its tint. Its band is 0
    // although its quality is HighQuality, so for a drop the band says nothing about the quality.
    const LyingWeapon expected{WeaponKind::Pistol,  1,   WeaponQuality::HighQuality, 0, {200.0f, 130.0f},
                               KRN::Colors::Purple, true};
    EXPECT_EQ(lying[1], expected);

    ASSERT_TRUE(State()->SaveGame("Drop"));
    const auto saved = ReadWorldFile(SaveFiles::Folder() + "Drop.xml");
    ASSERT_TRUE(saved.has_value());
    int weaponRows = 0;
    for (const SpawnRow& spawn : saved->spawns) {
        weaponRows += std::holds_alternative<WeaponSpawn>(spawn) ? 1 : 0;
    }
    // Two weapons lie on the ground but one row is written: the starting weapon's. The dropped
    // copy is left out.
    EXPECT_EQ(weaponRows, 1);
    // The test's own reference has kept the character valid since it left the world, which the
    // Contains check above relies on.
    townsperson->Release();
}

TEST_F(WeaponsInTheWorldTest, GroundWeaponsAreDrawnInTheWorldUnderTheCamera) {
    EnterWorld(R"(<Spawn SpawnType="Weapon" X="2" Y="2" Type="Melee" Level="0"/>)");
    graphics->ClearCalls();
    Frame();
    const Weapon* lying = State()->GetGroundWeapons()[0];
    // The melee model is drawn at random and no seed is set here, so the picture to look for is
    // chosen by the name of the weapon that was laid.
    const std::string image = lying->GetName() == "Knife"          ? "knife.png"
                              : lying->GetName() == "Sledgehammer" ? "sledgehammer.png"
                                                                   : "sharpPointyStick.png";
    const auto draws = graphics->CallsWithTexture("resources\\graphics\\weaponPickups\\" + image);
    // The weapon's picture is drawn twice in a frame. The first draw must be at its tile, (128,
    // 128), and use the camera's transform, which makes it scroll with the world.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].position, KRN::Point(128, 128));
    EXPECT_TRUE(draws[0].transform == State()->GetCamera()->GetTransform());
}

}  // namespace
