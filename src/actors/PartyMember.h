#pragma once

class Character;

// A companion in the player's party: the computer controller of a recruited character. The
// player's HUD, party-skill keys and health kits reach the companion's character through
// this; the controller itself belongs to the gameplay state's list of computer controllers.
class PartyMember {
public:
    virtual ~PartyMember() = default;
    // The character it drives; null for none.
    virtual Character* GetCharacter() const = 0;
};
