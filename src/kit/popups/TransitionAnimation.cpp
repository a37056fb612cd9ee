#include "kit/popups/TransitionAnimation.h"

#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

namespace brindlemoor::kit::detail {

tween::TweenHandle PlayTransitionTween(engine::Component& owner, tween::Tween tween) {
    return tween::TweenManager::RequireCurrent("TransitionAnimation").Play(std::move(tween), owner.Scope());
}

void ReportBadDuration(const engine::Component& owner, const std::string& kind, double duration) {
    log::Fault(kind + " on '" + owner.GameObject().Name() + "': duration " + std::to_string(duration) +
                   " s is not above 0",
               owner.GameObject().Name());
}

}  // namespace brindlemoor::kit::detail
