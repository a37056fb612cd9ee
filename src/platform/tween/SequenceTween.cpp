#include "platform/tween/SequenceTween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace brindlemoor::tween::detail {

IntervalTween::IntervalTween(double duration_, TweenSettings settings_)
    : TweenNode(std::move(settings_)), duration(duration_) {
    if (!(duration >= 0) || !std::isfinite(duration)) {
        throw std::invalid_argument("An interval must be a finite number of seconds, 0 or more");
    }
}

void SequenceTween::Insert(double at, std::unique_ptr<TweenNode> item) {
    const double end = at + item->TotalDuration();
    items.push_back({at, end, std::move(item)});
    duration = std::max(duration, end);
    lastStart = at;
}

bool SequenceTween::TargetsAlive() const {
    return TweenNode::TargetsAlive() && std::all_of(items.begin(), items.end(), [](const Item& item) {
               return item.tween->TargetsAlive();
           });
}

void SequenceTween::CollectOnKill(std::vector<std::function<void()>>& onKills) const {
    for (const Item& item : items) {
        item.tween->CollectOnKill(onKills);
    }
    TweenNode::CollectOnKill(onKills);
}

double SequenceTween::InnerMomentAfter(double time) const {
    double next = std::numeric_limits<double>::infinity();
    for (const Item& item : items) {
        const double moment = time < item.start - TimeTolerance
                                  ? item.start
                                  : item.start + item.tween->NextMomentAfter(time - item.start);
        next = std::min(next, moment);
    }
    return next;
}

void SequenceTween::Seek(double time, const StopCheck& check) {
    do {
        // Items placed at the playhead itself start there, before anything moves on.
        const bool placing = std::any_of(items.begin(), items.end(), [&](const Item& item) {
            return !item.touched && item.start <= playhead + TimeTolerance;
        });
        double next = playhead;
        if (!placing) {
            next = std::min(time, InnerMomentAfter(playhead));
            if (!(next > playhead)) {
                next = time;  // rounding put a moment on the playhead: it is played from here
            }
        }
        for (Item& item : items) {
            if (item.tween->IsComplete() || item.start > next + TimeTolerance || (placing && item.touched)) {
                continue;
            }
            // An item that ends here is played to its end rather than by the difference of two
            // times, which rounding could leave a hair short of it.
            const double delta = next >= item.end - TimeTolerance
                                     ? std::numeric_limits<double>::infinity()
                                     : std::max(0.0, next - std::max(item.start, playhead));
            item.touched = true;
            item.tween->Advance(delta, check);
            if (check.Stopped()) {
                return;
            }
        }
        playhead = next;
    } while (playhead < time);
}

void SequenceTween::RewindLap() {
    for (Item& item : items) {
        item.tween->Rewind();
        item.touched = false;
    }
    playhead = 0;
}

}  // namespace brindlemoor::tween::detail
