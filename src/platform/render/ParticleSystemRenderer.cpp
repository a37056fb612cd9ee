#include "platform/render/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/DrawEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::render {
namespace {

constexpr float GlowScale = 1.8f;  // the glow reaches this far beyond a particle

float Fade(const Particle& particle) {
    const float left = 1 - particle.age / particle.lifetime;
    return std::clamp(left * 3, 0.0f, 1.0f);
}

// A particle's quad: `size` across, and along its motion `size` plus its speed times `lengthScale`.
void AddQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, const Particle& particle, float size,
             float lengthScale, core::Color color) {
    const float speed =
        std::sqrt(particle.velocity.x * particle.velocity.x + particle.velocity.y * particle.velocity.y);
    core::Vec2 along{0, size / 2};
    core::Vec2 across{size / 2, 0};
    if (lengthScale > 0 && speed > 0) {
        const core::Vec2 heading = particle.velocity * (1 / speed);
        along = heading * ((size + speed * lengthScale) / 2);
        across = core::Vec2{heading.y, -heading.x} * (size / 2);
    }
    const core::Vec2 centre = particle.position;
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({centre - across - along, color, {0, 1}});
    vertices.push_back({centre + across - along, color, {1, 1}});
    vertices.push_back({centre + across + along, color, {1, 0}});
    vertices.push_back({centre - across + along, color, {0, 0}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void ParticleSystemRenderer::Emit(DrawEmitter& emitter) {
    const ParticleSystem* system = GetComponent<ParticleSystem>();
    if (system == nullptr || system->Particles().empty()) {
        return;
    }
    const SpriteImage* image = spriteName.empty() ? nullptr : emitter.Sprite(spriteName);
    if (!spriteName.empty() && image == nullptr) {
        return;
    }
    const TextureId texture = image != nullptr ? image->texture : TextureId{};
    const BlendMode blend = material.Shader() == Shader::Additive ? BlendMode::Additive : BlendMode::Alpha;

    vertices.clear();
    indices.clear();
    for (const Particle& particle : system->Particles()) {
        core::Color color = particle.color;
        color.a *= Fade(particle);
        AddQuad(vertices, indices, particle, particle.size, lengthScale, color);
    }
    emitter.AddTriangles(vertices, indices, texture, blend);

    const core::Color emission = material.GetColor(EmissionProperty);
    if (emission.r + emission.g + emission.b <= 0) {
        return;
    }
    vertices.clear();
    indices.clear();
    for (const Particle& particle : system->Particles()) {
        const float fade = Fade(particle);
        AddQuad(vertices, indices, particle, particle.size * GlowScale, lengthScale,
                {emission.r * fade, emission.g * fade, emission.b * fade, 0.5f * fade});
    }
    emitter.AddTriangles(vertices, indices, texture, BlendMode::Additive);
}

}  // namespace brindlemoor::render
