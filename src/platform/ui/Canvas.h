#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace brindlemoor::engine {
class Engine;
}

namespace brindlemoor::ui {

class Graphic;
class RectTransform;

// The root of a screen-space interface, drawn over the world. Its rectangle covers the screen at
// the scale of its CanvasScaler (1 without one), so its children are laid out in reference
// pixels while their world coordinates are screen pixels (origin at the bottom left, y up).
// Canvases are drawn in the order of their sorting order, then of creation; inside a canvas the
// elements draw in hierarchy order, children over their parents, later siblings over earlier.
class Canvas : public engine::Component {
public:
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // The screen in logical pixels; the game's portrait resolution unless told otherwise.
    core::Vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(core::Vec2 value);
    float ScaleFactor() const;

    RectTransform& Rect() const;

    // Fits the canvas to the screen and rebuilds the layout of everything in it.
    void Refresh();

    // The graphics to draw, bottom first: enabled, on active objects, in hierarchy order.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    // The root canvases of active objects, bottom first.
    static std::vector<Canvas*> InDrawOrder(const engine::Engine& engine);

    void Awake() override;
    void LateUpdate() override { Refresh(); }

private:
    int sortingOrder = 0;
    core::Vec2 screenSize{1080, 1920};
};

}  // namespace brindlemoor::ui
