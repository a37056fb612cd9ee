#pragma once

#include "kit/BaseScenelet.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::screens {

// Gives the canvas on its object its camera when it starts, so a canvas of a scene without a
// camera of its own is shown through the one that survives the launch.
class IniterCanvas : public kit::BaseScenelet {
public:
    void SetCamera(engine::Camera& value) { camera = engine::HandleOf(value); }

    void Start() override;

private:
    engine::Handle<engine::Camera> camera;
};

}  // namespace brindlemoor::screens
