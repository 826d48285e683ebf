#pragma once

class Character;

// What a skill tells the character it touches (Character::TakeSkillHit): which skill it is
// and the numbers its rule needs. The skill fills it in from its own state at the moment of
// contact and acts on the outcome afterwards, so the rules of what a skill does to a
// character stay in one place.
struct SkillHit {
    // An AbilityType value; Chainsaw also for a chainsaw swing's probe, Laser for a beam's.
    int abilityType = 0;
    float damage = 0.0f;
    // The skill's tier, 1 … 3.
    int level = 1;
    // The side the skill fights for: its owner's.
    bool ownerIsEnemy = false;
    // Whoever used the skill; the computer-driven characters it hurts turn on it.
    Character* owner = nullptr;
    // The ambulance, the stampede and the mortar shell have already hit someone.
    bool hasHit = false;
    // The nuke exploded on this character during this contact.
    bool directHit = false;
    // The mortar shell's time until it lands, in seconds.
    float fallTimer = 0.0f;
};

// What the skill must learn of one contact.
struct SkillHitOutcome {
    // The ambulance or the stampede has hit its first victim.
    bool firstVictim = false;
    // … and the blow killed it (the ambulance's reward).
    bool victimDied = false;
    // The falling mortar shell has hit.
    bool shellHit = false;
};
