// One frame of a running game. The screens freeze parts of it: the recruitment question
// stops everything but the clocks, the camera and the screen effects; the pause menu and the
// save screen also stop the world, the entities and the messages.
#include <optional>

#include "actors/Player.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "framework/EventManager.h"
#include "framework/MessageManager.h"
#include "gameplay/Camera.h"
#include "gameplay/GameplayState.h"
#include "gameplay/ObjectiveTracker.h"

namespace {

// A tutorial message stays on screen this long unless the player's action moves it on.
constexpr float kTutorialStepSeconds = 10.0f;

}  // namespace

void GameplayState::Update(float elapsedSeconds) {
    if (lost || won) {
        endScreenTimer += elapsedSeconds;
    }

    if (HandlePlayerDeath()) {
        return;
    }

    recruitHintTimer += elapsedSeconds;
    if (savedNoticeTimer >= 0.0f) {
        savedNoticeTimer += elapsedSeconds;
    }

    if (tutorialActive) {
        tutorialTimer += elapsedSeconds;
    }
    if (tutorialTimer > kTutorialStepSeconds) {
        ++tutorialStep;
        if (tutorialStep >= static_cast<int>(tutorialMessages.size())) {
            tutorialActive = false;
        }
        tutorialTimer = 0.0f;
    }

    if (fadeTimer > 0.0f) {
        fadeTimer -= elapsedSeconds;
    }
    UpdateScreenEffects(elapsedSeconds);
    if (Camera* camera = GetCamera(); camera != nullptr) {
        std::optional<KRN::Vector> drivenVelocity;
        if (const Character* driven = GetPlayerCharacter()) {
            drivenVelocity = driven->GetVelocity();
        }
        camera->Update(elapsedSeconds, drivenVelocity);
    }

    if (recruitPromptOpen) {
        return;
    }
    const bool frozen = paused || saveScreenOpen;
    if (!frozen) {
        UpdateFriendlyControllers(elapsedSeconds);
        if (entityManager != nullptr) {
            entityManager->UpdateAll(elapsedSeconds * timeScale);
        }
        if (player != nullptr) {
            player->Update(elapsedSeconds);
        }
        if (eventManager != nullptr) {
            eventManager->Update();
        }
        if (messageManager != nullptr) {
            messageManager->Update();
        }
        ObjectiveTracker::GetInstance()->Update(elapsedSeconds);
        UpdateEnemySpawns(elapsedSeconds);
    }

    nearPartyMember = false;
    // Contacts wait while the game is frozen, so a one-time contact (a heal, a recruit
    // prompt, a death on the save screen) is not repeated behind the menu every frame.
    if (!frozen) {
        CheckCollisions();
    }
    // Companions and townsfolk who died this frame leave with their controllers.
    DeleteRetiredControllers();
}

bool GameplayState::HandlePlayerDeath() {
    // Once the game is won, nothing can lose it any more.
    Character* driven = GetPlayerCharacter();
    if (driven == nullptr || driven->GetHealth() > 0.0f || won) {
        return false;
    }
    // With companions left, one of them takes over (the party screen asks who); the game
    // waits behind the screen, drawn by Render, for as long as the driven character is dead.
    if (!player->GetParty().empty()) {
        paused = true;
        partySwitchOpen = true;
        partyReplaceMode = false;
        return false;
    }
    // Nobody left: the game is lost. The condition holds on every later frame, so nothing of
    // the game updates again.
    if (!lost) {
        if (entityManager != nullptr) {
            entityManager->RemoveEntity(driven);
        }
        // The lose screen's menu starts on its first item, wherever the pause menu was left.
        menuCursor = 0;
    }
    lost = true;
    return true;
}

void GameplayState::CheckCollisions() {
    if (entityManager == nullptr) {
        return;
    }
    entityManager->CheckCollisions(EntityBucket::Characters, EntityBucket::Characters);
    CheckProximity();
    entityManager->CheckCollisions(EntityBucket::Characters, EntityBucket::Pickups);
    entityManager->CheckCollisionsOrdered(EntityBucket::Characters, EntityBucket::Bullets);
    entityManager->CheckCollisions(EntityBucket::Characters, EntityBucket::Abilities);
}
