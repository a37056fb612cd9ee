#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "platform/tween/TweenNode.h"

namespace brindlemoor::tween {
class TweenManager;
}

namespace brindlemoor::tween::detail {

// A top-level tween in a manager, with what the manager needs besides the tween itself.
struct PlayingTween final : StopCheck {
    PlayingTween(std::unique_ptr<TweenNode> node_, TweenManager& manager_, std::int64_t frame)
        : node(std::move(node_)), manager(&manager_), playedOnFrame(frame) {}

    // Killed, finished, or the thing it animates is gone.
    bool Stopped() const override { return killed || node->IsComplete() || !node->TargetsAlive(); }

    std::unique_ptr<TweenNode> node;
    TweenManager* manager;
    std::int64_t playedOnFrame;
    bool killed = false;
};

}  // namespace brindlemoor::tween::detail
