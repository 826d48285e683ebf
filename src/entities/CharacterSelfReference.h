#pragma once

#include "entities/Character.h"

// Holds a reference to a character for as long as it lives, so a call that may release the
// character's last other reference (deleting its status effects, a death) never runs on a
// deleted object. The character may be deleted when this ends.
class Character::SelfReference {
public:
    explicit SelfReference(Character* character) : character(character) { character->AddRef(); }
    ~SelfReference() { character->Release(); }
    SelfReference(const SelfReference&) = delete;
    SelfReference& operator=(const SelfReference&) = delete;

private:
    Character* character;
};
