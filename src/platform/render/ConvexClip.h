#pragma once

#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawTypes.h"

namespace brindlemoor::render {

// Cuts the convex polygon `subject` down to the part inside the convex polygon `clip` (either
// winding), interpolating colours and texture coordinates at the cuts. The result goes to `out`
// (replaced); it is empty when the two do not overlap. `scratch` is working space, kept by the
// caller so that clipping every frame allocates nothing.
void ClipConvex(std::span<const Vertex> subject, std::span<const core::Vec2> clip, std::vector<Vertex>& out,
                std::vector<Vertex>& scratch);

}  // namespace brindlemoor::render
