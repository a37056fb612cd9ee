#pragma once

#include <vector>

#include "platform/render/DrawTypes.h"

namespace brindlemoor::render {

// Appends an upright rectangle of the screen as two triangles: corners top-left, top-right,
// bottom-right, bottom-left, all in `color`, showing the part `uv` of a texture (all of it unless
// told). Interface items are mostly such quads.
void AppendQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect box, core::Color color,
                Rect uv = {0, 0, 1, 1});

}  // namespace brindlemoor::render
