#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/AsyncScope.h"
#include "platform/tween/TweenNode.h"

namespace brindlemoor::tween {
class TweenManager;
}

namespace brindlemoor::tween::detail {

// How a tween ended, kept apart from the tween so that a handle can still tell after the tween
// itself was freed, and the coroutines awaiting the end.
struct TweenOutcome {
    bool ended = false;
    bool completed = false;
    std::vector<std::coroutine_handle<>> waiters;
};

// A top-level tween in a manager, with what the manager needs besides the tween itself.
struct PlayingTween final : StopCheck {
    PlayingTween(std::unique_ptr<TweenNode> node_, TweenManager& manager_, std::int64_t frame)
        : node(std::move(node_)), manager(&manager_), playedOnFrame(frame) {}

    // Killed, finished, or the thing it animates is gone.
    bool Stopped() const override { return killed || node->IsComplete() || !node->TargetsAlive(); }

    std::unique_ptr<TweenNode> node;
    TweenManager* manager;
    std::int64_t playedOnFrame;
    core::AsyncScope* scope = nullptr;  // the owner's, which kills the tween before it ends
    core::AsyncScope::Key scopeKey = 0;
    std::shared_ptr<TweenOutcome> outcome = std::make_shared<TweenOutcome>();
    bool killed = false;
    bool paused = false;
    bool advancing = false;          // its callbacks are running
    bool completeRequested = false;  // Complete() from one of its own callbacks
    bool ownerGone = false;          // killed by its scope where onKill could not run at once
};

}  // namespace brindlemoor::tween::detail
