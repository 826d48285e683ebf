/*
 * Keeps an ordered list of objectives and an index to the open one, and moves the index on when
 * the matching event name arrives. Objectives are added first and SetCurrent then places the
 * index, since it searches the list. A completion resets a timer that Update counts up and Render
 * reads to decide whether the banner shows.
 */
#include "gameplay/ObjectiveTracker.h"

#include "actors/Player.h"
#include "actors/SoundEffect.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "entities/EventRegistry.h"
#include "framework/GraphicsManager.h"
#include "gameplay/GameplayState.h"
#include "gameplay/Layer.h"
#include "gameplay/World.h"

namespace {

constexpr unsigned kCollisionLayer = 1;

// The bar across the top of the screen, its text centred for an 8-pixel character.
constexpr float kBarTop = 30.0f;
constexpr float kBarBottom = 55.0f;
constexpr KRN::Color kBarFill(100, 0, 0, 0);
constexpr int kCharacterWidth = 8;
constexpr int kBarTextTop = 30;

// The completion banner at the top right.
constexpr float kBannerLeftOfMiddle = 115.0f;
constexpr float kBannerTop = 40.0f;
constexpr float kBannerRightMargin = 20.0f;
constexpr float kBannerBottom = 150.0f;
constexpr KRN::Color kBannerFill(120, 0, 0, 0);
constexpr int kBannerTextLeftOfMiddle = 135;
constexpr int kBannerTextTop = 60;
constexpr const char* kBannerText = "Objective Complete!\n   Rep + 500";

constexpr KRN::Color kClear(0, 0, 0, 0);
constexpr unsigned kBarBorder = 3;
constexpr unsigned kBannerBorder = 2;

}  // namespace

ObjectiveTracker* ObjectiveTracker::GetInstance() {
    static ObjectiveTracker instance;
    return &instance;
}

void ObjectiveTracker::AddObjective(ObjectiveRow objective) {
    // Without a player the objective still joins the chain, but nothing is registered for its
    // event. The registration reads the name before the move below empties the row.
    if (Player* player = GameplayState::GetInstance()->GetPlayer()) {
        EventRegistry::GetInstance()->Register(player, objective.stringToCompare);
    }
    objectives.push_back(std::move(objective));
}

void ObjectiveTracker::SetCurrent(const std::string& lastDone) {
    // For a chain A, B, C, the name B gives 2, so C is open; the name C gives 3, which equals the
    // size and means the chain is done.
    current = 0;
    // With the same name twice the last one counts; the world reader refuses such chains.
    for (size_t i = 0; i < objectives.size(); ++i) {
        if (objectives[i].stringToCompare == lastDone) {
            current = i + 1;
        }
    }
}

bool ObjectiveTracker::CheckObjective(const std::string& eventName) {
    GameplayState* state = GameplayState::GetInstance();
    Player* player = state->GetPlayer();
    if (current >= objectives.size() || player == nullptr) {
        return false;
    }
    // Events that belong to later objectives are ignored, not remembered: they must arrive again
    // once their turn comes.
    if (objectives[current].stringToCompare != eventName) {
        return false;
    }
    PlaySoundEffect(state->GetSound(GameSound::Coin));
    if (eventName == kMayorObjective) {
        OpenCompoundWall();
    }
    ++current;
    player->ChangeReputation(kReputationReward);
    // Restarts the banner's time, even if the previous banner is still showing.
    messageTimer = 0.0f;
    return true;
}

void ObjectiveTracker::OpenCompoundWall() {
    const Layer* layer = World::GetInstance()->GetLayer(kCollisionLayer);
    if (layer == nullptr) {
        return;
    }
    for (Tile* tile : layer->GetCells()) {
        // Matched by event name, so the wall may have any shape or place on this layer.
        if (tile->event == kCompoundWallEvent) {
            tile->X = -1;
            tile->Y = -1;
            tile->isPassable = true;
        }
    }
}

void ObjectiveTracker::Update(float elapsedSeconds) {
    messageTimer += elapsedSeconds;
}

void ObjectiveTracker::Render() {
    const Game* game = Game::GetInstance();
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    const int width = game->GetScreenWidth();
    graphics->DrawRectangle(KRN::Rectangle(0.0f, kBarTop, static_cast<float>(width), kBarBottom), kBarFill,
                            kClear, kBarBorder, 0.0f);
    BitmapFont* font = game->GetThickFont();
    if (font != nullptr && current < objectives.size()) {
        const std::string& text = objectives[current].stringToDisplay;
        // At a width of 800, a text of 20 characters counts as 160 pixels and starts at 400 - 80 =
        // 320.
        const int textWidth = static_cast<int>(text.size()) * kCharacterWidth;
        font->Draw(text.c_str(), width / 2 - textWidth / 2, kBarTextTop, 1.0f, KRN::Colors::White);
    }
    // A won game hides the banner even while its time is still running.
    if (IsBannerShown() && !GameplayState::GetInstance()->GetWon()) {
        const float middle = static_cast<float>(width) / 2.0f;
        graphics->DrawRectangle(KRN::Rectangle(middle + kBannerLeftOfMiddle, kBannerTop,
                                               static_cast<float>(width) - kBannerRightMargin, kBannerBottom),
                                kBannerFill, KRN::Colors::White, kBannerBorder, 0.0f);
        if (font != nullptr) {
            font->Draw(kBannerText, width / 2 + kBannerTextLeftOfMiddle, kBannerTextTop, 1.0f,
                       KRN::Colors::White);
        }
    }
}

void ObjectiveTracker::Clear() {
    // The index and the timer keep their values, so SetCurrent has to run after the next chain is
    // added.
    objectives.clear();
}

std::optional<std::string> ObjectiveTracker::SavedProgress() const {
    // Written only while an objective is open: a finished chain (or none) starts over.
    if (current >= objectives.size()) {
        return std::nullopt;
    }
    if (current == 0) {
        return std::string(kNoneDone);
    }
    // Passing this name to SetCurrent gives the same index back, as long as no later objective
    // repeats it.
    return objectives[current - 1].stringToCompare;
}
