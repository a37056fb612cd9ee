/*
 * Composes the shop's art from simple shapes and registers it by sprite name. Card draws the
 * outlined, shadowed plate shared by faces, backs and buttons; Face, Back, Mark and Button turn a
 * size into a finished image, so background and skin cards get the same design at their own sizes.
 * RegisterShopSprites also registers the backgrounds and one liquid image for each skin, sized to
 * that skin's bottle.
 */
#include "shop/ShopArt.h"

#include <cmath>

#include "level/ArtShapes.h"
#include "level/GlassSkin.h"
#include "platform/render/SpriteLibrary.h"
#include "shop/BackgroundArt.h"
#include "shop/SkinCardLayout.h"

namespace brindlemoor::shop {
namespace {

constexpr core::Color OutlineInk{0.28f, 0.18f, 0.36f, 1};

// The inset is taken off every side, leaving room in the image for the outline and shadow: at the
// default 10, a 200 by 100 image holds a 180 by 80 plate.
render::Shape Card(core::Vec2 size, float radius, core::Color top, core::Color bottom, float inset = 10) {
    render::Shape card =
        level::RoundedRectShape(size * 0.5f, size - core::Vec2{2 * inset, 2 * inset}, radius, top, bottom);
    card.outlineWidth = 5;
    card.outlineColor = OutlineInk;
    card.shadowBlur = 8;
    card.shadowOffset = {0, 5};
    return card;
}

render::SpriteArt Face(core::Vec2 size) {
    return {size, {Card(size, 30, {1, 0.97f, 0.9f, 1}, {0.96f, 0.86f, 0.74f, 1})}, 100};
}

// The back every locked card shows: deep violet with a soft light and a drop, the same on each.
render::SpriteArt Back(core::Vec2 size) {
    const core::Vec2 middle = size * 0.5f;
    // The fill is fully transparent, so only the outline shows. It lies 22 in from the image edge,
    // 12 inside the plate's own edge.
    render::Shape inner =
        level::RoundedRectShape(middle, size - core::Vec2{44, 44}, 20, {0, 0, 0, 0}, {0, 0, 0, 0});
    inner.outlineWidth = 3;
    inner.outlineColor = {0.86f, 0.74f, 1, 0.55f};
    // The drop is sized from the card's width, so it keeps its proportions on both card sizes. On
    // a card 100 wide it is 34 across and 37.4 high, and its centre sits about 6 below the middle.
    const float drop = size.x * 0.34f;
    return {
        size,
        {Card(size, 30, {0.45f, 0.32f, 0.66f, 1}, {0.24f, 0.16f, 0.40f, 1}), inner,
         level::EllipseShape(middle, {size.x * 0.8f, size.x * 0.8f}, {1, 0.9f, 1, 0.16f}, {1, 0.9f, 1, 0}),
         level::EllipseShape(middle + core::Vec2{0, drop * 0.18f}, {drop, drop * 1.1f},
                             {0.74f, 0.88f, 1, 0.9f}, {0.46f, 0.62f, 0.98f, 0.9f}),
         level::EllipseShape(middle + core::Vec2{-drop * 0.18f, -drop * 0.05f}, {drop * 0.22f, drop * 0.3f},
                             {1, 1, 1, 0.7f}, {1, 1, 1, 0.2f})},
        100};
}

// A golden frame round the chosen card, with a badge in its top right corner.
render::SpriteArt Mark(core::Vec2 size) {
    // A transparent middle lets the card show through. At 3 from the image edge, the frame runs
    // outside the plate, which starts at 10.
    render::Shape frame =
        level::RoundedRectShape(size * 0.5f, size - core::Vec2{6, 6}, 34, {0, 0, 0, 0}, {0, 0, 0, 0});
    frame.outlineWidth = 9;
    frame.outlineColor = {1, 0.78f, 0.22f, 1};
    // y grows downwards, so this is 36 in from the right and from the top. The 52 wide coin then
    // keeps 10 clear of both edges.
    const core::Vec2 badge{size.x - 36, 36};
    render::Shape coin = level::EllipseShape(badge, {52, 52}, {1, 0.9f, 0.45f, 1}, {0.95f, 0.62f, 0.16f, 1});
    coin.outlineWidth = 4;
    coin.outlineColor = OutlineInk;
    return {size, {frame, coin, level::EllipseShape(badge, {18, 18}, {1, 1, 1, 1}, {1, 1, 1, 0.9f})}, 100};
}

// At a height of 100 the plate is 84 high with a corner radius of 40, just under half, so the ends
// are almost round.
render::SpriteArt Button(core::Vec2 size, core::Color top, core::Color bottom) {
    return {size, {Card(size, size.y * 0.4f, top, bottom, 8)}, 100};
}

// A bright, calm colour for each skin, round the colour wheel.
core::Color LiquidColor(int skinIndex) {
    // Dividing by the skin count spreads the skins evenly over one full turn, and the last stops
    // short of the first one's hue.
    const float hue = static_cast<float>(skinIndex) / level::SkinCount * 6.2831853f;
    // Each channel stays between 0.32 and 0.92, a third of a turn apart. Skin 0 gets red 0.92 with
    // green and blue near 0.47.
    const auto channel = [hue](float shift) { return 0.62f + 0.3f * std::cos(hue - shift); };
    return {channel(0), channel(2.094f), channel(4.189f), 1};
}

}  // namespace

// Numbered from 0, unlike the background sprites, whose names count from 1.
std::string SkinCardLiquidSprite(int skinIndex) {
    return "shop/liquid_" + std::to_string(skinIndex);
}

void RegisterShopSprites(render::SpriteLibrary& library) {
    RegisterBackgroundSprites(library);
    library.Register(sprites::BackgroundFace, Face(BackgroundCardSize));
    library.Register(sprites::BackgroundBack, Back(BackgroundCardSize));
    library.Register(sprites::BackgroundMark, Mark(BackgroundCardSize));
    library.Register(sprites::SkinFace, Face(SkinCardSize));
    library.Register(sprites::SkinBack, Back(SkinCardSize));
    library.Register(sprites::SkinMark, Mark(SkinCardSize));
    library.Register(sprites::TabOff, Button(TabSize, {0.93f, 0.88f, 0.96f, 1}, {0.80f, 0.74f, 0.88f, 1}));
    library.Register(sprites::TabOn, Button(TabSize, {1, 0.93f, 0.62f, 1}, {0.98f, 0.70f, 0.38f, 1}));
    library.Register(sprites::BuyButton,
                     Button(BuyButtonSize, {0.68f, 0.95f, 0.64f, 1}, {0.36f, 0.76f, 0.46f, 1}));
    library.Register(sprites::CloseButton,
                     Button(CloseButtonSize, {1, 0.97f, 0.88f, 1}, {0.95f, 0.80f, 0.60f, 1}));
    // A 56 wide disc in a 64 image leaves 4 on each side, the width of its outline.
    render::Shape coin =
        level::EllipseShape({32, 32}, {56, 56}, {1, 0.9f, 0.45f, 1}, {0.95f, 0.62f, 0.16f, 1});
    coin.outlineWidth = 4;
    coin.outlineColor = OutlineInk;
    library.Register(
        sprites::Coin,
        {{64, 64},
         {coin, level::EllipseShape({32, 32}, {24, 24}, {1, 1, 0.8f, 0.9f}, {1, 0.8f, 0.3f, 0.9f})},
         100});
    for (int skin = 0; skin < level::SkinCount; ++skin) {
        const SkinCardBottle bottle = SkinCardBottleOf(skin);
        const core::Vec2 size = bottle.liquidSize;
        const core::Color color = LiquidColor(skin);
        // The shape fills its image with no inset. Multiplying by 0.7 darkens the lower colour but
        // also lowers its alpha, and the added 0.3 brings that back to 1.
        library.Register(SkinCardLiquidSprite(skin),
                         {size,
                          {level::RoundedRectShape(size * 0.5f, size, bottle.liquidRadius, color,
                                                   color * 0.7f + core::Color{0, 0, 0, 0.3f})},
                          100});
    }
}

}  // namespace brindlemoor::shop
