#pragma once

#include <functional>
#include <vector>

#include "platform/tween/TweenSettings.h"

namespace brindlemoor::tween::detail {

// Time within a microsecond of a moment counts as reaching it, as for the waits of tasks, so that
// frames adding up to a length (ten of 0.1 s for 1 s) end the tween on that frame despite rounding.
inline constexpr double TimeTolerance = 1e-6;

// Asked after every callback and every step of a nested tween: a callback may kill its own tween,
// or destroy the thing it animates, and then nothing more of that tween may run.
class StopCheck {
public:
    virtual ~StopCheck() = default;
    virtual bool Stopped() const = 0;
};

// One playing piece of a tween: a value tween, an interval or a sequence. It owns the clock of
// its delay and its laps; subclasses say how long a lap is and what a moment of a lap looks like.
class TweenNode {
public:
    explicit TweenNode(TweenSettings settings);
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // Moves the clock forward by `delta` seconds and returns the part it did not use: 0 while the
    // tween runs, the leftover once it completes (so a sequence passes it on to what follows).
    // An endless loop never returns leftover; a frame that laps it several times skips the whole
    // laps in between (the leftover is taken modulo the lap length), so one huge frame costs at
    // most one lap's callbacks. An infinite `delta` plays a finite tween to its end.
    double Advance(double delta, const StopCheck& check);

    // Back to before its start, for the next lap of the sequence that holds it. The start values
    // caught at the first start are kept, so every lap replays the same motion.
    void Rewind();

    bool IsComplete() const { return complete; }
    int CompletedLoops() const { return completedLoops; }
    const TweenSettings& Settings() const { return settings; }
    TweenSettings& Settings() { return settings; }

    // False when the length is only known at the start (a speed-based tween).
    virtual bool HasFixedDuration() const { return true; }
    // The delay plus every lap; only for a fixed duration and a counted loop.
    double TotalDuration() const;
    // The first moment after `time` (seconds since this tween was placed) at which it starts,
    // ends a lap or something inside it does; infinity when nothing is left. Same conditions.
    double NextMomentAfter(double time) const;

    void BindTarget(std::function<bool()> isAlive) { isTargetAlive = std::move(isAlive); }
    virtual bool TargetsAlive() const;

    // The onKill callbacks to run when the tween goes: those of what it holds, then its own.
    virtual void CollectOnKill(std::vector<std::function<void()>>& onKills) const;

protected:
    virtual void Begin() {}                                      // the first start: catch the start values
    virtual double LapDuration() const = 0;                      // valid once begun
    virtual void Seek(double time, const StopCheck& check) = 0;  // show this moment of the lap
    virtual void RewindLap() {}                                  // a new lap begins
    // The first moment after `time` inside a lap, for tweens made of others.
    virtual double InnerMomentAfter(double time) const;

private:
    bool Fire(const std::function<void()>& callback, const StopCheck& check) const;

    TweenSettings settings;
    std::function<bool()> isTargetAlive;
    bool begun = false;    // start values caught (once for the tween's whole life)
    bool started = false;  // past the delay in this run
    bool complete = false;
    double delayElapsed = 0;
    double lapTime = 0;
    int completedLoops = 0;
};

}  // namespace brindlemoor::tween::detail
