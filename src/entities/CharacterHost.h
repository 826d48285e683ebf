#pragma once

#include <cstddef>
#include <string>

#include "entities/GameSound.h"
#include "framework/Handles.h"

class Character;
class Emitter;
class Entity;
class Weapon;

// What a character, and the weapons and bullets it fights with, need from the running game:
// the character the human drives, the characters of the computer controllers in play,
// particle effects in the world, the sound effects and the tutorial's step. The gameplay state installs its
// host while a game runs. Every operation has the answer of a game that is not running (no player, no
// computer characters, no effects, tutorial at step 0), so a host overrides only what it already has.
class CharacterHost {
public:
    struct ComputerCharacter {
        // Null for a controller that has no character.
        Character* character = nullptr;
        // A parked enemy waiting for its respawn.
        bool inactive = false;
    };

    virtual ~CharacterHost() = default;

    // The installed host, or the host of a game that is not running.
    static CharacterHost& Get();
    // Makes `host` the current one (null: none) and returns the one it replaces. The caller
    // keeps ownership and uninstalls it before destroying it.
    static CharacterHost* Install(CharacterHost* host);

    // The character the human player drives; null when there is no player or the player has
    // no character.
    virtual Character* GetPlayerCharacter() const { return nullptr; }

    // 0 the character the human drives, 1 … 3 its party members' characters in party order;
    // null past the party's end or outside 0 … 3.
    virtual Character* GetPartyMember(int) const { return nullptr; }

    // The computer controllers in play, in the order of the gameplay state's list (a
    // controller may stand in it more than once).
    virtual size_t GetComputerCharacterCount() const { return 0; }
    virtual ComputerCharacter GetComputerCharacter(size_t) const { return {}; }

    // A new particle effect of that name, added to the world: the entity manager holds it and
    // the pointer stays valid until it is removed. Null when no game runs.
    virtual Emitter* CreateEffect(const std::string&) { return nullptr; }
    // As CreateEffect, placed above `owner` and following it.
    virtual Emitter* CreateEffectOn(const std::string&, Entity*) { return nullptr; }

    // The handle of one of the game's sound effects (invalid when no game runs), and playing
    // it once.
    virtual KRN::AudioHandle GetSound(GameSound) const { return KRN::AudioHandle(); }
    virtual void PlaySound(GameSound) {}

    // The game is being torn down: objects that go now must not ask for anything more.
    virtual bool IsGameEnding() const { return false; }

    // A character's health has fallen to 0 while a game runs: the player's reputation
    // answers for it.
    virtual void AwardKillReputation(const Character&) {}

    // How fast the world runs: 1 at full speed; skills slow it down for a moment.
    virtual float GetTimeScale() const { return 1.0f; }
    virtual void SetTimeScale(float) {}

    // A named character has died: its name may be the current objective's event.
    virtual void ReportObjectiveEvent(const std::string&) {}

    virtual int GetTutorialStep() const { return 0; }
    // Moves the tutorial to `step` and restarts the time that step has been shown.
    virtual void SetTutorialStep(int) {}
    // The tutorial's messages are on screen.
    virtual bool IsTutorialActive() const { return false; }

    // --- what the collision rules read and set in the running game
    // The pause menu (or a screen opened from it) is up.
    virtual bool IsPaused() const { return false; }
    virtual bool IsSaveScreenOpen() const { return false; }
    // E or controller button A was pressed this frame.
    virtual bool WasInteractPressed() const { return false; }
    // The player's character touches a party member this frame (cleared every frame).
    virtual bool IsNearPartyMember() const { return false; }
    virtual void SetNearPartyMember() {}
    virtual void HideWeaponInfo() {}
    // The driven character touches `weapon` (on the ground, or a companion's): the weapon
    // comparison box shows it against the driven character's own this frame.
    virtual void ShowWeaponInfo(const Weapon&) {}
    // The weapon on the ground the player's character touches, which "Pickup Weapon" takes.
    virtual void SetNearbyWeapon(Weapon*) {}
    // Adds to the player's reputation.
    virtual void ChangeReputation(int) {}

    // --- the deaths of computer-driven characters
    // Parks the respawn records of the character's controller until their respawn.
    virtual void MarkRespawnDead(const Character&) {}
    // A friendly character has died: its controller leaves the party and the game.
    virtual void RetireController(Character&) {}
};
