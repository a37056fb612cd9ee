#include "kit/ui/UITargetFollower.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldPoints.h"

namespace brindlemoor::kit {

core::Vec3 UITargetFollower::TargetPosition() const {
    if (PersistantPosition) {
        return persistantTarget;
    }
    const engine::Transform* followed = target.Get();
    return followed != nullptr ? followed->Position() : core::Vec3{};
}

void UITargetFollower::PostLateUpdate() {
    if (!IsTarget()) {
        return;
    }
    const core::Vec3 own = transform().Position();
    if (isTargetWorldSpaced) {
        engine::Camera* camera = mainCamera();
        if (camera == nullptr) {
            return;  // nothing to project through
        }
        const core::Vec3 point = TargetPosition() + offset;
        // No test of the camera's facing: a point behind it is placed where it projects.
        const core::Vec2 screen = ui::ScreenPointOf(*camera, point);
        const float depth = point.z - camera->Transform().Position().z;
        pos = core::Vec3{screen.x, screen.y, depth} + screenOffset;
    } else {
        const core::Vec3 scale = CanvasScale();
        pos = TargetPosition() + offset +
              core::Vec3{screenOffset.x * scale.x, screenOffset.y * scale.y, screenOffset.z * scale.z};
    }
    if (X) {
        pos.x = own.x;
    }
    if (Y) {
        pos.y = own.y;
    }
    if (Z) {
        pos.z = own.z;
    }
    transform().SetPosition(pos);
}

core::Vec3 UITargetFollower::CanvasScale() {
    if (const auto* canvas = GameObject().GetComponentInParent<ui::Canvas>()) {
        return canvas->Transform().LocalScale();
    }
    if (!reportedNoCanvas) {
        reportedNoCanvas = true;
        DebugFormat::LogError<UITargetFollower>(this, "No parent canvas: the screen offset is not scaled");
    }
    return {1, 1, 1};
}

}  // namespace brindlemoor::kit
