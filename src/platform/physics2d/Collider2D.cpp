#include "platform/physics2d/Collider2D.h"

#include <cmath>

#include "platform/engine/Affine.h"
#include "platform/engine/Transform.h"

namespace brindlemoor::physics2d {

bool Collider2D::OverlapPoint(core::Vec2 worldPoint) const {
    // An object shrunk to nothing in its plane (a board scaled away) covers no point; its inverse
    // would take every point to its origin.
    const engine::Affine world = Transform().LocalToWorld();
    if (world.m[0][0] * world.m[1][1] - world.m[0][1] * world.m[1][0] == 0) {
        return false;
    }
    // Taps hit in the plane of the object, whatever its depth.
    const core::Vec3 onPlane{worldPoint.x, worldPoint.y, Transform().Position().z};
    const core::Vec3 local = Transform().InverseTransformPoint(onPlane);
    return ContainsLocal(core::Vec2{local.x, local.y} - offset);
}

bool BoxCollider2D::ContainsLocal(core::Vec2 point) const {
    return std::abs(point.x) <= size.x / 2 && std::abs(point.y) <= size.y / 2;
}

bool CircleCollider2D::ContainsLocal(core::Vec2 point) const {
    return point.x * point.x + point.y * point.y <= radius * radius;
}

bool PolygonCollider2D::ContainsLocal(core::Vec2 point) const {
    // Even-odd crossings of a ray towards +x.
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const core::Vec2 a = points[i];
        const core::Vec2 b = points[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

}  // namespace brindlemoor::physics2d
