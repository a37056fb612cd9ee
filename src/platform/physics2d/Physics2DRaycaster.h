#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::physics2d {

// The world's turn at presses: on the main camera's object, it lets the event system give a press
// that no interface element in front of the world took to the topmost collider under it, as the
// camera sees it (see RaycastFromScreen).
class Physics2DRaycaster : public engine::Component {
public:
    // The object of the topmost collider under a screen point (logical pixels from the top left)
    // of a screen of `screenSize`; none without a camera on this object.
    engine::GameObject* Raycast(core::Vec2 screenPoint, core::Vec2 screenSize) const;
};

}  // namespace brindlemoor::physics2d
