#include "platform/render/SpriteMask.h"

namespace brindlemoor::render {
namespace {

// The outline is traced at this many points per world unit, as fine as a sprite's pixels.
constexpr float TraceScale = 100;

}  // namespace

bool SpriteMask::IsTraced(const engine::Affine& toWorld) const {
    if (!traced.has_value() || traced->kind != kind || traced->size != size ||
        traced->cornerRadius != cornerRadius || traced->toWorld.t != toWorld.t) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (traced->toWorld.m[i][j] != toWorld.m[i][j]) {
                return false;
            }
        }
    }
    return true;
}

std::span<const core::Vec2> SpriteMask::WorldPolygon() {
    const engine::Affine& toWorld = matrix.Get(Transform());
    if (IsTraced(toWorld)) {
        return polygon;
    }
    traced = Traced{kind, size, cornerRadius, toWorld};
    Shape outline;
    outline.kind = kind;
    outline.size = size * TraceScale;
    outline.cornerRadius = cornerRadius * TraceScale;
    polygon.clear();
    for (core::Vec2 point : ShapePath(outline, 0)) {
        // The path runs in screen terms (y downwards); mirror it into the object's y-up space.
        const core::Vec3 world = toWorld.TransformPoint({point.x / TraceScale, -point.y / TraceScale, 0});
        polygon.push_back({world.x, world.y});
    }
    return polygon;
}

}  // namespace brindlemoor::render
