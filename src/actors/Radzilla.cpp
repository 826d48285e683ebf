/*
 * Runs a Razard with fixed statistics and a timed burst that burns the player's side. UseAbility
 * only arms the burst and hangs a glow on it; Update, after the Razard's own frame, counts
 * burstTimer down and calls BurnNearby while the harmful part lasts. burstActive links the two,
 * and skillClock limits when a burst can start.
 */
#include "actors/Radzilla.h"

#include "actors/PartyMember.h"
#include "actors/Player.h"
#include "content/Emitter.h"
#include "entities/Afflict.h"
#include "entities/CharacterHost.h"
#include "entities/StatusEffectKinds.h"
#include "gameplay/GameplayState.h"

namespace {

constexpr const char* kWalkAnimation = "Radzilla_Walk";
constexpr const char* kIdleAnimation = "Radzilla_Idle";
const KRN::Size kSize(118.0f, 128.0f);

KRN::Point CentreOf(const Entity& entity) {
    return entity.GetPosition() + KRN::Vector(entity.GetSize().width / 2.0f, entity.GetSize().height / 2.0f);
}

}  // namespace

Radzilla::Radzilla() : Razard(kWalkAnimation, kIdleAnimation) {
    size = kSize;
    // SetStatsForLevel ignores its argument and leaves level alone, so level is set separately
    // here.
    SetStatsForLevel(kFixedLevel);
    level = kFixedLevel;
    skillCooldown = kBurstCooldown;
}

int Radzilla::GetMutantKind() const {
    return MutantKind::Radzilla;
}

void Radzilla::SetStatsForLevel(int) {
    SetStatistics(850.0f, 135.0f, 100.0f, 45.0f, 175.0f, 345);
}

void Radzilla::UseAbility() {
    if (skillClock < skillCooldown || health <= 0.0f) {
        return;
    }
    burstActive = true;
    if (Emitter* glow = CharacterHost::Get().CreateEffect(kBurstEffect)) {
        glow->SetPosition(CentreOf(*this));
        glow->Follow(this);
        glow->SetLife(kBurstGlowSeconds);
        glow->SetFireAndForget(true);
    }
    skillClock = kClockAfterBurst;
}

void Radzilla::Update(float elapsedSeconds) {
    Razard::Update(elapsedSeconds);
    // A frame of zero time neither counts down nor harms; the negated test stops NaN as well.
    if (!burstActive || !(elapsedSeconds > 0.0f)) {
        return;
    }
    burstTimer -= elapsedSeconds;
    // The frame that empties the timer burns nobody and refills it for the next burst.
    if (burstTimer <= 0.0f) {
        burstActive = false;
        burstTimer = kBurstSeconds;
        return;
    }
    if (burstTimer <= kBurstHarmsBelow && health > 0.0f) {
        BurnNearby();
    }
}

void Radzilla::BurnNearby() {
    const Player* player = GameplayState::GetInstance()->GetPlayer();
    Character* driven = CharacterHost::Get().GetPlayerCharacter();
    if (player == nullptr || driven == nullptr) {
        return;
    }
    const KRN::Point centre = CentreOf(*this);
    const auto burn = [&centre](Character* victim) {
        if (victim == nullptr || !((CentreOf(*victim) - centre).Length() <= kBurstReach)) {
            return;
        }
        // The reference keeps the victim in existence through both effects, should the first one
        // kill it.
        victim->AddRef();
        Afflict::WithRadiation(*victim);
        // Renewed every frame of the burst: the fire that is burning keeps burning (its
        // ticks and flames go on) rather than starting over each frame.
        Afflict::Renew<Burning>(*victim);
        victim->Release();
    };
    burn(driven);
    // A party member's death takes it out of the party at once: walk by index.
    const std::vector<PartyMember*>& party = player->GetParty();
    // size() is read again on each pass, so a party that shrinks during the walk is not overrun.
    for (size_t slot = 0; slot < party.size(); ++slot) {
        if (party[slot] != nullptr) {
            burn(party[slot]->GetCharacter());
        }
    }
}
