// A character's skill: holding it, using it, and meeting the skills of others.
#include "entities/Ability.h"
#include "entities/Chainsaw.h"
#include "entities/Character.h"
#include "entities/CharacterSelfReference.h"
#include "entities/LaserBullet.h"
#include "entities/SkillHit.h"

void Character::SetSkill(Ability* newSkill) {
    // The old skill may hold the last other reference to this character.
    SelfReference keepAlive(this);
    if (newSkill != nullptr) {
        newSkill->AddRef();
    }
    Ability* previous = skill;
    skill = newSkill;
    if (previous != nullptr) {
        previous->SetOwner(nullptr);
        previous->Release();
    }
    if (newSkill != nullptr) {
        newSkill->SetOwner(this);
    }
}

void Character::UseAbility() {
    if (skill == nullptr || skillActive || health <= 0.0f) {
        return;
    }
    skillActive = true;
    skillCooldownRemaining = skillCooldown;
    skill->Activate();
}

void Character::MeetSkill(const IEntity& skillOrProbe) {
    // The collision passes hand over the entities they hold; the skill learns of the hit.
    auto& met = const_cast<IEntity&>(skillOrProbe);
    if (auto* probe = dynamic_cast<LaserBullet*>(&met)) {
        // A probe past its skill's reach has left the beam or the arm.
        if (probe->IsSpent()) {
            return;
        }
        // A swing cuts each character once in each half.
        auto* chainsaw = dynamic_cast<Chainsaw*>(probe->GetSkill());
        if (chainsaw != nullptr && chainsaw->HasCut(this)) {
            return;
        }
        const bool readyForABeam = beamHitTimer <= 0.0f;
        TakeSkillHit(probe->DescribeHit());
        if (chainsaw != nullptr && readyForABeam && beamHitTimer > 0.0f) {
            chainsaw->MarkCut(this);
        }
        return;
    }
    if (auto* used = dynamic_cast<Ability*>(&met)) {
        if (!used->IsEnding()) {
            used->LearnOutcome(TakeSkillHit(used->DescribeHitOn(*this)));
        }
    }
}
