// What a computer controller hears: the player's knockback push, deaths (of its target or
// its leader) and kill experience for the party; and the lines its speech bubble says.
#include <cmath>

#include "actors/NPC.h"
#include "actors/PushBackInfo.h"
#include "entities/Character.h"
#include "entities/CharacterKind.h"
#include "entities/Entity.h"
#include "entities/GameEventNames.h"
#include "entities/StatusEffectKinds.h"
#include "gameplay/GameplayState.h"

namespace {

// The push reaches characters within 100 px of the player's character and shoves enemies at
// 5000 px/s for a frame, then stuns them for a quarter second.
constexpr float kPushReach = 100.0f;
constexpr float kShoveSpeed = 5000.0f;
constexpr float kPushStunSeconds = 0.25f;
// Count set on the Radiation effect that an empowered Cyborg push leaves on an enemy.
constexpr int kPushRadiationStacks = 5;

// Kill experience for a companion, as for the player: truncate(level × 1.6 × 0.75).
constexpr float kExperiencePerLevel = 1.6f;
constexpr float kExperienceShare = 0.75f;

}  // namespace

// What `data` points to depends on the event name: a PushBackInfo for the push, the one that died
// for a death, an int level for experience. Other names fall through and change nothing.
void NPC::HandleEvent(std::string eventName, void* data) {
    if (eventName == GameEvents::PushBack) {
        PushedBack(data);
    } else if (eventName == GameEvents::NpcDead) {
        if (data == nullptr) {
            return;
        }
        // The pointer is only compared here, never read through, so a death matters only to
        // controllers that target or follow the one that died.
        if (data == target) {
            SetTarget(nullptr);
        } else if (data == anchor && anchor != character) {
            // Re-anchored to its own character at the next update.
            SetAnchor(nullptr);
        }
    } else if (eventName == GameEvents::GainExp) {
        if (character == nullptr || data == nullptr || !character->IsInParty()) {
            return;
        }
        const int level = *static_cast<const int*>(data);
        // The fraction is dropped at each kill and not carried over: level 3 gives 3 × 1.6 × 0.75
        // = 3.6, so 3 points are added.
        const float gained = static_cast<float>(level) * kExperiencePerLevel * kExperienceShare;
        character->SetExperience(character->GetExperience() + static_cast<int>(gained));
    }
}

// Enemies in reach are shoved, given the pusher's class effect and stunned; for the player's own
// side only the Medic's cleansing does anything.
void NPC::PushedBack(const void* data) {
    const Character* player = GameplayState::GetInstance()->GetPlayerCharacter();
    // Reach is measured from where the player's character stands now, while the shove below points
    // away from the position stored in the push. Exactly 100 px is already out of reach, and the
    // negated comparison also turns away a distance that is not a number.
    if (character == nullptr || data == nullptr || player == nullptr || inactive ||
        character->GetHealth() <= 0.0f ||
        !((character->GetPosition() - player->GetPosition()).Length() < kPushReach)) {
        return;
    }
    const auto& push = *static_cast<const PushBackInfo*>(data);
    Character& pushed = *character;
    // Holds the character until the matching Release at the end, so the local reference stays
    // valid even if an effect makes this controller let go of it.
    pushed.AddRef();
    const KRN::Point here = pushed.GetPosition();
    // The angle runs from the push towards the character. Pushed from (100, 100) while standing at
    // (130, 140), the offset is (30, 40), the direction (0.6, 0.8) and the velocity (3000, 4000).
    const double angle = std::atan2(static_cast<double>(here.y - push.position.y),
                                    static_cast<double>(here.x - push.position.x));
    // Not tied to a side: an empowered Medic push strips effects from friends and enemies alike.
    const bool cleanses = push.empowered && push.classKind == CharacterKind::Medic;
    // Pushed from right where it stands, it has no way to go.
    if (pushed.IsEnemy() && here != push.position) {
        pushed.SetVelocity(
            KRN::Vector(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))) *
            kShoveSpeed);
    }
    if (pushed.IsEnemy()) {
        if (push.empowered && push.classKind == CharacterKind::Brawler) {
            pushed.AddStatusEffect(new Bleeding(&pushed));
        } else if (push.empowered && push.classKind == CharacterKind::Cyborg) {
            auto* radiation = new Radiation(&pushed);
            radiation->SetCount(kPushRadiationStacks);
            pushed.AddStatusEffect(radiation);
        }
    }
    // The medic's push cleanses before it stuns, so the stun stays.
    if (cleanses) {
        pushed.RemoveAllStatusEffects();
    }
    if (pushed.IsEnemy()) {
        auto* stun = new Stun(&pushed);
        // The duration is set before the effect is handed over; the pointer is not used
        // afterwards.
        stun->SetDuration(kPushStunSeconds);
        pushed.AddStatusEffect(stun);
    }
    pushed.Release();
}

// Rebuilds the list from scratch, leaving it empty without a character. The specific kinds are
// tested before the side, so Jane and the four named mutants never get the general enemy lines.
void NPC::FillBarkLines() {
    barkLines.clear();
    if (character == nullptr) {
        return;
    }
    const int kind = character->GetCharacterKind();
    const int mutantKind = character->GetMutantKind();
    if (kind == CharacterKind::Mutant && mutantKind == MutantKind::MUTt) {
        barkLines = {"Grrr...", "Woof woof"};
    } else if (kind == CharacterKind::Mutant && mutantKind == MutantKind::Razard) {
        barkLines = {"Fsss...."};
    } else if (kind == CharacterKind::Mutant && mutantKind == MutantKind::Radiant) {
        barkLines = {"Crrriickkk"};
    } else if (kind == CharacterKind::Mutant && mutantKind == MutantKind::Radzilla) {
        barkLines = {"RAAAAAAAAAAAAAAAAAGH!"};
    } else if (kind == CharacterKind::Jane) {
        barkLines = {"You'll never beat me!", "Bandits, defend me!", "HAHAHAHAHAHAHAAHAHAHAHA!",
                     "You're pathetic!"};
    } else if (character->IsEnemy()) {
        // Also reached by an enemy mutant of a kind not named above.
        barkLines = {"Get 'em!",
                     "Attack!",
                     "Git off mah lawn!",
                     "You'll regret this!",
                     "FOR JANE!",
                     "You'll never beat Jane!",
                     "Just go away!",
                     "YOU'RE the bad one!",
                     "I can't lose!",
                     "HA! What a tiny gun!",
                     "heh..heh...HAHAHAHA!"};
    } else {
        barkLines = {"Such a nice day today!",
                     "So sleeeeepyyy...",
                     "Ugh.. It's so hot!",
                     "Damn those bandits...",
                     "Jane's going to kill us all...",
                     "Time sure flies these days!",
                     "Lets hang out some time.",
                     "It's my birthday!",
                     "Shh.. SHHHHH....",
                     "Oh, my.. That's a large gun.",
                     "..He's such a nag!",
                     "Almost done!",
                     "*giggle*"};
    }
}
