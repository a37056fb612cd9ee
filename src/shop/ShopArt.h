#pragma once

#include <string>

#include "platform/core/Math.h"

namespace brindlemoor::render {
class SpriteLibrary;
}

namespace brindlemoor::shop {

// The shop's cards in reference pixels: background cards show a miniature of the background in
// the screen's shape, skin cards a bottle.
inline constexpr core::Vec2 BackgroundCardSize{290, 516};
inline constexpr core::Vec2 SkinCardSize{220, 300};
inline constexpr core::Vec2 TabSize{440, 120};
inline constexpr core::Vec2 BuyButtonSize{560, 170};
inline constexpr core::Vec2 CloseButtonSize{220, 110};

// The sprites of the shop screen, by what they show.
namespace sprites {
inline constexpr const char* BackgroundFace = "shop/background_face";
inline constexpr const char* BackgroundBack = "shop/background_back";
inline constexpr const char* BackgroundMark = "shop/background_mark";
inline constexpr const char* SkinFace = "shop/skin_face";
inline constexpr const char* SkinBack = "shop/skin_back";
inline constexpr const char* SkinMark = "shop/skin_mark";
inline constexpr const char* TabOff = "shop/tab_off";
inline constexpr const char* TabOn = "shop/tab_on";
inline constexpr const char* BuyButton = "shop/buy";
inline constexpr const char* CloseButton = "shop/close";
inline constexpr const char* Coin = "shop/coin";
}  // namespace sprites

// "shop/liquid_{skin}": the liquid a skin card's bottle holds, one colour per skin.
std::string SkinCardLiquidSprite(int skinIndex);

// Registers every sprite of the shop screen, the six backgrounds included, each drawn at the size
// the screen shows it. The skin cards' glass is the level's (level::RegisterGlassSprites).
void RegisterShopSprites(render::SpriteLibrary& sprites);

}  // namespace brindlemoor::shop
