#pragma once

#include "platform/engine/Component.h"
#include "platform/render/DrawTypes.h"

namespace brindlemoor::render {

class DrawEmitter;

// A component that draws into the world: sprites, particles. It joins its engine's render list when
// it is enabled on an active object and leaves it when disabled or destroyed, so the list never
// looks for drawables among all components. Implementations call Join in OnEnable and Leave in
// OnDisable.
class Drawable {
public:
    virtual ~Drawable() = default;

    // The component that is this drawable.
    virtual const engine::Component& DrawingComponent() const = 0;
    // Its sorting layer and order.
    virtual SortKey DrawKey() const = 0;
    // Adds its triangles for this frame.
    virtual void Emit(DrawEmitter& emitter) = 0;

protected:
    void Join();
    void Leave();
};

}  // namespace brindlemoor::render
