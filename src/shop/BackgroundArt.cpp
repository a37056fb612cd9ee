#include "shop/BackgroundArt.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "level/ArtShapes.h"
#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::shop {
namespace {

// The art is composed at half the logical screen and drawn at a third of it: soft light, gradients
// and far scenery lose nothing stretched, and six full-screen images stay small.
constexpr core::Vec2 ArtSize{540, 960};
constexpr float DrawnScale = 2.0f / 3;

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

// A soft light: a faint disc whose wide blurred halo does the glowing.
render::Shape Glow(core::Vec2 centre, float diameter, core::Color light) {
    render::Shape shape = level::EllipseShape(centre, {diameter, diameter}, light, light);
    shape.fillTop.a = shape.fillBottom.a = light.a * 0.5f;
    shape.shadowColor = light;
    shape.shadowBlur = diameter * 0.45f;
    return shape;
}

// A hill, dune or wave: a wide ellipse mostly below its centre, shaded like the ground.
render::Shape Rise(core::Vec2 centre, core::Vec2 size, core::Color ground, float alpha) {
    return level::EllipseShape(centre, size, {ground.r, ground.g, ground.b, alpha},
                               {ground.r * 0.8f, ground.g * 0.8f, ground.b * 0.8f, alpha});
}

core::Vec2 At(float x, float y) {
    return {ArtSize.x * x, ArtSize.y * y};
}

// What stands in each sky, so the six read apart at a glance as well as by colour.
std::vector<render::Shape> Scenery(const Palette& palette, int index) {
    const core::Color glow = palette.glow;
    const core::Color ground = palette.bottom;
    switch (index) {
        case 0:  // dusk: the sun going down, a last light above
            return {Glow(At(0.5f, 0.8f), 420, glow), Glow(At(0.2f, 0.14f), 240, glow)};
        case 1: {  // sea: a high light over slow swells
            const core::Color swell{0.45f, 0.75f, 0.85f, 1};
            return {Glow(At(0.72f, 0.14f), 300, glow), Rise(At(0.3f, 0.78f), {900, 200}, swell, 0.08f),
                    Rise(At(0.7f, 0.86f), {900, 220}, swell, 0.1f),
                    Rise(At(0.4f, 0.95f), {1000, 240}, swell, 0.12f)};
        }
        case 2:  // meadow: a morning sun over two hills
            return {Glow(At(0.26f, 0.18f), 300, glow), Rise(At(0.15f, 1.02f), {900, 520}, ground, 0.55f),
                    Rise(At(0.88f, 1.06f), {900, 560}, ground, 0.75f)};
        case 3:  // dawn: a large pale sun
            return {Glow(At(0.5f, 0.3f), 380, glow), Glow(At(0.5f, 0.3f), 160, glow)};
        case 4: {  // night: a moon and a scatter of stars
            std::vector<render::Shape> night{Glow(At(0.76f, 0.15f), 150, glow)};
            night.push_back(level::EllipseShape(At(0.76f, 0.15f), {70, 70}, {0.92f, 0.94f, 1, 0.55f},
                                                {0.82f, 0.86f, 1, 0.5f}));
            std::uint32_t seed = 2463534242u;  // the same sky every time
            for (int star = 0; star < 18; ++star) {
                seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
                const float x = static_cast<float>(seed % 1000) / 1000;
                const float y = static_cast<float>((seed / 1000) % 1000) / 1000 * 0.6f;
                const float size = 3.0f + static_cast<float>(seed % 3);
                night.push_back(
                    level::EllipseShape(At(x, y), {size, size}, {1, 1, 1, 0.6f}, {1, 1, 1, 0.6f}));
            }
            return night;
        }
        default:  // sand: a warm sun over low dunes
            return {Glow(At(0.7f, 0.2f), 320, glow), Rise(At(0.3f, 0.97f), {1000, 360}, ground, 0.45f),
                    Rise(At(0.82f, 1.04f), {900, 380}, ground, 0.6f)};
    }
}

render::SpriteArt Art(const Palette& palette, int index) {
    render::Shape sky;
    sky.centre = ArtSize * 0.5f;
    // A pixel past the image on every side, so the sky's soft edge falls outside it and the image
    // is opaque: drawn solid, and faded fast.
    sky.size = ArtSize + core::Vec2{2, 2};
    sky.fillTop = palette.top;
    sky.fillBottom = palette.bottom;
    std::vector<render::Shape> shapes{sky};
    for (render::Shape& shape : Scenery(palette, index)) {
        shapes.push_back(shape);
    }
    return {ArtSize, std::move(shapes), 100};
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
        sprites.Register(BackgroundSpriteName(index),
                         render::ScaledArt(Art(Palettes[static_cast<size_t>(index)], index), DrawnScale));
    }
}

}  // namespace brindlemoor::shop
