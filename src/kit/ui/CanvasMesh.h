#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/MeshFilter.h"

namespace brindlemoor::kit {

// Draws the triangles of a mesh stretched over its rectangle: the mesh's bounding box in x and y
// becomes the rectangle, z is dropped, every vertex takes the graphic's colour and keeps its
// texture coordinate ((0, 0) for all when the mesh has fewer of them than vertices). The mesh is
// the one of the mesh filter on the same object, taken the first time it is needed; without one,
// nothing is drawn.
class CanvasMesh : public ui::Graphic {
public:
    const ui::Mesh* Mesh() const;

    // Mesh coordinates to world coordinates, and back (z 0).
    core::Vec3 TransformVertex(core::Vec3 vertex) const;
    core::Vec3 InverseTransformVertex(core::Vec3 world) const;

    void PopulateMesh(ui::UiMesh& mesh) const override;

private:
    struct Bounds {
        core::Vec2 min;
        core::Vec2 size;
    };
    Bounds BoundsOf(const ui::Mesh& source) const;
    core::Vec2 Place(const Bounds& bounds, core::Vec3 vertex) const;

    mutable std::shared_ptr<const ui::Mesh> mesh;
};

}  // namespace brindlemoor::kit
