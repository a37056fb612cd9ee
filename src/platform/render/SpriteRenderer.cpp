#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/render/DrawEmitter.h"
#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::render {
namespace {

constexpr int LiquidLayers = 4;
constexpr float FullLayer = 2.0f;  // the fullness of a full layer
constexpr std::array<const char*, LiquidLayers> ColorNames{"color_1", "color_2", "color_3", "color_4"};
constexpr std::array<const char*, LiquidLayers> EmissionNames{"emission_1", "emission_2", "emission_3",
                                                              "emission_4"};
constexpr std::array<const char*, LiquidLayers> FullnessNames{"Y_1", "Y_2", "Y_3", "Y_4"};

core::Color Times(core::Color a, core::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

core::Color Lit(core::Color color, core::Color emission, float amount) {
    auto channel = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
    return {channel(color.r + emission.r * amount), channel(color.g + emission.g * amount),
            channel(color.b + emission.b * amount), channel(color.a)};
}

Vertex At(const engine::Affine& toWorld, core::Vec2 local, core::Color color, core::Vec2 uv) {
    const core::Vec3 world = toWorld.TransformPoint({local.x, local.y, 0});
    return {{world.x, world.y}, color, uv};
}

}  // namespace

void SpriteRenderer::Emit(DrawEmitter& emitter) {
    const SpriteImage* image = SpriteName().empty() ? nullptr : emitter.Sprite(SpriteName());
    if (!SpriteName().empty() && image == nullptr) {
        return;  // an unknown sprite is logged by the library and not drawn
    }
    const core::Vec2 drawnSize = size.value_or(image != nullptr ? image->WorldSize() : core::Vec2{1, 1});
    const core::Vec2 min{-pivot.x * drawnSize.x, -pivot.y * drawnSize.y};
    const core::Vec2 max{min.x + drawnSize.x, min.y + drawnSize.y};
    const engine::Affine& toWorld = matrix.Get(Transform());
    SpriteMask* clipMask = mask.Get();
    const std::span<const core::Vec2> clip =
        clipMask != nullptr ? clipMask->WorldPolygon() : std::span<const core::Vec2>{};

    if (material.Shader() == Shader::Liquid) {
        EmitLiquid(emitter, toWorld, min, max, clip);
        return;
    }
    const float u0 = flipX ? 1.0f : 0.0f;
    const float v0 = flipY ? 1.0f : 0.0f;
    const core::Color tint = Color();
    // Counter-clockwise in world space: bottom-left, bottom-right, top-right, top-left.
    const std::array<Vertex, 4> quad{
        At(toWorld, min, tint, {u0, 1 - v0}), At(toWorld, {max.x, min.y}, tint, {1 - u0, 1 - v0}),
        At(toWorld, max, tint, {1 - u0, v0}), At(toWorld, {min.x, max.y}, tint, {u0, v0})};
    emitter.AddConvex(quad, image != nullptr ? image->texture : TextureId{},
                      material.Shader() == Shader::Additive ? BlendMode::Additive : BlendMode::Alpha, clip);
}

void SpriteRenderer::EmitLiquid(DrawEmitter& emitter, const engine::Affine& toWorld, core::Vec2 min,
                                core::Vec2 max, std::span<const core::Vec2> clip) {
    const float slot = (max.y - min.y) / LiquidLayers;
    const core::Color tint = Color();
    float bottom = min.y;
    float surface = min.y;
    core::Color surfaceColor;
    core::Color surfaceEmission;
    for (int i = 0; i < LiquidLayers; ++i) {
        const float fullness = std::clamp(material.GetVector(FullnessNames[i]).x / FullLayer, 0.0f, 1.0f);
        if (fullness <= 0) {
            continue;
        }
        const float top = bottom + slot * fullness;
        const core::Color liquid = Times(material.GetColor(ColorNames[i]), tint);
        const core::Color emission = material.GetColor(EmissionNames[i]);
        // Deeper liquid is darker; its emission lights it towards the top of the layer.
        const core::Color low = Lit(liquid * 0.86f, emission, 0.05f);
        const core::Color high = Lit(liquid, emission, 0.3f);
        const std::array<Vertex, 4> layer{At(toWorld, {min.x, bottom}, {low.r, low.g, low.b, liquid.a}, {}),
                                          At(toWorld, {max.x, bottom}, {low.r, low.g, low.b, liquid.a}, {}),
                                          At(toWorld, {max.x, top}, high, {}),
                                          At(toWorld, {min.x, top}, high, {})};
        emitter.AddConvex(layer, {}, BlendMode::Alpha, clip);
        bottom = top;
        surface = top;
        surfaceColor = liquid;
        surfaceEmission = emission;
    }
    if (surface <= min.y) {
        return;
    }
    // The surface catches the light: a thin band that glows with the top liquid's emission.
    const float band = std::min(slot * 0.14f, surface - min.y);
    const core::Color glow = Lit(surfaceColor, surfaceEmission, 1.0f);
    const core::Color glowFaded{glow.r, glow.g, glow.b, 0};
    const std::array<Vertex, 4> shine{At(toWorld, {min.x, surface - band}, glowFaded, {}),
                                      At(toWorld, {max.x, surface - band}, glowFaded, {}),
                                      At(toWorld, {max.x, surface}, glow, {}),
                                      At(toWorld, {min.x, surface}, glow, {})};
    emitter.AddConvex(shine, {}, BlendMode::Alpha, clip);
}

}  // namespace brindlemoor::render
