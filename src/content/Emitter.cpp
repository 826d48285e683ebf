/*
 * Runs one particle effect. An update near the player's character ages and moves the emitter,
 * spawns at most one particle, then ages the live ones and drops those past their lifetime.
 * Particles pass between a live list and a pool of spares, so most spawns copy a spare instead of
 * making one. SpawnParticle turns the emitter's settings into the varied start and end values that
 * Particle::Update blends between. The emitter holds a reference on the entity it follows and on
 * its image, and the destructor gives both back.
 */
#include "content/Emitter.h"

#include <cmath>
#include <cstdint>

#include "app/Game.h"
#include "content/ParticleRandom.h"
#include "entities/Character.h"
#include "entities/CharacterHost.h"
#include "entities/EntityType.h"
#include "framework/GraphicsManager.h"
#include "framework/Message.h"
#include "framework/Random.h"
#include "gameplay/DestroyEntityMsg.h"

using ParticleRandom::Spread;
using ParticleRandom::Truncate;
using ParticleRandom::Vary;
using ParticleRandom::VaryColor;

namespace {
constexpr float kPi = 3.14159265358979f;
// Effects farther than this many screen widths from the player's character are not updated,
// and farther than one are not drawn.
constexpr float kUpdateScreenWidths = 2.0f;
constexpr float kDrawScreenWidths = 1.0f;
}  // namespace

Emitter::Emitter() = default;

// The copy starts from baseRate and not from rate, as rate may hold the varied interval of the
// template's last spawn. The spawn timer of 100 passes an interval below 100 seconds at once. The
// fire-and-forget and screen-space marks are not taken over, so whoever makes the copy sets them.
Emitter::Emitter(const Emitter& from)
    : Entity(),
      running(from.running),
      maxParticles(from.maxParticles),
      life(from.life),
      age(0.0f),
      rate(from.baseRate),
      baseRate(from.baseRate),
      rateVariation(from.rateVariation),
      spawnTimer(100.0f),
      lifetime(from.lifetime),
      lifetimeVariation(from.lifetimeVariation),
      shape(from.shape),
      radius(from.radius),
      angle(from.angle),
      rotationVariation(from.rotationVariation),
      speedStart(from.speedStart),
      speedStartVariation(from.speedStartVariation),
      speedEnd(from.speedEnd),
      speedEndVariation(from.speedEndVariation),
      colorStart(from.colorStart),
      colorStartVariation(from.colorStartVariation),
      colorEnd(from.colorEnd),
      colorEndVariation(from.colorEndVariation),
      scaleStart(from.scaleStart),
      scaleStartVariation(from.scaleStartVariation),
      scaleEnd(from.scaleEnd),
      scaleEndVariation(from.scaleEndVariation),
      spinStart(from.spinStart),
      spinStartVariation(from.spinStartVariation),
      spinEnd(from.spinEnd),
      spinEndVariation(from.spinEndVariation),
      textureFile(from.textureFile) {
    size = from.size;
    // One more reference on the same image.
    if (!textureFile.empty()) {
        texture =
            KRN::GraphicsManager::GetInstance()->LoadTexture(textureFile.c_str(), KRN::Color(0, 0, 0, 0));
    }
}

Emitter::~Emitter() {
    Follow(nullptr);
    if (texture.IsValid()) {
        KRN::GraphicsManager::GetInstance()->UnloadTexture(texture);
    }
}

bool Emitter::IsFarFromPlayer(float screenWidths) const {
    if (screenSpace) {
        return false;
    }
    const Character* player = CharacterHost::Get().GetPlayerCharacter();
    if (player == nullptr) {
        return false;
    }
    const float reach = screenWidths * static_cast<float>(Game::GetInstance()->GetScreenWidth());
    return (position - player->GetPosition()).Length() > reach;
}

void Emitter::Update(float elapsedSeconds) {
    // Far effects cost nothing: they neither spawn nor move their particles.
    if (IsFarFromPlayer(kUpdateScreenWidths)) {
        // The age stands still too, so a far effect with a limited life keeps the time it has left
        // until it is near again.
        return;
    }
    position += velocity * elapsedSeconds;
    spawnTimer += elapsedSeconds;
    age += elapsedSeconds;
    // Running out of life only stops the spawning; particles already alive finish their own
    // lifetimes. A negative life never runs out.
    if (age > life && life >= 0.0f) {
        running = false;
    }
    if (followed != nullptr) {
        const KRN::Point now = followed->GetPosition();
        // Adding the entity's step instead of copying its position keeps the emitter's offset and
        // its own drift.
        position += now - followedLastPosition;
        followedLastPosition = now;
    }
    // A negative maximum means no limit, and testing it first keeps the negative value out of the
    // unsigned comparison.
    const bool belowLimit = maxParticles < 0 || particles.size() < static_cast<size_t>(maxParticles);
    if (spawnTimer > rate && belowLimit && running) {
        SpawnParticle();
    }
    // Dead particles go back to the pool; the living keep their order.
    size_t kept = 0;
    // kept never passes i, so a write never lands on a particle not yet looked at. With the second
    // of three dead, the third moves to index 1 and the resize leaves two.
    for (size_t i = 0; i < particles.size(); ++i) {
        particles[i].Update(elapsedSeconds);
        if (particles[i].age > particles[i].lifetime) {
            pool.push_back(particles[i]);
        } else {
            particles[kept++] = particles[i];
        }
    }
    particles.resize(kept);

    // A spent fire-and-forget effect asks once to be taken out of the world.
    if (fireAndForget && !destroyRequested && IsSpent()) {
        destroyRequested = true;
        KRN::QueueMessageOrDelete(new DestroyEntityMsg(this));
    }
}

void Emitter::SpawnParticle() {
    // Each interval is drawn afresh from the rate the effect was made with, so the rate
    // never wanders off over a long-lived effect.
    rate = Vary(baseRate, rateVariation);
    spawnTimer = 0.0f;
    if (pool.empty()) {
        pool.resize(kPoolBatch);
    }
    // A spare may still carry the values of an earlier life, so the lines below write every field
    // again; a field added to Particle needs its own line here.
    particles.push_back(pool.back());
    pool.pop_back();
    Particle& particle = particles.back();
    particle.age = 0.0f;
    PlaceParticle(particle);
    particle.lifetime = Vary(lifetime, lifetimeVariation);
    particle.speedStart = Vary(speedStart, speedStartVariation);
    particle.speedEnd = Vary(speedEnd, speedEndVariation);
    particle.colorStart = VaryColor(colorStart, colorStartVariation);
    particle.colorEnd = VaryColor(colorEnd, colorEndVariation);
    particle.color = particle.colorStart;
    // The second factor is uniform in −0.799 … 0.801: spins get a random size and sign.
    particle.spinStart = Vary(spinStart, spinStartVariation) * Vary(0.001f, 800.0f);
    particle.spinEnd = Vary(spinEnd, spinEndVariation) * Vary(0.001f, 800.0f);
    // The start spin serves twice: as the first angle here and as the turning speed at age 0 in
    // Particle::Update.
    particle.rotation = particle.spinStart;
    particle.scaleStart = Vary(scaleStart, scaleStartVariation);
    particle.scaleEnd = Vary(scaleEnd, scaleEndVariation);
    particle.scale = particle.scaleStart;
}

void Emitter::PlaceParticle(Particle& particle) const {
    // For a box, radius is the width and angle the height. Around (100, 50) with radius 20 and
    // angle 10, the corners are (90, 45) and (110, 55).
    if (shape == kShapeBox) {
        const int64_t left = Truncate(position.x - radius / 2.0f);
        const int64_t top = Truncate(position.y - angle / 2.0f);
        const int64_t right = Truncate(position.x + radius / 2.0f);
        const int64_t bottom = Truncate(position.y + angle / 2.0f);
        // At least 1, because a remainder by 0 is undefined; a box thinner than a pixel puts its
        // particles on its left edge.
        const int64_t width = right - left < 1 ? 1 : right - left;
        const int64_t height = bottom - top < 1 ? 1 : bottom - top;
        const int64_t x = left + KRN::Random::Next() % width;
        const int64_t y = top + KRN::Random::Next() % height;
        particle.position = KRN::Point(static_cast<float>(x), static_cast<float>(y));
        const KRN::Vector offset = particle.position - position;
        particle.direction =
            offset.Length() == 0.0f ? 0.0f : KRN::Vector(0.0f, 1.0f).AngleBetween(offset.Normalized());
    } else if (shape == kShapeLine) {
        const int64_t length = Truncate(radius);
        // A line shorter than a pixel has nowhere to put a particle but its start.
        const float distance = length < 1 ? 0.0f : static_cast<float>(KRN::Random::Next() % length);
        particle.position = position + KRN::Vector(0.0f, 1.0f).Rotated(angle) * distance;
        // Three quarter turns, about 4.71 radians, past the line's own angle send the particles
        // off at right angles to it.
        particle.direction = angle + 3.0f * kPi / 2.0f;
    } else {
        // Shape values other than box and line land here too. The angle is the cone's full
        // opening, so half of it goes to either side of the rotation.
        const float direction = Spread(angle / 2.0f) + rotation;
        // Particle::Update travels along (0, 1) turned by the direction, while this offset uses
        // (0, -1), so the particle starts behind the emitter on its own path. With direction 0 it
        // begins above, and a positive speed carries it down through the position.
        particle.position =
            position + KRN::Vector(0.0f, -1.0f).Rotated(direction) * Vary(radius / 2.0f, 1.0f);
        particle.direction = direction;
    }
}

void Emitter::Render() {
    if (IsFarFromPlayer(kDrawScreenWidths)) {
        return;
    }
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    const KRN::Vector pivot(size.width / 2.0f, size.height / 2.0f);
    for (const Particle& particle : particles) {
        if (!(particle.age <= particle.lifetime)) {
            continue;
        }
        // The scaled image is centred on the particle: 32 pixels wide at scale 0.5 and x 100, its
        // left edge is at 92.
        const KRN::Point corner(particle.position.x - size.width * particle.scale / 2.0f,
                                particle.position.y - size.height * particle.scale / 2.0f);
        graphics->DrawTexture(texture, corner, particle.rotation, pivot, particle.color,
                              KRN::Size(particle.scale, particle.scale));
    }
}

KRN::Rectangle Emitter::GetRect() const {
    return KRN::Rectangle(0.0f, 0.0f, 0.0f, 0.0f);
}

int Emitter::GetType() const {
    return ENT_EMITTER;
}

void Emitter::HandleCollision(const IEntity*) {}

void Emitter::SetScaleRange(float start, float end, float startVariation, float endVariation) {
    scaleStart = start;
    scaleEnd = end;
    scaleStartVariation = startVariation;
    scaleEndVariation = endVariation;
}

void Emitter::SetSpeedRange(float start, float end, float startVariation, float endVariation) {
    speedStart = start;
    speedEnd = end;
    speedStartVariation = startVariation;
    speedEndVariation = endVariation;
}

void Emitter::SetColorRange(KRN::Color start, KRN::Color end, float startVariation, float endVariation) {
    colorStart = start;
    colorEnd = end;
    colorStartVariation = startVariation;
    colorEndVariation = endVariation;
}

void Emitter::SetSpinRange(float start, float end, float startVariation, float endVariation) {
    spinStart = start;
    spinEnd = end;
    spinStartVariation = startVariation;
    spinEndVariation = endVariation;
}

void Emitter::SetTexture(const std::string& fileName) {
    KRN::GraphicsManager* graphics = KRN::GraphicsManager::GetInstance();
    if (texture.IsValid()) {
        graphics->UnloadTexture(texture);
    }
    textureFile = fileName;
    texture = graphics->LoadTexture(fileName.c_str(), KRN::Color(0, 0, 0, 0));
}

void Emitter::Follow(Entity* entity) {
    // The new reference first: the old entity may be the last holder of this emitter.
    if (entity != nullptr) {
        entity->AddRef();
        // Starting from where the entity stands now keeps the next update from adding its whole
        // position as a step.
        followedLastPosition = entity->GetPosition();
    }
    // followed is switched before the release, and no member is touched after it: if the release
    // ends this emitter, the destructor's Follow(nullptr) must find the new reference and not give
    // the old one back twice.
    Entity* previous = followed;
    followed = entity;
    if (previous != nullptr) {
        previous->Release();
    }
}

void Emitter::SetRate(float seconds) {
    rate = seconds;
    baseRate = seconds;
}

void Emitter::SetLifetime(float seconds, float variation) {
    lifetime = seconds;
    lifetimeVariation = variation;
}

bool Emitter::IsSpent() const {
    return life >= 0.0f && age > life && particles.empty();
}
