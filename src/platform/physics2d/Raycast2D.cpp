#include "platform/physics2d/Raycast2D.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Drawable.h"
#include "platform/render/SortingGroup.h"

namespace brindlemoor::physics2d {

std::vector<RaycastHit2D> RaycastAll(const engine::Engine& engine, core::Vec2 worldPoint) {
    std::vector<RaycastHit2D> hits;
    for (Collider2D* collider : engine.FindObjectsOfType<Collider2D>()) {
        if (!collider->IsActiveAndEnabled() || !collider->OverlapPoint(worldPoint)) {
            continue;
        }
        const engine::GameObject& object = collider->GameObject();
        const render::Drawable* drawable = object.GetComponent<render::Drawable>();
        if (drawable == nullptr) {
            drawable = object.GetComponentInChildren<render::Drawable>();
        }
        // A sorting group draws its whole object as one: a lifted object is hit on top.
        if (const render::SortingGroup* group = render::SortingGroup::Of(object)) {
            hits.push_back({collider, group->Key(), group->Transform().Position().z, worldPoint});
            continue;
        }
        hits.push_back({collider, drawable != nullptr ? drawable->DrawKey() : render::SortKey{},
                        object.Transform().Position().z, worldPoint});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.key != b.key ? a.key > b.key : a.depth < b.depth;
    });
    return hits;
}

std::optional<RaycastHit2D> RaycastTopmost(const engine::Engine& engine, core::Vec2 worldPoint) {
    std::vector<RaycastHit2D> hits = RaycastAll(engine, worldPoint);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::optional<RaycastHit2D> RaycastFromScreen(const engine::Engine& engine, const render::CameraView& view,
                                              core::Vec2 screenPoint) {
    const core::Vec3 world = view.ScreenToWorld(screenPoint);
    return RaycastTopmost(engine, {world.x, world.y});
}

}  // namespace brindlemoor::physics2d
