#include "platform/render/ParticleSystemRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/DrawEmitter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::render {
namespace {

constexpr float GlowScale = 2.2f;  // the glow reaches this far beyond a particle

float Fade(const Particle& particle) {
    const float left = 1 - particle.age / particle.lifetime;
    return std::clamp(left * 3, 0.0f, 1.0f);
}

void AddQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, core::Vec2 centre, float size,
             core::Color color) {
    const int base = static_cast<int>(vertices.size());
    const float half = size / 2;
    vertices.push_back({{centre.x - half, centre.y - half}, color, {0, 1}});
    vertices.push_back({{centre.x + half, centre.y - half}, color, {1, 1}});
    vertices.push_back({{centre.x + half, centre.y + half}, color, {1, 0}});
    vertices.push_back({{centre.x - half, centre.y + half}, color, {0, 0}});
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
        AddQuad(vertices, indices, particle.position, particle.size, color);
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
        AddQuad(vertices, indices, particle.position, particle.size * GlowScale,
                {emission.r * fade, emission.g * fade, emission.b * fade, 0.5f * fade});
    }
    emitter.AddTriangles(vertices, indices, texture, BlendMode::Additive);
}

}  // namespace brindlemoor::render
