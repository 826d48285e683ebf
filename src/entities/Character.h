#pragma once

#include <string>
#include <typeinfo>

#include "content/AnimationPlayback.h"
#include "entities/CharacterStatistics.h"
#include "entities/Entity.h"
#include "entities/IMinimapVisible.h"
#include "entities/IObserver.h"
#include "entities/StatusEffectList.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

class Ability;
class Bullet;
class ComputerController;
class Hazards;
class Layer;
class StatusEffect;
class Weapon;
struct SkillHit;
struct SkillHitOutcome;

// The mutant kinds GetMutantKind answers; None for every character that is not a mutant.
namespace MutantKind {
inline constexpr int None = -1;
inline constexpr int MUTt = 0;
inline constexpr int Razard = 1;
inline constexpr int Radiant = 2;
inline constexpr int Radzilla = 3;
}  // namespace MutantKind

// The base of every combatant: the playable classes, mutants, bosses, townsfolk and bandits.
// It has health, a level with experience, six statistics from the class statistics file and
// a list of status effects; it moves with collision against the world's tiles and against
// characters of the other side, dies with rewards for its killers, levels up, and draws
// itself from its animation with a health bar over hurt enemies. A controller drives it: it
// sets the velocity and rotation each frame and calls Attack, UseAbility, MoveToward and
// MoveAlong; Update then moves the character and clears the velocity.
//
// What a character needs of the running game (the player's character, the computer-driven
// characters, particle effects, the tutorial) comes through the installed CharacterHost.
class Character : public Entity, public IObserver, public IMinimapVisible {
public:
    // The highest level a character reaches.
    static constexpr int kMaxLevel = 25;
    // Characters this far from the player's character are frozen; half of it is where they
    // stop being drawn. The picture is 800 pixels wide.
    static constexpr float kPictureWidth = 800.0f;
    static constexpr float kFreezeDistance = 2.0f * kPictureWidth;

    // A 64 × 48 character at level 1 with 100 of 100 health and no statistics, colliding with
    // the world's layer 1 and listening for "GameExit" and "Avoided Trap".
    Character();
    // The same, playing `animationName` from its first frame.
    explicit Character(const std::string& animationName);

    void Update(float elapsedSeconds) override;
    void Render() override;
    KRN::Rectangle GetRect() const override;
    // Where contacts with bullets, traps, pickups, ground weapons and other characters are
    // resolved (CharacterCollision.cpp). A dead character, and a contact with a dead
    // character, has no effect.
    void HandleCollision(const IEntity* other) override;

    // Fires the held weapon; a character without a weapon does nothing.
    virtual void Attack();
    // Starts the skill's cooldown and activates the skill, unless it is cooling down or the
    // character is dead; a character without a skill does nothing (CharacterSkill.cpp).
    virtual void UseAbility();
    // Per-frame hook of the classes and mutants, called from Update.
    virtual void ClassUpdate();
    virtual void LevelUp();
    // A negative delta is damage. Health above the maximum is cut back (mutants excepted).
    // The blow that takes a living character to 0 or below, while there is a player, is its
    // death: effects removed, taken out of the world, death announced, rewards given.
    virtual void ChangeHealth(float delta);
    // Takes ownership of `effect`; it may replace an effect of the same type or be refused
    // (and deleted).
    virtual void AddStatusEffect(StatusEffect* effect);
    // Lets a running effect of exactly that kind go on for at least `seconds` more (its
    // ticks, clock and particles continue); false when none runs, and then the giver gives a
    // new one. For effects given anew every frame (boss auras, Radzilla's fire), which a new
    // effect each frame would restart before they ever tick or show.
    virtual bool ExtendStatusEffect(const std::type_info& kind, float seconds);
    virtual KRN::TextureHandle& GetPortrait();
    virtual std::string GetSkillDescription() const;
    virtual std::string GetPassiveDescription() const;
    // The statistic at the current level, less what status effects take away.
    virtual float GetStat(int index) const;
    // The classes make their starting weapon; a plain character has none.
    virtual Weapon* CreateDefaultWeapon();
    // A CharacterKind value.
    virtual int GetCharacterKind() const;
    // A MutantKind value: None unless the character is a mutant.
    virtual int GetMutantKind() const;
    // Whether the character's skill is out in the world doing its work right now (not just
    // cooling down); a character without a skill object never has one running.
    virtual bool IsSkillRunning() const;

    // IObserver: "GameExit" breaks the character's reference cycles before the game is torn
    // down; "Avoided Trap" sent by the player's character moves the tutorial on from step 2.
    void HandleEvent(std::string eventName, void* data) override;
    // IMinimapVisible: a filled rectangle over the character, red for enemies, green for party
    // members, yellow for everyone else.
    void RenderMinimap() override;

    // Reads this character's class section of the statistics file, scaled for its side, its
    // level and the game's difficulty, and sets health and maximum health to the new maximum.
    // A file or section that cannot be read leaves the statistics as they were (a new
    // character has none, so its maximum health becomes 0). False in that case.
    bool LoadStats(const std::string& path);

    // Experience needed to pass the current level: truncate((level − 1) × 9.5 + 4).
    int ExperienceToNextLevel() const;
    // At the top level experience stays at 0.
    void SetExperience(int value);

    // Adds velocity at full speed toward `point` / along `direction`, and marks the character
    // as moving. A zero-length direction leaves the velocity as it is.
    void MoveToward(KRN::Point point);
    void MoveAlong(KRN::Vector direction);
    // Pushes every computer-driven character of the other side within `radius` of `centre`
    // away, along a path turned by `angle`, at `force` × 200 pixels per second. Only while
    // there is a player; the player's character is never pushed.
    void KnockbackFrom(KRN::Point centre, float radius, float force, float angle);
    // Whether the character may stand at `rect`: not overlapping the player's character or a
    // character of the other side (its own side it walks through), unless passing through.
    bool CanMoveTo(const KRN::Rectangle& rect);

    // False for the mutants whose hide shrugs off bleeding, burning and transfusion:
    // Radzilla always, Razard from level 12.
    bool CanBeAfflicted() const;
    // What a skill's touch does to this character (CharacterSkillHits.cpp): the damage and
    // effects of the skill's kind, and what the skill must learn of the hit.
    SkillHitOutcome TakeSkillHit(const SkillHit& hit);
    // A contact with a skill or its probe: the skill tells what it is now, the rules of
    // TakeSkillHit apply, and the skill learns what came of it (CharacterSkill.cpp).
    void MeetSkill(const IEntity& skillOrProbe);

    // The computer controller driving this character; null for the player's character and
    // for a character nobody drives. Set by the controller, which clears it before it goes.
    ComputerController* GetController() const { return controller; }
    void SetController(ComputerController* value) { controller = value; }

    // The weapon held; null for none.
    Weapon* GetWeapon() const { return weapon; }
    // Lets go of the held weapon (it loses its owner) and takes `newWeapon` (none: nothing),
    // with a reference, as its owner.
    void SetWeapon(Weapon* newWeapon);
    // The skill; null for none.
    Ability* GetSkill() const { return skill; }
    // Takes `newSkill` (none: nothing) with a reference and becomes its owner; the old skill
    // loses its owner and is let go. The classes give each character its own.
    void SetSkill(Ability* newSkill);

    // The quality tier of a computer character's starting weapon for `roll`, at the game's
    // difficulty (see WeaponQuality::Roll).
    int RollWeaponQuality(int roll) const;

    // Deletes the first effect of that type.
    void RemoveStatusEffect(int effectType);
    void RemoveAllStatusEffects();
    bool HasStatusEffect(int effectType) const;
    StatusEffect* FindStatusEffect(int effectType) const;
    const StatusEffectList& GetStatusEffects() const { return statusEffects; }
    // Stunned or allured: it does not move, and its controller neither moves nor fires it.
    bool IsIncapacitated() const;

    // The class name written to saves: "Brawler", "Cyborg", "Sniper", "Medic", otherwise
    // "Gunslinger".
    std::string GetClassName() const;

    // Starts `name` from its first frame; an empty name draws the texture instead.
    void SetAnimation(const std::string& name) { animation.SetAnimation(name); }
    AnimationPlayback& GetAnimation() { return animation; }
    const AnimationPlayback& GetAnimation() const { return animation; }

    float GetHealth() const { return health; }
    // Respawns and loaders set health here; a living value also lets the character die again.
    void SetHealth(float value);
    float GetMaxHealth() const { return maxHealth; }
    void SetMaxHealth(float value) { maxHealth = value; }
    int GetLevel() const { return level; }
    void SetLevel(int value) { level = value; }
    int GetExperience() const { return experience; }
    bool IsEnemy() const { return isEnemy; }
    void SetIsEnemy(bool value) { isEnemy = value; }
    bool IsInParty() const { return inParty; }
    void SetInParty(bool value) { inParty = value; }
    int GetCritChance() const { return critChance; }
    void SetCritChance(int percent) { critChance = percent; }
    const std::string& GetName() const { return name; }
    void SetName(const std::string& value) { name = value; }
    float GetSkillCooldown() const { return skillCooldown; }
    void SetSkillCooldown(float seconds) { skillCooldown = seconds; }
    float GetSkillCooldownRemaining() const { return skillCooldownRemaining; }
    void SetSkillCooldownRemaining(float seconds) { skillCooldownRemaining = seconds; }
    float GetPreviousCooldownRemaining() const { return previousCooldownRemaining; }
    bool IsSkillActive() const { return skillActive; }
    void SetSkillActive(bool value) { skillActive = value; }
    bool IsMoving() const { return moving; }
    void SetMoving(bool value) { moving = value; }
    bool GetPassThrough() const { return passThrough; }
    void SetPassThrough(bool value) { passThrough = value; }
    bool GetClassFlag() const { return classFlag; }
    void SetClassFlag(bool value) { classFlag = value; }
    float GetPushCooldown() const { return pushCooldown; }
    void SetPushCooldown(float seconds) { pushCooldown = seconds; }
    float GetSkillHitTimer() const { return skillHitTimer; }
    void SetSkillHitTimer(float seconds) { skillHitTimer = seconds; }
    float GetBeamHitTimer() const { return beamHitTimer; }
    void SetBeamHitTimer(float seconds) { beamHitTimer = seconds; }
    float GetRadiationLockout() const { return radiationLockout; }
    void SetRadiationLockout(float seconds) { radiationLockout = seconds; }
    float GetRadiationPoolSoundTimer() const { return radiationPoolSoundTimer; }
    void SetRadiationPoolSoundTimer(float seconds) { radiationPoolSoundTimer = seconds; }
    float GetBearTrapTimer() const { return bearTrapTimer; }
    void SetBearTrapTimer(float seconds) { bearTrapTimer = seconds; }
    float GetPitfallTimer() const { return pitfallTimer; }
    void SetPitfallTimer(float seconds) { pitfallTimer = seconds; }
    float GetTimeSinceShot() const { return timeSinceShot; }
    void SetTimeSinceShot(float seconds) { timeSinceShot = seconds; }
    float GetRapidFireTimer() const { return rapidFireTimer; }
    void SetRapidFireTimer(float seconds) { rapidFireTimer = seconds; }
    KRN::Vector GetLastVelocity() const { return lastVelocity; }
    KRN::Rectangle GetNextRect() const { return nextRect; }
    bool GetRecruitEffectShown() const { return recruitEffectShown; }
    void SetRecruitEffectShown(bool value) { recruitEffectShown = value; }
    int GetRecruitTouchCount() const { return recruitTouchCount; }
    void SetRecruitTouchCount(int value) { recruitTouchCount = value; }
    const Layer* GetCollisionLayer() const { return collisionLayer; }
    // Null: the character ignores tiles.
    void SetCollisionLayer(const Layer* layer) { collisionLayer = layer; }
    void SetPortrait(KRN::TextureHandle texture) { portrait = texture; }
    // The per-level increase and base of a statistic, before status effects.
    void SetStatEntry(int index, float increase, float base) { stats.Set(index, increase, base); }
    const CharacterStatistics& GetStatistics() const { return stats; }

    // This character is the one the human drives.
    bool IsPlayerCharacter() const;
    // Whether the death of this character has been dealt with since it was last alive.
    bool IsDeathHandled() const { return deathHandled; }

protected:
    ~Character() override;

    bool IsMutant() const;
    // Each effect's frame (on the living), the finished ones deleted.
    void UpdateStatusEffects(float elapsedSeconds);

    bool inParty = false;
    std::string name;
    float maxHealth = 100.0f;
    float health = 100.0f;
    float skillCooldown = 0.0f;
    float skillCooldownRemaining = 0.0f;
    float previousCooldownRemaining = 0.0f;
    StatusEffectList statusEffects;
    Weapon* weapon = nullptr;
    Ability* skill = nullptr;
    int level = 1;
    int experience = 0;
    bool skillActive = false;
    bool classFlag = false;
    bool isEnemy = false;
    AnimationPlayback animation;
    CharacterStatistics stats;
    KRN::Rectangle nextRect;
    float skillHitTimer = 0.0f;
    float beamHitTimer = 0.0f;
    int critChance = 0;
    float radiationLockout = 0.0f;
    float radiationPoolSoundTimer = 0.0f;
    float bearTrapTimer = 0.0f;
    float pitfallTimer = 0.0f;
    float timeSinceShot = 0.0f;
    float rapidFireTimer = 0.0f;
    bool moving = false;
    bool passThrough = false;
    float pushCooldown = 0.0f;
    KRN::Vector lastVelocity;
    bool recruitEffectShown = false;
    const Layer* collisionLayer = nullptr;
    int recruitTouchCount = 0;
    KRN::TextureHandle portrait;
    ComputerController* controller = nullptr;

private:
    // Keeps the character alive across a call that may release the last other reference.
    class SelfReference;

    // Pushes the character out of the blocking tiles beside it and, for the player's
    // character, sends the events of the tiles it stands on and beside.
    void ResolveTileCollisions();
    void Die();
    // The steps of HandleCollision by what was met.
    void TakeBullet(Bullet& bullet);
    // The shooter's class passives and the weapon kinds' afflictions; answers whether the
    // bullet earns the bonus against a bleeding target.
    bool ApplyShooterPassives(Bullet& bullet, Character& shooter);
    void ApplyWeaponTags(Bullet& bullet, bool& piercing);
    void StepOnHazard(const Hazards& hazard);
    void MeetFriend(Character& other);
    void TouchGroundWeapon(Weapon& weapon);
    void TouchHealthKit(const IEntity& kit);
    // Trades weapons with `other`, each weapon going to its new holder.
    void TradeWeapons(Character& other);
    // Points this character's controller at the one who hurt it.
    void Retarget(Character* attacker);
    // A dying character's weapon or health kit, by its side and kind.
    void DropLoot();
    void DropWeapon();
    // The character belongs to a computer controller that is in play.
    bool HasActiveController() const;

    bool deathHandled = false;
};
