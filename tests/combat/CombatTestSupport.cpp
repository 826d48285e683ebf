/*
 * Surrounds the combat rules with recording doubles, so that a test can read back what they asked
 * for. SetUp installs the graphics manager, the host, a fixed random seed and the message
 * callback; the rules then queue messages, and Deliver runs the queue and returns what
 * RecordMessage tallied. Effects, sounds and pickup events are recorded as they happen and need no
 * Deliver. TearDown releases effects, bullets and weapons before the characters, whose reference
 * counts it checks.
 */
#include "CombatTestSupport.h"

#include <algorithm>

#include "app/Game.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/GameMessageIds.h"
#include "entities/WeaponFactory.h"
#include "framework/MessageManager.h"
#include "framework/Random.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/World.h"

namespace CombatTesting {

namespace {

// At file scope because the callback is a free function with no fixture to write to; it outlives
// each test, so SetUp clears it.
Requests requests;

void RecordMessage(const KRN::Message& message) {
    if (message.GetMessageId() == GameMessageId::CreateBullet) {
        ++requests.bullets;
    } else if (message.GetMessageId() == GameMessageId::CreateHealthPickup) {
        ++requests.healthKits;
    } else if (const auto* destroy = dynamic_cast<const DestroyEntityMsg*>(&message)) {
        // Only the address is kept, without a reference, so compare it while the test still holds
        // the entity.
        requests.destroyed.push_back(destroy->GetEntity());
    }
}

}  // namespace

FakeHost::~FakeHost() {
    ReleaseEffects();
}

void FakeHost::ReleaseEffects() {
    for (Emitter* effect : effects) {
        effect->Release();
    }
    // Emptying the list lets the destructor run this again after TearDown without a second
    // Release.
    effects.clear();
}

Emitter* FakeHost::CreateEffect(const std::string& name) {
    auto* effect = new Emitter();
    // Names stay after ReleaseEffects, so CountEffects still counts effects that are gone.
    effectNames.push_back(name);
    effects.push_back(effect);
    return effect;
}

Emitter* FakeHost::CreateEffectOn(const std::string& name, Entity*) {
    return CreateEffect(name);
}

int FakeHost::Count(GameSound sound) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
}

int FakeHost::CountEffects(const std::string& name) const {
    return static_cast<int>(std::count(effectNames.begin(), effectNames.end(), name));
}

class CombatTest::EventRecorder : public IObserver {
public:
    explicit EventRecorder(CombatTest& test) : test(test) {
        EventRegistry::GetInstance()->Register(this, GameEvents::PickupHealthKit);
        EventRegistry::GetInstance()->Register(this, GameEvents::PickupWeapon);
    }
    ~EventRecorder() override {
        EventRegistry::GetInstance()->Unregister(this, GameEvents::PickupHealthKit);
        EventRegistry::GetInstance()->Unregister(this, GameEvents::PickupWeapon);
    }
    void HandleEvent(std::string eventName, void*) override {
        if (eventName == GameEvents::PickupHealthKit) {
            ++test.healthKitPickups;
        } else {
            // Only two events are registered, so whatever is not a health kit is a weapon; a third
            // event would need its own branch.
            ++test.weaponPickups;
        }
    }

private:
    CombatTest& test;
};

void CombatTest::SetUp() {
    graphics = new TestSupport::RecordingGraphicsManager();
    KRN::GraphicsManager::SetInstance(graphics);
    CharacterHost::Install(&host);
    KRN::Random::Seed(2024);
    Game::GetInstance()->SetDifficulty(0);
    requests = Requests();
    // A failure returns here with recorder still null, which the delete in TearDown accepts.
    ASSERT_TRUE(KRN::MessageManager::GetInstance()->Initialize(RecordMessage));
    recorder = new EventRecorder(*this);
}

void CombatTest::TearDown() {
    EventRegistry::GetInstance()->SendEvent(GameEvents::GameExit);
    for (Character* character : made) {
        // Tests lend controllers from their own stack, gone by now, so no character may keep one.
        character->SetController(nullptr);
    }
    host.player = nullptr;
    host.computers.clear();
    host.nearbyWeapon = nullptr;
    KRN::MessageManager::GetInstance()->Terminate();
    KRN::MessageManager::DeleteInstance();
    // Effects that follow a character hold it.
    host.ReleaseEffects();
    for (Bullet* bullet : bullets) {
        bullet->Release();
    }
    bullets.clear();
    for (Weapon* weapon : weapons) {
        weapon->Release();
    }
    weapons.clear();
    for (Character* character : made) {
        // Only the reference from Make should be left once effects, bullets and weapons have let
        // go.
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

Fighter* CombatTest::Make(KRN::Point position, bool enemy, int kind, int mutantKind) {
    auto* character = new Fighter(kind, mutantKind);
    character->SetCollisionLayer(nullptr);
    character->SetPosition(position);
    character->SetIsEnemy(enemy);
    made.push_back(character);
    return character;
}

Fighter* CombatTest::MakePlayer(KRN::Point position) {
    Fighter* player = Make(position);
    host.player = player;
    return player;
}

Weapon* CombatTest::Arm(Character& owner, int weaponKind, int model) {
    Weapon* weapon = NewWeapon(weaponKind, model);
    weapons.push_back(weapon);
    owner.SetWeapon(weapon);
    return weapon;
}

Bullet* CombatTest::Shoot(Character& owner, float damage) {
    // Uses the weapon held at this moment, so Arm comes first.
    auto* bullet = new Bullet(owner.GetWeapon());
    bullet->SetStartPosition(owner.GetPosition());
    bullet->SetDamage(damage);
    bullets.push_back(bullet);
    return bullet;
}

Requests CombatTest::Deliver() {
    // Messages are tallied on delivery, so clearing here loses none still queued and limits the
    // result to this call.
    requests = Requests();
    KRN::MessageManager::GetInstance()->Update();
    return requests;
}

}  // namespace CombatTesting
