#pragma once

#include "platform/core/Math.h"

namespace brindlemoor::engine {
class Camera;
class Engine;
class GameObject;
}  // namespace brindlemoor::engine

namespace brindlemoor::ui {

// Between the world and the interface's screen points (logical pixels from the bottom left, y up,
// as pointer events and canvases have them), through the main camera on the logical screen. Both
// throw std::logic_error when the engine has no main camera.

// Where the object's position is on the screen: a canvas element placed there covers it.
core::Vec2 ScreenPointOf(const engine::GameObject& object);
// Where a world point is on the screen through `camera`.
core::Vec2 ScreenPointOf(const engine::Camera& camera, core::Vec3 worldPoint);
// The world point at depth `z` under a screen point, such as a pointer event's position.
core::Vec3 PointerToWorld(const engine::Engine& engine, core::Vec2 screenPoint, float z = 0);

}  // namespace brindlemoor::ui
