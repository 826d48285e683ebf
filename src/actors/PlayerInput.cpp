// What the keyboard, the mouse and controller 0 do to the driven character, in this order:
// walking, the pointer by the right stick, aiming, the class skill, the party's skills,
// firing and the knockback push.
#include "actors/PartyMember.h"
#include "actors/Player.h"
#include "actors/PushBackInfo.h"
#include "actors/SoundEffect.h"
#include "app/Game.h"
#include "content/AnimationSystem.h"
#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/EventRegistry.h"
#include "entities/GameEventNames.h"
#include "entities/Weapon.h"
#include "entities/WeaponKind.h"
#include "framework/AudioManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "gameplay/Camera.h"
#include "gameplay/GameplayState.h"

namespace {

constexpr int kController = 0;
constexpr float kStickThreshold = 0.8f;
// The right stick moves the pointer this many pixels a frame at full tilt.
constexpr float kPointerStickSpeed = 15.0f;
// The sprite is drawn this far short of the pointer's direction.
constexpr float kAimOffset = 0.11f;

// Controller buttons (see KeyCodes.h for the layout) and the trigger that fires.
constexpr int kSkillButton = 4;
constexpr int kPushButton = 5;
constexpr int kFlameButton = 7;
constexpr float kTriggerThreshold = 0.8f;

// The party's skills: the key and controller button of each companion, in party order.
struct PartySkillKey {
    int key;
    int button;
};
constexpr PartySkillKey kPartySkillKeys[] = {{'1', 0}, {'2', 3}, {'3', 2}};

// The knockback push's ring by class, and the levels at which a class's push is empowered.
constexpr const char* kPlainPushEffect = "knockback";
constexpr const char* kBrawlerPushEffect = "brawl_knockback";
constexpr const char* kCyborgPushEffect = "cyborg_knockback";
constexpr const char* kMedicPushEffect = "medic_knockback";
constexpr int kBrawlerPushLevel = 18;
constexpr int kCyborgPushLevel = 6;
constexpr int kMedicPushLevel = 18;
constexpr float kPushEffectSeconds = 0.15f;

// Tutorial steps that the player's actions finish.
constexpr int kShootTutorialStep = 0;
constexpr int kPushTutorialStep = 4;
constexpr int kPartySkillTutorialStep = 7;

bool Held(KRN::InputManager* input, int key, int alternateKey, bool stick, unsigned dPad) {
    return input->IsKeyHeld(key) || input->IsKeyHeld(alternateKey) || stick ||
           input->IsDPadHeld(kController, dPad);
}

void MoveTutorialOn(GameplayState* state, int from) {
    if (state->GetTutorialStep() == from) {
        state->SetTutorialStep(from + 1);
        state->SetTutorialTimer(0.0f);
    }
}

}  // namespace

void Player::Input() {
    GameplayState* state = GameplayState::GetInstance();
    if (character == nullptr || state->GetPaused() || state->GetSaveScreenOpen()) {
        StopFlameSound();
        return;
    }
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    // The pointer follows the right stick, also while the character is down.
    const KRN::Vector stick = input->RightStick(kController);
    if (stick.x != 0.0f || stick.y != 0.0f) {
        input->SetMousePosition(input->MousePosition() + stick * kPointerStickSpeed);
    }
    // A dead character does nothing until another takes its place.
    if (character->GetHealth() <= 0.0f) {
        StopFlameSound();
        return;
    }
    Character& driven = *character;
    driven.SetMoving(false);
    if (!driven.IsIncapacitated()) {
        Walk(driven);
    }
    TurnToPointer(driven);
    UseSkills(driven);
    Fire(driven);
    Push(driven);
    const KRN::Vector velocity = driven.GetVelocity();
    if (velocity.x != 0.0f || velocity.y != 0.0f) {
        lastMoveDirection = velocity;
    }
}

void Player::Walk(Character& driven) {
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    const float speed = driven.GetStat(StatIndex::Speed);
    const KRN::Vector stick = input->LeftStick(kController);
    KRN::Vector velocity = driven.GetVelocity();
    // Each direction writes one component, in this order: down beats up and right beats left
    // when both are held, and a diagonal runs at full speed on both axes.
    if (Held(input, 'W', KRN::Keys::Up, stick.y <= -kStickThreshold, KRN::DPad::Up)) {
        velocity.y = -speed;
        driven.SetMoving(true);
    }
    if (Held(input, 'A', KRN::Keys::Left, stick.x <= -kStickThreshold, KRN::DPad::Left)) {
        velocity.x = -speed;
        driven.SetMoving(true);
    }
    if (Held(input, 'S', KRN::Keys::Down, stick.y >= kStickThreshold, KRN::DPad::Down)) {
        velocity.y = speed;
        driven.SetMoving(true);
    }
    if (Held(input, 'D', KRN::Keys::Right, stick.x >= kStickThreshold, KRN::DPad::Right)) {
        velocity.x = speed;
        driven.SetMoving(true);
    }
    driven.SetVelocity(velocity);
}

void Player::TurnToPointer(Character& driven) {
    Camera* camera = GameplayState::GetInstance()->GetCamera();
    if (camera == nullptr) {
        return;
    }
    const KRN::Point position = driven.GetPosition();
    const KRN::Size size = driven.GetSize();
    const KRN::Point centre = camera->GetTransform().Apply(
        KRN::Point(position.x + size.width / 2.0f, position.y + size.height / 2.0f));
    const KRN::Vector toPointer = Game::GetInstance()->GetInput()->MousePosition() - centre;
    // The character snaps to the pointer each frame, its sprite a little short of it.
    const KRN::Vector facing = KRN::Vector(0.0f, -1.0f).Rotated(driven.GetRotation() + kAimOffset);
    const float turn = facing.AngleBetween(toPointer);
    driven.SetRotation(driven.GetRotation() + (facing.Cross(toPointer) < 0.0f ? -turn : turn));
}

void Player::UseSkills(Character& driven) {
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    GameplayState* state = GameplayState::GetInstance();
    if ((input->WasKeyPressed(KRN::Keys::RightMouse) || input->WasButtonPressed(kController, kSkillButton)) &&
        driven.GetSkillCooldownRemaining() <= 0.0f) {
        driven.UseAbility();
    }
    // A companion's skill refuses by itself while it is cooling down.
    for (size_t i = 0; i < std::size(kPartySkillKeys); ++i) {
        const PartySkillKey& keys = kPartySkillKeys[i];
        if (!input->WasKeyPressed(keys.key) && !input->WasButtonPressed(kController, keys.button)) {
            continue;
        }
        Character* member = GetPartyMember(static_cast<int>(i) + 1);
        if (member == nullptr) {
            continue;
        }
        member->UseAbility();
        if (state->GetTutorialStep() == kPartySkillTutorialStep) {
            state->SetTutorialActive(false);
        }
    }
}

void Player::Fire(Character& driven) {
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    const Weapon* weapon = driven.GetWeapon();
    const bool flamethrower = weapon != nullptr && weapon->GetWeaponKind() == WeaponKind::Flamethrower;
    if (driven.IsIncapacitated() || weapon == nullptr) {
        StopFlameSound();
        return;
    }
    GameplayState* state = GameplayState::GetInstance();
    if (input->IsKeyHeld(KRN::Keys::LeftMouse) || input->TriggerValue(kController) > kTriggerThreshold) {
        driven.Attack();
        MoveTutorialOn(state, kShootTutorialStep);
    }
    if (flamethrower && !flameSoundPlaying &&
        (input->WasKeyPressed(KRN::Keys::LeftMouse) || input->WasButtonPressed(kController, kFlameButton))) {
        KRN::AudioManager::GetInstance()->PlayAudio(state->GetFlamethrowerSound(), true);
        flameSoundPlaying = true;
    }
    // Let go of, or no longer a flame thrower: the roar stops (also when the release came
    // while the game was paused).
    const bool stillHeld =
        input->IsKeyHeld(KRN::Keys::LeftMouse) || input->IsButtonHeld(kController, kFlameButton);
    if (!flamethrower || !stillHeld || input->WasButtonReleased(kController, kPushButton)) {
        StopFlameSound();
    }
}

void Player::StopFlameSound() {
    if (flameSoundPlaying) {
        flameSoundPlaying = false;
        KRN::AudioManager::GetInstance()->StopAudio(GameplayState::GetInstance()->GetFlamethrowerSound());
    }
}

void Player::Push(Character& driven) {
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    if (!(input->IsKeyHeld('F') || input->WasButtonPressed(kController, kPushButton)) ||
        driven.GetPushCooldown() > 0.0f) {
        return;
    }
    GameplayState* state = GameplayState::GetInstance();
    PushBackInfo info;
    info.position = driven.GetPosition();
    info.classKind = driven.GetCharacterKind();
    PlaySoundEffect(state->GetKnockbackSound());

    const char* ring = kPlainPushEffect;
    const int level = driven.GetLevel();
    if (info.classKind == CharacterKind::Brawler && level >= kBrawlerPushLevel) {
        ring = kBrawlerPushEffect;
        info.empowered = true;
    } else if (info.classKind == CharacterKind::Cyborg && level >= kCyborgPushLevel) {
        ring = kCyborgPushEffect;
        info.empowered = true;
    } else if (info.classKind == CharacterKind::Medic && level >= kMedicPushLevel) {
        // Medical Treatment: the medic cleanses itself before pushing.
        driven.RemoveAllStatusEffects();
        ring = kMedicPushEffect;
        info.empowered = true;
    }
    if (Emitter* effect = state->CreateEffect(ring, true)) {
        effect->SetPosition(AnimationSystem::GetInstance()->AnchorPoint(driven.GetAnimation(),
                                                                        info.position.x, info.position.y));
        effect->SetLife(kPushEffectSeconds);
        effect->SetFireAndForget(true);
    }
    MoveTutorialOn(state, kPushTutorialStep);
    EventRegistry::GetInstance()->SendEvent(GameEvents::PushBack, static_cast<void*>(&info));
    driven.SetPushCooldown(kPushCooldown);
}
