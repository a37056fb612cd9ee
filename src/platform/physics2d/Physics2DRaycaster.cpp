#include "platform/physics2d/Physics2DRaycaster.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Raycast2D.h"

namespace brindlemoor::physics2d {

engine::GameObject* Physics2DRaycaster::Raycast(core::Vec2 screenPoint, core::Vec2 screenSize) const {
    const auto* camera = GetComponent<engine::Camera>();
    if (camera == nullptr) {
        return nullptr;
    }
    const auto hit =
        RaycastFromScreen(GameObject().Engine(), render::CameraView::Of(*camera, screenSize), screenPoint);
    return hit.has_value() ? &hit->collider->GameObject() : nullptr;
}

}  // namespace brindlemoor::physics2d
