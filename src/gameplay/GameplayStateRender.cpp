// Drawing a running game: the world and its entities under the camera, then in screen space
// the overlays, the minimap, the screen effects and the fade-in from black.
#include <algorithm>

#include "actors/Player.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "content/Emitter.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "framework/GraphicsManager.h"
#include "gameplay/GameplayState.h"
#include "gameplay/Layer.h"
#include "gameplay/ObjectiveTracker.h"
#include "gameplay/World.h"

namespace {

// Composes one frame of the game, back to front. Render chooses between a menu screen and the
// playing view, then lays the save screen, minimap, screen effects and fade over whichever was
// drawn. RenderPlaying draws the world under the camera, resets the transform, and from there on
// works in screen pixels, showing either the lose screen, the playing overlays or the win screen.
// The smaller methods each draw one overlay and return early when their data is absent.
constexpr KRN::Color kClear(0, 0, 0, 0);
constexpr unsigned kOverlayBorder = 3;
constexpr unsigned kCollisionLayer = 1;
// The compass is drawn at twice its pictures' size; the needle turns about its hub.
constexpr KRN::Size kCompassScale(2.0f, 2.0f);
constexpr KRN::Vector kCompassArrowPivot(3.0f, 13.0f);
// The area banner: a dark strip 300 pixels wide across the middle, the name centred in it.
constexpr float kBannerHalfWidth = 150.0f;
constexpr float kBannerTop = 100.0f;
constexpr float kBannerBottom = 150.0f;
constexpr int kBannerTextTop = 110;
constexpr KRN::Color kBannerFill(120, 0, 0, 0);

}  // namespace

void GameplayState::Render() {
    // Over the menu backdrop, without the world; the pause menu draws itself from Input.
    if (IsMenuOpen()) {
        // The stats screen goes first: with both flags set, the party screen stays hidden.
        if (statsOpen) {
            RenderStatsScreen();
        } else if (partySwitchOpen) {
            RenderPartySwitch();
        }
    } else {
        RenderPlaying();
    }
    if (saveScreenOpen) {
        RunSaveScreen();
    }
    if (!paused && !lost && !saveScreenOpen && entityManager != nullptr) {
        entityManager->RenderMinimap();
    }
    for (Emitter* effect : screenEffects) {
        effect->Render();
    }
    // Last, so that the black covers everything drawn before it.
    RenderFade();
}

void GameplayState::RenderPlaying() {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    Game* game = Game::GetInstance();
    // Ground first, then the weapons lying on it, then the entities, so characters appear on top
    // of the weapons they stand on.
    if (world != nullptr) {
        world->Render();
    }
    RenderGroundWeapons();
    if (entityManager != nullptr) {
        entityManager->RenderAll();
    }
    // Everything below is placed in screen pixels; without the reset it would move with the
    // camera.
    graphics->ResetTransform();

    const Character* driven = GetPlayerCharacter();
    const bool alive = driven != nullptr && driven->GetHealth() > 0.0f;
    if (alive) {
        CheckWeaponPickup();
        RenderWeaponInfo();
    }
    // The swap prompt queued by the collision handling this frame.
    if (BitmapFont* queued = game->GetThickFont(); queued != nullptr) {
        queued->DrawQueued(210, game->GetScreenHeight() - 140, 1.0f);
    }
    // A loss outranks finished objectives. Without a world neither the overlays nor the win screen
    // are drawn, and RenderCompass depends on that, as it uses world unchecked.
    if (lost) {
        RenderLoseScreen();
    } else if (world != nullptr && !AllObjectivesDone()) {
        // The overlays of a game still being played; a won game shows its win screen instead.
        if (alive) {
            player->Render();
        }
        RenderSkillTooltips();
        RenderAreaBanner();
        if (alive) {
            ObjectiveTracker::GetInstance()->Render();
        }
        RenderSavedNotice();
        RenderCompass();
        RenderTutorial();
    } else if (world != nullptr) {
        RenderWinScreen();
    }
}

void GameplayState::RenderAreaBanner() {
    if (player == nullptr || !player->IsAreaBannerShown() || thickFont == nullptr) {
        return;
    }
    const int width = Game::GetInstance()->GetScreenWidth();
    // Halved as an integer, like the text position below, so strip and name share one centre: a
    // width of 1024 gives 512 and a strip from 362 to 662. A name 101 wide then starts at 512 - 50
    // = 462.
    const float middle = static_cast<float>(width / 2);
    KRN::GraphicsManager::GetInstance()->DrawRectangle(
        KRN::Rectangle(middle - kBannerHalfWidth, kBannerTop, middle + kBannerHalfWidth, kBannerBottom),
        kBannerFill, kClear, kOverlayBorder, 0.0f);
    const std::string& name = player->GetAreaName();
    const int textWidth = static_cast<int>(thickFont->Measure(name.c_str()));
    thickFont->Draw(name.c_str(), width / 2 - textWidth / 2, kBannerTextTop, 1.0f, KRN::Colors::White);
}

void GameplayState::RenderCompass() {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    const float height = static_cast<float>(Game::GetInstance()->GetScreenHeight());
    // Drawn before the checks below, so the dial stays on screen even when there is nothing for
    // the needle to point at.
    graphics->DrawTexture(compassBackgroundTexture, KRN::Point(80.0f, height - 135.0f), 0.0f, KRN::Vector(),
                          KRN::Colors::White, kCompassScale);

    const Layer* layer = world->GetLayer(kCollisionLayer);
    const ObjectiveTracker* objectives = ObjectiveTracker::GetInstance();
    const ObjectiveRow* current = objectives->GetObjective(objectives->GetCurrent());
    const Character* driven = GetPlayerCharacter();
    if (driven == nullptr || layer == nullptr || current == nullptr) {
        return;
    }
    const KRN::Size tile = layer->GetTileSize();
    // Objectives are stored in tiles: with 32 by 32 tiles, location (10, 4) becomes (320, 128),
    // the tile's top left corner.
    const KRN::Point objective(static_cast<float>(current->locationX) * tile.width,
                               static_cast<float>(current->locationY) * tile.height);
    const KRN::Vector toObjective = objective - driven->GetPosition();
    const KRN::Vector north(0.0f, -1.0f);
    float needle = north.AngleBetween(toObjective);
    // The angle carries no side, so the cross product supplies it. With y growing downwards, an
    // objective due east gives a positive cross product and a quarter turn clockwise; due west
    // gives a negative one and the same turn the other way.
    if (north.Cross(toObjective) < 0.0f) {
        needle = -needle;
    }
    graphics->DrawTexture(compassArrowTexture, KRN::Point(118.0f, height - 135.0f + 18.0f), needle,
                          kCompassArrowPivot, KRN::Colors::White, kCompassScale);
}

void GameplayState::RenderTutorial() {
    // The range check guards the index below: with five messages, step 5 or -1 draws nothing.
    if (!tutorialActive || !tutorialAnswered || thickFont == nullptr || tutorialStep < 0 ||
        tutorialStep >= static_cast<int>(tutorialMessages.size())) {
        return;
    }
    const Game* game = Game::GetInstance();
    const float width = static_cast<float>(game->GetScreenWidth());
    const float height = static_cast<float>(game->GetScreenHeight());
    KRN::GraphicsManager::GetInstance()->DrawRectangle(
        KRN::Rectangle(200.0f, height - 150.0f, width - 225.0f, height - 50.0f), KRN::Color(120, 0, 0, 0),
        KRN::Colors::White, 2, 0.0f);
    // Ten pixels inside the box's corner, at the very spot where RenderPlaying draws the queued
    // swap prompt.
    thickFont->Draw(tutorialMessages[static_cast<size_t>(tutorialStep)].c_str(), 210,
                    game->GetScreenHeight() - 140, 1.0f, KRN::Colors::White);
}

void GameplayState::RenderFade() {
    if (fadeTimer <= 0.0f) {
        return;
    }
    const Game* game = Game::GetInstance();
    // Full black at kFadeInSeconds, 127 at half of it, clear at zero. The clamp has to come before
    // the narrowing to a byte: a timer ten percent too long would give 280, which would wrap to 24
    // and look almost clear.
    const int alpha = std::clamp(static_cast<int>(fadeTimer / kFadeInSeconds * 255.0f), 0, 255);
    KRN::GraphicsManager::GetInstance()->DrawRectangle(
        KRN::Rectangle(0.0f, 0.0f, static_cast<float>(game->GetScreenWidth()),
                       static_cast<float>(game->GetScreenHeight())),
        KRN::Color(static_cast<uint8_t>(alpha), 0, 0, 0), kClear, kOverlayBorder, 0.0f);
}
