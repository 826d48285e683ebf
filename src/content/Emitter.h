#pragma once

#include <string>
#include <vector>

#include "content/Particle.h"
#include "entities/Entity.h"
#include "framework/Color.h"

// A particle effect: an entity that spawns particles at a rate and moves, fades, scales and
// spins them over their lifetime. It uses the entity's texture (the particle image), position
// (where particles are born), velocity (its own drift), size (the image's drawn size at scale
// 1) and rotation (the cone's base direction). It never collides.
class Emitter : public Entity {
public:
    // Spare particles made at once whenever the pool runs dry.
    static constexpr int kPoolBatch = 100;
    // The shapes particles are born in.
    static constexpr int kShapeCone = 0;
    static constexpr int kShapeBox = 1;
    static constexpr int kShapeLine = 2;

    Emitter();
    // A fresh effect from a template: its settings and image, but no particles, nothing
    // followed, and position, velocity and rotation at 0 for the creator to set. It spawns
    // its first particle on its first update.
    Emitter(const Emitter& from);
    Emitter& operator=(const Emitter&) = delete;

    void Update(float elapsedSeconds) override;
    void Render() override;
    KRN::Rectangle GetRect() const override;
    int GetType() const override;
    void HandleCollision(const IEntity* other) override;

    void SetScaleRange(float start, float end, float startVariation, float endVariation);
    void SetSpeedRange(float start, float end, float startVariation, float endVariation);
    void SetColorRange(KRN::Color start, KRN::Color end, float startVariation, float endVariation);
    void SetSpinRange(float start, float end, float startVariation, float endVariation);
    // Replaces the particle image (loaded without colour key); its path is kept for copies.
    void SetTexture(const std::string& fileName);
    // Rides along with `entity` (or stops following with null), holding a reference to it.
    void Follow(Entity* entity);

    bool IsRunning() const { return running; }
    void SetRunning(bool value) { running = value; }
    float GetLife() const { return life; }
    void SetLife(float seconds) { life = seconds; }
    float GetAge() const { return age; }
    void SetAge(float seconds) { age = seconds; }
    // Seconds between spawns: each spawn waits this long, varied by the rate variation.
    float GetRate() const { return rate; }
    void SetRate(float seconds);
    float GetRateVariation() const { return rateVariation; }
    void SetRateVariation(float fraction) { rateVariation = fraction; }
    float GetSpawnTimer() const { return spawnTimer; }
    void SetSpawnTimer(float seconds) { spawnTimer = seconds; }
    int GetMaxParticles() const { return maxParticles; }
    void SetMaxParticles(int count) { maxParticles = count; }
    float GetLifetime() const { return lifetime; }
    float GetLifetimeVariation() const { return lifetimeVariation; }
    void SetLifetime(float seconds, float variation);
    int GetShape() const { return shape; }
    void SetShape(int value) { shape = value; }
    float GetRadius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float GetAngle() const { return angle; }
    void SetAngle(float value) { angle = value; }
    float GetRotationVariation() const { return rotationVariation; }
    void SetRotationVariation(float value) { rotationVariation = value; }
    KRN::Color GetColorStart() const { return colorStart; }
    KRN::Color GetColorEnd() const { return colorEnd; }
    float GetColorStartVariation() const { return colorStartVariation; }
    float GetColorEndVariation() const { return colorEndVariation; }
    float GetSpeedStart() const { return speedStart; }
    float GetSpeedEnd() const { return speedEnd; }
    float GetSpeedStartVariation() const { return speedStartVariation; }
    float GetSpeedEndVariation() const { return speedEndVariation; }
    float GetScaleStart() const { return scaleStart; }
    float GetScaleEnd() const { return scaleEnd; }
    float GetScaleStartVariation() const { return scaleStartVariation; }
    float GetScaleEndVariation() const { return scaleEndVariation; }
    float GetSpinStart() const { return spinStart; }
    float GetSpinEnd() const { return spinEnd; }
    float GetSpinStartVariation() const { return spinStartVariation; }
    float GetSpinEndVariation() const { return spinEndVariation; }
    const std::string& GetTextureFile() const { return textureFile; }
    Entity* GetFollowed() const { return followed; }

    const std::vector<Particle>& GetParticles() const { return particles; }
    size_t GetPoolSize() const { return pool.size(); }

    // Fire-and-forget effects are marked by their creator: once such an effect has stopped
    // spawning for good and its last particle is gone, it is spent and asks to be removed.
    void SetFireAndForget(bool value) { fireAndForget = value; }
    bool IsFireAndForget() const { return fireAndForget; }
    // Stopped by its life running out (age > life ≥ 0) with no live particle left.
    bool IsSpent() const;

    // Effects drawn in screen coordinates (the menu dust, the gameplay state's screen effects)
    // are never skipped for being far from the player's character in the world.
    void SetScreenSpace(bool value) { screenSpace = value; }
    bool IsScreenSpace() const { return screenSpace; }

protected:
    // Hands back the particle image and lets go of the followed entity.
    ~Emitter() override;

private:
    // Farther than that many of Game's screen widths from the player's character; effects
    // in screen space never are.
    bool IsFarFromPlayer(float screenWidths) const;
    void SpawnParticle();
    void PlaceParticle(Particle& particle) const;

    bool running = true;
    std::vector<Particle> particles;
    std::vector<Particle> pool;
    int maxParticles = -1;
    Entity* followed = nullptr;
    KRN::Point followedLastPosition;
    float life = -1.0f;
    float age = 100.0f;
    // The interval of the coming spawn, drawn at each spawn from `baseRate`.
    float rate = 0.0f;
    float baseRate = 0.0f;
    float rateVariation = 0.0f;
    float spawnTimer = 0.0f;
    float lifetime = 0.0f;
    float lifetimeVariation = 0.0f;
    int shape = kShapeCone;
    float radius = 0.0f;
    float angle = 0.0f;
    float rotationVariation = 0.0f;
    float speedStart = 0.0f;
    float speedStartVariation = 0.0f;
    float speedEnd = 0.0f;
    float speedEndVariation = 0.0f;
    KRN::Color colorStart = KRN::Colors::White;
    float colorStartVariation = 0.0f;
    KRN::Color colorEnd = KRN::Colors::White;
    float colorEndVariation = 0.0f;
    float scaleStart = 1.0f;
    float scaleStartVariation = 0.0f;
    float scaleEnd = 1.0f;
    float scaleEndVariation = 0.0f;
    float spinStart = 0.0f;
    float spinStartVariation = 0.0f;
    float spinEnd = 0.0f;
    float spinEndVariation = 0.0f;
    std::string textureFile;
    bool fireAndForget = false;
    bool screenSpace = false;
    bool destroyRequested = false;
};
