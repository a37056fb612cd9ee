#pragma once

#include <functional>
#include <map>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/PointerEvents.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::ui {

// Turns pointer presses into interface events. Each press is cast through the interface elements
// from the top down (canvases over the world, later elements over earlier ones); the first
// raycast target under the pointer takes it and stops it, and where no element is hit the world
// raycast (colliders of scene objects) has its turn. The object hit, or the nearest one above it
// with a handler, hears down, up and click; a press that moves beyond the drag threshold begins a
// drag on the nearest drag handler, which then hears every move and the end of the drag, wherever
// the pointer is released. A drag taken by another object than the pressed one cancels the press:
// the pressed one hears up, and no click follows.
//
// The selected object is the object that took the last press (none after a press on nothing).
// Pointer 0 and up are touches; the mouse is MousePointer.
class EventSystem : public engine::Component {
public:
    enum class Phase { Down, Move, Up, Cancel };
    // Returns the topmost world object under a screen point, or none.
    using WorldRaycast = std::function<engine::GameObject*(core::Vec2 screenPoint)>;

    static constexpr int MousePointer = -1;

    // The enabled event system the interface uses, or none.
    static EventSystem* Current();

    engine::GameObject* Selected() const { return selected.Get(); }
    void SetSelected(engine::GameObject* object);

    void SetWorldRaycast(WorldRaycast raycast) { worldRaycast = std::move(raycast); }
    // How far a press must move, in screen pixels, before it becomes a drag.
    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float value) { dragThreshold = value; }

    // The object a press at `position` would reach, or none.
    engine::GameObject* Raycast(core::Vec2 position) const;

    // One pointer event, position in screen pixels with y up.
    void HandlePointer(int pointerId, Phase phase, core::Vec2 position);
    bool IsPointerPressed(int pointerId) const { return pointers.contains(pointerId); }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        engine::Handle<engine::GameObject> dragCandidate;
        bool eligibleForClick = true;
    };

    void Press(int pointerId, core::Vec2 position);
    void Move(int pointerId);
    void Release(int pointerId, bool cancelled);

    std::map<int, Pointer> pointers;  // the pointers held down
    engine::Handle<engine::GameObject> selected;
    WorldRaycast worldRaycast;
    float dragThreshold = 10;
};

}  // namespace brindlemoor::ui
