#include "platform/tween/TweenHandle.h"

#include "platform/tween/PlayingTween.h"
#include "platform/tween/TweenManager.h"

namespace brindlemoor::tween {

bool TweenHandle::IsActive() const {
    const std::shared_ptr<detail::PlayingTween> playing = tween.lock();
    return playing && !playing->Stopped();
}

void TweenHandle::Kill() {
    const std::shared_ptr<detail::PlayingTween> playing = tween.lock();
    if (!playing || playing->killed) {
        return;
    }
    playing->killed = true;
    playing->manager->RemoveFinished();
}

}  // namespace brindlemoor::tween
