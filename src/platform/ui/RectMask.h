#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::ui {

// Clips everything below its object to its rectangle: what lies outside is neither drawn nor
// pressed. The viewport of a scroll view carries one.
class RectMask : public engine::Component {
public:
    // The mask's rectangle in world coordinates (axis-aligned; masks are not rotated).
    Rect WorldRect() const;

    // The overlap of the enabled masks above `object` (its own included), or none when no mask
    // clips it.
    static std::optional<Rect> ClipOf(const engine::GameObject& object);
};

}  // namespace brindlemoor::ui
