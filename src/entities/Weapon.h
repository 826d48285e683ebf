#pragma once

#include <span>
#include <string>
#include <vector>

#include "entities/Entity.h"
#include "entities/GameSound.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

class Character;

// One model of a weapon class: what it is called, how it shoots, its two images and its
// size (width × height).
struct WeaponModel {
    const char* name;
    float baseDamage;
    float fireRate;
    // Degrees.
    float spread;
    const char* pickupImage;
    const char* heldImage;
    KRN::Size size;
};

// A weapon held by a character or lying on the ground. Held, it follows its owner's hand,
// paces its shots with a cooldown from its fire rate and the owner's dexterity, and fires by
// queueing one bullet-creation message per bullet; melee swings and mutant claws fire short,
// invisible bullets that are the swing's hit box. Its damage comes from its base damage, its
// quality tier and the owner's statistics.
//
// The entity texture is the pickup image drawn on the ground; `heldTexture` is the top-down
// image drawn in the owner's hand. Weapons on the ground live in the gameplay state's own
// list, not in the entity manager, and are not updated.
class Weapon : public Entity {
public:
    static constexpr const char* kPickupFolder = "resources\\graphics\\weaponPickups";
    static constexpr const char* kHeldFolder = "resources\\graphics\\weaponsHeld";

    Weapon();

    // Counts the cooldown down and moves by the velocity.
    void Update(float elapsedSeconds) override;
    // Held: the held image in the owner's hand, turned with it; on the ground: the pickup
    // image. Nothing beyond a picture's width from the player's character, and nothing for a
    // held weapon without a held image.
    void Render() override;
    // From the position, the size laid sideways: (x, y) to (x + height, y + width).
    KRN::Rectangle GetRect() const override;
    int GetType() const override;

    // One shot: queues its bullets and restarts the cooldown (needs an owner and a cooldown
    // that has run out).
    virtual void Fire();
    // The Futuristic tier's model bonus; nothing for the other tiers.
    virtual void ApplyQualityBonus();
    // The owner's trigger: fires if the weapon is ready, with its sound. True when it fired.
    virtual bool Use();
    virtual std::string GetName() const;
    // A WeaponKind value.
    virtual int GetWeaponKind() const;
    virtual float GetCooldown() const;
    // Damage of one bullet fired now: base damage × the quality's factor, plus 1 % of the base
    // per point of the owner's accuracy.
    virtual float GetDamage();
    // A fresh random aim offset for one bullet, in radians.
    virtual float GetSpreadAngle() const;
    // The model number of the classes that have models; 0 for the others.
    virtual int GetModel() const;

    // Adds a reference to the new owner (none: no owner) before releasing the old one.
    void SetOwner(Character* newOwner);
    Character* GetOwner() const { return owner; }
    // Where the muzzle is for the owner's current animation frame: the hand moved forward by
    // 0.85 × the weapon's length (a mutant's mouth or claws as they are), turned about the
    // owner's anchor by the weapon's rotation. The position itself without an owner.
    KRN::Point MuzzlePoint() const;

    int GetQuality() const { return quality; }
    // Only stores the tier: the bonus and tint are the caller's.
    void SetQuality(int tier) { quality = tier; }
    std::string GetQualityName() const;
    int GetQualityBand() const { return qualityBand; }
    void SetQualityBand(int band) { qualityBand = band; }
    // Dropped by a dying character or traded away: such a weapon on the ground is not saved.
    bool IsDropped() const { return dropped; }
    void SetDropped(bool value) { dropped = value; }
    float GetFireRate() const { return fireRate; }
    void SetFireRate(float shotsPerSecond) { fireRate = shotsPerSecond; }
    float GetBaseDamage() const { return baseDamage; }
    void SetBaseDamage(float value) { baseDamage = value; }
    // The aim cone's width in degrees.
    float GetSpread() const { return spread; }
    void SetCooldown(float seconds) { cooldown = seconds; }
    KRN::TextureHandle GetHeldTexture() const { return heldTexture; }
    bool IsRateBonusApplied() const { return rateBonusApplied; }
    bool GetGrowingBullets() const { return growingBullets; }
    void SetGrowingBullets(bool value) { growingBullets = value; }
    // The on-hit effects the Futuristic bonus adds, in order (see the bullet's handling).
    const std::vector<int>& GetEffectTags() const { return effectTags; }
    void AddEffectTag(int tag) { effectTags.push_back(tag); }

protected:
    // Gives the weapon no owner and hands both images back.
    ~Weapon() override;

    // Loads the pickup and held images from their folders (either name null: none) and sets
    // the weapon's final size.
    void LoadImages(const char* pickupImage, const char* heldImage, KRN::Size finalSize);
    // Takes the statistics, images and size of entry `model` of a class's table; false, and
    // nothing taken, for a number outside it.
    bool TakeModel(std::span<const WeaponModel> models, int model);
    // The name of entry `model`; empty outside the table.
    static std::string ModelName(std::span<const WeaponModel> models, int model);
    // ((1 ÷ fire rate) × 2 + (100 − the owner's dexterity) × 0.01) ÷ 3; only with an owner.
    void RestartCooldown();
    // Queues `count` bullet-creation messages for this weapon; none without an owner.
    void QueueBullets(int count);
    // A gunslinger that has not fired for 3 s gets `seconds` of rapid fire.
    void StartQuickDraw(float seconds) const;
    // Plays one of the game's sounds once.
    static void Play(GameSound sound);

    float fireRate = 1.0f;
    float cooldown = 0.0f;
    float baseDamage = 0.0f;
    float meleeDamage = 0.0f;
    bool rateBonusApplied = false;
    int qualityBand = 0;
    KRN::TextureHandle heldTexture;
    float spread = 0.0f;
    bool dropped = false;
    Character* owner = nullptr;
    int quality = 2;
    bool growingBullets = false;
    std::vector<int> effectTags;

private:
    void RenderHeld();
};
