#pragma once

#include <string>
#include <vector>

#include "actors/PartyMember.h"
#include "entities/Character.h"
#include "gameplay/GameplayState.h"
#include "support/GameHarness.h"

namespace ScreensTest {

// An 8 × 6 map of 64-pixel tiles walled round, with a save tile at column 6, row 1 and the
// player's start at pixel (128, 256), well away from it; two objectives. `currentObjective`
// names the last one done ("" for none: the first is open).
std::string ScreensWorld(const std::string& playerClass, const std::string& currentObjective = "",
                         const std::string& rows = "");
// Where the driven character stands next to the save tile.
inline constexpr KRN::Point kBesideTheSavePoint(384.0f, 64.0f);

// A companion whose character the test makes: it holds a reference to the character it
// drives and remembers whom it was told to follow.
class FakeCompanion : public PartyMember {
public:
    explicit FakeCompanion(Character* driven) { SetCharacter(driven); }
    ~FakeCompanion() override { SetCharacter(nullptr); }
    Character* GetCharacter() const override { return character; }
    void SetCharacter(Character* newCharacter) override {
        if (newCharacter != nullptr) {
            newCharacter->AddRef();
        }
        Character* old = character;
        character = newCharacter;
        if (old != nullptr) {
            old->Release();
        }
    }
    void SetAnchor(Entity* newAnchor) override {
        anchor = newAnchor;
        ++anchorsSet;
    }

    Character* character = nullptr;
    Entity* anchor = nullptr;
    int anchorsSet = 0;
};

// The real frame loop with readable fonts (every text a frame draws with a bitmap font can
// be read back), the class statistics, and the gameplay state entered on the screens' world.
class ScreensFixture : public TestSupport::GameHarness {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the world, sets Game's class and difficulty and enters a new game.
    void EnterGame(const std::string& playerClass = "Gunslinger", const std::string& currentObjective = "",
                   const std::string& rows = "");
    static GameplayState* State() { return GameplayState::GetInstance(); }
    Character& Driven() const { return *State()->GetPlayerCharacter(); }

    // A companion of that class at the driven character's side joins the party (the fixture
    // keeps it and lets it go at the end).
    FakeCompanion& AddCompanion(const std::string& className, int level = 1);
    // A character of that class standing in the world, as a recruit would.
    Character* MakeCharacter(const std::string& className, int level = 1);

    // One frame with the pointer at (x, y).
    void MoveMouse(float x, float y);
    // The pointer to (x, y), then a frame with the left button down and one with it up.
    void Click(float x, float y);
    // One frame with controller 0's `button` down, then one with it up.
    void PressButton(int button);
    // Types one character (on a key of its own, so nothing else reads it).
    void Type(wchar_t character);
    // Runs frames until `seconds` have passed.
    void Wait(float seconds);
    // A frame drawn afresh: the recorded calls are those of that frame only.
    void DrawFrame();

    // What the last frame drew with the thick font (Game's and the game's own, one file),
    // the title font, and the graphics manager's own font (one text after another, "|"
    // between them).
    std::string ThickText() const;
    std::string TitleText() const;
    std::string StringText() const;

    std::vector<std::unique_ptr<FakeCompanion>> companions;
    std::vector<Character*> made;
};

}  // namespace ScreensTest
