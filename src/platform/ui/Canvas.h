#pragma once

#include <vector>

#include "platform/core/LogicalScreen.h"
#include "platform/core/Math.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::engine {
class Engine;
}

namespace brindlemoor::ui {

class Graphic;
class RectTransform;

// The root of a screen-space interface, drawn over the world, or behind it (a full-screen
// background behind the board). Its rectangle covers the screen at the scale of its CanvasScaler
// (1 without one), so its children are laid out in reference pixels while their world coordinates
// are screen pixels (origin at the bottom left, y up). The canvases behind the world draw first,
// then the world, then the others; each set in the order of their sorting order, then of being
// enabled; inside a canvas the elements draw in hierarchy order, children over their parents,
// later siblings over earlier. Presses are cast in the reverse order, so the world takes them
// before a canvas behind it.
class Canvas : public engine::Component {
public:
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }
    bool BehindWorld() const { return behindWorld; }
    void SetBehindWorld(bool value) { behindWorld = value; }
    // The camera the canvas is shown through; none until given, and none once it is destroyed.
    engine::Camera* WorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(engine::Camera* camera) {
        worldCamera = camera == nullptr ? engine::Handle<engine::Camera>() : engine::HandleOf(*camera);
    }

    // The screen in logical pixels; the game's portrait resolution unless told otherwise.
    core::Vec2 ScreenSize() const { return screenSize; }
    void SetScreenSize(core::Vec2 value);
    float ScaleFactor() const;
    // A screen point (logical pixels from the top left, as input and drawing have them) as a world
    // point of the interface (from the bottom left, y up), and back.
    core::Vec2 ScreenToWorld(core::Vec2 screenPoint) const {
        return {screenPoint.x, screenSize.y - screenPoint.y};
    }
    core::Vec2 WorldToScreen(core::Vec2 worldPoint) const {
        return {worldPoint.x, screenSize.y - worldPoint.y};
    }

    RectTransform& Rect() const;

    // Fits the canvas to the screen and rebuilds the layout of everything in it.
    void Refresh();

    // The graphics to draw, bottom first: enabled, on active objects, in hierarchy order.
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    // The enabled root canvases of active objects, bottom first (those behind the world lead). Canvases keep
    // a list of themselves, so this looks at no other component.
    static std::vector<Canvas*> InDrawOrder(const engine::Engine& engine);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Refresh(); }

private:
    int sortingOrder = 0;
    bool behindWorld = false;
    engine::Handle<engine::Camera> worldCamera;
    core::Vec2 screenSize = core::LogicalScreenSize;
};

}  // namespace brindlemoor::ui
