#pragma once

#include "platform/engine/Transform.h"

namespace brindlemoor::kit {

struct ExtensionsTransform {
    static engine::Transform& SetLocalPositionZ(engine::Transform& transform, float z) {
        auto position = transform.LocalPosition();
        position.z = z;
        transform.SetLocalPosition(position);
        return transform;
    }

    static engine::Transform& ResetRotation(engine::Transform& transform) {
        transform.SetLocalEulerAngles({0, 0, 0});
        return transform;
    }

    // Parks an object far outside every view without deactivating it.
    static engine::Transform& MoveToHell(engine::Transform& transform) {
        transform.SetPosition({100000, 100000, 100000});
        return transform;
    }
};

}  // namespace brindlemoor::kit
