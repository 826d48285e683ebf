// The stats screen, opened from the pause menu: a column for the driven character and one for
// each companion, with class, level, health, the four statistics and the weapon held, and the
// player's reputation; hovering a column's skill icon shows that character's passive
// abilities instead. Also the skill tooltips over the HUD's skill icons while playing.
#include <cmath>
#include <sstream>

#include "actors/PartyMember.h"
#include "actors/Player.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/CharacterStatistics.h"
#include "entities/Weapon.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "gameplay/GameplayState.h"
#include "menus/OptionsState.h"

namespace {

constexpr int kController = 0;
constexpr int kClickButton = 1;
constexpr int kCloseButton = 2;

constexpr const char* kHeaders[] = {"Player 1:", "CPU 1:", "CPU 2:", "CPU 3:"};
// Four columns of 200 fill the 800 pixels that the table's horizontal lines span.
constexpr int kColumnWidth = 200;
constexpr float kTableBottom = 565.0f;
constexpr unsigned kLineThickness = 2;
constexpr KRN::Size kIconScale(0.26f, 0.26f);
// Each column's skill icon, and the square the pointer hovers it in.
constexpr int kIconTop = 490;
constexpr int kIconLeft = 65;
// Only the hover square uses this size. The drawn icon takes its size from kIconScale and its
// texture, so a change to one calls for a matching change to the other.
constexpr int kIconSize = 60;
// Covers the spot where RenderStatsScreen draws "Back" at 650, 570; the word and its click area
// have to move together.
const KRN::Rectangle kBackArea(650, 570, 750, 595);

const KRN::Rectangle kPassivePanel(50, 0, 750, 550);
constexpr KRN::Color kPassiveFill(220, 0, 0, 0);
constexpr KRN::Color kPassiveBorder(100, 200, 50, 10);

const KRN::Rectangle kTooltipBox(130, 58, 700, 150);
constexpr KRN::Color kTooltipFill(185, 0, 0, 0);
constexpr KRN::Color kClear(0, 0, 0, 0);
constexpr unsigned kPanelBorder = 3;
// The HUD's skill icon of the driven character, and the first companion's in each layout.
const KRN::Rectangle kDrivenSkillIcon(100, 103, 150, 153);

// An unlisted kind gives an empty label. StatsBlock adds its line breaks after the label, so the
// level and the rows below it stay at the same height.
const char* ClassLabel(int characterKind) {
    switch (characterKind) {
        case CharacterKind::Gunslinger:
            return "Gunslinger:";
        case CharacterKind::Sniper:
            return "Sniper:";
        case CharacterKind::Brawler:
            return "Brawler:";
        case CharacterKind::Medic:
            return "Medic:";
        case CharacterKind::Cyborg:
            return "Cyborg:";
        default:
            return "";
    }
}

// Whole numbers as the stats screen shows health and damage, kept in the int range.
long long Whole(float value) {
    // Truncation drops the fraction toward zero, so 99.7 shows as 99 and 0.9 as 0.
    const double truncated = std::trunc(static_cast<double>(value));
    constexpr double kLimit = 2147483647.0;
    // Written as a negated comparison so that NaN, which fails every comparison, also lands here
    // and never reaches the integer cast below, where its result would be undefined.
    if (!(truncated > -kLimit)) {
        return -static_cast<long long>(kLimit);
    }
    return truncated < kLimit ? static_cast<long long>(truncated) : static_cast<long long>(kLimit);
}

// Must give the same corner at which RenderStatsScreen draws the icon. Column 1, for example,
// starts at 200 + 65 = 265 and covers x 265 to 325, y 490 to 550.
KRN::Rectangle IconArea(int column) {
    const float left = static_cast<float>(column * kColumnWidth + kIconLeft);
    return KRN::Rectangle(left, static_cast<float>(kIconTop), left + kIconSize,
                          static_cast<float>(kIconTop + kIconSize));
}

}  // namespace

// Builds a whole column as one string with line breaks, so the caller draws it in a single call.
// The reputation pointer also tells whose column it is: null means a companion, which gets the
// shorter weapon heading and no reputation row.
std::string GameplayState::StatsBlock(Character& character, const int* reputation) {
    std::ostringstream text;
    text << ClassLabel(character.GetCharacterKind());
    text << "\n\nLevel: " << character.GetLevel();
    text << "\nHealth: " << Whole(character.GetHealth()) << "/"
         << Whole(character.GetStat(StatIndex::Health));
    text << "\nAccuracy: " << character.GetStat(StatIndex::Accuracy);
    text << "\nDefense: " << character.GetStat(StatIndex::Defense);
    text << "\nStrength: " << character.GetStat(StatIndex::Strength);
    text << "\nDexterity: " << character.GetStat(StatIndex::Dexterity);
    text << (reputation != nullptr ? "\n\nWeapon Info: \n" : "\n\nWeapon: \n");
    // With no weapon in hand the heading stays and nothing is listed under it.
    if (Weapon* weapon = character.GetWeapon()) {
        text << weapon->GetQualityName() << "\n" << weapon->GetName();
        text << "\n\nDamage: " << Whole(weapon->GetDamage());
        text << "\nRate of Fire: " << weapon->GetFireRate();
    }
    if (reputation != nullptr) {
        text << "\nReputation: " << *reputation;
    }
    return text.str();
}

// The position in the result is the column on screen, and both the drawing and the hover test rely
// on that order: the driven character first, then the companions in party order. A missing
// companion is skipped and the later ones move left, so a column number is not a party index. The
// pointers are borrowed without a reference, so callers fetch the list anew and do not keep it.
std::vector<Character*> GameplayState::StatsColumns() const {
    std::vector<Character*> columns;
    if (player == nullptr || player->GetCharacter() == nullptr) {
        return columns;
    }
    columns.push_back(player->GetCharacter());
    for (const PartyMember* member : player->GetParty()) {
        if (member != nullptr && member->GetCharacter() != nullptr) {
            columns.push_back(member->GetCharacter());
        }
    }
    return columns;
}

// Draws what RunStatsScreen last decided: either the passive panel or the table, never both.
void GameplayState::RenderStatsScreen() {
    Game* game = Game::GetInstance();
    KRN::GraphicsManager* graphics = game->GetGraphics();
    graphics->ResetTransform();
    BitmapFont* font = game->GetThickFont();
    if (statsHoverPassive) {
        // The right and bottom edges follow the screen size; at 800 by 600 they come to 750 and
        // 550.
        graphics->DrawRectangle(KRN::Rectangle(kPassivePanel.left, kPassivePanel.top,
                                               static_cast<float>(game->GetScreenWidth()) - 50.0f,
                                               static_cast<float>(game->GetScreenHeight()) - 50.0f),
                                kPassiveFill, kPassiveBorder, kPanelBorder, 0.0f);
        if (font != nullptr) {
            font->Draw("Passive Ability", 340, 35, 1.0f, KRN::Colors::White);
            font->Draw(passiveText.c_str(), 65, 105, 1.0f, KRN::Colors::White);
        }
        // The icons are not drawn under the panel, but RunStatsScreen still tests their squares,
        // so moving the pointer off the square brings the table back.
        return;
    }

    if (font != nullptr) {
        for (int column = 0; column < 4; ++column) {
            font->Draw(kHeaders[column], column * kColumnWidth + 30, 30, 1.0f, KRN::Colors::White);
        }
    }
    for (int column = 1; column < 4; ++column) {
        const float x = static_cast<float>(column * kColumnWidth);
        graphics->DrawLine(KRN::Point(x, 0.0f), KRN::Point(x, kTableBottom), KRN::Colors::White,
                           kLineThickness);
    }
    graphics->DrawLine(KRN::Point(0, 60), KRN::Point(800, 60), KRN::Colors::White, kLineThickness);
    graphics->DrawLine(KRN::Point(0, kTableBottom), KRN::Point(800, kTableBottom), KRN::Colors::White,
                       kLineThickness);
    // The slanted stroke that sets the "Back" corner apart from the hint line.
    graphics->DrawLine(KRN::Point(630, kTableBottom), KRN::Point(600, 600), KRN::Colors::White,
                       kLineThickness);

    const std::vector<Character*> columns = StatsColumns();
    for (size_t column = 0; column < columns.size(); ++column) {
        Character& character = *columns[column];
        const int x = static_cast<int>(column) * kColumnWidth;
        graphics->DrawTexture(GetClassSkillIcon(character.GetType()),
                              KRN::Point(static_cast<float>(x + kIconLeft), static_cast<float>(kIconTop)),
                              0.0f, KRN::Vector(), KRN::Colors::White, kIconScale);
        if (font != nullptr) {
            // The player can be used unchecked here, since StatsColumns returns an empty list
            // without one and the loop then never runs.
            const int reputation = player->GetReputation();
            const std::string block = StatsBlock(character, column == 0 ? &reputation : nullptr);
            font->Draw(block.c_str(), x + 20, 60, 1.0f, KRN::Colors::White);
        }
    }

    if (font != nullptr) {
        font->Draw("*Hover over the icons to see a character's passive ability", 20, 570, 1.0f,
                   KRN::Colors::White);
    }
    if (thickFont != nullptr) {
        thickFont->Draw("Back", 650, 570, 1.0f, KRN::Colors::White);
    }
}

// Handles input only. Closing does not return early, so the hover state is still worked out afresh
// in the same call.
void GameplayState::RunStatsScreen() {
    KRN::InputManager* input = Game::GetInstance()->GetInput();
    if (input->IsKeyHeld(KRN::Keys::Escape) || input->IsButtonHeld(kController, kCloseButton)) {
        statsOpen = false;
    }
    const KRN::Point mouse = input->MousePosition();
    if (mouse.IsInside(kBackArea) &&
        (input->IsKeyHeld(KRN::Keys::LeftMouse) || input->WasButtonPressed(kController, kClickButton))) {
        statsOpen = false;
    }
    // The first icon under the pointer shows its character's passives; none, the table.
    statsHoverPassive = false;
    const std::vector<Character*> columns = StatsColumns();
    for (size_t column = 0; column < columns.size(); ++column) {
        if (mouse.IsInside(IconArea(static_cast<int>(column)))) {
            statsHoverPassive = true;
            // Read only while statsHoverPassive is set, so an old text may stay in place after the
            // pointer leaves.
            passiveText = columns[column]->GetPassiveDescription();
            return;
        }
    }
}

void GameplayState::RenderSkillTooltips() {
    if (player == nullptr) {
        return;
    }
    const KRN::Point mouse = Game::GetInstance()->GetInput()->MousePosition();
    // Draws nothing for a missing character or when the pointer is off the icon, so the calls
    // below need no checks of their own.
    auto tooltip = [&](const Character* character, const KRN::Rectangle& icon) {
        if (character == nullptr || !mouse.IsInside(icon)) {
            return;
        }
        KRN::GraphicsManager::GetInstance()->DrawRectangle(kTooltipBox, kTooltipFill, kClear, kPanelBorder,
                                                           0.0f);
        if (BitmapFont* font = Game::GetInstance()->GetThickFont()) {
            font->Draw(character->GetSkillDescription().c_str(), 132, 60, 1.0f, KRN::Colors::White);
        }
    };
    tooltip(player->GetCharacter(), kDrivenSkillIcon);
    const bool fullscreen = OptionsState::GetInstance()->GetFullscreen();
    const std::vector<PartyMember*>& party = player->GetParty();
    for (size_t i = 0; i < party.size(); ++i) {
        const float row = static_cast<float>(i);
        // The rows sit 90 pixels apart in fullscreen and 100 otherwise: the second companion's
        // icon starts at 285 or at 310.
        const float top = fullscreen ? 195.0f + 90.0f * row : 210.0f + 100.0f * row;
        // A missing companion still uses up its row, unlike in StatsColumns, so the icons below it
        // keep their places.
        tooltip(party[i] == nullptr ? nullptr : party[i]->GetCharacter(),
                KRN::Rectangle(100, top, 150, top + 50));
    }
}
