/*
 * Builds the bottle templates from the level's glass skins and registers the sprites they show.
 * The two halves meet through sprite names and shared sizes: BuildMergeBottle asks for names that
 * RegisterMergeSprites registers, and both work from SkinAt and FillShare. A name, level range or
 * size changed in one half has to change in the other.
 */
#include "merge/MergeUnitTemplates.h"

#include <array>

#include "level/ArtShapes.h"
#include "level/GlassSkin.h"
#include "level/GlassTemplate.h"
#include "merge/MergeBoard.h"
#include "merge/MergeManager.h"
#include "merge/MergeUnit.h"
#include "merge/MergeUnitEffects.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace brindlemoor::merge {
namespace {

// Resolution of the liquid sprite only. Its pixel size is multiplied by this and the same number
// is passed to Register, so the size in the world doesn't depend on it.
constexpr float LiquidPixelsPerUnit = 30;
constexpr float FlashPixelsPerUnit = 40;
constexpr float FlashSize = 4.2f;   // world units, at the flash's scale 1
// Shared by the liquid's position, its sprite size and the portrait, so the board and the
// interface show the same level.
constexpr float FillShare = 0.62f;  // how far up the liquid stands in its bottle
// The interface shows a bottle at most about 460 pixels tall (the new-skin pop-up): drawn at that.
constexpr float PortraitScale = 0.7f;

// A colour per level, round the colour wheel, so each level reads apart from its neighbours.
constexpr std::array<core::Color, MergeManager::maxSkins> LevelColors{{
    {0.36f, 0.78f, 0.96f, 1},
    {0.45f, 0.90f, 0.60f, 1},
    {0.98f, 0.84f, 0.36f, 1},
    {0.98f, 0.56f, 0.40f, 1},
    {0.95f, 0.42f, 0.60f, 1},
    {0.74f, 0.50f, 0.96f, 1},
    {0.40f, 0.55f, 0.98f, 1},
    {0.30f, 0.86f, 0.82f, 1},
    {0.70f, 0.92f, 0.36f, 1},
    {1.00f, 0.68f, 0.22f, 1},
    {0.92f, 0.30f, 0.36f, 1},
    {0.86f, 0.40f, 0.86f, 1},
    {0.55f, 0.75f, 1.00f, 1},
    {0.98f, 0.90f, 0.70f, 1},
    {0.50f, 1.00f, 0.90f, 1},
    {1.00f, 0.82f, 0.95f, 1},
}};

std::string LiquidSprite(int level) {
    return "merge/liquid_" + std::to_string(level);
}

// Returns the renderer so that a caller can keep hold of it, as BuildMergeBottle does for the
// flash.
render::SpriteRenderer& AddSprite(engine::GameObject& object, std::string sprite, int order) {
    auto& renderer = object.AddComponent<render::SpriteRenderer>();
    renderer.SetSpriteName(std::move(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

// The root carries the components and stays at scale 1; only the Glass child is shrunk. Anything
// measured from the skin but set on the root must therefore be multiplied by MergeBottleScale by
// hand.
void BuildMergeBottle(engine::GameObject& root, int level) {
    const level::GlassSkin& skin = level::SkinAt(level);
    const core::Vec2 spriteCentre = level::GlassSpriteCentre(skin);
    // The group makes the bottle's sprites sort as one, so MergeUnit can lift the whole bottle by
    // changing a single order.
    root.AddComponent<render::SortingGroup>().SetSortingOrder(MergeUnit::RestingOrder);

    auto& flashObject = root.AddChild("Flash");
    auto& flash = AddSprite(flashObject, "merge/flash", level::GlassOrder::Stream);
    // Hidden until MergeUnitEffects::Flash switches it on.
    flashObject.SetActive(false);

    auto& glass = root.AddChild("Glass");
    // Centred on the bottle's middle, so the bottle stands in the middle of its slot.
    const float middle = (level::GlassSkin::BodyBottom + skin.NeckTop()) / 2;
    glass.Transform().SetLocalScale({MergeBottleScale, MergeBottleScale, 1});
    // A child's own scale doesn't apply to its own position, so the shift is scaled here. With a
    // body bottom of -2 and a neck top of 4 the middle is 1 and the shift is -0.28.
    glass.Transform().SetLocalPosition({0, -middle * MergeBottleScale, 0});
    auto& back = glass.AddChild("Back");
    back.Transform().SetLocalPosition({spriteCentre.x, spriteCentre.y, 0});
    AddSprite(back, level::GlassBackSprite(level), level::GlassOrder::Back);
    auto& liquid = glass.AddChild("Liquid");
    const core::Vec2 interior = skin.InteriorSize();
    const float bottom = skin.InteriorCentre().y - interior.y / 2;
    // The sprite is only as tall as the filled share, so its centre lies half that height above
    // the bottom. For an interior 4 tall with its bottom at -2: -2 + 4 * 0.62 / 2 = -0.76.
    liquid.Transform().SetLocalPosition({0, bottom + interior.y * FillShare / 2, 0});
    AddSprite(liquid, LiquidSprite(level), level::GlassOrder::Liquid);
    auto& front = glass.AddChild("Front");
    front.Transform().SetLocalPosition({spriteCentre.x, spriteCentre.y, 0});
    AddSprite(front, level::GlassFrontSprite(level), level::GlassOrder::Front);

    auto& collider = root.AddComponent<physics2d::BoxCollider2D>();
    // The extra 1.2 is in unscaled glass units: 1.2 * 0.28 = 0.336 in the root's units, or 0.168
    // more to grab on each side.
    collider.SetSize({(skin.bodyWidth + 1.2f) * MergeBottleScale,
                      (skin.NeckTop() - level::GlassSkin::BodyBottom + 1.2f) * MergeBottleScale});

    auto& effects = root.AddComponent<MergeUnitEffects>();
    effects.SetFlash(flash);
    auto& unit = root.AddComponent<MergeUnit>();
    effects.Subscribe(unit.onMerged.AsObservable(), [&effects](const rx::Unit&) { effects.Flash(); });
    effects.Subscribe(unit.onNewAdded.AsObservable(), [&effects](const rx::Unit&) { effects.Flash(); });
}

// A hand in a sleeve, seen from the back, its index finger pointing down at the bottle.
void RegisterPointer(render::SpriteLibrary& sprites) {
    const core::Color line{0.32f, 0.2f, 0.22f, 1};
    // Gives each piece of the hand the same outline; the cuff and the palm add a shadow
    // afterwards.
    const auto part = [&line](core::Vec2 centre, core::Vec2 size, float radius, core::Color top,
                              core::Color bottom) {
        render::Shape shape = level::RoundedRectShape(centre, size, radius, top, bottom);
        shape.outlineWidth = 5;
        shape.outlineColor = line;
        return shape;
    };
    const core::Color skinTop{1, 0.91f, 0.8f, 1};
    const core::Color skinBottom{0.97f, 0.76f, 0.6f, 1};
    render::Shape cuff = part({70, 22}, {66, 36}, 12, {0.55f, 0.78f, 0.98f, 1}, {0.36f, 0.58f, 0.9f, 1});
    cuff.shadowBlur = 10;
    cuff.shadowOffset = {0, 6};
    render::Shape palm = part({68, 66}, {84, 72}, 30, skinTop, skinBottom);
    palm.shadowBlur = 10;
    palm.shadowOffset = {0, 6};
    // The last part is the index finger, centred on x 52 and ending at y 112 + 88 / 2 = 156.
    // MergePointerPivot uses the same x and the same 128 by 160 canvas, so moving the finger or
    // resizing the canvas means changing the pivot too.
    sprites.Register(MergePointerSprite, {{128, 160},
                                          {cuff, part({26, 80}, {26, 46}, 13, skinTop, skinBottom), palm,
                                           part({84, 102}, {26, 30}, 13, skinTop, skinBottom),
                                           part({106, 94}, {24, 30}, 12, skinTop, skinBottom),
                                           part({52, 112}, {28, 88}, 14, skinTop, skinBottom)},
                                          60});
}

}  // namespace

std::string MergeUnitTemplateName(int level) {
    return "Merge-Bottle-" + std::to_string(level);
}

std::string MergeBottleSprite(int level) {
    return "merge/bottle_" + std::to_string(level);
}

std::vector<engine::Template> MergeUnitTemplates() {
    std::vector<engine::Template> templates;
    for (int level = 0; level < MergeManager::maxSkins; ++level) {
        // The level is captured by value, so each template keeps its own after the loop has moved
        // on.
        templates.emplace_back(MergeUnitTemplateName(level),
                               [level](engine::GameObject& root) { BuildMergeBottle(root, level); });
    }
    return templates;
}

void RegisterMergeSprites(render::SpriteLibrary& sprites) {
    // The 60 is also the last argument of Register below; the two must stay equal for the sprite
    // to measure MergeSlotSize units.
    const float slotPixels = MergeSlotSize * 60;
    const core::Vec2 slot{slotPixels, slotPixels};
    sprites.Register("merge/slot", {slot,
                                    {level::RoundedRectShape(slot * 0.5f, slot - core::Vec2{8, 8}, 26,
                                                             {1, 1, 1, 0.13f}, {1, 1, 1, 0.05f})},
                                    60});
    for (int level = 0; level < MergeManager::maxSkins; ++level) {
        const level::GlassSkin& skin = level::SkinAt(level);
        // Taken from the unscaled interior, because the liquid sits under the scaled Glass child.
        // An interior 2 wide and 5 tall gives 60 by 93 pixels.
        const core::Vec2 size =
            core::Vec2{skin.InteriorSize().x, skin.InteriorSize().y * FillShare} * LiquidPixelsPerUnit;
        const core::Color color = LevelColors[static_cast<size_t>(level)];
        sprites.Register(MergeBottleSprite(level),
                         render::ScaledArt(level::GlassPortraitArt(level, color, FillShare), PortraitScale));
        // The lower colour is 0.72 of the upper. Adding 0.28 to its alpha brings 0.72 back to 1,
        // so the liquid darkens downwards but stays opaque.
        sprites.Register(
            LiquidSprite(level),
            {size,
             {level::RoundedRectShape(size * 0.5f, size, skin.InteriorRadius() * LiquidPixelsPerUnit, color,
                                      color * 0.72f + core::Color{0, 0, 0, 0.28f})},
             LiquidPixelsPerUnit});
    }
    // A side of 4.2 * 40 = 168 pixels. The glow takes 0.6 of it, about 101, which leaves about 34
    // on each side, enough for the blur of 168 * 0.18, about 30.
    const core::Vec2 flash = core::Vec2{FlashSize, FlashSize} * FlashPixelsPerUnit;
    render::Shape glow =
        level::RoundedRectShape(flash * 0.5f, flash * 0.6f, flash.x * 0.3f, {1, 1, 1, 0.9f}, {1, 1, 1, 0.9f});
    glow.kind = render::ShapeKind::Ellipse;
    glow.shadowBlur = flash.x * 0.18f;
    glow.shadowColor = {1, 1, 1, 0.8f};
    sprites.Register("merge/flash", {flash, {glow}, FlashPixelsPerUnit});
    RegisterPointer(sprites);
}

}  // namespace brindlemoor::merge
