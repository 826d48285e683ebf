/*
 * Draws up to three save cards from a list and a highlighted index: the previous, the next, then
 * the highlighted one. Render picks the slots and areas, and RenderCard fills each area with a
 * frame, a portrait and texts. Positions are fractions of the screen size, cut to whole pixels
 * before drawing.
 */
#include "gameplay/SaveCards.h"

#include <cmath>

#include "app/Game.h"
#include "framework/GraphicsManager.h"

namespace {

constexpr unsigned kCardBorder = 3;

KRN::Point Truncated(float x, float y) {
    return KRN::Point(std::trunc(x), std::trunc(y));
}

void DrawCardText(const std::string& text, KRN::Point at) {
    // Lets callers pass fields a save may lack, such as its level or date.
    if (!text.empty()) {
        KRN::GraphicsManager::GetInstance()->DrawString(text.c_str(), at, KRN::Colors::Black, 0.0f);
    }
}

// `column` is the x of the card's portrait and texts.
void RenderCard(const SaveFiles::SaveSlot& slot, KRN::Rectangle area, KRN::Color border, float column,
                bool details, const SaveCards::PortraitLookup& portraitOf) {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    const float w = static_cast<float>(Game::GetInstance()->GetScreenWidth());
    const float h = static_cast<float>(Game::GetInstance()->GetScreenHeight());
    graphics->DrawRectangle(KRN::Rectangle(std::trunc(area.left), std::trunc(area.top),
                                           std::trunc(area.right), std::trunc(area.bottom)),
                            KRN::Colors::White, border, kCardBorder, 0.0f);
    graphics->DrawTexture(portraitOf(slot.className), Truncated(column, 2.43f * h / 6.0f), 0.0f,
                          KRN::Vector(), KRN::Colors::White, KRN::Size(1.0f, 1.0f));
    // On a screen 600 high, a small card spans 200 to 400, with its name at 215, the portrait at
    // 243 and the objective at 365. The large card spans 150 to 450, which leaves room for the
    // date at 200 and the level at 385.
    if (!details) {
        DrawCardText(slot.name, Truncated(column, 2.15f * h / 6.0f));
        DrawCardText(slot.objective, Truncated(column, 3.65f * h / 6.0f));
        return;
    }
    DrawCardText(slot.name, Truncated(column, 1.65f * h / 6.0f));
    DrawCardText(slot.objective, Truncated(column, 4.15f * h / 6.0f));
    DrawCardText(slot.date, Truncated(column, 2.0f * h / 6.0f));
    DrawCardText(slot.LevelText(), Truncated(column, 3.85f * h / 6.0f));
    DrawCardText(slot.DifficultyText(), Truncated(w / 4.0f + 300.0f, 1.65f * h / 6.0f));
}

}  // namespace

namespace SaveCards {

void Render(const std::vector<SaveFiles::SaveSlot>& slots, int index, const PortraitLookup& portraitOf) {
    const float w = static_cast<float>(Game::GetInstance()->GetScreenWidth());
    const float h = static_cast<float>(Game::GetInstance()->GetScreenHeight());
    const int count = static_cast<int>(slots.size());
    // The first save has no previous card: index 0 gives -1 and is skipped.
    if (index - 1 >= 0 && index - 1 < count) {
        RenderCard(slots[static_cast<size_t>(index - 1)],
                   KRN::Rectangle(w / 50.0f, 2.0f * h / 6.0f, 3.5f * w / 10.0f, 4.0f * h / 6.0f),
                   KRN::Colors::Black, w / 50.0f + 20.0f, false, portraitOf);
    }
    if (index + 1 >= 0 && index + 1 < count) {
        // Its texts start inside the card, as the previous card's do.
        RenderCard(slots[static_cast<size_t>(index + 1)],
                   KRN::Rectangle(7.5f * w / 10.0f, 2.0f * h / 6.0f, w - w / 50.0f, 4.0f * h / 6.0f),
                   KRN::Colors::Black, 7.5f * w / 10.0f + 20.0f, false, portraitOf);
    }
    // Drawn after its neighbours because the areas overlap: at a width of 800 the previous card
    // reaches to 280, while this one starts at 200.
    if (index >= 0 && index < count) {
        RenderCard(slots[static_cast<size_t>(index)],
                   KRN::Rectangle(w / 4.0f, h / 4.0f, 3.0f * w / 4.0f, 3.0f * h / 4.0f), KRN::Colors::Blue,
                   w / 4.0f + 20.0f, true, portraitOf);
    }
}

}  // namespace SaveCards
