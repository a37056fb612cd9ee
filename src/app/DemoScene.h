#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "puzzle/ColorUnit.h"

namespace brindlemoor::app {

// The demo's world: a backdrop, a shelf, rising bubbles and one bottle drawn from its material's
// layer properties ("color_{n}", "emission_{n}", "Y_{n}"), glowing, with a stream of liquid pouring
// into it and its top layer filling, and a board of items to drag and merge (DemoBoard). The camera shows 100
// pixels a unit on the 1080 x 1920 screen.
class DemoScene {
public:
    static constexpr const char* Name = "Demo";
    static constexpr float CameraSize = 9.6f;
    static constexpr core::Vec3 BottlePosition{0, -2.2f, 0};
    // The liquid's box relative to the bottle, wider than the glass, which cuts it to shape: four
    // layers of LayerHeight from the bottom of the glass.
    static constexpr core::Vec2 LiquidBottomLeft{-1.2f, -3.14f};
    static constexpr core::Vec2 LiquidSize{2.4f, 5.0f};
    static constexpr float LayerHeight = LiquidSize.y / 4;
    // The bottle's layers, bottom first, as palette indices; the top one fills from the stream.
    static constexpr std::array<int, 4> LayerLiquids{4, 0, 6, 1};
    // The shelf the bottle stands on.
    static constexpr core::Vec3 ShelfPosition{0, -5.62f, 0};

    // The sprites the scene draws; register them before the scene shows.
    static void RegisterSprites(render::SpriteLibrary& sprites);
    // Builds the scene's objects into `scene`, the liquids taken from `palette`. Throws
    // std::invalid_argument when the palette lacks one of LayerLiquids.
    static void Build(engine::Scene& scene, const std::vector<puzzle::ColorUnit>& palette);
    // The world point at the middle of layer `layer` (0 = bottom) of the bottle, when full.
    static core::Vec3 LayerCentre(int layer);
};

}  // namespace brindlemoor::app
