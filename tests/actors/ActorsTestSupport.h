#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Emitter.h"
#include "entities/CharacterHost.h"
#include "support/RecordingGraphicsManager.h"

class Character;

namespace ActorsTest {

// A running game as characters see it: the test names the player's character, and every
// effect made is a real emitter kept (and released) here.
class FakeHost : public CharacterHost {
public:
    ~FakeHost() override;

    Character* GetPlayerCharacter() const override { return player; }
    Emitter* CreateEffect(const std::string& name) override;
    Emitter* CreateEffectOn(const std::string& name, Entity* owner) override;

    Character* player = nullptr;
    std::vector<std::string> effectNames;
    std::vector<Emitter*> effects;
};

// The recording graphics manager and the fake host installed; characters made with Keep are
// released at the end.
class ActorsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Takes the creation reference of `character`, which ignores the tiles.
    template <typename T>
    T* Keep(T* character) {
        Own(character);
        return character;
    }
    // Gives a character `health` as its maximum-health statistic (no increase per level) and
    // fills its health.
    static void GiveHealth(Character& character, float health);

    TestSupport::RecordingGraphicsManager* graphics = nullptr;
    FakeHost host;

private:
    void Own(Character* character);

    std::vector<Character*> kept;
};

}  // namespace ActorsTest
