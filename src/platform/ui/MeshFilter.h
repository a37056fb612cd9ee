#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace brindlemoor::ui {

// Triangles in their own coordinates, with a texture coordinate per vertex when it has them.
struct Mesh {
    std::vector<core::Vec3> vertices;
    std::vector<core::Vec2> uv;
    std::vector<int> triangles;  // three indices per triangle
};

// Holds the mesh an object shows, for the components that draw it.
class MeshFilter : public engine::Component {
public:
    const std::shared_ptr<const ui::Mesh>& Mesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const ui::Mesh> value) { mesh = std::move(value); }

private:
    std::shared_ptr<const ui::Mesh> mesh;
};

}  // namespace brindlemoor::ui
