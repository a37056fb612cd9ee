#pragma once

#include <cstdint>
#include <limits>
#include <map>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/ui/PointerEvents.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::input {
class InputQueue;
}

namespace brindlemoor::ui {

// Turns pointer presses into interface events. Each press is cast through the interface elements
// from the top down (canvases over the world, later elements over earlier ones); the first
// raycast target under the pointer takes it and stops it. Where no element in front of the world
// is hit, the world has its turn through the Physics2DRaycaster on the main camera's object (the
// topmost collider under the pointer), then the canvases behind the world. The object hit, or the
// nearest one above it with a handler, hears down, up and click; a press that moves beyond the
// drag threshold begins a drag on the nearest drag handler, which then hears every move and the
// end of the drag, wherever the pointer is released. The begin-drag event is at the press position
// (where the object was taken), and the first drag event moves from there, so what follows the
// pointer from its begin-drag position stays under the finger. A drag taken by another object than the
// pressed one cancels the press: the pressed one hears up, and no click follows.
//
// The selected object is the one that took the last press, or the object hit when nothing there
// handles presses (a panel's background), and none after a press on nothing.
// Touches are known by their finger ids; the mouse (its left button) is MousePointer.
//
// With an input queue, the system takes in each frame's pointer events once, at its Update or at
// the first read of the selected object in that frame, whichever comes first, so a component that
// reacts to a press in its own Update already sees the selection of that press.
class EventSystem : public engine::Component {
public:
    enum class Phase { Down, Move, Up, Cancel };

    static constexpr std::int64_t MousePointer = std::numeric_limits<std::int64_t>::min();

    EventSystem() = default;
    explicit EventSystem(const input::InputQueue& input) : queue(&input) {}

    // The enabled event system the interface uses, or none.
    static EventSystem* Current();

    engine::GameObject* Selected();
    void SetSelected(engine::GameObject* object);

    // How far a press must move, in screen pixels, before it becomes a drag.
    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float value) { dragThreshold = value; }

    // The object a press at `position` would reach, or none.
    engine::GameObject* Raycast(core::Vec2 position) const;

    // The platform's back action (Escape on desktop), once per press, as the frame's input is
    // taken in.
    rx::Observable<rx::Unit> OnBack() const { return onBack.AsObservable(); }

    // The input queue it reads, or none.
    const input::InputQueue* Input() const { return queue; }

    // One pointer event, position in screen pixels of the logical screen with y up.
    void HandlePointer(std::int64_t pointerId, Phase phase, core::Vec2 position);
    // The mouse wheel turned by `notches` over `position`.
    void HandleScroll(core::Vec2 position, core::Vec2 notches);
    // Takes in the queue's events of this frame, once.
    void ProcessInput();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override { ProcessInput(); }

private:
    struct Pointer {
        PointerEventData data;
        engine::Handle<engine::GameObject> dragCandidate;
        bool eligibleForClick = true;
    };

    void Press(std::int64_t pointerId, core::Vec2 position);
    void Move(std::int64_t pointerId);
    void Release(std::int64_t pointerId, bool cancelled);

    const input::InputQueue* queue = nullptr;
    long processedFrame = -1;
    std::map<std::int64_t, Pointer> pointers;  // the pointers held down
    rx::Subject<rx::Unit> onBack;
    engine::Handle<engine::GameObject> selected;
    float dragThreshold = 10;
};

}  // namespace brindlemoor::ui
