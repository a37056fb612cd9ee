#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/render/Shape.h"
#include "platform/render/WorldMatrixCache.h"

namespace brindlemoor::render {

// A convex shape, centred on its object, that limits where the renderers pointing at it draw: a
// bottle's liquid stays inside its glass. Sizes are world units before the object's scale.
class SpriteMask : public engine::Component {
public:
    ShapeKind Kind() const { return kind; }
    void SetKind(ShapeKind value) { kind = value; }
    core::Vec2 Size() const { return size; }
    void SetSize(core::Vec2 value) { size = value; }
    float CornerRadius() const { return cornerRadius; }
    void SetCornerRadius(float value) { cornerRadius = value; }

    // The outline in world x and y, as of the object's current placement; traced again only when the
    // placement or the shape changed.
    std::span<const core::Vec2> WorldPolygon();

private:
    struct Traced {
        ShapeKind kind;
        core::Vec2 size;
        float cornerRadius;
        engine::Affine toWorld;
    };
    bool IsTraced(const engine::Affine& toWorld) const;

    ShapeKind kind = ShapeKind::RoundedRect;
    core::Vec2 size{1, 1};
    float cornerRadius = 0;
    WorldMatrixCache matrix;
    std::vector<core::Vec2> polygon;
    std::optional<Traced> traced;
};

}  // namespace brindlemoor::render
