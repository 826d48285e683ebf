#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "entities/IObserver.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

class Character;
class PartyMember;
class Weapon;

// The human's controller. It drives one character (a counted reference) with the keyboard,
// the mouse and controller 0: walking, aiming at the pointer, firing, the class skill, the
// party's skills and the knockback push. It keeps the reputation that recruiting compares,
// the named area the character is in, and the party of companions; and it draws the HUD at
// the top left: portraits, skill icons with their cooldowns, health and experience bars and
// levels, for its character and each companion, laid out for a window or for full screen.
// As an observer it hears pickups, experience, area tiles, the developer console's commands
// and the objectives' events, each of which it passes on to the objective tracker. There is one while a game
// runs; the gameplay state owns it.
class Player : public IObserver {
public:
    static constexpr int kStartingReputation = 250;
    static constexpr size_t kMaxPartySize = 3;
    static constexpr const char* kHealthBarFile = "resources/graphics/healthTexture.png";
    static constexpr const char* kExperienceBarFile = "resources/graphics/experienceTexture.png";
    // Seconds the push waits before it can be used again.
    static constexpr float kPushCooldown = 5.0f;
    // Seconds the area banner shows after entering a place.
    static constexpr float kAreaBannerSeconds = 5.0f;

    // Loads the two bar fills and listens for its events.
    Player();
    // Hands the textures back, stops listening and lets go of its character.
    ~Player() override;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Drives `newCharacter` (null: none) from now on, with a reference.
    void SetCharacter(Character* newCharacter);
    // Null when there is none.
    Character* GetCharacter() const { return character; }
    // The driven character's position and rectangle; the origin and an empty rectangle
    // without one.
    KRN::Point GetPosition() const;
    KRN::Rectangle GetRect() const;
    // The weapon on the ground the driven character touched last, which "Pickup Weapon" takes
    // (a reference is held; setting the same one again changes nothing).
    void SetNearbyWeapon(Weapon* weapon);
    Weapon* GetNearbyWeapon() const { return nearbyWeapon; }
    // 0 the driven character, 1 … 3 the companions' characters in party order; null for an
    // index the party does not reach or outside 0 … 3.
    Character* GetPartyMember(int index) const;
    // A character's health has fallen to 0: enemies are worth 50 reputation a level, anyone
    // else costs 100 a level, and the player's own character 250 a level more.
    void AwardKillReputation(const Character& dead);

    // The frame's input, timers and HUD; called by the gameplay state.
    void Input();
    void Update(float elapsedSeconds);
    void Render();

    void HandleEvent(std::string eventName, void* data) override;

    // The companions in the order they joined. The controllers are not owned.
    const std::vector<PartyMember*>& GetParty() const { return party; }
    // False (and nothing added) when the party is full or already has it.
    bool AddPartyMember(PartyMember* member);
    void RemovePartyMember(PartyMember* member);

    int GetReputation() const { return reputation; }
    void SetReputation(int value) { reputation = value; }
    // Adds `delta`, stopping at the ends of the int range.
    void ChangeReputation(long long delta);
    const std::string& GetAreaName() const { return areaName; }
    float GetTimeInArea() const { return timeInArea; }
    float GetAreaBannerTimer() const { return areaBannerTimer; }
    // The area's name is shown over the game for the first seconds in it.
    bool IsAreaBannerShown() const { return !areaName.empty() && areaBannerTimer <= kAreaBannerSeconds; }
    KRN::Vector GetLastMoveDirection() const { return lastMoveDirection; }

private:
    struct HudLayout;
    static const HudLayout& CurrentLayout();

    // Input steps.
    void Walk(Character& driven);
    void TurnToPointer(Character& driven);
    void UseSkills(Character& driven);
    void Fire(Character& driven);
    void Push(Character& driven);
    // The flame thrower's roar plays while its trigger is held.
    void StopFlameSound();

    // Event cases; each returns true when the event was one of its own.
    void GainExperience(const void* data);
    // E or button A at a save point opens the save screen.
    void OpenSaveScreen(const void* data);
    void PickUpHealthKit();
    bool HandleAreaEvent(const std::string& eventName, const void* data);
    void EnterArea(KRN::AudioHandle music, const char* name);
    void LeaveArea();
    bool HandleConsoleCommand(const std::string& eventName, const void* data);

    void RenderSkillBar(const HudLayout& layout);
    void RenderBars(const HudLayout& layout);
    void ColourSavePoints();

    Character* character = nullptr;
    Weapon* nearbyWeapon = nullptr;
    int reputation = kStartingReputation;
    std::vector<PartyMember*> party;
    std::string areaName;
    float timeInArea = 0.0f;
    float areaBannerTimer = 0.0f;
    KRN::Vector lastMoveDirection{0.0f, -1.0f};
    KRN::TextureHandle healthBarTexture;
    KRN::TextureHandle experienceBarTexture;
    // Rows of the HUD (0 the driven character, 1 … 3 the companions) whose skill came off
    // its cooldown in the last update and whose icon flashes at the next drawing.
    std::array<bool, 1 + kMaxPartySize> readyFlashPending{};
    bool flameSoundPlaying = false;
};
