#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Camera.h"

namespace brindlemoor::render {

// What an orthographic camera shows on a screen, and the conversions between its three spaces:
// - world: the scene's units, y upwards;
// - screen: logical pixels of the screen, (0, 0) top-left, y downwards (as input events have them);
// - viewport: 0 to 1 across the screen, (0, 0) bottom-left and (1, 1) top-right.
// The camera looks along +z from its object's x and y; the screen's height shows twice the
// orthographic size and its width follows the screen's aspect. z passes through world conversions.
class CameraView {
public:
    CameraView(core::Vec2 centre, float orthographicSize, core::Vec2 screenSize);
    // The camera's view on a screen of that size (its object's position, its orthographic size).
    static CameraView Of(const engine::Camera& camera, core::Vec2 screenSize);

    core::Vec2 Centre() const { return centre; }
    float OrthographicSize() const { return orthographicSize; }
    core::Vec2 ScreenSize() const { return screenSize; }
    // Screen pixels per world unit.
    float PixelsPerUnit() const { return pixelsPerUnit; }

    core::Vec2 WorldToScreen(core::Vec3 world) const;
    core::Vec3 ScreenToWorld(core::Vec2 screen, float z = 0) const;
    core::Vec2 WorldToViewport(core::Vec3 world) const;
    core::Vec3 ViewportToWorld(core::Vec2 viewport, float z = 0) const;
    core::Vec2 ScreenToViewport(core::Vec2 screen) const;
    core::Vec2 ViewportToScreen(core::Vec2 viewport) const;

private:
    core::Vec2 centre;
    float orthographicSize;
    core::Vec2 screenSize;
    float pixelsPerUnit;
};

}  // namespace brindlemoor::render
