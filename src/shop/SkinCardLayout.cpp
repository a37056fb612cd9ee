#include "shop/SkinCardLayout.h"

#include <algorithm>

#include "level/GlassSkin.h"
#include "shop/ShopArt.h"

namespace brindlemoor::shop {
namespace {

constexpr float FillShare = 0.6f;  // how far up the liquid stands
constexpr float BottleDrop = 12;   // the bottle sits a little low, clear of the mark's badge

// Card pixels per bottle unit: the largest glass sprite of all skins fills most of the card.
float Scale() {
    float width = 0;
    float height = 0;
    for (const level::GlassSkin& skin : level::GlassSkins()) {
        width = std::max(width, level::GlassSpriteSize(skin).x);
        height = std::max(height, level::GlassSpriteSize(skin).y);
    }
    return std::min((SkinCardSize.x - 60) / width, (SkinCardSize.y - 50) / height);
}

}  // namespace

SkinCardBottle SkinCardBottleOf(int skinIndex) {
    static const float scale = Scale();
    const level::GlassSkin& skin = level::SkinAt(skinIndex);
    const float middle = (level::GlassSkin::BodyBottom + skin.NeckTop()) / 2;
    const auto place = [&](core::Vec2 point) {
        return core::Vec2{point.x * scale, (point.y - middle) * scale - BottleDrop};
    };
    const core::Vec2 interior = skin.InteriorSize();
    const float liquidHeight = interior.y * FillShare;
    const float interiorBottom = skin.InteriorCentre().y - interior.y / 2;
    return {place(level::GlassSpriteCentre(skin)), level::GlassSpriteSize(skin) * scale,
            place({0, interiorBottom + liquidHeight / 2}), core::Vec2{interior.x, liquidHeight} * scale,
            skin.InteriorRadius() * scale};
}

}  // namespace brindlemoor::shop
