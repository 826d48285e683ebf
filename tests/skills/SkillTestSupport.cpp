/*
 * Runs skills against recording managers and a fake host in place of the running game. SetUp
 * installs these and opens a message queue whose handler sorts what arrives into one record shared
 * by the whole file. A test then makes a fighter, gives it a skill, updates it with Run, and calls
 * Deliver to pump the queue and take a copy of the record. TearDown undoes the setup in a
 * deliberate order, because effects and the host point at characters that it releases.
 */
#include "SkillTestSupport.h"

#include <algorithm>

#include "app/Game.h"
#include "content/AnimationSystem.h"
#include "entities/Ability.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/GameMessageIds.h"
#include "framework/MessageManager.h"
#include "framework/Random.h"
#include "gameplay/CreateLaserBullet.h"
#include "gameplay/DestroyEntityMsg.h"
#include "gameplay/World.h"
#include "support/WalledWorld.h"

namespace SkillTesting {

namespace {

// Kept at file scope because the queue calls a plain function, which has no fixture to write to.
Delivered delivered;

void RecordMessage(const KRN::Message& message) {
    if (message.GetMessageId() == GameMessageId::CreateBullet) {
        ++delivered.bullets;
    } else if (const auto* destroy = dynamic_cast<const DestroyEntityMsg*>(&message)) {
        // A repeated request is stored again, so two for one entity count as 2 in TimesDestroyed.
        delivered.destroyed.push_back(destroy->GetEntity());
    } else if (const auto* probe = dynamic_cast<const CreateLaserBullet*>(&message)) {
        delivered.probes.push_back(
            {probe->GetAngle(), probe->GetSpeed(), probe->GetDamage(), probe->GetAbility()});
    }
}

// The game's own files, as the gameplay state loads them.
constexpr const char* kAnimationFiles[] = {"BrawlerAnim.xml",  "SniperAnim.xml",    "CyborgAnim.xml",
                                           "Medic_Active.xml", "Sniper_Active.xml", "Cyborg_Active.xml",
                                           "Jane_Active.xml",  "RADicorn.xml"};

}  // namespace

int Delivered::TimesDestroyed(const IEntity* entity) const {
    return static_cast<int>(std::count(destroyed.begin(), destroyed.end(), entity));
}

FakeHost::~FakeHost() {
    for (Emitter* effect : effects) {
        effect->Release();
    }
}

Character* FakeHost::GetPartyMember(int index) const {
    if (index == 0) {
        return player;
    }
    // Party members start at index 1: with two in the party, 2 gives party[1], while 3 and -1 give
    // null.
    return index > 0 && static_cast<size_t>(index) <= party.size() ? party[index - 1] : nullptr;
}

Emitter* FakeHost::CreateEffect(const std::string& name) {
    auto* effect = new Emitter();
    effectNames.push_back(name);
    // Pushed in step with effectNames, since Effect uses one index for both lists.
    effects.push_back(effect);
    return effect;
}

Emitter* FakeHost::CreateEffectOn(const std::string& name, Entity* owner) {
    Emitter* effect = CreateEffect(name);
    effect->Follow(owner);
    return effect;
}

KRN::AudioHandle FakeHost::GetSound(GameSound sound) const {
    return sound == GameSound::Stampede ? stampedeSound : KRN::AudioHandle();
}

Emitter* FakeHost::Effect(const std::string& name) const {
    // Counts down from one past the last element, because an unsigned index cannot drop below zero
    // to end the loop.
    for (size_t index = effectNames.size(); index > 0; --index) {
        if (effectNames[index - 1] == name) {
            return effects[index - 1];
        }
    }
    return nullptr;
}

void SkillTest::SetUp() {
    graphics = new TestSupport::RecordingGraphicsManager();
    KRN::GraphicsManager::SetInstance(graphics);
    audio = new TestSupport::SilentAudioManager();
    KRN::AudioManager::SetInstance(audio);
    input = new TestSupport::ScriptedInputManager();
    KRN::InputManager::SetInstance(input);
    ASSERT_TRUE(input->Initialize());
    host.stampedeSound = audio->LoadAudio("Stampede.wav");
    CharacterHost::Install(&host);
    // A fixed seed starts each test from the same random sequence.
    KRN::Random::Seed(2468);
    Game::GetInstance()->SetDifficulty(0);
    Game::GetInstance()->SetScreenSize(800, 600);
    delivered = Delivered();
    ASSERT_TRUE(KRN::MessageManager::GetInstance()->Initialize(RecordMessage));
    for (const char* file : kAnimationFiles) {
        ASSERT_TRUE(AnimationSystem::GetInstance()->LoadAnimation(file)) << file;
    }
}

void SkillTest::TearDown() {
    EventRegistry::GetInstance()->SendEvent(GameEvents::GameExit);
    host.player = nullptr;
    host.party.clear();
    host.computers.clear();
    KRN::MessageManager::GetInstance()->Terminate();
    KRN::MessageManager::DeleteInstance();
    // The effects outlive this function, as the host releases them only in its destructor, so they
    // must let go of their owners before the fighters are released.
    for (Emitter* effect : host.effects) {
        effect->Follow(nullptr);
    }
    for (Character* fighter : fighters) {
        // The one reference is the fixture's own from MakeFighter; a higher count means something
        // still holds the character.
        EXPECT_EQ(fighter->GetRefCount(), 1u) << "a character outlives its test";
        fighter->Release();
    }
    fighters.clear();
    AnimationSystem::GetInstance()->UnloadAll();
    CharacterHost::Install(nullptr);
    World::GetInstance()->Clear();
    Game::DeleteInstance();
    KRN::InputManager::DeleteInstance();
    KRN::AudioManager::DeleteInstance();
    KRN::GraphicsManager::DeleteInstance();
}

Fighter* SkillTest::MakeFighter(int kind, int level, float stat) {
    auto* fighter = new Fighter(kind);
    fighter->SetCollisionLayer(nullptr);
    for (int index = 0; index < StatIndex::Count; ++index) {
        fighter->SetStatEntry(index, 0.0f, stat);
    }
    fighter->SetLevel(level);
    fighter->SetMaxHealth(100.0f);
    fighter->SetHealth(100.0f);
    fighter->SetPosition(1000.0f, 1000.0f);
    fighters.push_back(fighter);
    return fighter;
}

Delivered SkillTest::Deliver() {
    // Emptied first, so a call reports only the messages handled since the previous one.
    delivered = Delivered();
    KRN::MessageManager::GetInstance()->Update();
    return delivered;
}

void SkillTest::LoadWalledWorld() {
    ASSERT_TRUE(TestSupport::LoadWalledWorld(20, 10, 5));
}

// Passes the seconds on unscaled and delivers no messages; a caller testing slow motion must scale
// the argument itself.
void SkillTest::Run(Ability& skill, float seconds, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        skill.Update(seconds);
    }
}

}  // namespace SkillTesting
