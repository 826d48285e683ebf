#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "support/RecordingGraphicsManager.h"
#include "support/ScriptedInputManager.h"
#include "support/SilentAudioManager.h"

class Ability;

namespace SkillTesting {

// The running game as skills see it: the player's character and party, the computer
// characters, the world's speed, the effects made (real emitters, kept to the end) and the
// game's sounds played.
class FakeHost : public CharacterHost {
public:
    ~FakeHost() override;

    Character* GetPlayerCharacter() const override { return player; }
    Character* GetPartyMember(int index) const override;
    size_t GetComputerCharacterCount() const override { return computers.size(); }
    ComputerCharacter GetComputerCharacter(size_t index) const override { return computers[index]; }
    Emitter* CreateEffect(const std::string& name) override;
    Emitter* CreateEffectOn(const std::string& name, Entity* owner) override;
    KRN::AudioHandle GetSound(GameSound sound) const override;
    void PlaySound(GameSound sound) override { sounds.push_back(sound); }
    float GetTimeScale() const override { return timeScale; }
    void SetTimeScale(float scale) override { timeScale = scale; }

    // The effect of that name made last; null for none.
    Emitter* Effect(const std::string& name) const;

    Character* player = nullptr;
    std::vector<Character*> party;
    std::vector<ComputerCharacter> computers;
    std::vector<std::string> effectNames;
    std::vector<Emitter*> effects;
    std::vector<GameSound> sounds;
    KRN::AudioHandle stampedeSound;
    float timeScale = 1.0f;
};

// A character of a chosen class kind with every statistic at one value.
class Fighter : public Character {
public:
    explicit Fighter(int kind) : kind(kind) {}
    int GetCharacterKind() const override { return kind; }

private:
    int kind;
};

// What the queued messages asked for.
struct Delivered {
    std::vector<const IEntity*> destroyed;
    struct Probe {
        float angle;
        float speed;
        float damage;
        const Ability* skill;
    };
    std::vector<Probe> probes;
    int bullets = 0;

    int TimesDestroyed(const IEntity* entity) const;
};

// Installs the recording graphics manager, a silent audio manager, a scripted input manager
// and the fake host; loads the skills' animations from the game's files; seeds the
// generator; and runs a message queue that keeps what the skills send.
class SkillTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A character of `kind` at `level` with every statistic at `stat`, 100 of 100 health, at
    // (1000, 1000) facing up (released at the end).
    Fighter* MakeFighter(int kind, int level = 1, float stat = 10.0f);
    // Gives `owner` the skill (the test keeps no reference of its own).
    template <typename S>
    S* GiveSkill(Character* owner) {
        auto* skill = new S();
        owner->SetSkill(skill);
        skill->Release();
        return skill;
    }
    // What the queued messages asked for, delivered now.
    Delivered Deliver();
    // A 20 × 20 map of 64-pixel tiles with a wall down column 10, a fence that bullets fly
    // over ("bp") at its row 5. Cleared at the end.
    void LoadWalledWorld();
    // Updates `skill` `frames` times by `seconds` each.
    static void Run(Ability& skill, float seconds, int frames = 1);

    TestSupport::RecordingGraphicsManager* graphics = nullptr;
    TestSupport::SilentAudioManager* audio = nullptr;
    TestSupport::ScriptedInputManager* input = nullptr;
    FakeHost host;

private:
    std::vector<Character*> fighters;
};

}  // namespace SkillTesting
