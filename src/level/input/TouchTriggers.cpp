/*
 * Polls the first touch each frame and passes its start and end to two subjects, skipping frames
 * without touches.
 */
#include "level/input/TouchTriggers.h"

namespace brindlemoor::level {

rx::Observable<input::Touch> TouchTriggers::OnTouchDownGlobalAsObservable() {
    if (onTouchDown == nullptr) {
        onTouchDown = std::make_unique<rx::Subject<input::Touch>>();
    }
    return onTouchDown->AsObservable();
}

rx::Observable<input::Touch> TouchTriggers::OnTouchUpGlobalAsObservable() {
    // The constructor makes this subject, so it is null just after OnDestroy; a late caller then
    // gets a stream that ends at once.
    return onTouchUp == nullptr ? rx::Observable<input::Touch>::Empty() : onTouchUp->AsObservable();
}

void TouchTriggers::Update() {
    if (pointers.TouchCount() == 0) {
        return;
    }
    const input::Touch touch = pointers.GetTouch(0);
    if (onTouchDown != nullptr && touch.phase == input::TouchPhase::Began) {
        onTouchDown->OnNext(touch);
    }
    if (onTouchUp != nullptr && touch.phase == input::TouchPhase::Ended) {
        onTouchUp->OnNext(touch);
    }
}

void TouchTriggers::OnDestroy() {
    // Completing tells subscribers that no more touches come; resetting afterwards keeps Update
    // from emitting on a finished subject.
    for (auto* stream : {&onTouchDown, &onTouchUp}) {
        if (*stream != nullptr) {
            (*stream)->OnCompleted();
            stream->reset();
        }
    }
}

}  // namespace brindlemoor::level
