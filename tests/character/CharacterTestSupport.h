#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/CharacterKind.h"
#include "entities/StatusEffect.h"
#include "support/RecordingGraphicsManager.h"

namespace CharacterTesting {

// A running game as far as characters see it: the test says who the player drives and which
// computer characters are in play, and every effect made is kept (and released at the end).
class FakeHost : public CharacterHost {
public:
    ~FakeHost() override;

    Character* GetPlayerCharacter() const override { return player; }
    size_t GetComputerCharacterCount() const override { return computers.size(); }
    ComputerCharacter GetComputerCharacter(size_t index) const override { return computers[index]; }
    Emitter* CreateEffect(const std::string& name) override;
    Emitter* CreateEffectOn(const std::string& name, Entity* owner) override;
    int GetTutorialStep() const override { return tutorialStep; }
    void SetTutorialStep(int step) override {
        tutorialStep = step;
        ++tutorialStepChanges;
    }

    // The names of the effects made, in order, with the effects themselves.
    std::vector<std::string> effectNames;
    std::vector<Emitter*> effects;
    std::vector<Entity*> effectOwners;

    Character* player = nullptr;
    std::vector<ComputerCharacter> computers;
    int tutorialStep = 0;
    int tutorialStepChanges = 0;
};

// A character of any kind, for the rules that depend on it (mutants, Jane, the classes).
class KindCharacter : public Character {
public:
    explicit KindCharacter(int kind) : kind(kind) {}
    int GetCharacterKind() const override { return kind; }

private:
    int kind;
};

// A status effect of a chosen type that counts stacks like radiation and records its end.
class TestEffect : public StatusEffect {
public:
    TestEffect(Character* target, int type, float duration = 5.0f, int* deletions = nullptr)
        : StatusEffect(target, duration, "testEffect"), type(type), deletions(deletions) {}
    ~TestEffect() override {
        if (deletions != nullptr) {
            ++*deletions;
        }
    }
    int GetType() const override { return type; }
    int GetCount() const override { return count; }
    void SetCount(int value) override { count = value; }
    void SetModifier(int index, float fraction) { modifiers[index] = fraction; }

private:
    int type;
    int* deletions;
    int count = 1;
};

// Installs the recording graphics manager and a fake host, seeds the random generator, runs
// the message queue into `messages`, and listens to the death and experience events.
class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new character (one reference, released at the end of the test), ignoring the tiles.
    Character* Make(KRN::Point position = {}, bool enemy = false);
    KindCharacter* MakeKind(int kind, KRN::Point position = {}, bool enemy = false);
    // A character the player drives, at the origin.
    Character* MakePlayer();
    // Delivers the queued messages and answers the entities of the destroy requests among them.
    std::vector<IEntity*> DeliverDestroyRequests();

    TestSupport::RecordingGraphicsManager* graphics = nullptr;
    FakeHost host;
    std::vector<void*> deaths;
    std::vector<int> experienceLevels;
    // Counts the test effects given it that have been deleted (it outlives them all).
    int effectDeletions = 0;

private:
    class EventRecorder;
    EventRecorder* recorder = nullptr;
    std::vector<Character*> made;
};

}  // namespace CharacterTesting
