#include "kit/ui/CanvasMesh.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::kit {

const ui::Mesh* CanvasMesh::Mesh() const {
    if (mesh == nullptr) {
        if (const auto* filter = GetComponent<ui::MeshFilter>()) {
            mesh = filter->Mesh();
        }
    }
    return mesh.get();
}

CanvasMesh::Bounds CanvasMesh::BoundsOf(const ui::Mesh& source) const {
    if (source.vertices.empty()) {
        return {};
    }
    core::Vec2 low{source.vertices[0].x, source.vertices[0].y};
    core::Vec2 high = low;
    for (const core::Vec3& v : source.vertices) {
        low = {std::min(low.x, v.x), std::min(low.y, v.y)};
        high = {std::max(high.x, v.x), std::max(high.y, v.y)};
    }
    return {low, high - low};
}

core::Vec2 CanvasMesh::Place(const Bounds& bounds, core::Vec3 vertex) const {
    const ui::RectTransform& rect = Rect();
    const core::Vec2 pivot = rect.Pivot();
    const core::Vec2 size = rect.Size();
    return {((vertex.x - bounds.min.x) / bounds.size.x - pivot.x) * size.x,
            ((vertex.y - bounds.min.y) / bounds.size.y - pivot.y) * size.y};
}

void CanvasMesh::PopulateMesh(ui::UiMesh& out) const {
    out.Clear();
    const ui::Mesh* source = Mesh();
    if (source == nullptr) {
        return;
    }
    const bool hasUv = source->uv.size() >= source->vertices.size();
    const core::Color drawn = DrawnColor();
    const Bounds bounds = BoundsOf(*source);
    for (std::size_t i = 0; i < source->vertices.size(); ++i) {
        out.vertices.push_back(
            {Place(bounds, source->vertices[i]), drawn, hasUv ? source->uv[i] : core::Vec2{}});
    }
    for (std::size_t i = 0; i + 2 < source->triangles.size(); i += 3) {
        out.indices.insert(out.indices.end(), source->triangles.begin() + static_cast<std::ptrdiff_t>(i),
                           source->triangles.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
}

core::Vec3 CanvasMesh::TransformVertex(core::Vec3 vertex) const {
    const ui::Mesh* source = Mesh();
    if (source == nullptr) {
        throw std::logic_error("CanvasMesh on '" + GameObject().Name() + "' has no mesh");
    }
    const core::Vec2 local = Place(BoundsOf(*source), vertex);
    return Transform().TransformPoint({local.x, local.y, 0});
}

core::Vec3 CanvasMesh::InverseTransformVertex(core::Vec3 world) const {
    const ui::Mesh* source = Mesh();
    if (source == nullptr) {
        throw std::logic_error("CanvasMesh on '" + GameObject().Name() + "' has no mesh");
    }
    const core::Vec3 local = Transform().InverseTransformPoint(world);
    const Bounds bounds = BoundsOf(*source);
    const ui::RectTransform& rect = Rect();
    const core::Vec2 pivot = rect.Pivot();
    const core::Vec2 size = rect.Size();
    return {(local.x / size.x + pivot.x) * bounds.size.x + bounds.min.x,
            (local.y / size.y + pivot.y) * bounds.size.y + bounds.min.y, 0};
}

}  // namespace brindlemoor::kit
