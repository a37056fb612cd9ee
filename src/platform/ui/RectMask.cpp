#include "platform/ui/RectMask.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {

Rect RectMask::WorldRect() const {
    const auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return {};
    }
    const auto corners = rect->WorldCorners();
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const core::Vec3& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {left, bottom, right - left, top - bottom};
}

std::optional<Rect> RectMask::ClipOf(const engine::GameObject& object) {
    std::optional<Rect> clip;
    for (const engine::Transform* at = &object.Transform(); at != nullptr; at = at->Parent()) {
        const auto* mask = at->GameObject().GetComponent<RectMask>();
        if (mask == nullptr || !mask->Enabled()) {
            continue;
        }
        clip = clip ? Rect::Intersection(*clip, mask->WorldRect()) : mask->WorldRect();
    }
    return clip;
}

}  // namespace brindlemoor::ui
