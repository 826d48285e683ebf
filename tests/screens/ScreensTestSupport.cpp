/*
 * Builds a small playable world for the screen tests and drives it with fake input. SetUp writes
 * the fonts and class statistics before it starts the game, EnterGame writes a world and switches
 * to the gameplay state, and characters made afterwards are placed relative to the driven one. The
 * input helpers change the fake input and then run frames, so the game has already reacted when
 * they return; the text helpers read back the draw calls those frames recorded. The gameplay state
 * and options are singletons that outlive a fixture, so TearDown empties the party and resets the
 * options.
 */
#include "ScreensTestSupport.h"

#include <filesystem>

#include "actors/NewPlayableCharacter.h"
#include "actors/PlayableCharacter.h"
#include "actors/Player.h"
#include "entities/EntityManager.h"
#include "entities/StatisticsFile.h"
#include "entities/Weapon.h"
#include "framework/KeyCodes.h"
#include "menus/OptionsState.h"
#include "support/ReadableFonts.h"

namespace ScreensTest {

namespace {

// A key code no screen asks for by name, for typing characters.
constexpr int kTypingKey = 0xE8;

}  // namespace

std::string ScreensWorld(const std::string& playerClass, const std::string& currentObjective,
                         const std::string& rows) {
    // The attribute is left out altogether when there is no objective. Its leading space separates
    // it from columns="8", and the value is pasted in unescaped, so it must already be valid
    // inside an XML attribute.
    const std::string current =
        currentObjective.empty() ? "" : " currentObjective=\"" + currentObjective + "\"";
    // Each layer holds 8 × 6 = 48 numbers, row by row: the 1 at index 14 is row 1, column 6, the
    // save tile. The rows text lands inside Spawns, after the player, so it must consist of Spawn
    // elements.
    return R"(<?xml version="1.0" encoding="utf-8"?>
<World rows="6" columns="8")" +
           current + R"(>
  <tileset numColumns="4" numRows="4" tileHeight="64" tileWidth="64" filename="tiles.png"/>
  <Tiles>
    <Tile event="" isPassable="1" tileNumber="0" X="0" Y="0"/>
    <Tile event="Save" isPassable="1" tileNumber="1" X="1" Y="0"/>
    <Tile event="" isPassable="0" tileNumber="2" X="2" Y="0"/>
    <Tile event="Reached Bobville" isPassable="1" tileNumber="3" X="0" Y="0"/>
    <Tile event="Reached Fudge" isPassable="1" tileNumber="4" X="0" Y="0"/>
  </Tiles>
  <Layers>
    <Layer>0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,</Layer>
    <Layer>2,2,2,2,2,2,2,2,2,-1,-1,-1,-1,-1,1,2,2,-1,-1,-1,-1,-1,-1,2,2,-1,-1,-1,-1,-1,3,2,2,-1,-1,-1,-1,-1,4,2,2,2,2,2,2,2,2,2,</Layer>
  </Layers>
  <Spawns>
    <Spawn SpawnType="Player" X="128" Y="256" Class=")" +
           playerClass + R"("/>)" + rows + R"(
  </Spawns>
  <Objectives>
    <Objective StringToCompare="Reached Bobville" StringToDisplay="Explore Bobville" LocationX="5" LocationY="0"/>
    <Objective StringToCompare="Reached Fudge" StringToDisplay="Find Fudge" LocationX="1" LocationY="4"/>
  </Objectives>
</World>
)";
}

void ScreensFixture::SetUp() {
    GameHarness::SetUp();
    OptionsState::GetInstance()->SetFullscreen(false);
    // Each font names its own texture page, which is how ThickText and TitleText tell one font's
    // glyphs from another's.
    WriteFile("resources/graphics/fonts/font.fnt", TestSupport::EvenFont("font_0.png"));
    WriteFile("resources/graphics/fonts/fontThick.fnt", TestSupport::EvenFont("thick_0.png"));
    WriteFile("resources/graphics/fonts/title.fnt", TestSupport::EvenFont("title_0.png"));
    WriteFile("resources/graphics/fonts/button.fnt", TestSupport::EvenFont("button_0.png"));
    std::filesystem::create_directories(folder / "resources/xml");
    std::filesystem::copy_file(
        std::filesystem::path(TARNHOLM_SOURCE_DIR) / "resources/xml/CharacterStats.xml",
        folder / "resources/xml/CharacterStats.xml");
    StartGame();
}

void ScreensFixture::TearDown() {
    if (Player* player = State()->GetPlayer()) {
        // Walks a copy of the party, because removing a member changes the list being walked.
        for (PartyMember* member : std::vector<PartyMember*>(player->GetParty())) {
            player->RemovePartyMember(member);
        }
    }
    if (game->GetGraphics() != nullptr) {
        game->Terminate();
    }
    // A companion gives back its own reference in its destructor; the loop below then drops the
    // one that MakeCharacter kept for each character.
    companions.clear();
    for (Character* character : made) {
        character->Release();
    }
    made.clear();
    OptionsState::GetInstance()->SetFullscreen(false);
    GameHarness::TearDown();
}

void ScreensFixture::EnterGame(const std::string& playerClass, const std::string& currentObjective,
                               const std::string& rows) {
    // The world must be on disk, and the class and new-game flags set, before ChangeState enters
    // the game.
    WriteFile("world.xml", ScreensWorld(playerClass, currentObjective, rows));
    game->SetClassName(playerClass);
    game->SetIsLoadingSave(false);
    State()->SetNewGame(true);
    // No tutorial question stands between the test and the game.
    State()->SetTutorialAnswered(true);
    State()->SetTutorialActive(false);
    game->ChangeState(State());
    ASSERT_NE(State()->GetPlayerCharacter(), nullptr);
    // Away from every menu item and HUD icon.
    MoveMouse(700, 580);
}

Character* ScreensFixture::MakeCharacter(const std::string& className, int level) {
    PlayableCharacter* character = NewPlayableCharacter(className);
    // EXPECT with an explicit return, since ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_NE(character, nullptr) << className;
    if (character == nullptr) {
        return nullptr;
    }
    made.push_back(character);
    character->SetLevel(level);
    (void)character->LoadStats(StatisticsFile::kPath);
    if (Weapon* weapon = character->CreateDefaultWeapon()) {
        character->SetWeapon(weapon);
        // Drops the creating reference, leaving the character to keep the weapon.
        weapon->Release();
    }
    // Placed 100 pixels right of the driven character, so EnterGame must have run first.
    character->SetPosition(Driven().GetPosition() + KRN::Vector(100.0f, 0.0f));
    State()->GetEntityManager()->AddEntity(character, EntityBucket::Characters);
    return character;
}

FakeCompanion& ScreensFixture::AddCompanion(const std::string& className, int level) {
    Character* character = MakeCharacter(className, level);
    character->SetInParty(true);
    // Held by pointer, so the reference returned below stays valid when a later companion makes
    // the vector grow.
    companions.push_back(std::make_unique<FakeCompanion>(character));
    EXPECT_TRUE(State()->GetPlayer()->AddPartyMember(companions.back().get()));
    return *companions.back();
}

void ScreensFixture::MoveMouse(float x, float y) {
    input->nextMousePosition = KRN::Point(x, y);
    ASSERT_EQ(Frame(), 0);
}

void ScreensFixture::Click(float x, float y) {
    MoveMouse(x, y);
    input->Press(KRN::Keys::LeftMouse);
    ASSERT_EQ(Frame(), 0);
    // Down and up get a frame each, so the game sees both the press and the release.
    input->Lift(KRN::Keys::LeftMouse);
    ASSERT_EQ(Frame(), 0);
}

void ScreensFixture::PressButton(int button) {
    input->controllers.resize(1);
    input->controllers[0].buttonsDown.insert(button);
    ASSERT_EQ(Frame(), 0);
    input->controllers[0].buttonsDown.erase(button);
    ASSERT_EQ(Frame(), 0);
}

void ScreensFixture::Type(wchar_t character) {
    input->characterOf[kTypingKey] = character;
    ASSERT_EQ(Tap(kTypingKey), 0);
}

void ScreensFixture::Wait(float seconds) {
    // Advances in steps of 0.05 s and rounds up: 0.1 s takes two frames, 0.12 s takes three, and
    // zero takes none.
    for (float waited = 0.0f; waited < seconds; waited += 0.05f) {
        ASSERT_EQ(Frame(50), 0);
    }
}

void ScreensFixture::DrawFrame() {
    graphics->ClearCalls();
    ASSERT_EQ(Frame(), 0);
}

std::string ScreensFixture::ThickText() const {
    return TestSupport::GlyphText(*graphics, "thick_0.png");
}

std::string ScreensFixture::TitleText() const {
    return TestSupport::GlyphText(*graphics, "title_0.png");
}

std::string ScreensFixture::StringText() const {
    std::string text;
    for (const auto& call : graphics->CallsOf(TestSupport::RecordingGraphicsManager::Kind::String)) {
        // The mark follows every text, the last one too: two texts A and B read "A|B|".
        text += call.text + "|";
    }
    return text;
}

}  // namespace ScreensTest
