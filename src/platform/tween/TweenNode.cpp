#include "platform/tween/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace brindlemoor::tween::detail {

TweenNode::TweenNode(TweenSettings settings_) : settings(std::move(settings_)) {
    if (!(settings.delay >= 0) || !std::isfinite(settings.delay)) {
        throw std::invalid_argument("A tween's delay must be a finite number of seconds, 0 or more");
    }
    if (settings.loops == 0 || settings.loops < -1) {
        throw std::invalid_argument("A tween's loops must be -1 (endless) or at least 1");
    }
}

double TweenNode::TotalDuration() const {
    return settings.delay + LapDuration() * settings.loops;
}

double TweenNode::NextMomentAfter(double time) const {
    if (time < settings.delay - TimeTolerance) {
        return settings.delay;
    }
    const double lap = LapDuration();
    if (lap <= TimeTolerance) {
        return std::numeric_limits<double>::infinity();  // every lap happens at the start
    }
    // The lap that `time` is in; a moment at a lap's end counts as passed.
    const double lapIndex = std::floor((time - settings.delay + TimeTolerance) / lap);
    if (lapIndex >= settings.loops) {
        return std::numeric_limits<double>::infinity();
    }
    const double lapStart = settings.delay + lapIndex * lap;
    return std::min(lapStart + lap, lapStart + InnerMomentAfter(time - lapStart));
}

double TweenNode::InnerMomentAfter(double) const {
    return std::numeric_limits<double>::infinity();
}

bool TweenNode::TargetsAlive() const {
    return !isTargetAlive || isTargetAlive();
}

void TweenNode::CollectOnKill(std::vector<std::function<void()>>& onKills) const {
    if (settings.onKill) {
        onKills.push_back(settings.onKill);
    }
}

bool TweenNode::Fire(const std::function<void()>& callback, const StopCheck& check) const {
    if (callback) {
        callback();
    }
    return !check.Stopped();
}

double TweenNode::Advance(double delta, const StopCheck& check) {
    if (complete) {
        return delta;
    }
    if (!started) {
        if (delayElapsed + delta < settings.delay - TimeTolerance) {
            delayElapsed += delta;
            return 0;
        }
        delta = std::max(0.0, (delayElapsed + delta) - settings.delay);
        delayElapsed = settings.delay;
        if (!begun) {
            Begin();
            begun = true;
        }
        started = true;
        if (!Fire(settings.onStart, check)) {
            return 0;
        }
    }
    for (;;) {
        const double lap = LapDuration();
        if (lapTime + delta < lap - TimeTolerance) {
            lapTime += delta;
            Seek(lapTime, check);
            return 0;
        }
        delta = std::max(0.0, (lapTime + delta) - lap);
        lapTime = lap;
        Seek(lap, check);
        if (check.Stopped()) {
            return 0;
        }
        ++completedLoops;
        if (!Fire(settings.onStepComplete, check)) {
            return 0;
        }
        if (settings.loops != -1 && completedLoops >= settings.loops) {
            complete = true;
            Fire(settings.onComplete, check);
            return delta;
        }
        lapTime = 0;
        RewindLap();
        if (settings.loops == -1) {
            if (lap <= TimeTolerance) {
                return 0;  // an endless loop of (next to) no length laps once per frame
            }
            delta = std::fmod(delta, lap);
        }
    }
}

void TweenNode::Rewind() {
    started = false;
    complete = false;
    delayElapsed = 0;
    lapTime = 0;
    completedLoops = 0;
    RewindLap();
}

}  // namespace brindlemoor::tween::detail
