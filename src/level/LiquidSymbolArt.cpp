#include "level/LiquidSymbolArt.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace brindlemoor::level {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;
// The halo around the ink, as a share of the symbol's image.
constexpr float HaloShare = 0.075f;
// The symbol fills this share of its image, so its soft edge stays inside.
constexpr float BodyShare = 0.94f;

render::Shape Polygon(std::vector<core::Vec2> corners) {
    // The piece's box: its centre is the fan's centre, its size what the corners are shares of.
    core::Vec2 low = corners.front();
    core::Vec2 high = corners.front();
    for (core::Vec2 corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    render::Shape shape;
    shape.kind = render::ShapeKind::Polygon;
    shape.centre = (low + high) * 0.5f;
    shape.size = high - low;
    for (core::Vec2 corner : corners) {
        shape.points.push_back(
            {(corner.x - shape.centre.x) / shape.size.x, (corner.y - shape.centre.y) / shape.size.y});
    }
    return shape;
}

render::Shape Ellipse(core::Vec2 centre, core::Vec2 size) {
    render::Shape shape;
    shape.kind = render::ShapeKind::Ellipse;
    shape.centre = centre;
    shape.size = size;
    return shape;
}

core::Vec2 OnCircle(core::Vec2 centre, float radius, float angle) {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// Points of a regular polygon or star, the first one straight up.
std::vector<core::Vec2> Star(int tips, float outer, float inner, core::Vec2 centre = {}) {
    std::vector<core::Vec2> corners;
    const int count = inner > 0 ? 2 * tips : tips;
    for (int i = 0; i < count; ++i) {
        const float radius = inner > 0 && i % 2 == 1 ? inner : outer;
        corners.push_back(
            OnCircle(centre, radius, -Pi / 2 + 2 * Pi * static_cast<float>(i) / static_cast<float>(count)));
    }
    return corners;
}

std::vector<core::Vec2> Heart() {
    std::vector<core::Vec2> corners;
    constexpr int Steps = 48;
    for (int i = 0; i < Steps; ++i) {
        const float t = 2 * Pi * static_cast<float>(i) / Steps;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        corners.push_back({x / 34, -y / 34 + 0.04f});
    }
    return corners;
}

// A crescent opening to the right, in short pieces along its arc: each is nearly convex, so its fan
// from its own centre covers it.
std::vector<render::Shape> Moon() {
    std::vector<render::Shape> pieces;
    const core::Vec2 outerCentre{0.02f, 0};
    constexpr float Outer = 0.46f;
    const core::Vec2 innerCentre{0.24f, -0.06f};
    constexpr float Inner = 0.38f;
    // The horns lie where the two circles meet; walk the outer arc between them round the left.
    constexpr int Pieces = 6;
    constexpr float From = -Pi * 0.36f;
    constexpr float To = Pi * 0.44f;
    for (int piece = 0; piece < Pieces; ++piece) {
        std::vector<core::Vec2> corners;
        const float overlap = 0.04f;
        const float a0 = From + (To - From) * static_cast<float>(piece) / Pieces - (piece > 0 ? overlap : 0);
        const float a1 =
            From + (To - From) * static_cast<float>(piece + 1) / Pieces + (piece + 1 < Pieces ? overlap : 0);
        constexpr int Steps = 4;
        for (int s = 0; s <= Steps; ++s) {
            const float a = Pi - (a0 + (a1 - a0) * static_cast<float>(s) / Steps);
            corners.push_back(OnCircle(outerCentre, Outer, a));
        }
        // Back along the inner circle: the point of it nearest each outer point, clamped to the horns.
        for (int s = Steps; s >= 0; --s) {
            const float a = Pi - (a0 + (a1 - a0) * static_cast<float>(s) / Steps);
            const core::Vec2 outer = OnCircle(outerCentre, Outer, a);
            const core::Vec2 away = outer - innerCentre;
            const float length = std::sqrt(away.x * away.x + away.y * away.y);
            core::Vec2 inner = innerCentre + away * (Inner / length);
            // Near the horns the inner circle passes outside the outer one; meet at the tip there.
            const core::Vec2 toInner = inner - outerCentre;
            if (toInner.x * toInner.x + toInner.y * toInner.y > Outer * Outer) {
                inner = outer;
            }
            corners.push_back(inner);
        }
        pieces.push_back(Polygon(std::move(corners)));
    }
    return pieces;
}

std::vector<core::Vec2> Drop() {
    // A point at the top, a round bottom: the tangents from the tip to the circle.
    const core::Vec2 centre{0, 0.14f};
    constexpr float Radius = 0.32f;
    const float tipDistance = 0.62f;
    const float reach = std::acos(Radius / tipDistance);
    std::vector<core::Vec2> corners{{0, centre.y - tipDistance}};
    constexpr int Steps = 24;
    const float from = -Pi / 2 + reach;
    const float to = 3 * Pi / 2 - reach;
    for (int i = 0; i <= Steps; ++i) {
        corners.push_back(OnCircle(centre, Radius, from + (to - from) * static_cast<float>(i) / Steps));
    }
    return corners;
}

std::vector<core::Vec2> Rotated(std::vector<core::Vec2> corners, float angle) {
    for (core::Vec2& corner : corners) {
        corner = {corner.x * std::cos(angle) - corner.y * std::sin(angle),
                  corner.x * std::sin(angle) + corner.y * std::cos(angle)};
    }
    return corners;
}

std::vector<render::Shape> Leaf() {
    // A pointed oval, leaning to the right, on a short stem.
    std::vector<core::Vec2> blade;
    constexpr int Steps = 14;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < Steps; ++i) {
            const float t = static_cast<float>(i) / Steps;
            const float y = -0.46f + 0.92f * t;
            const float x = 0.26f * std::sin(Pi * t);
            blade.push_back(side == 0 ? core::Vec2{x, y} : core::Vec2{-x, -y});
        }
    }
    std::vector<core::Vec2> stem{{-0.03f, 0.3f}, {0.03f, 0.3f}, {0.03f, 0.5f}, {-0.03f, 0.5f}};
    return {Polygon(Rotated(blade, Pi / 5)), Polygon(Rotated(stem, Pi / 5))};
}

render::Shape RoundedSquare(float side, float radius) {
    render::Shape shape;
    shape.size = {side, side};
    shape.cornerRadius = radius;
    return shape;
}

std::vector<render::Shape> Pieces(int symbol) {
    switch (symbol) {
        case 0:  // circle
            return {Ellipse({0, 0}, {0.86f, 0.86f})};
        case 1:  // triangle
            return {Polygon({{0, -0.46f}, {0.5f, 0.42f}, {-0.5f, 0.42f}})};
        case 2:  // square
            return {RoundedSquare(0.78f, 0.08f)};
        case 3:  // star
            return {Polygon(Star(5, 0.52f, 0.22f, {0, 0.04f}))};
        case 4:  // diamond
            return {Polygon({{0, -0.5f}, {0.38f, 0}, {0, 0.5f}, {-0.38f, 0}})};
        case 5:  // cross
            return {Polygon({{-0.15f, -0.46f},
                             {0.15f, -0.46f},
                             {0.15f, -0.15f},
                             {0.46f, -0.15f},
                             {0.46f, 0.15f},
                             {0.15f, 0.15f},
                             {0.15f, 0.46f},
                             {-0.15f, 0.46f},
                             {-0.15f, 0.15f},
                             {-0.46f, 0.15f},
                             {-0.46f, -0.15f},
                             {-0.15f, -0.15f}})};
        case 6:  // heart
            return {Polygon(Heart())};
        case 7:  // moon
            return Moon();
        case 8:  // drop
            return {Polygon(Drop())};
        case 9:  // leaf
            return Leaf();
        case 10:  // bolt
            return {Polygon({{0.16f, -0.5f}, {0.08f, 0.1f}, {-0.32f, 0.1f}}),
                    Polygon({{-0.06f, -0.1f}, {0.32f, -0.1f}, {-0.16f, 0.5f}})};
        case 11: {  // ring: drawn as its outline only
            render::Shape ring = Ellipse({0, 0}, {0.86f, 0.86f});
            ring.outlineWidth = 0.22f;
            return {ring};
        }
        case 12:  // hexagon
            return {Polygon(Rotated(Star(6, 0.48f, 0), Pi / 6))};
        case 13:  // arrow, pointing up
            return {Polygon({{0, -0.5f},
                             {0.44f, -0.02f},
                             {0.16f, -0.02f},
                             {0.16f, 0.46f},
                             {-0.16f, 0.46f},
                             {-0.16f, -0.02f},
                             {-0.44f, -0.02f}})};
        case 14:  // hourglass
            return {Polygon({{-0.36f, -0.46f}, {0.36f, -0.46f}, {0.04f, 0.02f}, {-0.04f, 0.02f}}),
                    Polygon({{-0.04f, -0.02f}, {0.04f, -0.02f}, {0.36f, 0.46f}, {-0.36f, 0.46f}})};
        case 15:  // club
            return {Ellipse({0, -0.22f}, {0.4f, 0.4f}), Ellipse({-0.22f, 0.08f}, {0.4f, 0.4f}),
                    Ellipse({0.22f, 0.08f}, {0.4f, 0.4f}),
                    Polygon({{0, -0.05f}, {0.16f, 0.46f}, {-0.16f, 0.46f}})};
        default:
            throw std::out_of_range("No symbol " + std::to_string(symbol) + "; symbols are 0 to " +
                                    std::to_string(SymbolCount - 1));
    }
}

float Luminance(core::Color color) {
    auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

// A piece at `scale` pixels for the symbol's unit, centred in the image.
render::Shape Placed(render::Shape piece, float scale, core::Vec2 middle) {
    piece.centre = middle + piece.centre * scale;
    piece.size = piece.size * scale;
    piece.cornerRadius *= scale;
    piece.outlineWidth *= scale;
    return piece;
}

// The piece shrunk by `inset` pixels on every side; a ring's band keeps its middle.
render::Shape Shrunk(const render::Shape& piece, float inset) {
    render::Shape shrunk = piece;
    if (piece.kind == render::ShapeKind::Polygon) {
        const std::vector<core::Vec2> path = render::ShapePath(piece, -inset);
        shrunk.points.clear();
        for (core::Vec2 point : path) {
            shrunk.points.push_back(
                {(point.x - piece.centre.x) / piece.size.x, (point.y - piece.centre.y) / piece.size.y});
        }
        return shrunk;
    }
    shrunk.size = piece.size - core::Vec2{2 * inset, 2 * inset};
    shrunk.cornerRadius = std::max(0.0f, piece.cornerRadius - inset);
    if (piece.outlineWidth > 0) {
        shrunk.outlineWidth = std::max(1.0f, piece.outlineWidth - 2 * inset);
    }
    return shrunk;
}

void Paint(render::Shape& piece, core::Color color) {
    if (piece.outlineWidth > 0) {
        piece.fillTop = piece.fillBottom = core::Color::Clear();
        piece.outlineColor = color;
    } else {
        piece.fillTop = piece.fillBottom = color;
    }
}

}  // namespace

SymbolInk InkFor(core::Color liquid) {
    // Contrast ratios (lighter + 0.05) / (darker + 0.05) against black and white ink.
    const float luminance = Luminance(liquid);
    return (luminance + 0.05f) / 0.05f >= 1.05f / (luminance + 0.05f) ? SymbolInk::Dark : SymbolInk::Light;
}

std::vector<render::Shape> SymbolPieces(int symbol) {
    return Pieces(symbol);
}

render::SpriteArt SymbolArt(int symbol, SymbolInk ink, float pixels) {
    const core::Color dark{0.06f, 0.06f, 0.1f, 1};
    const core::Color light{1, 1, 1, 1};
    const core::Color inkColor = ink == SymbolInk::Dark ? dark : light;
    const core::Color haloColor =
        ink == SymbolInk::Dark ? core::Color{1, 1, 1, 0.85f} : core::Color{0, 0, 0, 0.8f};
    const float halo = std::max(1.2f, HaloShare * pixels);
    const core::Vec2 middle{pixels / 2, pixels / 2};
    std::vector<render::Shape> placed;
    for (render::Shape piece : Pieces(symbol)) {
        placed.push_back(Placed(std::move(piece), pixels * BodyShare, middle));
    }
    render::SpriteArt art{{pixels, pixels}, {}, pixels};
    for (render::Shape piece : placed) {
        Paint(piece, haloColor);
        art.shapes.push_back(std::move(piece));
    }
    for (const render::Shape& piece : placed) {
        render::Shape inked = Shrunk(piece, halo);
        Paint(inked, inkColor);
        art.shapes.push_back(std::move(inked));
    }
    return art;
}

std::string SymbolSprite(int symbol, SymbolInk ink, int pixels) {
    return "symbol_" + std::to_string(symbol) + (ink == SymbolInk::Dark ? "_dark_" : "_light_") +
           std::to_string(pixels);
}

void RegisterSymbolSprites(render::SpriteLibrary& sprites) {
    for (int symbol = 0; symbol < SymbolCount; ++symbol) {
        for (SymbolInk ink : {SymbolInk::Dark, SymbolInk::Light}) {
            for (int pixels : SymbolSpritePixels) {
                sprites.Register(SymbolSprite(symbol, ink, pixels),
                                 SymbolArt(symbol, ink, static_cast<float>(pixels)));
            }
        }
    }
}

}  // namespace brindlemoor::level
