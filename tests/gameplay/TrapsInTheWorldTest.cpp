// The world file's traps lie in the world, are drawn there, and come back from a save as they
// were left: a used-up pitfall stays gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "entities/Hazards.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/SaveFiles.h"
#include "gameplay/World.h"
#include "gameplay/WorldFile.h"
#include "menus/MainMenuState.h"

namespace {

using GameplayTest::GameplayFixture;

// A trap reduced to plain values, so that traps built by a load can be compared with those from
// before it without relying on object identity.
struct LaidTrap {
    int kind;
    KRN::Point position;
    bool operator==(const LaidTrap&) const = default;
};

class TrapsInTheWorldTest : public GameplayFixture {
protected:
    // The rows are spliced into the small world's spawn list, and the file is written before the
    // state change that reads it. The traps are mixed with an NPC and a weapon, which lets the
    // save test see rows being regrouped by type, and one row names a type the game does not know.
    void EnterWorldWithTraps() {
        std::string world = GameplayTest::SmallWorld("Sniper");
        const std::string rows = R"(<Spawn SpawnType="Trap" X="3" Y="2" Type="Bear Trap" Level="0"/>)"
                                 R"(<Spawn SpawnType="NPC" IsEnemy="1" X="4" Y="2" Class="MUTt" Level="3"/>)"
                                 R"(<Spawn SpawnType="Trap" X="1" Y="1" Type="Radiation Pool" Level="2"/>)"
                                 R"(<Spawn SpawnType="Trap" X="4" Y="1" Type="Pitfall"/>)"
                                 R"(<Spawn SpawnType="Trap" X="2" Y="2" Type="Spikes"/>)"
                                 R"(<Spawn SpawnType="Weapon" X="1" Y="2" Type="Shotgun" Level="2"/>)";
        // The closing tag must be present: a failed find gives npos, and insert then throws
        // std::out_of_range.
        world.insert(world.find("</Spawns>"), rows);
        WriteFile("world.xml", world);
        game->SetClassName("Sniper");
        game->SetIsLoadingSave(false);
        State()->SetNewGame(true);
        game->ChangeState(State());
    }

    // Going through the menu leaves the running world first, so what is found afterwards comes
    // from the save. The name and both flags have to be set before the last state change.
    void LoadSave(const std::string& name) {
        game->ChangeState(MainMenuState::GetInstance());
        game->SetSaveFileName(name);
        game->SetIsLoadingSave(true);
        State()->SetNewGame(false);
        game->ChangeState(State());
    }

    // The traps come in the bucket's order, and the comparisons with kLaidTraps depend on that
    // order as well as on the values. Other entities in the bucket are skipped by the cast.
    static std::vector<LaidTrap> TrapsInTheWorld() {
        std::vector<LaidTrap> traps;
        for (IEntity* entity : State()->GetEntityManager()->GetEntities(EntityBucket::Pickups)) {
            if (const auto* trap = dynamic_cast<const Hazards*>(entity)) {
                traps.push_back({trap->GetHazardKind(), trap->GetPosition()});
            }
        }
        return traps;
    }

    // The pointer is borrowed from the world, and is null when no trap of the kind lies there.
    static Hazards* FirstTrapOfKind(int kind) {
        for (IEntity* entity : State()->GetEntityManager()->GetEntities(EntityBucket::Pickups)) {
            auto* trap = dynamic_cast<Hazards*>(entity);
            if (trap != nullptr && trap->GetHazardKind() == kind) {
                return trap;
            }
        }
        return nullptr;
    }

    static std::vector<TrapSpawn> TrapRows(const WorldFileData& data) {
        std::vector<TrapSpawn> rows;
        for (const SpawnRow& row : data.spawns) {
            if (const auto* trap = std::get_if<TrapSpawn>(&row)) {
                rows.push_back(*trap);
            }
        }
        return rows;
    }
};

// In the order of the world file's rows, at 64 units a tile: the bear trap's X="3" Y="2" gives
// (192, 128), and the pitfall's X="4" Y="1" gives (256, 64).
const std::vector<LaidTrap> kLaidTraps = {
    {HazardKind::BearTrap, {192.0f, 128.0f}},
    {HazardKind::RadiationPool, {64.0f, 64.0f}},
    {HazardKind::Pitfall, {256.0f, 64.0f}},
};

TEST_F(TrapsInTheWorldTest, TheWorldsTrapsLieAtTheirTilesAndAreDrawn) {
    EnterWorldWithTraps();
    EXPECT_EQ(TrapsInTheWorld(), kLaidTraps) << "an unknown trap type creates nothing";

    // Cleared after the world is entered, so only draws made during the next frame can satisfy the
    // check.
    graphics->ClearCalls();
    Frame();
    for (const char* image : {BearTrap::kImagePath, RadiationPool::kImagePath, Pitfall::kImagePath}) {
        EXPECT_FALSE(graphics->CallsWithTexture(image).empty()) << image;
    }
    // Traps never move, whatever stands on them.
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    EXPECT_EQ(TrapsInTheWorld(), kLaidTraps);
}

TEST_F(TrapsInTheWorldTest, ASaveWritesTheTrapsBackAfterTheCharactersAndBeforeTheWeapons) {
    EnterWorldWithTraps();
    const std::string path = SaveFiles::Folder() + "Traps.xml";
    ASSERT_TRUE(State()->SaveGame("Traps"));
    const auto saved = ReadWorldFile(path);
    ASSERT_TRUE(saved.has_value());

    // The expected rows come from the world as it was read, with one adjustment: the radiation
    // pool's Level="2" is not written, so it reads back as 0.
    std::vector<TrapSpawn> expected;
    for (const SpawnRow& row : World::GetInstance()->GetSpawnRows()) {
        if (const auto* trap = std::get_if<TrapSpawn>(&row)) {
            TrapSpawn written = *trap;
            written.level = 0;  // read and not used, so not written
            expected.push_back(written);
        }
    }
    // Four trap rows went into the file, but the one of unknown type is not among the world's trap
    // rows.
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(TrapRows(*saved), expected);

    // The world's weapon, then the new game's starting weapon.
    ASSERT_EQ(saved->spawns.size(), 7u);
    // Seven rows are one player, one NPC, three traps and two weapons, so the traps fill indices 2
    // to 4 between the types checked here.
    EXPECT_TRUE(std::holds_alternative<PlayerSpawn>(saved->spawns[0]));
    EXPECT_TRUE(std::holds_alternative<NpcSpawn>(saved->spawns[1]));
    EXPECT_TRUE(std::holds_alternative<WeaponSpawn>(saved->spawns[5]));
    EXPECT_TRUE(std::holds_alternative<WeaponSpawn>(saved->spawns[6]));

    LoadSave("Traps");
    EXPECT_EQ(TrapsInTheWorld(), kLaidTraps);
}

TEST_F(TrapsInTheWorldTest, AUsedUpPitfallIsGoneFromTheNextSave) {
    EnterWorldWithTraps();
    Hazards* pitfall = FirstTrapOfKind(HazardKind::Pitfall);
    ASSERT_NE(pitfall, nullptr);
    // What the character who falls in asks for.
    KRN::QueueMessageOrDelete(new DestroyEntityMsg(pitfall));
    // The message is only queued until a frame runs, so the world is read after it. The pitfall
    // pointer is not used again, since its removal may have freed it.
    Frame();
    // The same list serves twice: for the running world now and for the world loaded from the save
    // at the end.
    const std::vector<LaidTrap> left = {kLaidTraps[0], kLaidTraps[1]};
    EXPECT_EQ(TrapsInTheWorld(), left);

    const std::string path = SaveFiles::Folder() + "Fallen.xml";
    ASSERT_TRUE(State()->SaveGame("Fallen"));
    const auto saved = ReadWorldFile(path);
    ASSERT_TRUE(saved.has_value());
    const std::vector<TrapSpawn> rows = TrapRows(*saved);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].hazardKind, HazardKind::BearTrap);
    EXPECT_EQ(rows[1].hazardKind, HazardKind::RadiationPool);

    LoadSave("Fallen");
    EXPECT_EQ(TrapsInTheWorld(), left);
}

TEST_F(TrapsInTheWorldTest, LeavingTheGameLetsGoOfEveryTrapPicture) {
    EnterWorldWithTraps();
    // One bear trap holds one reference to its picture as soon as it is laid, before any frame is
    // drawn. This shows that the zero counts below come from a release and not from pictures that
    // were never taken.
    EXPECT_EQ(graphics->ReferenceCount(BearTrap::kImagePath), 1);
    game->ChangeState(MainMenuState::GetInstance());
    for (const char* image : {BearTrap::kImagePath, RadiationPool::kImagePath, Pitfall::kImagePath}) {
        EXPECT_EQ(graphics->ReferenceCount(image), 0) << image;
    }
}

}  // namespace
