/*
 * Gives the weapon tests a world of their own: a recording graphics manager, a fake character
 * host, a fixed random seed and a message queue whose messages end up in RecordMessage. SetUp
 * installs these and TearDown removes them in an order that lets entities go before the services
 * they use. Deliver and DeliverBulletRequests pump the queue and report what came out. Objects
 * made through MakeHolder and Keep are released by TearDown, so tests do not release them.
 */
#include "WeaponTestSupport.h"

#include "app/Game.h"
#include "content/AnimationSystem.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/GameMessageIds.h"
#include "framework/MessageManager.h"
#include "framework/Random.h"
#include "framework/platform/FileSystem.h"
#include "gameplay/CreateHitMarkerMsg.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/World.h"
#include "support/WalledWorld.h"

namespace WeaponTesting {

namespace {

// Kept outside the fixture because RecordMessage is a free function and has no fixture to write
// to.
int bulletRequests = 0;
Delivered delivered;

// Bullets are told by their message id, the other two by their class. Any other message is dropped
// without a trace.
void RecordMessage(const KRN::Message& message) {
    if (message.GetMessageId() == GameMessageId::CreateBullet) {
        ++bulletRequests;
        ++delivered.bullets;
    } else if (const auto* destroy = dynamic_cast<const DestroyEntityMsg*>(&message)) {
        delivered.destroyed.push_back(destroy->GetEntity());
    } else if (const auto* marker = dynamic_cast<const CreateHitMarkerMsg*>(&message)) {
        delivered.markers.push_back(
            {marker->GetAmount(), marker->GetColor(), marker->GetAngle(), marker->GetPosition()});
    }
}

}  // namespace

// Gives back the creation references that CreateEffect kept in the list.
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

// The added bit keeps the handle from being zero even for sound number 0.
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

// Weapons go before holders because a weapon may keep a reference to its owner; a holder with more
// than one reference left was not freed of its weapon by the test. The graphics manager goes last,
// since weapons give their textures back when destroyed.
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
    AnimationSystem::GetInstance()->UnloadAll();
    CharacterHost::Install(nullptr);
    World::GetInstance()->Clear();
    Game::DeleteInstance();
    KRN::GraphicsManager::DeleteInstance();
}

// Gives all statistics the same value; tests that need one to differ set it afterwards.
Holder* WeaponTest::MakeHolder(int kind, float stat) {
    auto* holder = new Holder(kind);
    holder->SetCollisionLayer(nullptr);
    for (int index = 0; index < StatIndex::Count; ++index) {
        holder->SetStat(index, stat);
    }
    holders.push_back(holder);
    return holder;
}

// Takes over the caller's creation reference. Null passes through, so a factory's answer can be
// wrapped before it is checked.
Weapon* WeaponTest::Keep(Weapon* weapon) {
    if (weapon != nullptr) {
        weapons.push_back(weapon);
    }
    return weapon;
}

// Counts only what this one update delivers, because the counter is cleared first.
int WeaponTest::DeliverBulletRequests() {
    bulletRequests = 0;
    KRN::MessageManager::GetInstance()->Update();
    return bulletRequests;
}

}  // namespace WeaponTesting

namespace WeaponTesting {

// Starts from an empty record, so results of earlier updates do not leak in.
Delivered WeaponTest::Deliver() {
    delivered = Delivered();
    KRN::MessageManager::GetInstance()->Update();
    return delivered;
}

// For a holder at (100, 200) the anchor (32, 24) lands on (132, 224) and the weapon point (42, 4)
// on (142, 204), the figures the position tests are built on.
void WeaponTest::LoadHolderAnimation() {
    static constexpr char kHolderAnimation[] = R"(<?xml version="1.0" encoding="utf-8"?>
<Animations>
  <Animation loop="1">
    <ImgPath>anim\holder.png</ImgPath>
    <AniName>Holder</AniName>
    <Frame duration="1">
      <Event>none</Event>
      <rendRect x="0" y="0" width="64" heigth="48"/>
      <collRect x="0" y="0" width="64" heigth="48"/>
      <actRect x="0" y="0" width="0" heigth="0"/>
      <anchor x="32" y="24"/>
      <weaponPoint x="42" y="4"/>
    </Frame>
  </Animation>
</Animations>)";
    // The size leaves out the terminating null, which is not part of the XML.
    ASSERT_TRUE(AnimationSystem::GetInstance()->LoadAnimationText(kHolderAnimation,
                                                                  sizeof(kHolderAnimation) - 1, "holder"));
}

void WeaponTest::LoadWalledWorld() {
    ASSERT_TRUE(TestSupport::LoadWalledWorld(10, 5, 2));
}

}  // namespace WeaponTesting
