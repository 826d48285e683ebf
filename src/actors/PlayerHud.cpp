// The HUD at the top left: for the driven character and then each companion, a portrait, the
// skill icon with its cooldown, and health and experience bars with the level. Full screen
// and a window each have their own layout.
#include <algorithm>
#include <optional>
#include <string>

#include "actors/Player.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "content/Emitter.h"
#include "entities/Character.h"
#include "framework/GraphicsManager.h"
#include "gameplay/GameplayState.h"
#include "menus/OptionsState.h"

namespace {

constexpr KRN::Color kNoBorder(0, 0, 0, 0);
constexpr unsigned kBorderThickness = 1;
// Alpha comes first in the four-value colours, as in the bar backs below, so this is red at 100 of
// 255 and the icon stays visible under the overlay.
constexpr KRN::Color kCooldownColor(100, 255, 0, 0);
constexpr uint8_t kBarGrey = 150;
constexpr uint8_t kOpaque = 255;
constexpr uint8_t kSeeThrough = 150;
constexpr KRN::Color kLevelColor(0, 255, 255);
// A full bar draws this much of its fill texture.
constexpr float kFillWidth = 98.0f;
// The vertical scale of a fill is 1 in both layouts, so fills are this high on the screen
// whichever layout is in use.
constexpr float kFillHeight = 8.0f;
constexpr const char* kReadyFlashEffect = "skillCooldownFinished";

// The fraction of a bar, or none for a bar that has no whole.
std::optional<float> Fraction(float part, float whole) {
    // Written as a negated test so that a NaN whole is turned away together with zero and negative
    // ones, before the division.
    if (!(whole > 0.0f)) {
        return std::nullopt;
    }
    // Health below 0 gives an empty bar and a part larger than its whole a full one: -1 of 100
    // gives 0, 50 of 200 gives 0.25, 120 of 100 gives 1.
    return std::clamp(part / whole, 0.0f, 1.0f);
}

KRN::Point Below(KRN::Point point, float by) {
    return KRN::Point(point.x, point.y + by);
}

// Top and bottom move together, which keeps the rectangle's height.
KRN::Rectangle Below(KRN::Rectangle rect, float by) {
    return KRN::Rectangle(rect.left, rect.top + by, rect.right, rect.bottom + by);
}

}  // namespace

// The two tables in CurrentLayout fill this by position, so a field added, removed or moved here
// needs the same change in both.
struct Player::HudLayout {
    struct Bar {
        KRN::Rectangle back;
        uint8_t backAlpha;
        KRN::Point fill;
    };
    struct Row {
        KRN::Point portrait;
        KRN::Point icon;
        // The cooldown overlay covers the icon up from this line, this high when the skill
        // has just been used and shrinking to nothing as it cools down.
        float overlayBottom;
        float overlayHeight;
        Bar health;
        Bar experience;
        KRN::Point level;
    };

    float portraitScale;
    float iconScale;
    // Set by hand and not worked out from iconScale, so a change to the icon's size needs a new
    // width here and new overlay heights in the rows.
    float overlayWidth;
    // Stretches fills sideways only. A full one is 98 × 0.65 = 63.7 wide on the full-screen back
    // of 65, and 98 × 0.78 = 76.4 on the windowed back of 78.
    float fillScale;
    Row own;
    // The first companion's row; each further one lies this much lower (the bars and levels
    // by their own step).
    Row party;
    float partyStep;
    float partyBarStep;

    // Row 0 the driven character, 1 … 3 the companions.
    Row RowAt(size_t row) const {
        // Row 0 has to leave before the subtraction below, where an unsigned 0 - 1 would wrap
        // round to a huge step.
        if (row == 0) {
            return own;
        }
        // In full screen, row 3 gets a step of 200 and a bar step of 180: its portrait moves from
        // y 150 to 350, and the top of its health back from 207 to 387.
        const float step = partyStep * static_cast<float>(row - 1);
        const float barStep = partyBarStep * static_cast<float>(row - 1);
        // The copy carries over what is the same for each companion: the overlay's height and the
        // alpha of the bar backs.
        Row placed = party;
        placed.portrait = Below(party.portrait, step);
        placed.icon = Below(party.icon, step);
        placed.overlayBottom = party.overlayBottom + step;
        placed.health.back = Below(party.health.back, barStep);
        placed.health.fill = Below(party.health.fill, barStep);
        placed.experience.back = Below(party.experience.back, barStep);
        placed.experience.fill = Below(party.experience.fill, barStep);
        placed.level = Below(party.level, barStep);
        return placed;
    }
};

const Player::HudLayout& Player::CurrentLayout() {
    // In each row the overlay's bottom less its height is the icon's y (137 - 34 = 103 here), so a
    // skill just used is covered from the icon's top edge. Keep the three in step when moving an
    // icon.
    static constexpr HudLayout kFullScreen = {
        0.5f,
        0.12f,
        31.0f,
        0.65f,
        {{30, 55},
         {100, 103},
         137.0f,
         34.0f,
         {{30, 110, 95, 120}, kOpaque, {31, 111}},
         {{30, 122, 95, 132}, kOpaque, {31, 123}},
         {108, 80}},
        {{30, 150},
         {100, 202},
         236.0f,
         34.0f,
         {{30, 207, 95, 215}, kOpaque, {30, 208}},
         {{30, 217, 95, 225}, kSeeThrough, {30, 218}},
         {108, 170}},
        100.0f,
        90.0f,
    };
    static constexpr HudLayout kWindowed = {
        0.6f,
        0.15f,
        38.0f,
        0.78f,
        {{30, 55},
         {115, 115},
         151.0f,
         36.0f,
         {{30, 130, 108, 140}, kOpaque, {31, 130}},
         {{30, 142, 108, 150}, kSeeThrough, {30, 142}},
         {128, 85}},
        {{30, 160},
         {115, 210},
         248.0f,
         38.0f,
         {{30, 228, 108, 236}, kSeeThrough, {30, 228}},
         {{30, 238, 108, 246}, kOpaque, {30, 238}},
         {128, 190}},
        100.0f,
        100.0f,
    };
    // The option is read on each call, so a switch of screen mode shows at the next drawing.
    return OptionsState::GetInstance()->GetFullscreen() ? kFullScreen : kWindowed;
}

void Player::Render() {
    const HudLayout& layout = CurrentLayout();
    RenderSkillBar(layout);
    RenderBars(layout);
}

void Player::RenderSkillBar(const HudLayout& layout) {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    GameplayState* state = GameplayState::GetInstance();
    // Row 0 is the driven character, hence <= for the party's size. The second bound keeps `row`
    // inside readyFlashPending, which has 1 + kMaxPartySize entries.
    for (size_t row = 0; row <= party.size() && row <= kMaxPartySize; ++row) {
        const Character* member = GetPartyMember(static_cast<int>(row));
        // Skipping and not stopping lets the companions keep their own rows when there is no
        // driven character.
        if (member == nullptr) {
            continue;
        }
        const HudLayout::Row place = layout.RowAt(row);
        graphics->DrawTexture(state->GetClassPortrait(member->GetType()), place.portrait, 0.0f, KRN::Vector(),
                              KRN::Colors::White, KRN::Size(layout.portraitScale, layout.portraitScale));
        graphics->DrawTexture(state->GetClassSkillIcon(member->GetType()), place.icon, 0.0f, KRN::Vector(),
                              KRN::Colors::White, KRN::Size(layout.iconScale, layout.iconScale));
        const std::optional<float> cooling =
            Fraction(member->GetSkillCooldownRemaining(), member->GetSkillCooldown());
        // Nothing is drawn for a skill without a cooldown, which has no fraction, or for one that
        // is ready, whose fraction is 0.
        if (cooling && *cooling > 0.0f) {
            // The bottom edge stays put and the top one sinks: half way through, the driven
            // character's overlay in full screen runs from 137 - 34 × 0.5 = 120 down to 137.
            graphics->DrawRectangle(
                KRN::Rectangle(place.icon.x, place.overlayBottom - place.overlayHeight * *cooling,
                               place.icon.x + layout.overlayWidth, place.overlayBottom),
                kCooldownColor, kNoBorder, kBorderThickness, 0.0f);
        }
        if (readyFlashPending[row]) {
            // Cleared at once, so that one finished cooldown gives one flash and not one in each
            // frame.
            readyFlashPending[row] = false;
            Emitter* flash = state->CreateEffect(kReadyFlashEffect, false);
            flash->SetPosition(place.icon);
            state->GetScreenEffects().push_back(flash);
        }
    }
}

void Player::RenderBars(const HudLayout& layout) {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    BitmapFont* font = Game::GetInstance()->GetFont();
    const auto drawBar = [&](const HudLayout::Bar& bar, KRN::TextureHandle fill,
                             std::optional<float> fraction) {
        // A bar without a whole loses its grey back too, not just its fill.
        if (!fraction) {
            return;
        }
        graphics->DrawRectangle(bar.back, KRN::Color(bar.backAlpha, kBarGrey, kBarGrey, kBarGrey), kNoBorder,
                                kBorderThickness, 0.0f);
        // The fill is cut off at the right and not squeezed: at a quarter, 24.5 of the texture's
        // 98 are taken, about 16 pixels in full screen.
        graphics->DrawTextureSection(fill, bar.fill,
                                     KRN::Rectangle(0.0f, 0.0f, kFillWidth * *fraction, kFillHeight), 0.0f,
                                     KRN::Vector(), KRN::Colors::White, KRN::Size(layout.fillScale, 1.0f));
    };
    for (size_t row = 0; row <= party.size() && row <= kMaxPartySize; ++row) {
        const Character* member = GetPartyMember(static_cast<int>(row));
        if (member == nullptr) {
            continue;
        }
        const HudLayout::Row place = layout.RowAt(row);
        drawBar(place.health, healthBarTexture, Fraction(member->GetHealth(), member->GetMaxHealth()));
        drawBar(place.experience, experienceBarTexture,
                Fraction(static_cast<float>(member->GetExperience()),
                         static_cast<float>(member->ExperienceToNextLevel())));
        // Without a font the level is left out and the bars still show. The level positions and
        // steps are whole numbers, so the casts to int lose nothing.
        if (font != nullptr) {
            font->Draw(std::to_string(member->GetLevel()).c_str(), static_cast<int>(place.level.x),
                       static_cast<int>(place.level.y), 1.0f, kLevelColor);
        }
    }
}
