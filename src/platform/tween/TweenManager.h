#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/FrameTime.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenId.h"

namespace brindlemoor::tween {

class Tween;

namespace detail {
class TweenNode;

struct PlayingTween;
}  // namespace detail

// Plays tweens on the frame loop: the loop calls Update from its update hook. Main thread only.
//
// A tween's clock starts at the time of the frame it was played in, like a wait in a task: a
// tween played during frame N first moves in frame N + 1, so a 0.5 s tween played at time t ends
// exactly at t + 0.5. Callbacks may play, kill or complete tweens, their own included: a tween
// played during an update waits for the next one, a kill takes effect at once (the killed tween
// runs no further callback), and killed or finished tweens are removed at the end of the update.
// An exception from a callback is logged and kills that tween only.
class TweenManager {
public:
    // `clock` is the frame loop's time (read on Play to stamp the frame).
    explicit TweenManager(const core::FrameTime& clock);
    ~TweenManager();  // drops every tween without callbacks
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    TweenHandle Play(Tween tween);

    // Moves every playing tween by this frame's game time (or host time for unscaled tweens).
    void Update(const core::FrameTime& time);

    // Kills, without completing, every playing tween with this id; returns how many.
    int Kill(const TweenId& id);
    void KillAll();

    // Tweens that are neither finished nor killed, counting those waiting for their first update.
    int ActiveCount() const;

private:
    friend class TweenHandle;

    void Advance(detail::PlayingTween& tween, double delta);
    void RemoveFinished();  // at once, or at the end of the running update

    const core::FrameTime& clock;
    std::vector<std::shared_ptr<detail::PlayingTween>> playing;
    std::vector<std::shared_ptr<detail::PlayingTween>> played;  // during an update, for the next
    bool updating = false;
    bool removing = false;
    bool removeAgain = false;
};

}  // namespace brindlemoor::tween
