/*
 * Sets up the global managers that characters rely on, and takes them down after each test. SetUp
 * installs a recording graphics manager and the fake host, then starts the message queue and the
 * event recorder. Events reach the recorder as they are sent, while destroy requests wait in the
 * queue until DeliverDestroyRequests runs it. TearDown releases every character made and expects
 * no other reference to be left.
 */
#include "CharacterTestSupport.h"

#include "app/Game.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "framework/MessageManager.h"
#include "framework/Random.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/World.h"

namespace CharacterTesting {

namespace {

// Shared by all tests in the program, since RecordMessage is a free function without a fixture to
// write to; SetUp therefore empties it. The pointers are kept without taking a reference.
std::vector<IEntity*> destroyRequests;

void RecordMessage(const KRN::Message& message) {
    if (const auto* destroy = dynamic_cast<const DestroyEntityMsg*>(&message)) {
        destroyRequests.push_back(destroy->GetEntity());
    }
}

}  // namespace

FakeHost::~FakeHost() {
    for (Emitter* effect : effects) {
        effect->Release();
    }
}

Emitter* FakeHost::CreateEffect(const std::string& name) {
    auto* effect = new Emitter();
    effectNames.push_back(name);
    // The three lists grow together, so one index gives an effect's name, object and owner.
    effects.push_back(effect);
    effectOwners.push_back(nullptr);
    return effect;
}

Emitter* FakeHost::CreateEffectOn(const std::string& name, Entity* owner) {
    Emitter* effect = CreateEffect(name);
    // CreateEffect has just added a null owner for this effect; it is replaced rather than a
    // second entry added.
    effectOwners.back() = owner;
    return effect;
}

class CharacterTest::EventRecorder : public IObserver {
public:
    explicit EventRecorder(CharacterTest& test) : test(test) {
        EventRegistry::GetInstance()->Register(this, GameEvents::NpcDead);
        EventRegistry::GetInstance()->Register(this, GameEvents::GainExp);
    }
    ~EventRecorder() override {
        EventRegistry::GetInstance()->Unregister(this, GameEvents::NpcDead);
        EventRegistry::GetInstance()->Unregister(this, GameEvents::GainExp);
    }
    void HandleEvent(std::string eventName, void* data) override {
        if (eventName == GameEvents::NpcDead) {
            // The pointer is only stored, for comparing with the character that died.
            test.deaths.push_back(data);
        } else if (data != nullptr) {
            // Only two events are registered, so this is the experience one; its number is copied
            // out at once.
            test.experienceLevels.push_back(*static_cast<int*>(data));
        }
    }

private:
    CharacterTest& test;
};

void CharacterTest::SetUp() {
    graphics = new TestSupport::RecordingGraphicsManager();
    KRN::GraphicsManager::SetInstance(graphics);
    CharacterHost::Install(&host);
    KRN::Random::Seed(1234);
    Game::GetInstance()->SetDifficulty(0);
    destroyRequests.clear();
    // If this fails, GoogleTest skips the test body but still calls TearDown, where deleting a
    // null recorder does nothing.
    ASSERT_TRUE(KRN::MessageManager::GetInstance()->Initialize(RecordMessage));
    recorder = new EventRecorder(*this);
}

void CharacterTest::TearDown() {
    // As the game does when it ends: characters drop the effects that hold them, so the
    // last references below really are the last.
    EventRegistry::GetInstance()->SendEvent(GameEvents::GameExit);
    // The host holds plain pointers, so they are dropped before the characters are released.
    host.player = nullptr;
    host.computers.clear();
    KRN::MessageManager::GetInstance()->Terminate();
    KRN::MessageManager::DeleteInstance();
    for (Character* character : made) {
        // The one reference left is that from new. EXPECT lets the loop release the others even
        // when one is still held elsewhere.
        EXPECT_EQ(character->GetRefCount(), 1u) << "a character outlives its test";
        character->Release();
    }
    made.clear();
    delete recorder;
    CharacterHost::Install(nullptr);
    World::GetInstance()->Clear();
    Game::DeleteInstance();
    KRN::GraphicsManager::DeleteInstance();
}

Character* CharacterTest::Make(KRN::Point position, bool enemy) {
    auto* character = new Character();
    character->SetCollisionLayer(nullptr);
    character->SetPosition(position);
    character->SetIsEnemy(enemy);
    made.push_back(character);
    return character;
}

KindCharacter* CharacterTest::MakeKind(int kind, KRN::Point position, bool enemy) {
    auto* character = new KindCharacter(kind);
    character->SetCollisionLayer(nullptr);
    character->SetPosition(position);
    character->SetIsEnemy(enemy);
    made.push_back(character);
    return character;
}

Character* CharacterTest::MakePlayer() {
    host.player = Make();
    return host.player;
}

std::vector<IEntity*> CharacterTest::DeliverDestroyRequests() {
    // Emptied first, so the answer holds just what this call delivers, and a repeat with nothing
    // queued gives an empty list.
    destroyRequests.clear();
    KRN::MessageManager::GetInstance()->Update();
    return destroyRequests;
}

}  // namespace CharacterTesting
