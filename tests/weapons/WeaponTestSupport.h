#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/Weapon.h"
#include "framework/Color.h"
#include "support/RecordingGraphicsManager.h"

namespace WeaponTesting {

// The running game as weapons see it: a player the test may set, computer characters, the
// effects made (kept until the end) and every sound played.
class FakeHost : public CharacterHost {
public:
    ~FakeHost() override;

    Character* GetPlayerCharacter() const override { return player; }
    size_t GetComputerCharacterCount() const override { return computers.size(); }
    ComputerCharacter GetComputerCharacter(size_t index) const override { return computers[index]; }
    Emitter* CreateEffect(const std::string& name) override;
    Emitter* CreateEffectOn(const std::string& name, Entity* owner) override;
    KRN::AudioHandle GetSound(GameSound sound) const override;
    void PlaySound(GameSound sound) override { sounds.push_back(sound); }

    Character* player = nullptr;
    std::vector<ComputerCharacter> computers;
    std::vector<std::string> effectNames;
    std::vector<Emitter*> effects;
    std::vector<GameSound> sounds;
};

// A character that answers a chosen class kind and fixed statistics.
class Holder : public Character {
public:
    explicit Holder(int kind = 0) : kind(kind) {}
    int GetCharacterKind() const override { return kind; }
    void SetStat(int index, float value) { SetStatEntry(index, 0.0f, value); }

private:
    int kind;
};

// What a batch of queued messages asked for.
struct Delivered {
    std::vector<const IEntity*> destroyed;
    struct Marker {
        int amount;
        KRN::Color color;
        float angle;
        KRN::Point position;
    };
    std::vector<Marker> markers;
    int bullets = 0;
};

// Installs the recording graphics manager and the fake host, seeds the generator and runs a
// message queue that keeps what weapons send.
class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A character of `kind` with every statistic at `stat` (released at the end).
    Holder* MakeHolder(int kind = 0, float stat = 0.0f);
    // A weapon held by nobody yet (released at the end).
    template <typename W, typename... Arguments>
    W* Make(Arguments... arguments) {
        W* weapon = new W(arguments...);
        weapons.push_back(weapon);
        return weapon;
    }
    // Keeps a weapon made elsewhere (one creation reference) until the end.
    Weapon* Keep(Weapon* weapon);
    // Hands the queued messages to the recorder and answers how many asked for a bullet.
    int DeliverBulletRequests();
    // What the queued messages asked for, delivered now.
    Delivered Deliver();
    // Loads the animation "Holder": one frame facing up, its anchor in the middle of a 64 × 48
    // character and its hand 10 pixels right of it and 20 up. Unloaded at the end.
    void LoadHolderAnimation();
    // Loads a 10 × 10 map of 64-pixel tiles: a wall across column 5 (rows 0 … 9) but a fence
    // ("bp") at column 5, row 2.
    void LoadWalledWorld();

    TestSupport::RecordingGraphicsManager* graphics = nullptr;
    FakeHost host;

private:
    std::vector<Character*> holders;
    std::vector<Weapon*> weapons;
};

}  // namespace WeaponTesting
