#pragma once

namespace brindlemoor::engine {
class Scene;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::shop {

class ScreenShop;

// Builds the shop into `scene` on a canvas of its own over the main screen: the view
// "Screen"/"Shop" with its Close button ("Shop"/"Close"), the tabs of background and skin cards
// (buttons "Shop"/"ChooseBackground" on "Background-1" ... "Background-6", "Shop"/"ChooseSkin" on
// "Skin-1" ... "Skin-16"), each tab a scroll view of a grid, the skins' "Shop"/"BuySkin" with its
// price, and the ScreenShop beside the view, which listens while the view is hidden too. Register
// the sprites first (RegisterShopSprites and level::RegisterGlassSprites).
ScreenShop& BuildShopScreen(engine::Scene& scene, views::Signals& signals);

}  // namespace brindlemoor::shop
