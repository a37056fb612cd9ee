#pragma once

#include <string>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayer.h"

namespace brindlemoor::render {

// Draws the particles of the ParticleSystem on its object: each one the sprite named by its sprite
// name (a square without one), in the particle's colour, fading out over its last third of life, and
// stretched along its motion when asked. When
// its material's colour "_emission" gives light, each particle also glows with it, added on top.
class ParticleSystemRenderer : public engine::Component, public Drawable {
public:
    // The material's colour property that makes the particles glow.
    static constexpr const char* EmissionProperty = "_emission";

    const std::string& SpriteName() const { return spriteName; }
    void SetSpriteName(std::string name) { spriteName = std::move(name); }
    int SortingLayer() const { return sortingLayer; }
    void SetSortingLayer(int layer) { sortingLayer = layer; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    // Stretches each particle along its motion by its speed times this many seconds, so fast
    // particles draw as streaks; 0 keeps them square.
    float LengthScale() const { return lengthScale; }
    void SetLengthScale(float seconds) { lengthScale = seconds; }
    render::Material& Material() { return material; }
    const render::Material& Material() const { return material; }

    const engine::Component& DrawingComponent() const override { return *this; }
    SortKey DrawKey() const override { return {sortingLayer, sortingOrder}; }
    void Emit(DrawEmitter& emitter) override;

    void OnEnable() override { Join(); }
    void OnDisable() override { Leave(); }

private:
    std::string spriteName;
    int sortingLayer = render::SortingLayer::Effects;
    int sortingOrder = 0;
    float lengthScale = 0;
    render::Material material{Shader::Sprite};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace brindlemoor::render
