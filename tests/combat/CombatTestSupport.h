#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Emitter.h"
#include "entities/Bullet.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/ComputerController.h"
#include "entities/Weapon.h"
#include "support/RecordingGraphicsManager.h"

namespace CombatTesting {

// The running game as the collision rules see it: who the player drives, the computer
// characters, the screen flags the rules read, and a record of what they asked for.
class FakeHost : public CharacterHost {
public:
    ~FakeHost() override;

    Character* GetPlayerCharacter() const override { return player; }
    size_t GetComputerCharacterCount() const override { return computers.size(); }
    ComputerCharacter GetComputerCharacter(size_t index) const override { return computers[index]; }
    Emitter* CreateEffect(const std::string& name) override;
    Emitter* CreateEffectOn(const std::string& name, Entity* owner) override;
    void PlaySound(GameSound sound) override { sounds.push_back(sound); }
    int GetTutorialStep() const override { return tutorialStep; }
    void SetTutorialStep(int step) override { tutorialStep = step; }
    bool IsTutorialActive() const override { return tutorialActive; }
    bool IsPaused() const override { return paused; }
    bool IsSaveScreenOpen() const override { return saveScreenOpen; }
    bool WasInteractPressed() const override { return interactPressed; }
    bool IsNearPartyMember() const override { return nearPartyMember; }
    void SetNearPartyMember() override { nearPartyMember = true; }
    void HideWeaponInfo() override { ++weaponInfoHidden; }
    void SetNearbyWeapon(Weapon* weapon) override { nearbyWeapon = weapon; }
    void ChangeReputation(int delta) override { reputation += delta; }
    void MarkRespawnDead(const Character& character) override { markedDead.push_back(&character); }
    void RetireController(Character& character) override { retired.push_back(&character); }

    void ReleaseEffects();
    int Count(GameSound sound) const;
    int CountEffects(const std::string& name) const;

    Character* player = nullptr;
    std::vector<ComputerCharacter> computers;
    std::vector<std::string> effectNames;
    std::vector<Emitter*> effects;
    std::vector<GameSound> sounds;
    int tutorialStep = 0;
    bool tutorialActive = false;
    bool paused = false;
    bool saveScreenOpen = false;
    bool interactPressed = false;
    bool nearPartyMember = false;
    int weaponInfoHidden = 0;
    Weapon* nearbyWeapon = nullptr;
    int reputation = 0;
    std::vector<const Character*> markedDead;
    std::vector<const Character*> retired;
};

// A character of a chosen class kind, mutant kind and fixed statistics.
class Fighter : public Character {
public:
    explicit Fighter(int kind, int mutantKind = MutantKind::None) : kind(kind), mutantKind(mutantKind) {}
    int GetCharacterKind() const override { return kind; }
    int GetMutantKind() const override { return mutantKind; }
    bool IsSkillRunning() const override { return skillRunning; }
    int GetType() const override { return type; }
    void SetStat(int index, float value) { SetStatEntry(index, 0.0f, value); }

    bool skillRunning = false;
    int type = 0;

private:
    int kind;
    int mutantKind;
};

// A controller that records what its character asks of it.
class FakeController : public ComputerController {
public:
    bool IsInactive() const override { return inactive; }
    Character* GetTarget() const override { return target; }
    void SetTarget(Character* value) override {
        target = value;
        ++targetsSet;
    }
    void AcquireTargetNow() override { ++forcedSearches; }
    int GetAuraKind() const override { return aura; }
    void OnLevelUp() override { ++levelUps; }

    bool inactive = false;
    Character* target = nullptr;
    int targetsSet = 0;
    int forcedSearches = 0;
    int aura = 0;
    int levelUps = 0;
};

// What the queued messages asked for.
struct Requests {
    std::vector<const IEntity*> destroyed;
    int bullets = 0;
    int healthKits = 0;
};

// Installs the recording graphics manager and the fake host, seeds the generator, runs a
// message queue that keeps what the rules send and listens for the pickup events.
class CombatTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A character (released at the end of the test) at `position`, with 100 of 100 health,
    // ignoring tiles; of kind `kind` (a brawler by default).
    Fighter* Make(KRN::Point position = {}, bool enemy = false, int kind = 0,
                  int mutantKind = MutantKind::None);
    // The character the player drives.
    Fighter* MakePlayer(KRN::Point position = {});
    // A weapon of that kind and model for `owner` (kept until the end).
    Weapon* Arm(Character& owner, int weaponKind, int model = 0);
    // A bullet of `owner`'s weapon with `damage`, released at the end of the test.
    Bullet* Shoot(Character& owner, float damage);
    // Delivers the queued messages.
    Requests Deliver();

    TestSupport::RecordingGraphicsManager* graphics = nullptr;
    FakeHost host;
    int healthKitPickups = 0;
    int weaponPickups = 0;

private:
    class EventRecorder;
    EventRecorder* recorder = nullptr;
    std::vector<Character*> made;
    std::vector<Weapon*> weapons;
    std::vector<Bullet*> bullets;
};

}  // namespace CombatTesting
