#include "WeaponTestSupport.h"

#include "app/Game.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/GameMessageIds.h"
#include "framework/MessageManager.h"
#include "framework/Random.h"
#include "gameplay/World.h"

namespace WeaponTesting {

namespace {

int bulletRequests = 0;

void RecordMessage(const KRN::Message& message) {
    if (message.GetMessageId() == GameMessageId::CreateBullet) {
        ++bulletRequests;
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
    effects.push_back(effect);
    return effect;
}

Emitter* FakeHost::CreateEffectOn(const std::string& name, Entity*) {
    return CreateEffect(name);
}

KRN::AudioHandle FakeHost::GetSound(GameSound sound) const {
    // Any valid-looking handle: the sounds are told apart by their number.
    return KRN::AudioHandle(static_cast<uint32_t>(sound) + (1u << 24));
}

void WeaponTest::SetUp() {
    graphics = new TestSupport::RecordingGraphicsManager();
    KRN::GraphicsManager::SetInstance(graphics);
    CharacterHost::Install(&host);
    KRN::Random::Seed(4321);
    Game::GetInstance()->SetDifficulty(0);
    bulletRequests = 0;
    ASSERT_TRUE(KRN::MessageManager::GetInstance()->Initialize(RecordMessage));
}

void WeaponTest::TearDown() {
    EventRegistry::GetInstance()->SendEvent(GameEvents::GameExit);
    host.player = nullptr;
    host.computers.clear();
    KRN::MessageManager::GetInstance()->Terminate();
    KRN::MessageManager::DeleteInstance();
    for (Weapon* weapon : weapons) {
        weapon->Release();
    }
    weapons.clear();
    for (Character* holder : holders) {
        EXPECT_EQ(holder->GetRefCount(), 1u) << "a character outlives its test";
        holder->Release();
    }
    holders.clear();
    CharacterHost::Install(nullptr);
    World::GetInstance()->Clear();
    Game::DeleteInstance();
    KRN::GraphicsManager::DeleteInstance();
}

Holder* WeaponTest::MakeHolder(int kind, float stat) {
    auto* holder = new Holder(kind);
    holder->SetCollisionLayer(nullptr);
    for (int index = 0; index < StatIndex::Count; ++index) {
        holder->SetStat(index, stat);
    }
    holders.push_back(holder);
    return holder;
}

Weapon* WeaponTest::Keep(Weapon* weapon) {
    if (weapon != nullptr) {
        weapons.push_back(weapon);
    }
    return weapon;
}

int WeaponTest::DeliverBulletRequests() {
    bulletRequests = 0;
    KRN::MessageManager::GetInstance()->Update();
    return bulletRequests;
}

}  // namespace WeaponTesting
