// The party screen, in two modes. When the driven character dies with companions left, the
// player picks the companion to drive on (the dead character's weapon stays on the ground).
// When a recruit agrees to join a full party, the player picks the companion who leaves to
// make room, or leaves with Escape and keeps the party as it was. A companion is picked by
// clicking its portrait, or with left/right and Enter or button A.
#include <algorithm>
#include <cmath>

#include "actors/PartyMember.h"
#include "actors/PlayableClassTraits.h"
#include "actors/Player.h"
#include "app/BitmapFont.h"
#include "app/Game.h"
#include "entities/Character.h"
#include "entities/EntityManager.h"
#include "entities/Weapon.h"
#include "framework/GraphicsManager.h"
#include "framework/InputManager.h"
#include "framework/KeyCodes.h"
#include "gameplay/GameplayState.h"

namespace {

constexpr int kController = 0;
constexpr int kClickButton = 1;
constexpr int kLeaveButton = 2;
constexpr KRN::Color kClear(0, 0, 0, 0);
constexpr KRN::Color kOverlayFill(180, 0, 0, 0);
constexpr unsigned kOverlayBorder = 3;
constexpr unsigned kHighlightBorder = 3;

// Member i's portrait, and the square a click picks it in.
KRN::Rectangle PortraitArea(size_t member) {
    const float left = static_cast<float>(member) * 150.0f + 100.0f;
    return KRN::Rectangle(left, 150.0f, left + 130.0f, 280.0f);
}

}  // namespace

KRN::TextureHandle GameplayState::PortraitOfKind(int characterKind) const {
    // The five playable classes have portraits; any other kind draws nothing.
    for (const PlayableClassTraits& traits : PlayableClasses::All()) {
        if (traits.characterKind == characterKind) {
            return GetPortraitByClassName(traits.name);
        }
    }
    return KRN::TextureHandle();
}

void GameplayState::OpenPartyReplace(PartyMember* recruit) {
    if (recruit == nullptr || player == nullptr || player->GetParty().empty()) {
        return;
    }
    pendingRecruit = recruit;
    paused = true;
    partySwitchOpen = true;
    partyReplaceMode = true;
    partySwitchCursor = 0;
}

void GameplayState::RenderPartySwitch() {
    Game* game = Game::GetInstance();
    KRN::GraphicsManager* graphics = game->GetGraphics();
    graphics->ResetTransform();
    graphics->DrawRectangle(KRN::Rectangle(0.0f, 0.0f, static_cast<float>(game->GetScreenWidth()),
                                           static_cast<float>(game->GetScreenHeight())),
                            kOverlayFill, kClear, kOverlayBorder, 0.0f);
    if (BitmapFont* font = game->GetThickFont()) {
        if (partyReplaceMode) {
            font->Draw("Press Esc to leave without switching party members", 200, 350, 1.0f,
                       KRN::Colors::White);
            font->Draw("Choose which of your party memebers you would like to switch.", 100, 50, 1.0f,
                       KRN::Colors::White);
        } else {
            font->Draw("Your character died.\nChoose which character in your party you want to control.", 200,
                       50, 1.0f, KRN::Colors::White);
        }
    }
    if (player == nullptr) {
        return;
    }
    const std::vector<PartyMember*>& party = player->GetParty();
    for (size_t i = 0; i < party.size(); ++i) {
        const Character* character = party[i] == nullptr ? nullptr : party[i]->GetCharacter();
        if (character == nullptr) {
            continue;
        }
        const KRN::Rectangle area = PortraitArea(i);
        graphics->DrawTexture(PortraitOfKind(character->GetCharacterKind()), KRN::Point(area.left, area.top),
                              0.0f, KRN::Vector(), KRN::Colors::White, KRN::Size(1.0f, 1.0f));
        // The companion left/right and Enter or button A would pick.
        if (static_cast<int>(i) == partySwitchCursor) {
            const auto alpha = static_cast<uint8_t>(std::trunc(game->GetPulse() * 255.0f));
            graphics->DrawRectangle(area, kClear, KRN::Color(alpha, 255, 255, 255), kHighlightBorder, 0.0f);
        }
    }
}

bool GameplayState::RunPartySwitch() {
    Game* game = Game::GetInstance();
    KRN::InputManager* input = game->GetInput();
    if (partyReplaceMode &&
        (input->IsKeyHeld(KRN::Keys::Escape) || input->IsButtonHeld(kController, kLeaveButton))) {
        // The recruit stays outside, the party as it was.
        partyReplaceMode = false;
        partySwitchOpen = false;
        paused = false;
        pendingRecruit = nullptr;
        return true;
    }
    if (player == nullptr) {
        return false;
    }
    const int count = static_cast<int>(player->GetParty().size());
    if (count == 0) {
        return false;
    }
    partySwitchCursor = std::clamp(partySwitchCursor, 0, count - 1);

    const KRN::Point mouse = input->MousePosition();
    const bool clicked =
        input->WasKeyPressed(KRN::Keys::LeftMouse) || input->WasButtonPressed(kController, kClickButton);
    for (int i = 0; i < count && clicked; ++i) {
        if (mouse.IsInside(PortraitArea(static_cast<size_t>(i)))) {
            ChoosePartyMember(static_cast<size_t>(i));
            return true;
        }
    }
    if (game->MenuLeft()) {
        partySwitchCursor = partySwitchCursor == 0 ? count - 1 : partySwitchCursor - 1;
    } else if (game->MenuRight()) {
        partySwitchCursor = partySwitchCursor + 1 >= count ? 0 : partySwitchCursor + 1;
    } else if (game->MenuConfirm()) {
        ChoosePartyMember(static_cast<size_t>(partySwitchCursor));
        return true;
    }
    return false;
}

void GameplayState::ChoosePartyMember(size_t index) {
    PartyMember* member = player->GetParty()[index];
    if (partyReplaceMode) {
        ReplacePartyMember(member);
    } else {
        TakeOverPartyMember(member);
    }
    partySwitchCursor = 0;
}

void GameplayState::TakeOverPartyMember(PartyMember* member) {
    Character* dead = player->GetCharacter();
    Character* heir = member->GetCharacter();
    if (dead == nullptr || heir == nullptr) {
        return;
    }
    // Kept alive through the hand-over, whoever lets go of it first.
    dead->AddRef();
    // The dead character's weapon stays where it fell.
    if (Weapon* weapon = dead->GetWeapon()) {
        weapon->AddRef();
        dead->SetWeapon(nullptr);
        weapon->SetOwner(nullptr);
        weapon->SetPosition(dead->GetPosition());
        groundWeapons.push_back(weapon);
    }
    player->SetCharacter(heir);
    member->SetCharacter(dead);
    if (entityManager != nullptr) {
        entityManager->RemoveEntity(dead);
    }
    dead->SetInParty(false);
    player->RemovePartyMember(member);
    for (PartyMember* remaining : player->GetParty()) {
        if (remaining != nullptr) {
            remaining->SetAnchor(heir);
        }
    }
    // Its controller now drives a body out of the world: it goes at the end of this update.
    RetireController(*dead);
    partySwitchOpen = false;
    paused = false;
    dead->Release();
}

void GameplayState::ReplacePartyMember(PartyMember* member) {
    PartyMember* recruit = pendingRecruit;
    pendingRecruit = nullptr;
    member->SetAnchor(nullptr);
    player->RemovePartyMember(member);
    if (Character* leaving = member->GetCharacter()) {
        leaving->SetInParty(false);
    }
    if (recruit != nullptr) {
        if (Character* joining = recruit->GetCharacter()) {
            joining->SetInParty(true);
        }
        recruit->SetAnchor(player->GetCharacter());
        player->AddPartyMember(recruit);
    }
    partyReplaceMode = false;
    partySwitchOpen = false;
    paused = false;
}
