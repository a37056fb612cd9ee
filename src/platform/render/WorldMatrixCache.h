#pragma once

#include <vector>

#include "platform/engine/Affine.h"
#include "platform/engine/Transform.h"

namespace brindlemoor::render {

// A transform's world matrix, computed again only when the transform or one of its parents has
// moved, turned, scaled or changed parent since the last time. Most objects stand still most
// frames, so this saves the matrix products and the sines of every frame.
class WorldMatrixCache {
public:
    const engine::Affine& Get(const engine::Transform& transform);

private:
    struct Link {
        const engine::Transform* transform;
        core::Vec3 position;
        core::Vec3 euler;
        core::Vec3 scale;
    };

    bool IsCurrent(const engine::Transform& transform) const;

    std::vector<Link> chain;  // the transform first, then its parents
    engine::Affine matrix;
};

}  // namespace brindlemoor::render
