#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace brindlemoor::render {

// One live particle, in world units.
struct Particle {
    core::Vec2 position;
    core::Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    core::Color color = core::Color::White();
};

// Emits particles from its object's position over game time: `rate` a second while playing, each
// living `lifetime` seconds, thrown at `speed` in `direction` (degrees, 0 along +x, -90 straight
// down) give or take half of `spread`, from anywhere across `width`, and pulled down by `gravity`.
// Particles move in the world, so a stream stays behind a moving spout. ParticleSystemRenderer
// draws them.
class ParticleSystem : public engine::Component {
public:
    core::Color StartColor() const { return startColor; }
    void SetStartColor(core::Color value) { startColor = value; }
    float Rate() const { return rate; }
    void SetRate(float particlesPerSecond) { rate = particlesPerSecond; }
    float Lifetime() const { return lifetime; }
    void SetLifetime(float seconds) { lifetime = seconds; }
    float StartSize() const { return startSize; }
    void SetStartSize(float value) { startSize = value; }
    float Speed() const { return speed; }
    void SetSpeed(float unitsPerSecond) { speed = unitsPerSecond; }
    float Direction() const { return direction; }
    void SetDirection(float degrees) { direction = degrees; }
    float Spread() const { return spread; }
    void SetSpread(float degrees) { spread = degrees; }
    float Width() const { return width; }
    void SetWidth(float value) { width = value; }
    float Gravity() const { return gravity; }
    void SetGravity(float unitsPerSecondSquared) { gravity = unitsPerSecondSquared; }
    int MaxParticles() const { return maxParticles; }
    void SetMaxParticles(int value) { maxParticles = value; }

    // Starts emitting; Stop ends the emission and lets the live particles finish; Clear removes them.
    void Play() { playing = true; }
    void Stop() { playing = false; }
    void Clear() { particles.clear(); }
    bool IsPlaying() const { return playing; }

    const std::vector<Particle>& Particles() const { return particles; }

    // Moves the particles on by `seconds` and emits the new ones; Update calls it with the frame's
    // game time.
    void Simulate(float seconds);

    void Update() override;

private:
    float NextRandom();  // in [0, 1)
    void Emit();

    core::Color startColor = core::Color::White();
    float rate = 30;
    float lifetime = 1;
    float startSize = 0.15f;
    float speed = 5;
    float direction = -90;
    float spread = 0;
    float width = 0;
    float gravity = 0;
    int maxParticles = 1000;
    bool playing = true;
    float owed = 0;  // the fraction of a particle carried over to the next frame
    std::uint32_t randomState = 0x9E3779B9u;
    std::vector<Particle> particles;
};

}  // namespace brindlemoor::render
