#include "platform/render/CameraView.h"

#include <stdexcept>

#include "platform/engine/Transform.h"

namespace brindlemoor::render {

CameraView::CameraView(core::Vec2 viewCentre, float size, core::Vec2 screen)
    : centre(viewCentre), orthographicSize(size), screenSize(screen), pixelsPerUnit(0) {
    if (!(size > 0) || !(screen.x > 0) || !(screen.y > 0)) {
        throw std::invalid_argument("A camera view needs a positive orthographic size and screen size");
    }
    pixelsPerUnit = screen.y / (2 * size);
}

CameraView CameraView::Of(const engine::Camera& camera, core::Vec2 screenSize) {
    const core::Vec3 position = camera.Transform().Position();
    return CameraView({position.x, position.y}, camera.OrthographicSize(), screenSize);
}

core::Vec2 CameraView::WorldToScreen(core::Vec3 world) const {
    return {(world.x - centre.x) * pixelsPerUnit + screenSize.x / 2,
            screenSize.y / 2 - (world.y - centre.y) * pixelsPerUnit};
}

core::Vec3 CameraView::ScreenToWorld(core::Vec2 screen, float z) const {
    return {(screen.x - screenSize.x / 2) / pixelsPerUnit + centre.x,
            (screenSize.y / 2 - screen.y) / pixelsPerUnit + centre.y, z};
}

core::Vec2 CameraView::ScreenToViewport(core::Vec2 screen) const {
    return {screen.x / screenSize.x, 1 - screen.y / screenSize.y};
}

core::Vec2 CameraView::ViewportToScreen(core::Vec2 viewport) const {
    return {viewport.x * screenSize.x, (1 - viewport.y) * screenSize.y};
}

core::Vec2 CameraView::WorldToViewport(core::Vec3 world) const {
    return ScreenToViewport(WorldToScreen(world));
}

core::Vec3 CameraView::ViewportToWorld(core::Vec2 viewport, float z) const {
    return ScreenToWorld(ViewportToScreen(viewport), z);
}

}  // namespace brindlemoor::render
