#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace brindlemoor::ui {

struct UiVertex {
    core::Vec2 position;  // in the graphic's own coordinates
    core::Color color;
    core::Vec2 uv;  // texture coordinates, (0, 0) at the top left of the texture
};

// The triangles an interface graphic draws, before they are placed on the screen.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }

    // Two triangles covering `rect`, showing the `uv` part of the texture (y of uv pointing down).
    void AddQuad(const Rect& rect, core::Color color, const Rect& uv = {0, 0, 1, 1}) {
        const int first = static_cast<int>(vertices.size());
        vertices.push_back({{rect.XMin(), rect.YMin()}, color, {uv.XMin(), uv.YMax()}});
        vertices.push_back({{rect.XMin(), rect.YMax()}, color, {uv.XMin(), uv.YMin()}});
        vertices.push_back({{rect.XMax(), rect.YMax()}, color, {uv.XMax(), uv.YMin()}});
        vertices.push_back({{rect.XMax(), rect.YMin()}, color, {uv.XMax(), uv.YMax()}});
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
};

}  // namespace brindlemoor::ui
