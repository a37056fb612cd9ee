#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/tween/TweenHandle.h"

namespace brindlemoor::level {
class CameraOrthoZoomer;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::merge {

class MergeManager;

// Shows the merge board with the main screen and the level-completed screen: on a show of "Screen"/
// "Main" or "Screen"/"GameCompleted" it pops the board in and frames the camera on it, on a hide it
// shrinks the board away and gives the camera back its normal framing. The board's visibility
// follows the last of those signals.
class MergeShower : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr double ShowSeconds = 0.3;

    float CameraWidthArea() const { return cameraWidthArea; }
    void SetCameraWidthArea(float value) { cameraWidthArea = value; }

    void Inject(di::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }

private:
    void SetBoardVisible(bool visible);

    float cameraWidthArea = 14;
    MergeManager* mergeManager = nullptr;
    level::CameraOrthoZoomer* cameraOrthoZoomer = nullptr;
    views::Signals* signals = nullptr;
    rx::CompositeSubscription listening;
    tween::TweenHandle boardTween;
};

}  // namespace brindlemoor::merge
