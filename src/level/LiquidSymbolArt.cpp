/*
 * Builds the symbols that mark liquids as vector shapes and draws them on the board. Pieces gives
 * a symbol's parts in a unit box, Placed scales them to pixels, and SymbolArt lays a halo under
 * the ink. RegisterSymbolSprites stores that art for every symbol, ink and size under the names of
 * SymbolSprite, and EmitSymbol later looks one up by the same name and emits it as a quad. InkFor
 * picks the ink that contrasts more with a liquid.
 */
#include "level/LiquidSymbolArt.h"

#include <array>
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

// A polygon whose fill fans out from `fanCentre`, which must see every corner.
render::Shape PolygonAround(core::Vec2 fanCentre, const std::vector<core::Vec2>& corners) {
    // The largest offset of a corner from the fan centre along either axis. It starts just above
    // zero so that the divisions here and in Grown have a nonzero size even when the corners
    // coincide.
    float reach = 1e-4f;
    for (core::Vec2 corner : corners) {
        reach = std::max({reach, std::abs(corner.x - fanCentre.x), std::abs(corner.y - fanCentre.y)});
    }
    render::Shape shape;
    shape.kind = render::ShapeKind::Polygon;
    shape.centre = fanCentre;
    // The size is a square around the fan centre and the points are shares of it, from -0.5 to
    // 0.5. For the triangle the centre is (0, 0.127) and reach 0.587, so the tip at y -0.46
    // becomes (0, -0.5).
    shape.size = {2 * reach, 2 * reach};
    for (core::Vec2 corner : corners) {
        shape.points.push_back((corner - fanCentre) * (1 / (2 * reach)));
    }
    return shape;
}

// A convex polygon: its fan starts from the corners' average.
render::Shape Polygon(const std::vector<core::Vec2>& corners) {
    core::Vec2 centre;
    for (core::Vec2 corner : corners) {
        centre = centre + corner * (1.0f / static_cast<float>(corners.size()));
    }
    return PolygonAround(centre, corners);
}

render::Shape Ellipse(core::Vec2 centre, core::Vec2 size) {
    render::Shape shape;
    shape.kind = render::ShapeKind::Ellipse;
    shape.centre = centre;
    shape.size = size;
    return shape;
}

core::Vec2 OnCircle(core::Vec2 centre, float radius, float angle) {
    // Y grows downward in symbol space, so -Pi / 2 points up and growing angles turn clockwise on
    // the image.
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// Points of a regular polygon or star, the first one straight up.
std::vector<core::Vec2> Star(int tips, float outer, float inner, core::Vec2 centre = {}) {
    std::vector<core::Vec2> corners;
    // With an inner radius, tips and notches alternate: 5 tips give 10 corners, 36 degrees apart.
    // An inner radius of 0 leaves a plain polygon of the tips.
    const int count = inner > 0 ? 2 * tips : tips;
    for (int i = 0; i < count; ++i) {
        const float radius = inner > 0 && i % 2 == 1 ? inner : outer;
        corners.push_back(
            OnCircle(centre, radius, -Pi / 2 + 2 * Pi * static_cast<float>(i) / static_cast<float>(count)));
    }
    return corners;
}

// Two round lobes over a point.
std::vector<render::Shape> Heart() {
    // The lobes overlap at the middle, and the four-cornered piece fills the space between them
    // down to the point at y 0.46.
    return {Ellipse({-0.215f, -0.17f}, {0.52f, 0.52f}), Ellipse({0.215f, -0.17f}, {0.52f, 0.52f}),
            Polygon({{-0.46f, -0.1f}, {0, -0.2f}, {0.46f, -0.1f}, {0, 0.46f}})};
}

// A crescent opening to the right: the outer circle less an inner one. No point sees all of it, so
// it is two halves, overlapping across the middle, each fanned from a point that sees all of its half.
std::vector<render::Shape> Moon() {
    const core::Vec2 outerCentre{0.04f, 0};
    constexpr float Outer = 0.46f;
    const core::Vec2 innerCentre{0.3f, 0};
    constexpr float Inner = 0.38f;
    constexpr float Overlap = 0.06f;  // each half reaches this far past the middle
    // The upper horn, where the circles cross.
    const float hornX =
        (Outer * Outer - Inner * Inner + innerCentre.x * innerCentre.x - outerCentre.x * outerCentre.x) /
        (2 * (innerCentre.x - outerCentre.x));
    // The negative root is the upper horn, as y grows downward; the horn lies near (0.30, -0.38).
    const float hornY = -std::sqrt(Outer * Outer - (hornX - outerCentre.x) * (hornX - outerCentre.x));
    // Just short of Pi, this angle starts the outer arc 0.06 below the middle, which makes the
    // overlap with the lower half.
    const float outerFrom = Pi - std::asin(Overlap / Outer);
    // The added full turn keeps the angle rising, from about 3.01 to 5.31, so the arc runs over
    // the top; without it the arc would run back through the bottom.
    const float outerTo = 2 * Pi + std::atan2(hornY - outerCentre.y, hornX - outerCentre.x);
    const float innerFrom = std::atan2(hornY - innerCentre.y, hornX - innerCentre.x);
    // The inner arc returns with falling angles, from about -1.57 to -3.30, and also ends 0.06
    // below the middle.
    const float innerTo = -Pi - std::asin(Overlap / Inner);
    std::vector<core::Vec2> upper;
    constexpr int Steps = 20;
    for (int i = 0; i <= Steps; ++i) {
        upper.push_back(
            OnCircle(outerCentre, Outer, outerFrom + (outerTo - outerFrom) * static_cast<float>(i) / Steps));
    }
    // Starts at 1 because the horn is already the last point of the outer arc.
    for (int i = 1; i <= Steps; ++i) {
        upper.push_back(
            OnCircle(innerCentre, Inner, innerFrom + (innerTo - innerFrom) * static_cast<float>(i) / Steps));
    }
    std::vector<core::Vec2> lower;
    // The lower half mirrors the upper one across y 0, and its fan point is mirrored with it.
    for (core::Vec2 point : upper) {
        lower.push_back({point.x, -point.y});
    }
    return {PolygonAround({-0.14f, -0.37f}, upper), PolygonAround({-0.14f, 0.37f}, lower)};
}

std::vector<core::Vec2> Drop() {
    // A point at the top, a round bottom: the tangents from the tip to the circle.
    const core::Vec2 centre{0, 0.14f};
    constexpr float Radius = 0.32f;
    const float tipDistance = 0.62f;
    // The angle at the circle's centre between the tip and a tangent point, whose cosine is radius
    // over distance: 0.32 / 0.62 gives about 59 degrees. The arc therefore covers the remaining
    // 242 degrees or so, and the straight sides meet it without a kink.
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
        // Both coordinates are computed from the old corner before it is assigned; setting x first
        // would spoil y.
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
        // The second side is the first turned by half a circle. Stopping before t reaches 1 avoids
        // doubled corners, since the end of each side is the start of the other.
        for (int i = 0; i < Steps; ++i) {
            const float t = static_cast<float>(i) / Steps;
            const float y = -0.46f + 0.92f * t;
            const float x = 0.26f * std::sin(Pi * t);
            blade.push_back(side == 0 ? core::Vec2{x, y} : core::Vec2{-x, -y});
        }
    }
    std::vector<core::Vec2> stem{{-0.03f, 0.3f}, {0.03f, 0.3f}, {0.03f, 0.5f}, {-0.03f, 0.5f}};
    // Blade and stem turn about the same origin, so the stem stays at the blade's lower end. A
    // positive angle moves the top to the right.
    return {Polygon(Rotated(blade, Pi / 5)), Polygon(Rotated(stem, Pi / 5))};
}

render::Shape RoundedSquare(float side, float radius) {
    render::Shape shape;
    shape.size = {side, side};
    shape.cornerRadius = radius;
    return shape;
}

// The parts of a symbol, in coordinates of about -0.5 to 0.5 around the middle. Overlapping parts
// read as one figure once painted in the same ink. The numbers are part of the sprite names, and a
// number without a case throws.
std::vector<render::Shape> Pieces(int symbol) {
    switch (symbol) {
        case 0:  // circle
            return {Ellipse({0, 0}, {0.8f, 0.8f})};
        case 1:  // triangle
            return {Polygon({{0, -0.46f}, {0.5f, 0.42f}, {-0.5f, 0.42f}})};
        case 2:  // square
            return {RoundedSquare(0.82f, 0.02f)};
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
            return Heart();
        case 7:  // moon
            return Moon();
        case 8:  // drop
            return {Polygon(Drop())};
        case 9:  // leaf
            return Leaf();
        case 10:  // bolt
            // Two triangles that overlap between y -0.1 and 0.1, because the whole zigzag is not
            // convex.
            return {Polygon({{0.16f, -0.5f}, {0.08f, 0.1f}, {-0.32f, 0.1f}}),
                    Polygon({{-0.06f, -0.1f}, {0.32f, -0.1f}, {-0.16f, 0.5f}})};
        case 11: {  // ring: drawn as its outline only
            render::Shape ring = Ellipse({0, 0}, {0.86f, 0.86f});
            ring.outlineWidth = 0.22f;
            return {ring};
        }
        case 12: {  // pause: two upright bars
            render::Shape left = RoundedSquare(0.3f, 0.05f);
            // The size replaces the square's, while its corner radius stays. The bars span 0.07 to
            // 0.37 on each side, leaving a gap of 0.14.
            left.size = {0.3f, 0.86f};
            left.centre = {-0.22f, 0};
            render::Shape right = left;
            right.centre = {0.22f, 0};
            return {left, right};
        }
        case 13:  // arrow, pointing up
            return {Polygon({{0, -0.5f},
                             {0.44f, -0.02f},
                             {0.16f, -0.02f},
                             {0.16f, 0.46f},
                             {-0.16f, 0.46f},
                             {-0.16f, -0.02f},
                             {-0.44f, -0.02f}})};
        case 14:  // hourglass
            // The halves overlap by 0.04 at the waist, so no gap opens between them.
            return {Polygon({{-0.36f, -0.46f}, {0.36f, -0.46f}, {0.04f, 0.02f}, {-0.04f, 0.02f}}),
                    Polygon({{-0.04f, -0.02f}, {0.04f, -0.02f}, {0.36f, 0.46f}, {-0.36f, 0.46f}})};
        case 15:  // club
            return {Ellipse({0, -0.2f}, {0.44f, 0.44f}), Ellipse({-0.21f, 0.07f}, {0.44f, 0.44f}),
                    Ellipse({0.21f, 0.07f}, {0.44f, 0.44f}),
                    Polygon({{0, -0.2f}, {0.16f, 0.48f}, {-0.16f, 0.48f}})};
        default:
            throw std::out_of_range("No symbol " + std::to_string(symbol) + "; symbols are 0 to " +
                                    std::to_string(SymbolCount - 1));
    }
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The sRGB channels are
// made linear before they are weighted; alpha plays no part.
float Luminance(core::Color color) {
    auto linear = [](float channel) {
        return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

// A piece at `scale` pixels for the symbol's unit, centred in the image.
render::Shape Placed(render::Shape piece, float scale, core::Vec2 middle) {
    // A polygon's points need no scaling here, being shares of the size.
    piece.centre = middle + piece.centre * scale;
    piece.size = piece.size * scale;
    piece.cornerRadius *= scale;
    piece.outlineWidth *= scale;
    return piece;
}

// The piece grown by `margin` pixels on every side; a ring's band grows both ways.
render::Shape Grown(const render::Shape& piece, float margin) {
    render::Shape grown = piece;
    if (piece.kind == render::ShapeKind::Polygon) {
        // The grown path comes back in pixels and is turned into shares of the unchanged size
        // again, so its points may lie beyond 0.5.
        const std::vector<core::Vec2> path = render::ShapePath(piece, margin);
        grown.points.clear();
        for (core::Vec2 point : path) {
            grown.points.push_back(
                {(point.x - piece.centre.x) / piece.size.x, (point.y - piece.centre.y) / piece.size.y});
        }
        return grown;
    }
    grown.size = piece.size + core::Vec2{2 * margin, 2 * margin};
    grown.cornerRadius = piece.cornerRadius + margin;
    if (piece.outlineWidth > 0) {
        // The larger size already moves the outer edge out by the margin; the second margin lets
        // the inner edge move in as far.
        grown.outlineWidth = piece.outlineWidth + 2 * margin;
    }
    return grown;
}

void Paint(render::Shape& piece, core::Color color) {
    // A piece with an outline keeps a clear inside, so the liquid shows through the ring.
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
    // Dark wins from a luminance of about 0.18, ties included. Pure red (0.213) scores 5.3 against
    // 4.0 and gets dark ink; pure blue (0.072) scores 2.4 against 8.6 and gets light ink.
    return (luminance + 0.05f) / 0.05f >= 1.05f / (luminance + 0.05f) ? SymbolInk::Dark : SymbolInk::Light;
}

render::SpriteArt SymbolArt(int symbol, SymbolInk ink, float pixels) {
    const core::Color dark{0.06f, 0.06f, 0.1f, 1};
    const core::Color light{1, 1, 1, 1};
    const core::Color inkColor = ink == SymbolInk::Dark ? dark : light;
    const core::Color haloColor =
        ink == SymbolInk::Dark ? core::Color{1, 1, 1, 0.85f} : core::Color{0, 0, 0, 0.8f};
    // Below 16 pixels the share would fall under 1.2 pixels, and the minimum keeps the halo
    // visible.
    const float halo = std::max(1.2f, HaloShare * pixels);
    const core::Vec2 middle{pixels / 2, pixels / 2};
    std::vector<render::Shape> placed;
    for (render::Shape piece : Pieces(symbol)) {
        // The halo's room is taken off both sides first. At 64 pixels the halo is 4.8 and the
        // scale 60.16 - 9.6 = 50.56, so a symbol of full unit width with its halo fills 94% of the
        // image.
        placed.push_back(Placed(std::move(piece), pixels * BodyShare - 2 * halo, middle));
    }
    render::SpriteArt art{{pixels, pixels}, {}, pixels};
    // All halos go in before any ink; otherwise the halo of one piece would cover the ink of its
    // neighbour.
    for (const render::Shape& piece : placed) {
        render::Shape haloed = Grown(piece, halo);
        Paint(haloed, haloColor);
        art.shapes.push_back(std::move(haloed));
    }
    for (render::Shape piece : placed) {
        Paint(piece, inkColor);
        art.shapes.push_back(std::move(piece));
    }
    return art;
}

std::string SymbolSprite(int symbol, SymbolInk ink, int pixels) {
    // The key shared by registering and drawing, such as symbol_3_dark_64.
    return "symbol_" + std::to_string(symbol) + (ink == SymbolInk::Dark ? "_dark_" : "_light_") +
           std::to_string(pixels);
}

// Must run before EmitSymbol can find its images. SymbolCount has to match the cases of Pieces, as
// a number beyond them throws here.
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

void EmitSymbol(render::DrawEmitter& emitter, int symbol, SymbolInk ink, core::Vec2 centre, float size,
                float alpha, std::span<const core::Vec2> mask) {
    // The smallest drawing that is not much smaller than the symbol on the screen.
    const float pixels = size * emitter.View().PixelsPerUnit();
    // The last size is the fallback for symbols larger than every drawing. The loop takes the
    // first fit, so the sizes must stand in ascending order. A drawing of 64 pixels, for example,
    // serves up to about 75 on the screen.
    int drawn = SymbolSpritePixels[std::size(SymbolSpritePixels) - 1];
    for (int sprite : SymbolSpritePixels) {
        if (static_cast<float>(sprite) >= pixels * 0.85f) {
            drawn = sprite;
            break;
        }
    }
    const render::SpriteImage* image = emitter.Sprite(SymbolSprite(symbol, ink, drawn));
    // Without a registered image the symbol is left out and the rest of the frame goes on.
    if (image == nullptr) {
        return;
    }
    const float half = size / 2;
    // White leaves the drawn ink and halo colours as they are, while alpha fades both together.
    // World y grows upward and image y downward, so the lower corners of the quad take the
    // texture's 1.
    const core::Color tint{1, 1, 1, alpha};
    // Counter-clockwise in the world, upright whatever turns the liquid's bottle.
    const std::array<render::Vertex, 4> quad{
        render::Vertex{{centre.x - half, centre.y - half}, tint, {0, 1}},
        render::Vertex{{centre.x + half, centre.y - half}, tint, {1, 1}},
        render::Vertex{{centre.x + half, centre.y + half}, tint, {1, 0}},
        render::Vertex{{centre.x - half, centre.y + half}, tint, {0, 0}}};
    emitter.AddConvex(quad, image->texture, render::BlendMode::Alpha, mask);
}

}  // namespace brindlemoor::level
