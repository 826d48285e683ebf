#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Game.h"
#include "entities/EntityManager.h"
#include "entities/IMinimapVisible.h"
#include "framework/GraphicsManager.h"
#include "framework/Transform.h"
#include "gameplay/World.h"

namespace {

// The minimap shows the world at this scale, its view grown by this margin on every side,
// in the screen's bottom-right corner.
constexpr float kMinimapScale = 0.14f;
constexpr float kViewMargin = 200.0f;
constexpr float kRightInset = 200.0f;
constexpr float kBottomInset = 160.0f;
// Tiles fade out over the last 100 pixels before the edge of the view.
constexpr float kFadeDistance = 100.0f;
// The ground record drawn dimmer, so roads stand out.
constexpr int kDimmedGroundTile = 6;
constexpr float kDimmedFactor = 0.8f;

bool LiesWithin(const KRN::Rectangle& inner, const KRN::Rectangle& outer) {
    return inner.Intersects(outer) && inner.left >= outer.left && inner.right <= outer.right &&
           inner.top >= outer.top && inner.bottom <= outer.bottom;
}

// The cell range [first, end) of an axis whose cells from floor(low / size) up to high / size
// are visited, kept inside the layer (cells outside it are skipped anyway).
std::pair<int, int> CellRange(float low, float high, float cellSize, int count) {
    const double first = std::floor(static_cast<double>(low) / cellSize);
    const double last = std::ceil(static_cast<double>(high) / cellSize);
    if (!std::isfinite(first) || !std::isfinite(last)) {
        return {0, 0};
    }
    return {static_cast<int>(std::clamp(first, 0.0, static_cast<double>(count))),
            static_cast<int>(std::clamp(last, 0.0, static_cast<double>(count)))};
}

float Fade(float tileSide, float viewSide) {
    return std::min(std::fabs(tileSide - viewSide), kFadeDistance) / 10.0f;
}

}  // namespace

void EntityManager::RenderMinimap() {
    World* world = World::GetInstance();
    const std::vector<Layer*> layers = world->GetLayers();
    if (layers.size() < 2) {
        return;
    }
    const Layer& ground = *layers[0];
    const Layer& top = *layers[1];
    const float tileWidth = top.GetTileSize().width;
    const float tileHeight = top.GetTileSize().height;
    if (!(tileWidth > 0.0f) || !(tileHeight > 0.0f)) {
        return;
    }
    Camera& camera = world->GetCamera();
    const Game* game = Game::GetInstance();
    const KRN::Transform minimap =
        KRN::Transform::Translation(static_cast<float>(game->GetScreenWidth()) - kRightInset,
                                    static_cast<float>(game->GetScreenHeight()) - kBottomInset)
            .After(KRN::Transform::Scaling(kMinimapScale, kMinimapScale).After(camera.GetTransform()));
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    graphics->SetTransform(minimap);

    KRN::Rectangle view = camera.GetViewRect();
    view.Grow(KRN::Size(kViewMargin, kViewMargin));
    graphics->DrawRectangle(view, KRN::Colors::Black, KRN::Color(0, 0, 0, 0), 3, 0.0f);

    // The row and column loops start at floor(edge / size) and run while below the far
    // edge / size; cells with a negative index lie outside the layer and are skipped.
    const auto [firstColumn, endColumn] = CellRange(view.left, view.right, tileWidth, top.GetColumns());
    const auto [firstRow, endRow] = CellRange(view.top, view.bottom, tileHeight, top.GetRows());
    for (int row = firstRow; row < endRow; ++row) {
        if (!(static_cast<float>(row) < view.bottom / tileHeight)) {
            break;
        }
        for (int column = firstColumn; column < endColumn; ++column) {
            if (!(static_cast<float>(column) < view.right / tileWidth)) {
                break;
            }
            const Tile* tile = top.GetTile(column, row);
            if (tile == nullptr || !tile->isPassable) {
                continue;
            }
            const float left = static_cast<float>(column) * tileWidth;
            const float upper = static_cast<float>(row) * tileHeight;
            const KRN::Rectangle rect(left, upper, left + tileWidth, upper + tileHeight);
            float factor = (Fade(rect.left, view.left) + Fade(rect.right, view.right) +
                            Fade(rect.top, view.top) + Fade(rect.bottom, view.bottom)) /
                           40.0f;
            const Tile* below = ground.GetTile(column, row);
            if (below != nullptr && below->tileNumber == kDimmedGroundTile) {
                factor *= kDimmedFactor;
            }
            if (!LiesWithin(rect, view)) {
                continue;
            }
            const auto alpha = static_cast<uint8_t>(255.0f * factor);
            graphics->DrawTexture(passableTileTexture, KRN::Point(left, upper), 0.0f, KRN::Vector(0.0f, 0.0f),
                                  KRN::Color(alpha, 255, 255, 255), KRN::Size(1.0f, 1.0f));
        }
    }

    for (size_t bucket = 0; bucket < buckets.size(); ++bucket) {
        for (size_t i = 0; i < BucketLength(bucket); ++i) {
            IEntity* entity = SlotAt(bucket, i);
            auto* visible = dynamic_cast<IMinimapVisible*>(entity);
            if (visible != nullptr && LiesWithin(entity->GetRect(), view)) {
                visible->RenderMinimap();
            }
        }
    }
    graphics->ResetTransform();
}
