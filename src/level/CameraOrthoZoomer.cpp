#include "level/CameraOrthoZoomer.h"

#include <algorithm>
#include <stdexcept>

#include "kit/DebugFormat.h"
#include "level/ShortDecimal.h"
#include "platform/engine/Camera.h"
#include "platform/tween/TargetTweens.h"
#include "platform/tween/TweenManager.h"

namespace brindlemoor::level {
void CameraOrthoZoomer::Awake() {
    cameraOriginalOrthoSize = Camera().OrthographicSize();
}

engine::Camera& CameraOrthoZoomer::Camera() {
    engine::Camera* camera = mainCamera();
    if (camera == nullptr) {
        throw std::logic_error("CameraOrthoZoomer needs a main camera in its scene");
    }
    return *camera;
}

float CameraOrthoZoomer::GetBestOrthographicSize(std::span<const core::Vec3> glassPositions,
                                                 core::Vec2 offset, float extraOrthoSizeMultiplier) {
    if (glassPositions.empty()) {
        throw std::invalid_argument("Framing needs at least one position");
    }
    core::Vec2 min{glassPositions[0].x, glassPositions[0].y};
    core::Vec2 max = min;
    for (const core::Vec3& position : glassPositions) {
        min = {std::min(min.x, position.x), std::min(min.y, position.y)};
        max = {std::max(max.x, position.x), std::max(max.y, position.y)};
    }
    const float width = max.x - min.x + 2 * offset.x;
    const float height = max.y - min.y + 2 * offset.y;
    const float aspect = Camera().Aspect();
    float size = height / 2;
    if (width > 2 * size * aspect) {
        size = width / aspect / 2;
    }
    return size * extraOrthoSizeMultiplier;
}

void CameraOrthoZoomer::ZoomCameraTo(std::span<const core::Vec3> glassPositions, core::Vec2 offset,
                                     float extraOrthoSizeMultiplier) {
    ZoomCameraTo(GetBestOrthographicSize(glassPositions, offset, extraOrthoSizeMultiplier));
}

void CameraOrthoZoomer::ZoomCameraTo(float orthoSize) {
    kit::DebugFormat::Log<CameraOrthoZoomer>(this, "ZoomTo:" + ShortDecimal(orthoSize));
    engine::Camera& camera = Camera();
    const tween::TweenId tweenId(static_cast<const void*>(&camera));
    tween::TweenManager::RequireCurrent("CameraOrthoZoomer").Kill(tweenId);
    zoom = Play(tween::OrthographicSizeTo(camera, orthoSize, ZoomSeconds,
                                          {.ease = tween::Ease::InOutQuad, .id = tweenId}));
}

}  // namespace brindlemoor::level
