#include "platform/render/Quad.h"

namespace brindlemoor::render {

void AppendQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, Rect box, core::Color color,
                Rect uv) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({{box.x, box.y}, color, {uv.x, uv.y}});
    vertices.push_back({{box.Right(), box.y}, color, {uv.Right(), uv.y}});
    vertices.push_back({{box.Right(), box.Bottom()}, color, {uv.Right(), uv.Bottom()}});
    vertices.push_back({{box.x, box.Bottom()}, color, {uv.x, uv.Bottom()}});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace brindlemoor::render
