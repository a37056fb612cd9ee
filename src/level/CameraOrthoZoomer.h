#pragma once

#include <span>

#include "kit/BaseScenelet.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenHandle.h"

namespace brindlemoor::level {

// Fits the main camera's orthographic size to a group of bottles laid out around the camera's
// centre, and animates it there or back to the size the scene started with. Only the size changes.
class CameraOrthoZoomer : public kit::BaseScenelet {
public:
    static constexpr double ZoomSeconds = 0.5;

    float CameraOriginalOrthoSize() const { return cameraOriginalOrthoSize; }
    void SetCameraOriginalOrthoSize(float value) { cameraOriginalOrthoSize = value; }

    // The size that shows every position with `offset` added on each side, times the multiplier:
    // the larger of what the height and the width need at the camera's aspect ratio.
    float GetBestOrthographicSize(std::span<const core::Vec3> glassPositions, core::Vec2 offset,
                                  float extraOrthoSizeMultiplier);
    void ZoomCameraTo(std::span<const core::Vec3> glassPositions, core::Vec2 offset,
                      float extraOrthoSizeMultiplier);
    // A new zoom takes over from the size the last one reached.
    void ZoomCameraTo(float orthoSize);
    void ZoomCameraToDefault() { ZoomCameraTo(cameraOriginalOrthoSize); }
    // A zoom is under way.
    bool IsZooming() const { return zoom.IsActive(); }

    void Awake() override;

private:
    engine::Camera& Camera();

    float cameraOriginalOrthoSize = 0;
    tween::TweenHandle zoom;
};

}  // namespace brindlemoor::level
