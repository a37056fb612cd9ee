#include "shop/BackgroundArt.h"

#include <array>
#include <stdexcept>

#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::shop {
namespace {

constexpr core::Vec2 ArtSize{540, 960};

struct Palette {
    core::Color top;
    core::Color bottom;
    core::Color glow;  // the soft light shapes over the gradient
};

// Calm, clearly distinct moods: dusk, sea, meadow, dawn, night, sand.
constexpr std::array<Palette, BackgroundCount> Palettes{{
    {{0.36f, 0.27f, 0.52f, 1}, {0.16f, 0.12f, 0.28f, 1}, {1.0f, 0.78f, 0.62f, 0.18f}},
    {{0.20f, 0.48f, 0.62f, 1}, {0.07f, 0.19f, 0.32f, 1}, {0.62f, 0.92f, 1.0f, 0.16f}},
    {{0.46f, 0.64f, 0.42f, 1}, {0.16f, 0.30f, 0.20f, 1}, {0.98f, 1.0f, 0.74f, 0.16f}},
    {{0.96f, 0.70f, 0.60f, 1}, {0.52f, 0.36f, 0.52f, 1}, {1.0f, 0.96f, 0.84f, 0.20f}},
    {{0.10f, 0.14f, 0.30f, 1}, {0.03f, 0.04f, 0.10f, 1}, {0.70f, 0.78f, 1.0f, 0.14f}},
    {{0.86f, 0.74f, 0.54f, 1}, {0.52f, 0.38f, 0.26f, 1}, {1.0f, 0.98f, 0.88f, 0.18f}},
}};

render::Shape Ellipse(core::Vec2 centre, core::Vec2 size, core::Color color) {
    render::Shape shape;
    shape.kind = render::ShapeKind::Ellipse;
    shape.centre = centre;
    shape.size = size;
    shape.fillTop = color;
    shape.fillBottom = {color.r, color.g, color.b, 0};
    return shape;
}

render::SpriteArt Art(const Palette& palette, int index) {
    render::Shape sky;
    sky.centre = ArtSize * 0.5f;
    // A pixel past the image on every side, so the sky's soft edge falls outside it and the image
    // is opaque: drawn solid, and faded fast.
    sky.size = ArtSize + core::Vec2{2, 2};
    sky.fillTop = palette.top;
    sky.fillBottom = palette.bottom;
    // Each background places its light differently, so the six read apart at a glance.
    const float shift = static_cast<float>(index % 3) * 0.25f;
    return {ArtSize,
            {sky, Ellipse({ArtSize.x * (0.25f + shift), ArtSize.y * 0.22f}, {520, 420}, palette.glow),
             Ellipse({ArtSize.x * (0.85f - shift), ArtSize.y * 0.62f}, {640, 520}, palette.glow)},
            100};
}

}  // namespace

std::string BackgroundSpriteName(int index) {
    if (index < 0 || index >= BackgroundCount) {
        throw std::out_of_range("there is no background " + std::to_string(index));
    }
    return "background_" + std::to_string(index + 1);
}

void RegisterBackgroundSprites(render::SpriteLibrary& sprites) {
    for (int index = 0; index < BackgroundCount; ++index) {
        sprites.Register(BackgroundSpriteName(index), Art(Palettes[static_cast<size_t>(index)], index));
    }
}

}  // namespace brindlemoor::shop
