#pragma once

class Character;
class Entity;

// A companion in the player's party: the computer controller of a recruited character. The
// player's HUD, party-skill keys and health kits reach the companion's character through
// this, and the party screen hands characters over and tells companions whom to follow; the
// controller itself belongs to the gameplay state's list of computer controllers.
class PartyMember {
public:
    virtual ~PartyMember() = default;
    // The character it drives; null for none.
    virtual Character* GetCharacter() const = 0;
    // Drives `character` from now on (null: none), adding a reference to it before letting
    // go of the old one.
    virtual void SetCharacter(Character* character) = 0;
    // Stays near `anchor` from now on: the character it follows (null: none, it stays where
    // it is).
    virtual void SetAnchor(Entity* anchor) = 0;
};
