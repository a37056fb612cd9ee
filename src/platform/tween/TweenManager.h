#pragma once

#include <memory>
#include <vector>

#include "platform/core/AsyncScope.h"
#include "platform/core/FrameTime.h"
#include "platform/core/ThreadCurrent.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenId.h"

namespace brindlemoor::tween {

class Tween;

namespace detail {
struct PlayingTween;
}

// Plays tweens on the frame loop: the loop calls Update from its update hook. Main thread only.
//
// A tween's clock starts at the time of the frame it was played in, like a wait in a task: a
// tween played during frame N (the clock's frameCount) first moves in frame N + 1, so a 0.5 s
// tween played at time t ends exactly at t + 0.5. Callbacks may play, kill and complete tweens,
// their own included: a tween played during an update waits for the next one; a kill takes effect
// at once (the killed tween runs no further callback, not even onComplete); killed and finished
// tweens are removed, with their onKill and their awaiting tasks resumed, at the end of the update
// (at once when killed outside an update). A tween whose target died is killed the same way. An
// exception from a callback is logged and kills that tween only.
//
// A tween played in an owner's scope (a component's Scope()) is killed when the scope ends; its
// onKill runs then, or never when that happens inside an update.
class TweenManager {
public:
    // `clock` is the frame loop's time, read on Play for its frame count (Engine::Time()).
    explicit TweenManager(const core::FrameTime& clock);
    ~TweenManager();  // drops every tween without any callback
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween that belongs to nobody: it runs on whoever goes, so it must not touch a component.
    // Components play through their scope: Play(tween, Scope()), or BaseScenelet::Play.
    TweenHandle PlayUnowned(Tween tween);
    TweenHandle Play(Tween tween, core::AsyncScope& scope);

    // Moves every playing tween by this frame's game time (or host time for unscaled tweens).
    // `time.frameCount` must grow by one each frame, as the engine's does.
    void Update(const core::FrameTime& time);

    // Kills, without completing, every playing tween with this id; returns how many.
    int Kill(const TweenId& id);
    void KillAll();

    // Tweens that are neither finished nor killed, counting those waiting for their first update.
    int ActiveCount() const;

    // The manager of this thread's frame loop, for components that play tweens; nullptr when none is.
    static TweenManager* Current();
    static TweenManager& RequireCurrent(const char* whatNeedsIt);
    // Makes a manager current for its lifetime (the runtime, or a test); see core::ThreadCurrent.
    using ScopedCurrent = core::ThreadCurrent<TweenManager>::Scoped;

private:
    friend class TweenHandle;

    void Advance(detail::PlayingTween& tween, double delta);
    void Complete(detail::PlayingTween& tween);
    void KillForScope(detail::PlayingTween& tween);
    void RemoveFinished();  // at once, or at the end of the running update
    static void Finish(detail::PlayingTween& tween);
    static void Retire(detail::PlayingTween& tween);  // its onKill, then the tasks awaiting it

    const core::FrameTime& clock;
    std::vector<std::shared_ptr<detail::PlayingTween>> playing;
    std::vector<std::shared_ptr<detail::PlayingTween>> played;  // during an update, for the next
    bool updating = false;
    bool removing = false;
    bool removeAgain = false;
};

}  // namespace brindlemoor::tween
