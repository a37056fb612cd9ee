#include "platform/render/WorldMatrixCache.h"

namespace brindlemoor::render {

bool WorldMatrixCache::IsCurrent(const engine::Transform& transform) const {
    const engine::Transform* at = &transform;
    for (const Link& link : chain) {
        if (at != link.transform || at->LocalPosition() != link.position ||
            at->LocalEulerAngles() != link.euler || at->LocalScale() != link.scale) {
            return false;
        }
        at = at->Parent();
    }
    return at == nullptr && !chain.empty();
}

const engine::Affine& WorldMatrixCache::Get(const engine::Transform& transform) {
    if (!IsCurrent(transform)) {
        chain.clear();
        for (const engine::Transform* at = &transform; at != nullptr; at = at->Parent()) {
            chain.push_back({at, at->LocalPosition(), at->LocalEulerAngles(), at->LocalScale()});
        }
        matrix = transform.LocalToWorld();
    }
    return matrix;
}

}  // namespace brindlemoor::render
