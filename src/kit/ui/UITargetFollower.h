#pragma once

#include "kit/BaseScenelet.h"
#include "platform/core/Math.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::kit {

// Keeps an interface object at the screen position of a target (an object, or a fixed point), every
// frame after the target and the camera have moved. A target in the world is projected through the
// main camera; one on the interface is followed directly, the screen offset scaled by the canvas.
class UITargetFollower : public BaseScenelet {
public:
    bool PersistantPosition = false;  // follow persistantTarget instead of target
    core::Vec3 persistantTarget{};
    engine::Handle<engine::Transform> target;
    bool isTargetWorldSpaced = false;
    core::Vec3 offset{};        // added to the target's position before projection
    core::Vec3 screenOffset{};  // added after projection, or scaled by the canvas
    // Keep the follower's own world coordinate on that axis.
    bool X = false;
    bool Y = false;
    bool Z = true;

    bool IsTarget() const { return PersistantPosition || target.IsAlive(); }
    core::Vec3 TargetPosition() const;
    // The position last computed.
    core::Vec3 Position() const { return pos; }

    void PostLateUpdate() override;

private:
    core::Vec3 CanvasScale();

    core::Vec3 pos{};
    bool reportedNoCanvas = false;
};

}  // namespace brindlemoor::kit
