#pragma once

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawTypes.h"

namespace brindlemoor::physics2d {

// A collider under a point, with where its object is drawn: the drawing order and depth of its
// object's sorting group if it has one, else of the drawable on its object (else the first in its
// children; else the default layer, order 0) and its object's depth.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    render::SortKey key;
    float depth = 0;   // world z: nearer is smaller
    core::Vec2 point;  // the world point that hit
};

// The enabled colliders on active objects under the world point, the topmost first: the one drawn
// last (higher layer and order, then nearer) leads. Looks at every collider, which suits taps.
std::vector<RaycastHit2D> RaycastAll(const engine::Engine& engine, core::Vec2 worldPoint);
std::optional<RaycastHit2D> RaycastTopmost(const engine::Engine& engine, core::Vec2 worldPoint);
// The same from a point of the screen (logical pixels) seen through the camera's view.
std::optional<RaycastHit2D> RaycastFromScreen(const engine::Engine& engine, const render::CameraView& view,
                                              core::Vec2 screenPoint);

}  // namespace brindlemoor::physics2d
