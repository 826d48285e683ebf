/*
 * Installs the singletons that character tests run against and takes them down again. SetUp puts
 * in the recording graphics, the fake host, a fixed random seed and the message manager; TearDown
 * ends the game by event, lets go of the characters and then deletes what is left. The host is a
 * member of the fixture, so its effects are released after TearDown.
 */
#include "ActorsTestSupport.h"

#include "app/Game.h"
#include "entities/Character.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "framework/MessageManager.h"
#include "framework/Random.h"
#include "gameplay/World.h"

namespace ActorsTest {

namespace {

void IgnoreMessage(const KRN::Message&) {}

}  // namespace

FakeHost::~FakeHost() {
    for (Emitter* effect : effects) {
        effect->Release();
    }
}

Emitter* FakeHost::CreateEffect(const std::string& name) {
    auto* effect = new Emitter();
    effectNames.push_back(name);
    effects.push_back(effect);
    return effect;
}

Emitter* FakeHost::CreateEffectOn(const std::string& name, Entity* owner) {
    Emitter* effect = CreateEffect(name);
    effect->Follow(owner);
    return effect;
}

void ActorsFixture::SetUp() {
    graphics = new TestSupport::RecordingGraphicsManager();
    KRN::GraphicsManager::SetInstance(graphics);
    CharacterHost::Install(&host);
    KRN::Random::Seed(1234);
    Game::GetInstance()->SetDifficulty(0);
    ASSERT_TRUE(KRN::MessageManager::GetInstance()->Initialize(IgnoreMessage));
}

void ActorsFixture::TearDown() {
    EventRegistry::GetInstance()->SendEvent(GameEvents::GameExit);
    host.player = nullptr;
    KRN::MessageManager::GetInstance()->Terminate();
    KRN::MessageManager::DeleteInstance();
    // The emitters outlive the characters released below, so they must stop following them first.
    for (Emitter* effect : host.effects) {
        effect->Follow(nullptr);
    }
    for (Character* character : kept) {
        // A count of 1 means that only the fixture's own reference is left; a higher one shows
        // that something still holds the character.
        EXPECT_EQ(character->GetRefCount(), 1u) << "a character outlives its test";
        character->Release();
    }
    kept.clear();
    CharacterHost::Install(nullptr);
    World::GetInstance()->Clear();
    Game::DeleteInstance();
    KRN::GraphicsManager::DeleteInstance();
}

void ActorsFixture::Own(Character* character) {
    character->SetCollisionLayer(nullptr);
    kept.push_back(character);
}

void ActorsFixture::GiveHealth(Character& character, float health) {
    character.SetStatEntry(StatIndex::Health, 0.0f, health);
    character.SetMaxHealth(health);
    character.SetHealth(health);
}

}  // namespace ActorsTest
