// The skills in a running game: the skill button puts the driven character's skill into the
// world, its probes and saws follow at the message step, and it leaves the world when its
// time is up; the party keys do the same for the companions, and computer characters use
// theirs through their controllers' roll on whom they fight.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "actors/EnemySpawnList.h"
#include "actors/NPC.h"
#include "actors/NewPlayableCharacter.h"
#include "actors/PartyMember.h"
#include "actors/PlayableCharacter.h"
#include "actors/Player.h"
#include "entities/Ability.h"
#include "entities/Bullet.h"
#include "entities/BuzzsawLauncher.h"
#include "entities/Chainsaw.h"
#include "entities/EntityManager.h"
#include "entities/LaserBullet.h"
#include "entities/StatusEffect.h"
#include "framework/KeyCodes.h"

namespace {

using GameplayTest::GameplayFixture;

class Companion : public PartyMember {
public:
    explicit Companion(Character* character) : character(character) {}
    Character* GetCharacter() const override { return character; }
    void SetCharacter(Character* newCharacter) override { character = newCharacter; }
    void SetAnchor(Entity*) override {}

    Character* character;
};

class SkillsInPlayTest : public GameplayFixture {
protected:
    // The game's animations: a beam reaches as far as its picture's anchor.
    void SetUp() override {
        GameplayFixture::SetUp();
        const std::filesystem::path shipped = std::filesystem::path(TARNHOLM_SOURCE_DIR) / "resources/xml";
        for (const auto& file : std::filesystem::directory_iterator(shipped)) {
            const std::filesystem::path copy = folder / "resources/xml" / file.path().filename();
            if (!std::filesystem::exists(copy)) {
                std::filesystem::copy_file(file.path(), copy);
            }
        }
    }
    void TearDown() override {
        if (Player* player = State()->GetPlayer()) {
            for (PartyMember* member : std::vector<PartyMember*>(player->GetParty())) {
                player->RemovePartyMember(member);
            }
        }
        GameplayFixture::TearDown();
        for (Character* character : made) {
            character->Release();
        }
    }

    Character& Driven() const { return *State()->GetPlayerCharacter(); }
    std::vector<IEntity*> InBucket(unsigned bucket) const {
        return State()->GetEntityManager()->GetEntities(bucket);
    }
    template <typename T>
    size_t Count(unsigned bucket) const {
        size_t count = 0;
        for (IEntity* entity : InBucket(bucket)) {
            count += dynamic_cast<T*>(entity) != nullptr ? 1 : 0;
        }
        return count;
    }
    bool InWorld(const Ability* skill) const { return State()->GetEntityManager()->Contains(skill); }
    // Frames of 16 ms until `seconds` of game time have passed.
    void Advance(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += 0.016f) {
            ASSERT_EQ(Frame(16), 0);
        }
    }

    std::vector<Character*> made;
    std::vector<std::unique_ptr<Companion>> companions;
};

TEST_F(SkillsInPlayTest, TheSkillButtonPutsTheSkillIntoTheWorldUntilItsTimeIsUp) {
    const struct {
        const char* className;
        float seconds;
    } rows[] = {{"Gunslinger", 2.5f}, {"Sniper", 4.0f}, {"Brawler", 1.0f}, {"Medic", 3.0f}, {"Cyborg", 6.5f}};
    for (const auto& row : rows) {
        EnterGame(row.className);
        Ability* skill = Driven().GetSkill();
        ASSERT_NE(skill, nullptr) << row.className;
        EXPECT_FALSE(InWorld(skill));
        ASSERT_EQ(Tap(KRN::Keys::RightMouse), 0);
        EXPECT_TRUE(InWorld(skill)) << row.className;
        EXPECT_TRUE(Driven().IsSkillActive());
        EXPECT_EQ(Count<Ability>(EntityBucket::Abilities), 1u) << "once, " << row.className;
        Advance(row.seconds + 0.2f);
        EXPECT_FALSE(InWorld(skill)) << row.className << " still out after its time";
        EXPECT_EQ(Count<LaserBullet>(EntityBucket::Abilities) <= 3u, true) << row.className;
        EXPECT_FLOAT_EQ(State()->GetTimeScale(), 1.0f);
    }
}

// The beam's probes fly out ahead of the sniper while its rifle is hidden; the brawler's
// swing throws three saws of the skill's own launcher.
TEST_F(SkillsInPlayTest, TheBeamSendsProbesAndTheSwingThrowsSaws) {
    EnterGame("Sniper");
    ASSERT_EQ(Tap(KRN::Keys::RightMouse), 0);
    ASSERT_EQ(Frame(16), 0);
    std::vector<LaserBullet*> probes;
    for (IEntity* entity : InBucket(EntityBucket::Abilities)) {
        if (auto* probe = dynamic_cast<LaserBullet*>(entity)) {
            probes.push_back(probe);
        }
    }
    ASSERT_FALSE(probes.empty());
    const KRN::Vector facing = KRN::Vector(0.0f, -1.0f).Rotated(Driven().GetRotation());
    const KRN::Vector flight = probes.back()->GetVelocity() / 3000.0f;
    EXPECT_NEAR(flight.x, facing.x, 1e-3f);
    EXPECT_NEAR(flight.y, facing.y, 1e-3f);
    EXPECT_EQ(probes.back()->GetSkill(), Driven().GetSkill());

    EnterGame("Brawler");
    ASSERT_EQ(Tap(KRN::Keys::RightMouse), 0);
    const auto* chainsaw = dynamic_cast<const Chainsaw*>(Driven().GetSkill());
    ASSERT_NE(chainsaw, nullptr);
    for (int frame = 0; frame < 20 && !chainsaw->HasThrown(); ++frame) {
        ASSERT_EQ(Frame(16), 0);
    }
    size_t saws = 0;
    for (IEntity* entity : InBucket(EntityBucket::Bullets)) {
        const auto* bullet = dynamic_cast<Bullet*>(entity);
        const auto* launcher =
            bullet == nullptr ? nullptr : dynamic_cast<BuzzsawLauncher*>(bullet->GetWeapon());
        saws += launcher != nullptr && launcher->IsFromSkill() ? 1 : 0;
    }
    EXPECT_EQ(saws, 3u);
}

// The gunslinger spins with its storm (which turns after it each frame) and its skill's
// cooldown only starts afterwards.
TEST_F(SkillsInPlayTest, TheGunslingerSpinsWithItsStorm) {
    EnterGame("Gunslinger");
    ASSERT_EQ(Tap(KRN::Keys::RightMouse), 0);
    const float cooldown = Driven().GetSkillCooldownRemaining();
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_EQ(Frame(16), 0);
        EXPECT_FLOAT_EQ(Driven().GetRotation() + 0.75f, Driven().GetSkill()->GetRotation());
    }
    Advance(2.0f);
    EXPECT_FLOAT_EQ(Driven().GetSkillCooldownRemaining(), cooldown);
    Advance(1.0f);
    EXPECT_LT(Driven().GetSkillCooldownRemaining(), cooldown);
}

// A companion's skill goes into the world on its party key.
TEST_F(SkillsInPlayTest, APartyKeyUsesTheCompanionsSkill) {
    EnterGame("Gunslinger");
    PlayableCharacter* sniper = NewPlayableCharacter("Sniper");
    made.push_back(sniper);
    sniper->SetCollisionLayer(nullptr);
    sniper->SetPosition(Driven().GetPosition());
    companions.push_back(std::make_unique<Companion>(sniper));
    ASSERT_TRUE(State()->GetPlayer()->AddPartyMember(companions.back().get()));
    ASSERT_EQ(Tap('1'), 0);
    EXPECT_TRUE(InWorld(sniper->GetSkill()));
    EXPECT_FALSE(InWorld(Driven().GetSkill()));
}

// An enemy of each class with a skill that reaches the player's character rolls for it while
// it fights: the sniper's beam slows the player's character, the cyborg's nuke irradiates it
// and the medic's ambulance comes along its row. The player's character is kept alive, so
// the rolls go on until one succeeds.
TEST_F(SkillsInPlayTest, EnemiesUseTheirSkillsOnWhomTheyFight) {
    constexpr int kNoEffect = -1;
    const struct {
        const char* className;
        int effectOnTarget;
    } rows[] = {
        {"Sniper", StatusEffectType::Slow}, {"Cyborg", StatusEffectType::Radiation}, {"Medic", kNoEffect}};
    for (const auto& row : rows) {
        EnterGame("Gunslinger");
        PlayableCharacter* foe = NewPlayableCharacter(row.className);
        made.push_back(foe);
        foe->SetIsEnemy(true);
        auto* npc = new NPC(foe, &State()->GetNpcs());
        // The next free tile up and to the right of the player's character.
        EnemySpawnList::GetInstance()->Add(npc, 256, 64);
        Ability* skill = foe->GetSkill();
        ASSERT_NE(skill, nullptr) << row.className;
        float rowAtLaunch = -1.0f;
        for (int frame = 0; frame < 60 * 90 && !InWorld(skill); ++frame) {
            Driven().SetHealth(Driven().GetMaxHealth());
            ASSERT_EQ(Frame(16), 0);
            rowAtLaunch = skill->GetPosition().y;
        }
        ASSERT_TRUE(InWorld(skill)) << row.className << " never used its skill";
        EXPECT_EQ(npc->GetTarget(), &Driven()) << row.className;
        if (row.effectOnTarget == kNoEffect) {
            EXPECT_FLOAT_EQ(rowAtLaunch, Driven().GetPosition().y) << "the ambulance takes its target's row";
            continue;
        }
        bool afflicted = false;
        for (int frame = 0; frame < 60 * 7 && InWorld(skill) && !afflicted; ++frame) {
            Driven().SetHealth(Driven().GetMaxHealth());
            ASSERT_EQ(Frame(16), 0);
            afflicted = Driven().HasStatusEffect(row.effectOnTarget);
        }
        EXPECT_TRUE(afflicted) << row.className << "'s skill never reached the player's character";
    }
}

}  // namespace
