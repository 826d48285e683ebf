/*
 * Plays a game into a state worth saving, saves it through the save screen, leaves for the main
 * menu, loads the save and demands the same game back. Snapshot() reduces the running game to
 * plain values, once after the save and once after the load, and the two records are compared.
 * Pointers cannot serve for that, as loading builds new objects, so characters and weapons are
 * recorded by their properties and party members by position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ScreensTestSupport.h"
#include "actors/NPC.h"
#include "actors/NpcList.h"
#include "actors/Player.h"
#include "entities/EntityManager.h"
#include "entities/Hazards.h"
#include "entities/StatisticsFile.h"
#include "entities/Weapon.h"
#include "framework/KeyCodes.h"
#include "gameplay/SaveFiles.h"
#include "gameplay/World.h"
#include "menus/LoadGameState.h"
#include "menus/MainMenuState.h"

namespace {

using ScreensTest::ScreensFixture;

// What a game in progress is, as far as a save must keep it.
struct GameSnapshot {
    std::string className;
    int difficulty = 0;
    KRN::Point position;
    float health = 0.0f;
    float maxHealth = 0.0f;
    int level = 0;
    int experience = 0;
    int reputation = 0;
    // Compared member by member, the two floats exactly: the save has to give back the very same
    // numbers, not close ones.
    struct HeldWeapon {
        int kind;
        int model;
        int quality;
        std::string name;
        float fireRate;
        float baseDamage;
        bool operator==(const HeldWeapon&) const = default;
    };
    std::optional<HeldWeapon> weapon;
    // Kind, model, quality, band and place of every weapon a save keeps on the ground.
    std::vector<std::tuple<int, int, int, int, KRN::Point>> groundWeapons;
    // Kind and place of every trap.
    std::vector<std::tuple<int, KRN::Point>> traps;
    std::vector<ObjectiveRow> objectives;
    std::optional<std::string> currentObjective;
    // The compound wall's record: opened, it keeps its number and event.
    Tile wall;
    // Every computer character in play, in the order they came into play: class, level,
    // side, in the party, following the driven character, weapon kind, model and quality.
    std::vector<std::tuple<int, int, bool, bool, bool, int, int, int>> computerCharacters;
    // The party, in order, by the places of its members among those characters.
    std::vector<size_t> party;

    // A field added to the struct joins this comparison by itself, provided its type can be
    // compared, but the list of single checks at the end of the test has to be extended by hand.
    bool operator==(const GameSnapshot&) const = default;
};

// The one key by which the wall's tile is found, both when the world text is written and when
// tiles are searched. Its coordinates would not do, since opening the wall changes them.
constexpr const char* kWallEvent = "Janes Compound Wall";

// Reads everything from the running game, so the same code serves before and after the load. A
// driven character must exist, as it is dereferenced without a check; the test asserts that after
// each way into the game.
GameSnapshot Snapshot() {
    GameplayState* state = GameplayState::GetInstance();
    const Game* game = Game::GetInstance();
    const Character& driven = *state->GetPlayerCharacter();
    GameSnapshot snapshot;
    snapshot.className = game->GetClassName();
    snapshot.difficulty = game->GetDifficulty();
    snapshot.position = driven.GetPosition();
    snapshot.health = driven.GetHealth();
    snapshot.maxHealth = driven.GetMaxHealth();
    snapshot.level = driven.GetLevel();
    snapshot.experience = driven.GetExperience();
    snapshot.reputation = state->GetPlayer()->GetReputation();
    if (Weapon* weapon = driven.GetWeapon()) {
        snapshot.weapon =
            GameSnapshot::HeldWeapon{weapon->GetWeaponKind(), weapon->GetModel(),    weapon->GetQuality(),
                                     weapon->GetName(),       weapon->GetFireRate(), weapon->GetBaseDamage()};
    }
    for (const Weapon* weapon : state->GetGroundWeapons()) {
        // Dropped weapons stay out of the record, so one lying about at the time of the save makes
        // no difference to the comparison.
        if (!weapon->IsDropped()) {
            snapshot.groundWeapons.emplace_back(weapon->GetWeaponKind(), weapon->GetModel(),
                                                weapon->GetQuality(), weapon->GetQualityBand(),
                                                weapon->GetPosition());
        }
    }
    for (IEntity* entity : state->GetEntityManager()->GetEntities(EntityBucket::Pickups)) {
        // Other things can share this bucket; the cast gives null for whatever is not a trap and
        // it is passed over.
        if (const auto* trap = dynamic_cast<const Hazards*>(entity)) {
            snapshot.traps.emplace_back(trap->GetHazardKind(), trap->GetPosition());
        }
    }
    snapshot.objectives = state->GetWorld()->GetObjectiveRows();
    snapshot.currentObjective = state->GetWorld()->GetCurrentObjective();
    for (const Tile* tile : state->GetWorld()->GetTiles()) {
        // Copies the tile, so the record keeps its values after the world is gone. Without a match
        // the wall stays a default Tile.
        if (tile->event == kWallEvent) {
            snapshot.wall = *tile;
        }
    }
    const NpcList& npcs = state->GetNpcs();
    std::vector<const NPC*> inPlay;
    for (size_t slot = 0; slot < npcs.Size(); ++slot) {
        const NPC* npc = npcs.At(slot);
        // Slots can be empty or hold an NPC without a character. Both are skipped, so positions in
        // the record count only those in play and need not equal slot numbers.
        if (npc == nullptr || npc->GetCharacter() == nullptr) {
            continue;
        }
        const Character& character = *npc->GetCharacter();
        const Weapon* weapon = character.GetWeapon();
        // A character without a weapon is recorded as kind 0 with model and quality -1, so gaining
        // or losing a weapon over the load shows up as a difference.
        snapshot.computerCharacters.emplace_back(
            character.GetCharacterKind(), character.GetLevel(), character.IsEnemy(), character.IsInParty(),
            npc->GetAnchor() == &driven, weapon == nullptr ? 0 : weapon->GetWeaponKind(),
            weapon == nullptr ? -1 : weapon->GetModel(), weapon == nullptr ? -1 : weapon->GetQuality());
        inPlay.push_back(npc);
    }
    for (const PartyMember* member : state->GetPlayer()->GetParty()) {
        // A member is recorded by its index among the characters in play. One that is not found
        // gets the length of that list: with four in play it would be recorded as 4, an index no
        // real member can have.
        const auto found = std::find(inPlay.begin(), inPlay.end(), member);
        snapshot.party.push_back(static_cast<size_t>(found - inPlay.begin()));
    }
    return snapshot;
}

class SaveLoadRoundTripTest : public ScreensFixture {};

TEST_F(SaveLoadRoundTripTest, AGameSavedAtASavePointIsTheGameLoadedFromTheMenu) {
    // The first objective done; two companions, a townsman, a mutant, two traps, a weapon to
    // swap for and the compound wall's tile.
    std::string world = ScreensTest::ScreensWorld(
        "Sniper", "Reached Bobville",
        R"(<Spawn SpawnType="NPC" IsEnemy="0" X="3" Y="3" Class="Medic" Level="5" PartyMate="1" Pistol="2" Quality="3"/>)"
        R"(<Spawn SpawnType="NPC" IsEnemy="0" X="4" Y="3" Class="Brawler" Level="3" PartyMate="1" Melee="1" Quality="0"/>)"
        R"(<Spawn SpawnType="NPC" IsEnemy="0" X="1" Y="1" Class="Cyborg" Level="8" Event="Mayor"/>)"
        R"(<Spawn SpawnType="NPC" IsEnemy="1" X="5" Y="4" Class="MUTt" Level="3"/>)"
        R"(<Spawn SpawnType="Trap" X="3" Y="4" Type="Bear Trap"/>)"
        R"(<Spawn SpawnType="Trap" X="5" Y="3" Type="Pitfall"/>)"
        R"(<Spawn SpawnType="Weapon" X="2" Y="3" Type="Shotgun" Model="1" Quality="3" Level="1"/>)");
    // Replacing zero characters inserts the tile just before the closing tag. It starts out
    // impassable, so the opened wall seen later can come only from the change made during play.
    world.replace(
        world.find("</Tiles>"), 0,
        std::string(R"(<Tile event=")") + kWallEvent + R"(" isPassable="0" tileNumber="5" X="3" Y="0"/>)");
    // One wall cell of layer 1 (row 5, column 3) is the compound wall.
    const size_t layerOne = world.find("<Layer>", world.find("</Layer>"));
    // Seven characters are the length of the opening tag, which puts the position on the layer's
    // first cell. The tag was searched for from the end of the first layer, so this is the second
    // one.
    size_t cell = layerOne + 7;
    // Rows are 8 cells wide, so row 5, column 3 is cell 5 * 8 + 3 = 43. Each turn moves just
    // behind the next comma, and after 43 of them the position is on that cell. Its value must be
    // a single character, as one character is replaced.
    for (int commas = 0; commas < 5 * 8 + 3; ++commas) {
        cell = world.find(',', cell) + 1;
    }
    world.replace(cell, 1, "5");
    WriteFile("world.xml", world);
    game->SetClassName("Sniper");
    game->SetDifficulty(1);
    // This test enters the game by hand because it needs its own world. The class, difficulty and
    // flags are all set before the state is entered.
    game->SetIsLoadingSave(false);
    State()->SetNewGame(true);
    State()->SetTutorialAnswered(true);
    State()->SetTutorialActive(false);
    game->ChangeState(State());
    ASSERT_NE(State()->GetPlayerCharacter(), nullptr);
    MoveMouse(700, 580);

    // Played a while: levelled, hurt, richer, another weapon in hand, the wall opened.
    Character& driven = Driven();
    driven.SetLevel(6);
    // Done after the level is raised, and before health and experience are set, so that 71 and 42
    // are what stands when the game is saved.
    ASSERT_TRUE(driven.LoadStats(StatisticsFile::kPath));
    driven.SetHealth(71.0f);
    driven.SetExperience(42);
    State()->GetPlayer()->SetReputation(900);
    Weapon* shotgun = State()->GetGroundWeapons()[0];
    driven.SetPosition(shotgun->GetPosition());
    ASSERT_EQ(Tap('E'), 0);
    ASSERT_EQ(driven.GetWeapon(), shotgun);
    for (Tile* tile : State()->GetWorld()->GetTiles()) {
        if (tile->event == kWallEvent) {
            // Opened, the tile is passable and placed at (-1, -1), while its number and event stay
            // as they were.
            tile->isPassable = true;
            tile->X = -1;
            tile->Y = -1;
        }
    }

    // Saved at the save point under a typed name.
    driven.SetPosition(ScreensTest::kBesideTheSavePoint);
    ASSERT_EQ(Tap('E'), 0);
    ASSERT_TRUE(State()->GetSaveScreenOpen());
    // With no save yet, \"New Save\" is the only card. This Enter begins a name and the later one
    // saves under it.
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    for (wchar_t c : std::wstring(L"Trip1")) {
        Type(c);
    }
    ASSERT_EQ(Tap(KRN::Keys::Enter), 0);
    ASSERT_FALSE(State()->GetSaveScreenOpen());
    const GameSnapshot saved = Snapshot();
    ASSERT_TRUE(saved.wall.isPassable);
    // These minimum sizes keep the comparison from passing on nothing, as two empty lists would
    // also be equal.
    ASSERT_EQ(saved.traps.size(), 2u);
    ASSERT_GE(saved.computerCharacters.size(), 3u);
    ASSERT_EQ(saved.party.size(), 2u);

    // Out to the main menu, then from its Load Game into the save.
    ASSERT_EQ(Tap(KRN::Keys::Escape), 0);
    Click(350, 530);
    ASSERT_EQ(game->GetCurrentState(), MainMenuState::GetInstance());
    // The class and difficulty are changed from Sniper and 1 to something else, so only the save
    // can bring the old values back.
    game->SetClassName("Gunslinger");
    game->SetDifficulty(0);
    game->ChangeState(LoadGameState::GetInstance());
    ASSERT_EQ(LoadGameState::GetInstance()->GetSlots().size(), 1u);
    EXPECT_EQ(LoadGameState::GetInstance()->GetSlots()[0].name, "Trip1");
    Click(400, 300);
    ASSERT_EQ(game->GetCurrentState(), State());
    ASSERT_NE(State()->GetPlayerCharacter(), nullptr);
    EXPECT_FALSE(State()->GetTutorialActive());

    const GameSnapshot loaded = Snapshot();
    // Compared one by one first, so that a failure names the value that was lost. The comparison
    // of the whole record at the end also covers fields not listed here.
    EXPECT_EQ(loaded.className, saved.className);
    EXPECT_EQ(loaded.difficulty, saved.difficulty);
    EXPECT_EQ(loaded.position, saved.position);
    EXPECT_EQ(loaded.health, saved.health);
    EXPECT_EQ(loaded.maxHealth, saved.maxHealth);
    EXPECT_EQ(loaded.level, saved.level);
    EXPECT_EQ(loaded.experience, saved.experience);
    EXPECT_EQ(loaded.reputation, saved.reputation);
    EXPECT_EQ(loaded.weapon, saved.weapon);
    EXPECT_EQ(loaded.groundWeapons, saved.groundWeapons);
    EXPECT_EQ(loaded.traps, saved.traps);
    EXPECT_EQ(loaded.objectives, saved.objectives);
    EXPECT_EQ(loaded.currentObjective, saved.currentObjective);
    EXPECT_EQ(loaded.wall, saved.wall);
    EXPECT_EQ(loaded.computerCharacters, saved.computerCharacters);
    EXPECT_EQ(loaded.party, saved.party);
    EXPECT_TRUE(loaded == saved);
}

}  // namespace
