/*
 * Turns a table of skin measurements and colours into the layered pictures of a bottle: dark glass
 * for behind the liquid, tinted glass with outline, lip and highlights for in front of it, and a
 * joined portrait with liquid between the two. Drawing positions go through one canvas type that
 * maps bottle units to pixels, so the back, front and portrait of a skin share size and origin and
 * line up when stacked. The placement queries use the same canvas, which keeps them in step with
 * the art. Registration draws each skin's two sprites under index-based names, then adds a few
 * fixed sprites that depend on no skin.
 */
#include "level/GlassSkin.h"

#include <stdexcept>

#include "level/ArtShapes.h"
#include "platform/render/Shape.h"

namespace brindlemoor::level {
namespace {

// Scales bottle units to canvas pixels and is also handed over with the skins' art, so both uses
// have to keep the same value for a sprite to match its bottle's size.
constexpr float PixelsPerUnit = 60;
// The sprites are drawn a little larger than the bottle so outlines and shadows have room.
constexpr float Margin = 0.4f;

// Fills in the values that follow from others: the lip is 0.5 wider than the neck (2.2 gives 2.7),
// and the back glass runs from the given colour down to 45% of it at a higher alpha. The alpha in
// `back` is not used, and the outline width keeps the struct's default.
GlassSkin Make(std::string name, float width, float height, float radius, float neckWidth, float neckHeight,
               core::Color tint, core::Color back, int highlight) {
    GlassSkin skin;
    skin.name = std::move(name);
    skin.bodyWidth = width;
    skin.bodyHeight = height;
    skin.bodyRadius = radius;
    skin.neckWidth = neckWidth;
    skin.neckHeight = neckHeight;
    skin.lipWidth = neckWidth + 0.5f;
    skin.tint = tint;
    skin.backTop = {back.r, back.g, back.b, 0.38f};
    skin.backBottom = {back.r * 0.45f, back.g * 0.45f, back.b * 0.45f, 0.62f};
    skin.highlightStyle = highlight;
    return skin;
}

// The sprite's canvas: pixels for a bottle point, y down.
struct Canvas {
    // A reference, not a copy: the skin has to outlive the canvas.
    const GlassSkin& skin;
    // In bottle units, margins included; PixelSize gives the same in pixels.
    core::Vec2 size;

    explicit Canvas(const GlassSkin& s)
        : skin(s), size{(s.lipWidth > s.bodyWidth ? s.lipWidth : s.bodyWidth) + 2 * Margin, 0} {
        // The 0.3 is headroom for the lip, which is centred on the neck's top and so reaches 0.21
        // above it. Classic: 8.4 + 1.6 + 0.3 + 0.8 makes 11.1 units, or 666 pixels.
        size.y = s.NeckTop() - GlassSkin::BodyBottom + 0.3f + 2 * Margin;
    }
    // Moves x from the bottle's middle to the canvas's left edge and measures y down from the
    // canvas's top. For Classic, whose top is 5.5, the body's bottom at -5.2 lands at pixel 642,
    // leaving 24 pixels, which is Margin, below it.
    core::Vec2 Px(float x, float y) const {
        const float top = skin.NeckTop() + 0.3f + Margin;
        return {(x + size.x / 2) * PixelsPerUnit, (top - y) * PixelsPerUnit};
    }
    core::Vec2 PixelSize() const { return size * PixelsPerUnit; }
    // The world point of the sprite's centre relative to the bottle, for placing it.
    core::Vec2 Centre() const {
        // Has to match `top` in Px and the height set in the constructor, or the sprite shifts
        // against the liquid. Classic: 5.5 - 11.1 / 2 gives -0.05, so the centre is not quite the
        // bottle's origin.
        const float top = skin.NeckTop() + 0.3f + Margin;
        return {0, top - size.y / 2};
    }
};

// Replaces the alpha instead of scaling it, so one tint can serve as a faint fill and a nearly
// solid outline.
core::Color WithAlpha(core::Color color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

render::SpriteArt BackArt(const GlassSkin& skin) {
    const Canvas canvas(skin);
    const float px = PixelsPerUnit;
    render::Shape body = RoundedRectShape(canvas.Px(0, GlassSkin::BodyBottom + skin.bodyHeight / 2),
                                          {skin.bodyWidth * px, skin.bodyHeight * px}, skin.bodyRadius * px,
                                          skin.backTop, skin.backBottom);
    // The neck is 0.6 taller than neckHeight and its centre 0.3 lower, so its top stays at NeckTop
    // while its foot reaches 0.6 into the body. That hides the neck's rounded lower corners, whose
    // radius is 0.3, and leaves no gap at the join.
    render::Shape neck = RoundedRectShape(canvas.Px(0, skin.BodyTop() + skin.neckHeight / 2 - 0.3f),
                                          {skin.neckWidth * px, (skin.neckHeight + 0.6f) * px}, 0.3f * px,
                                          skin.backTop, skin.backTop);
    return {canvas.PixelSize(), {neck, body}, PixelsPerUnit};
}

render::SpriteArt FrontArt(const GlassSkin& skin) {
    const Canvas canvas(skin);
    const float px = PixelsPerUnit;
    const core::Color clear = core::Color::Clear();
    std::vector<render::Shape> shapes;

    // The same neck and body rectangles as in BackArt; a change to one has to be made in the other
    // too, or the two glass layers stop matching. The fills here stay at an alpha of 0.12 or less
    // so the liquid shows through.
    render::Shape neck = RoundedRectShape(canvas.Px(0, skin.BodyTop() + skin.neckHeight / 2 - 0.3f),
                                          {skin.neckWidth * px, (skin.neckHeight + 0.6f) * px}, 0.3f * px,
                                          WithAlpha(skin.tint, 0.06f), WithAlpha(skin.tint, 0.1f));
    neck.outlineWidth = skin.outlineWidth * px;
    neck.outlineColor = WithAlpha(skin.tint, 0.9f);
    shapes.push_back(neck);

    render::Shape body = RoundedRectShape(canvas.Px(0, GlassSkin::BodyBottom + skin.bodyHeight / 2),
                                          {skin.bodyWidth * px, skin.bodyHeight * px}, skin.bodyRadius * px,
                                          WithAlpha(skin.tint, 0.03f), WithAlpha(skin.tint, 0.12f));
    body.outlineWidth = skin.outlineWidth * px;
    body.outlineColor = WithAlpha(skin.tint, 0.92f);
    shapes.push_back(body);

    // The lip over the neck's top edge.
    render::Shape lip = RoundedRectShape(canvas.Px(0, skin.NeckTop()), {skin.lipWidth * px, 0.42f * px},
                                         0.21f * px, WithAlpha(skin.tint, 1), WithAlpha(skin.tint * 0.8f, 1));
    lip.shadowBlur = 0.1f * px;
    lip.shadowOffset = {0, 0.06f * px};
    shapes.push_back(lip);

    // Highlights: light catching the left side of the glass, and a thinner one on the right.
    const float left = -skin.bodyWidth / 2 + 0.5f;
    // The streaks scale with the body, so they fit tall and short bottles alike. Classic: the
    // middle is at -0.83 and the streak 5.2 long, running from about -3.4 to 1.8 in a body that
    // spans -5.2 to 3.2.
    const float middle = GlassSkin::BodyBottom + skin.bodyHeight * 0.52f;
    const float streak = skin.bodyHeight * 0.62f;
    switch (skin.highlightStyle) {
        case 0:
            shapes.push_back(RoundedRectShape(canvas.Px(left, middle), {0.26f * px, streak * px}, 0.13f * px,
                                              {1, 1, 1, 0.5f}, {1, 1, 1, 0.08f}));
            break;
        case 1:
            shapes.push_back(RoundedRectShape(canvas.Px(left, middle), {0.22f * px, streak * px}, 0.11f * px,
                                              {1, 1, 1, 0.45f}, {1, 1, 1, 0.06f}));
            shapes.push_back(RoundedRectShape(canvas.Px(left + 0.42f, middle + 0.6f),
                                              {0.1f * px, streak * 0.6f * px}, 0.05f * px, {1, 1, 1, 0.35f},
                                              {1, 1, 1, 0.04f}));
            break;
        // The streak is shorter and lower than in style 0 to leave room for the spot above it. For
        // Tube the streak ends near 1.2 and the spot starts near 2.7. The braces give `spot` its
        // own scope, which C++ requires because the jump to `default` may not pass its
        // initialisation.
        case 2: {
            shapes.push_back(RoundedRectShape(canvas.Px(left, middle - 0.5f),
                                              {0.24f * px, streak * 0.8f * px}, 0.12f * px, {1, 1, 1, 0.45f},
                                              {1, 1, 1, 0.06f}));
            render::Shape spot =
                RoundedRectShape(canvas.Px(left + 0.1f, skin.BodyTop() - 0.9f), {0.34f * px, 0.34f * px}, 0,
                                 {1, 1, 1, 0.65f}, {1, 1, 1, 0.65f});
            // The rectangle's size becomes the ellipse's box, which is why the corner radius was
            // left at 0.
            spot.kind = render::ShapeKind::Ellipse;
            shapes.push_back(spot);
            break;
        }
        // The wide sheen of style 3; a number without a case of its own gets it too.
        default:
            shapes.push_back(RoundedRectShape(canvas.Px(left + 0.25f, middle),
                                              {0.8f * px, streak * 1.05f * px}, 0.4f * px, {1, 1, 1, 0.22f},
                                              {1, 1, 1, 0.02f}));
            break;
    }
    // Added for every style: a short, faint streak near the right edge, its centre 0.8 below the
    // left one's middle.
    shapes.push_back(RoundedRectShape(canvas.Px(skin.bodyWidth / 2 - 0.42f, middle - 0.8f),
                                      {0.12f * px, streak * 0.4f * px}, 0.06f * px, {1, 1, 1, 0.24f},
                                      {1, 1, 1, 0.03f}));
    // A glint on the neck.
    shapes.push_back(
        RoundedRectShape(canvas.Px(-skin.neckWidth / 2 + 0.32f, skin.BodyTop() + skin.neckHeight * 0.45f),
                         {0.12f * px, skin.neckHeight * 0.6f * px}, 0.06f * px, {1, 1, 1, 0.5f}, clear));
    return {canvas.PixelSize(), std::move(shapes), PixelsPerUnit};
}

}  // namespace

// Built on the first call and kept until the program ends, so references into it stay valid. A
// row's position is its skin index, which also goes into the sprite names, so reordering rows
// changes the look behind an index. Keep each radius above GlassSkin::Wall, since the liquid's
// radius is the body's less that wall: Jar's 0.6 leaves 0.4.
const std::array<GlassSkin, SkinCount>& GlassSkins() {
    // Each skin differs in silhouette (width, height, roundness), neck, tint and highlight.
    static const std::array<GlassSkin, SkinCount> skins{
        Make("Classic", 4.6f, 8.4f, 1.3f, 2.2f, 1.6f, {0.88f, 0.94f, 1, 1}, {0.12f, 0.14f, 0.3f, 1}, 0),
        Make("Flask", 4.9f, 8.0f, 2.2f, 1.8f, 2.0f, {0.75f, 1, 0.9f, 1}, {0.08f, 0.25f, 0.2f, 1}, 1),
        Make("Jar", 5.1f, 8.2f, 0.6f, 3.4f, 0.9f, {1, 0.92f, 0.8f, 1}, {0.3f, 0.2f, 0.1f, 1}, 3),
        Make("Tube", 3.9f, 9.0f, 1.9f, 2.4f, 1.2f, {0.85f, 0.85f, 1, 1}, {0.16f, 0.12f, 0.32f, 1}, 2),
        Make("Rose", 4.7f, 8.3f, 2.0f, 1.9f, 1.7f, {1, 0.78f, 0.86f, 1}, {0.32f, 0.08f, 0.18f, 1}, 1),
        Make("Amber", 4.8f, 8.1f, 1.0f, 2.0f, 1.9f, {1, 0.8f, 0.45f, 1}, {0.35f, 0.18f, 0.02f, 1}, 0),
        Make("Frost", 4.5f, 8.6f, 1.6f, 2.6f, 1.3f, {0.8f, 0.95f, 1, 1}, {0.2f, 0.35f, 0.45f, 1}, 3),
        Make("Emerald", 4.4f, 8.5f, 0.9f, 1.7f, 2.1f, {0.55f, 1, 0.6f, 1}, {0.02f, 0.25f, 0.08f, 1}, 2),
        Make("Lilac", 5.0f, 7.9f, 2.4f, 2.3f, 1.5f, {0.85f, 0.75f, 1, 1}, {0.22f, 0.1f, 0.35f, 1}, 0),
        Make("Ruby", 4.3f, 8.7f, 1.4f, 2.0f, 1.6f, {1, 0.55f, 0.55f, 1}, {0.35f, 0.04f, 0.06f, 1}, 1),
        Make("Ocean", 4.9f, 8.3f, 1.2f, 2.8f, 1.1f, {0.5f, 0.85f, 1, 1}, {0.03f, 0.15f, 0.35f, 1}, 3),
        Make("Gold", 4.6f, 8.2f, 1.8f, 1.6f, 2.2f, {1, 0.88f, 0.35f, 1}, {0.3f, 0.22f, 0.02f, 1}, 2),
        Make("Smoke", 4.2f, 8.8f, 0.7f, 2.2f, 1.5f, {0.75f, 0.78f, 0.82f, 1}, {0.1f, 0.1f, 0.12f, 1}, 0),
        Make("Citrus", 5.2f, 7.8f, 1.5f, 2.5f, 1.4f, {0.9f, 1, 0.45f, 1}, {0.2f, 0.28f, 0.02f, 1}, 1),
        Make("Coral", 4.6f, 8.5f, 2.3f, 2.1f, 1.8f, {1, 0.68f, 0.5f, 1}, {0.35f, 0.12f, 0.06f, 1}, 3),
        Make("Night", 4.7f, 8.4f, 1.1f, 1.9f, 1.9f, {0.65f, 0.7f, 1, 1}, {0.04f, 0.04f, 0.2f, 1}, 2),
    };
    return skins;
}

const GlassSkin& SkinAt(int skinIndex) {
    // Checked before the cast to size_t, which would turn a negative index into a huge one. The
    // range in the message is plain text and has to follow SkinCount by hand.
    if (skinIndex < 0 || skinIndex >= SkinCount) {
        throw std::out_of_range("No bottle skin " + std::to_string(skinIndex) + "; skins are 0 to 15");
    }
    return GlassSkins()[static_cast<size_t>(skinIndex)];
}

std::string GlassBackSprite(int skinIndex) {
    return "glass_back_" + std::to_string(skinIndex);
}

std::string GlassFrontSprite(int skinIndex) {
    return "glass_front_" + std::to_string(skinIndex);
}

core::Vec2 GlassSpriteCentre(const GlassSkin& skin) {
    return Canvas(skin).Centre();
}

core::Vec2 GlassSpriteSize(const GlassSkin& skin) {
    return Canvas(skin).size;
}

// Stacks the shapes in the order back glass, liquid, front glass, all on the back art's canvas.
// `fillShare` is a fraction from 0 to 1 and is not clamped here; above 1 the liquid would rise
// past the interior.
render::SpriteArt GlassPortraitArt(int skinIndex, core::Color liquid, float fillShare) {
    const GlassSkin& skin = SkinAt(skinIndex);
    const Canvas canvas(skin);
    const float px = PixelsPerUnit;
    render::SpriteArt art = BackArt(skin);
    const core::Vec2 interior = skin.InteriorSize();
    const float bottom = skin.InteriorCentre().y - interior.y / 2;
    // The centre rises by half the height, so the liquid's foot stays on the interior's bottom.
    // Classic at 0.5: the interior runs from -5 up 8 units, so the liquid is 4 high, centred on
    // -3, and ends at -1.
    art.shapes.push_back(RoundedRectShape(canvas.Px(0, bottom + interior.y * fillShare / 2),
                                          core::Vec2{interior.x, interior.y * fillShare} * px,
                                          skin.InteriorRadius() * px, liquid,
                                          liquid * 0.72f + core::Color{0, 0, 0, 0.28f}));
    // The loop's reference to the `shapes` member keeps the whole temporary art alive until the
    // loop ends, so its shapes can be moved out instead of copied.
    for (render::Shape& shape : FrontArt(skin).shapes) {
        art.shapes.push_back(std::move(shape));
    }
    return art;
}

// Draws the art of all the skins at once, two sprites for each.
void RegisterGlassSprites(render::SpriteLibrary& sprites) {
    for (int i = 0; i < SkinCount; ++i) {
        sprites.Register(GlassBackSprite(i), BackArt(SkinAt(i)));
        sprites.Register(GlassFrontSprite(i), FrontArt(SkinAt(i)));
    }
    // The ellipse has a clear fill and carries its colour in the blurred shadow. The canvas leaves
    // 30 pixels at the sides and 25 above and below, more than the blur of 22; keep such room when
    // changing sizes, as the droplet and the pointer's glow also do.
    render::Shape shadow =
        RoundedRectShape({180, 40}, {300, 30}, 0, core::Color::Clear(), core::Color::Clear());
    shadow.kind = render::ShapeKind::Ellipse;
    shadow.shadowBlur = 22;
    shadow.shadowColor = {0, 0, 0, 0.5f};
    sprites.Register("glass_shadow", {{360, 80}, {shadow}, PixelsPerUnit});

    render::Shape droplet =
        RoundedRectShape({20, 20}, {16, 16}, 0, core::Color::Clear(), core::Color::Clear());
    droplet.kind = render::ShapeKind::Ellipse;
    droplet.shadowBlur = 10;
    droplet.shadowColor = {1, 1, 1, 0.95f};
    sprites.Register("glass_droplet", {{40, 40}, {droplet}, 100});

    // The hint's pointer: a round white marker with a soft glow and a dark ring.
    render::Shape glow = RoundedRectShape({60, 60}, {70, 70}, 0, core::Color::Clear(), core::Color::Clear());
    glow.kind = render::ShapeKind::Ellipse;
    glow.shadowBlur = 24;
    glow.shadowColor = {1, 1, 0.8f, 0.8f};
    render::Shape dot = RoundedRectShape({60, 60}, {56, 56}, 0, {1, 1, 1, 1}, {1, 0.9f, 0.6f, 1});
    dot.kind = render::ShapeKind::Ellipse;
    dot.outlineWidth = 6;
    dot.outlineColor = {0.25f, 0.2f, 0.35f, 1};
    sprites.Register("hint_pointer", {{120, 120}, {glow, dot}, 60});

    // The mark of the two bottles a hint names: a warm outline in a soft halo around the bottle,
    // hollow, so the bottle's empty part does not read as a liquid.
    render::Shape halo =
        RoundedRectShape({120, 200}, {228, 388}, 54, core::Color::Clear(), core::Color::Clear());
    halo.outlineWidth = 26;
    halo.outlineColor = {1, 0.85f, 0.4f, 0.35f};
    render::Shape mark =
        RoundedRectShape({120, 200}, {200, 360}, 40, core::Color::Clear(), core::Color::Clear());
    mark.outlineWidth = 9;
    mark.outlineColor = {1, 0.88f, 0.45f, 1};
    sprites.Register(GlassHintMarkSprite, {{240, 400}, {halo, mark}, PixelsPerUnit});
}

}  // namespace brindlemoor::level
