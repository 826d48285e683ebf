// Walking and aiming the player's character: W/A/S/D, the arrows, the left stick or the d-pad
// move it at its speed, and it turns to face the pointer. Standing, it shows the first frame
// of its class's idle animation; moving, its walk. The left button or the trigger fires the
// held weapon; E or button A swaps it for a weapon it stands on.
#include "app/Game.h"
#include "entities/Character.h"
#include "entities/Weapon.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "gameplay/Camera.h"
#include "gameplay/GameplayCharacterHost.h"
#include "gameplay/GameplayState.h"
#include "gameplay/PlayableClasses.h"

namespace {

constexpr int kController = 0;
constexpr float kStickThreshold = 0.8f;
// The sprite is drawn this far short of the pointer's direction.
constexpr float kAimOffset = 0.11f;
constexpr float kTriggerThreshold = 0.8f;
constexpr int kInteractButton = 0;

}  // namespace

void GameplayState::DrivePlayerCharacter() {
    Character* character = playerCharacter;
    if (character == nullptr || character->GetHealth() <= 0.0f) {
        return;
    }
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    if (!character->IsIncapacitated()) {
        const float speed = character->GetStat(StatIndex::Speed);
        const KRN::Vector stick = input->LeftStick(kController);
        KRN::Vector velocity = character->GetVelocity();
        bool moved = false;
        // In this order, so down beats up and right beats left when both are held.
        if (input->IsKeyHeld('W') || input->IsKeyHeld(KRN::Keys::Up) || stick.y <= -kStickThreshold ||
            input->IsDPadHeld(kController, KRN::DPad::Up)) {
            velocity.y = -speed;
            moved = true;
        }
        if (input->IsKeyHeld('A') || input->IsKeyHeld(KRN::Keys::Left) || stick.x <= -kStickThreshold ||
            input->IsDPadHeld(kController, KRN::DPad::Left)) {
            velocity.x = -speed;
            moved = true;
        }
        if (input->IsKeyHeld('S') || input->IsKeyHeld(KRN::Keys::Down) || stick.y >= kStickThreshold ||
            input->IsDPadHeld(kController, KRN::DPad::Down)) {
            velocity.y = speed;
            moved = true;
        }
        if (input->IsKeyHeld('D') || input->IsKeyHeld(KRN::Keys::Right) || stick.x >= kStickThreshold ||
            input->IsDPadHeld(kController, KRN::DPad::Right)) {
            velocity.x = speed;
            moved = true;
        }
        character->SetVelocity(velocity);
        character->SetMoving(moved);
    }

    Camera* camera = GetCamera();
    if (camera != nullptr) {
        const KRN::Point position = character->GetPosition();
        const KRN::Size size = character->GetSize();
        const KRN::Point centre = camera->GetTransform().Apply(
            KRN::Point(position.x + size.width / 2.0f, position.y + size.height / 2.0f));
        const KRN::Vector toPointer = input->MousePosition() - centre;
        const KRN::Vector facing = KRN::Vector(0.0f, -1.0f).Rotated(character->GetRotation() + kAimOffset);
        const float turn = facing.AngleBetween(toPointer);
        character->SetRotation(character->GetRotation() + (facing.Cross(toPointer) < 0.0f ? -turn : turn));
    }
    AnimatePlayerCharacter();
    if (!IsMenuOpen() && !character->IsIncapacitated()) {
        UseWeaponControls();
    }
}

void GameplayState::UseWeaponControls() {
    Character* character = playerCharacter;
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    if (character->GetWeapon() != nullptr &&
        (input->IsKeyHeld(KRN::Keys::LeftMouse) || input->TriggerValue(kController) > kTriggerThreshold)) {
        character->Attack();
    }
    if (input->WasKeyPressed('E') || input->WasButtonPressed(kController, kInteractButton)) {
        if (Weapon* lying = GroundWeaponTouchingPlayer()) {
            characterHost->PlaySound(GameSound::RifleReload);
            PickUpWeapon(lying);
        }
    }
}

void GameplayState::AnimatePlayerCharacter() {
    Character* character = playerCharacter;
    const PlayableClass* playable = FindPlayableClass(Game::GetInstance()->GetClassName());
    if (character == nullptr || playable == nullptr) {
        return;
    }
    if (character->IsMoving()) {
        if (character->GetAnimation().GetAnimationName() != playable->walkAnimation) {
            character->SetAnimation(playable->walkAnimation);
        }
    } else {
        // Set again every standing frame: the idle animation shows its first frame.
        character->SetAnimation(playable->idleAnimation);
    }
}
