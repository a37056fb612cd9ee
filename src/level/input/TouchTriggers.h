#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/input/PointerState.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace brindlemoor::level {

// The start and the end of a touch anywhere on the screen, as streams. Only the first touch is
// looked at: each frame in which it has just begun it goes to the down stream, and each frame in
// which it has just ended (not been cancelled) to the up stream. The streams end when the
// component is destroyed.
class TouchTriggers : public engine::Component {
public:
    explicit TouchTriggers(const input::InputQueue& queue)
        : pointers(queue), onTouchUp(std::make_unique<rx::Subject<input::Touch>>()) {}

    rx::Observable<input::Touch> OnTouchDownGlobalAsObservable();
    rx::Observable<input::Touch> OnTouchUpGlobalAsObservable();

    void Update() override;
    void OnDestroy() override;

private:
    input::PointerState pointers;
    std::unique_ptr<rx::Subject<input::Touch>> onTouchDown;  // made on first request
    std::unique_ptr<rx::Subject<input::Touch>> onTouchUp;
};

}  // namespace brindlemoor::level
