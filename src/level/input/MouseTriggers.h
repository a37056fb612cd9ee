#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/input/PointerState.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace brindlemoor::level {

// Presses, releases and moves of the mouse anywhere on the screen, as streams. Buttons are
// numbered 0 (left), 1 (right) and 2 (middle); positions are the input's logical pixels. Every
// frame: each button asked for that went down emits the mouse position (in the order the buttons
// were first asked for); a mouse that moved emits on the drag stream the previous position minus
// the new one, held button or not; then each button asked for that went up emits the position.
// The streams end when the component is destroyed.
class MouseTriggers : public engine::Component {
public:
    explicit MouseTriggers(const input::InputQueue& queue) : pointers(queue) {}

    // The same stream each time for the same button.
    rx::Observable<core::Vec2> OnMouseDownGlobalAsObservable(int button);
    rx::Observable<core::Vec2> OnMouseUpGlobalAsObservable(int button);
    rx::Observable<core::Vec3> OnMouseDragGlobalAsObservable();

    core::Vec3 PreviousMousePosition() const { return previousMousePosition; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    using Streams = std::vector<std::pair<int, std::unique_ptr<rx::Subject<core::Vec2>>>>;
    static rx::Subject<core::Vec2>& StreamOf(Streams& streams, int button);
    // The input's number of a button numbered 0, 1, 2.
    static int InputButton(int button);

    input::PointerState pointers;
    Streams onMouseDown;
    Streams onMouseUp;
    std::unique_ptr<rx::Subject<core::Vec3>> onMouseDrag;
    core::Vec3 previousMousePosition;
};

}  // namespace brindlemoor::level
