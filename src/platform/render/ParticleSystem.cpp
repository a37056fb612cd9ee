#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::render {

float ParticleSystem::NextRandom() {
    // xorshift32: the same stream in every run, which keeps frames and tests repeatable.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    return static_cast<float>(randomState >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit() {
    const core::Vec3 origin = Transform().Position();
    const float degrees = direction + (NextRandom() - 0.5f) * spread;
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const core::Vec2 heading{std::cos(radians), std::sin(radians)};
    const core::Vec2 across{-heading.y, heading.x};
    const float offset = (NextRandom() - 0.5f) * width;
    particles.push_back({{origin.x + across.x * offset, origin.y + across.y * offset},
                         heading * speed,
                         0,
                         lifetime,
                         startSize,
                         startColor});
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) {
        return;
    }
    for (Particle& particle : particles) {
        particle.age += seconds;
        particle.velocity.y -= gravity * seconds;
        particle.position = particle.position + particle.velocity * seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!playing || rate <= 0 || lifetime <= 0) {
        owed = 0;
        return;
    }
    owed += rate * seconds;
    while (owed >= 1) {
        owed -= 1;
        if (static_cast<int>(particles.size()) < maxParticles) {
            Emit();
        }
    }
}

void ParticleSystem::Update() {
    Simulate(static_cast<float>(GameObject().Engine().Time().deltaTime));
}

}  // namespace brindlemoor::render
