// Particle effects of a running game: the library, effects in the world and on the screen,
// and the glow on the save tiles.
#include "content/Emitter.h"
#include "entities/EntityManager.h"
#include "gameplay/GameplayState.h"
#include "gameplay/Layer.h"
#include "gameplay/World.h"

namespace {

constexpr const char* kSavePointEffect = "savePoint";
constexpr const char* kSaveTileEvent = "Save";
// The save-point glow: particles grow from nothing to a fifth of the image, one a frame.
constexpr float kSavePointEndScale = 0.2f;
constexpr unsigned kCollisionLayer = 1;

}  // namespace

int GameplayState::LoadParticleEffects(const std::string& pattern) {
    return particleLibrary.LoadParticleEffects(pattern);
}

Emitter* GameplayState::CreateEffect(const std::string& name, bool addToWorld) {
    // Only the world path needs a running game; an effect the caller keeps can be made without an
    // entity manager.
    if (addToWorld && entityManager == nullptr) {
        return nullptr;
    }
    Emitter* effect = particleLibrary.CreateEffect(name);
    if (addToWorld) {
        entityManager->AddEntity(effect, EntityBucket::Emitters);
        // The entity manager now holds its own reference, so dropping the creator's leaves that
        // one alone to keep the effect alive.
        effect->Release();
    }
    return effect;
}

Emitter* GameplayState::CreateEffectOn(const std::string& name, Entity* owner) {
    Emitter* effect = CreateEffect(name, true);
    if (effect == nullptr || owner == nullptr) {
        return effect;
    }
    const KRN::Point at = owner->GetPosition();
    const KRN::Size size = owner->GetSize();
    // Centred on the owner's width and one full owner height above its position: an owner at (100,
    // 200) sized 32 by 64 puts the effect at (116, 136).
    effect->SetPosition(at.x + size.width / 2.0f, at.y - size.height);
    effect->Follow(owner);
    return effect;
}

// The world and the entity manager must both exist by now: the layers come from the first, and
// CreateEffect gives null without the second.
void GameplayState::PlaceSavePoints() {
    const std::vector<Layer*> layers = world->GetLayers();
    if (layers.size() <= kCollisionLayer) {
        return;
    }
    const Layer& layer = *layers[kCollisionLayer];
    const int columns = layer.GetColumns();
    const KRN::Size tile = layer.GetTileSize();
    const std::vector<Tile*>& cells = layer.GetCells();
    // The column count divides the cell index below, so zero must not get past here.
    if (columns <= 0) {
        return;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == nullptr || cells[i]->event != kSaveTileEvent) {
            continue;
        }
        Emitter* glow = CreateEffect(kSavePointEffect, true);
        // Cells are stored row by row: with 10 columns, cell 23 is column 3, row 2, and 32 by 32
        // tiles put its glow at (112, 80).
        const int column = static_cast<int>(i % static_cast<size_t>(columns));
        const int row = static_cast<int>(i / static_cast<size_t>(columns));
        glow->SetPosition(static_cast<float>(column) * tile.width + tile.width / 2.0f,
                          static_cast<float>(row) * tile.height + tile.height / 2.0f);
        glow->SetScaleRange(0.0f, kSavePointEndScale, 0.0f, 0.0f);
        glow->SetRate(0.0f);
        savePoints.push_back(glow);
    }
}

void GameplayState::UpdateScreenEffects(float elapsedSeconds) {
    // By index: an effect that is done leaves its place to the next one, visited next.
    for (size_t i = 0; i < screenEffects.size();) {
        Emitter* effect = screenEffects[i];
        // Set on every pass because GetScreenEffects hands out the list itself, so effects can
        // join it without this flag.
        effect->SetScreenSpace(true);
        effect->Update(elapsedSeconds);
        // An effect whose age exactly equals its life stays for another update.
        if (effect->GetAge() > effect->GetLife()) {
            effect->Release();
            screenEffects.erase(screenEffects.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void GameplayState::ReleaseScreenEffects() {
    for (Emitter* effect : screenEffects) {
        effect->Release();
    }
    // Emptied so that a second call cannot release the same references again.
    screenEffects.clear();
}
