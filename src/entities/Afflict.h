#pragma once

#include <typeinfo>

#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/StatusEffectKinds.h"
#include "framework/Random.h"

// The small steps the collision rules repeat: giving a character an effect of some kind with
// its default values (or a given duration, or a number of radiation stacks), and the grunt of
// a hurt character.
namespace Afflict {

// A new effect of that kind for `target`, lasting `seconds` when given (its kind's own time
// otherwise), handed to the target, which may refuse it.
template <typename Effect>
void With(Character& target, float seconds = -1.0f) {
    auto* effect = new Effect(&target);
    if (seconds >= 0.0f) {
        effect->SetDuration(seconds);
    }
    target.AddStatusEffect(effect);
}

// An effect of that kind given anew every frame: the one running goes on for the kind's
// whole time again, or a new one is given when none runs.
template <typename Effect>
void Renew(Character& target) {
    if (!target.ExtendStatusEffect(typeid(Effect), Effect::kDuration)) {
        target.AddStatusEffect(new Effect(&target));
    }
}

// Radiation with `stacks` stacks; 0 keeps the default count.
inline void WithRadiation(Character& target, int stacks = 0) {
    auto* radiation = new Radiation(&target);
    if (stacks > 0) {
        radiation->SetCount(stacks);
    }
    target.AddStatusEffect(radiation);
}

// One of the three grunts, chosen by one draw.
inline void Grunt() {
    static constexpr GameSound kGrunts[] = {GameSound::Grunt1, GameSound::Grunt2, GameSound::Grunt3};
    CharacterHost::Get().PlaySound(kGrunts[KRN::Random::Next() % 3]);
}

}  // namespace Afflict
