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

double SequenceTween::NextMoment(double after, double limit) const {
    double next = limit;
    const auto consider = [&](double moment) {
        if (moment > after + TimeTolerance && moment < next - TimeTolerance) {
            next = moment;
        }
    };
    for (const Item& item : items) {
        consider(item.start);
        consider(item.start + item.tween->Settings().delay);  // where it reads its start values
        consider(item.end);
    }
    return next;
}

void SequenceTween::Seek(double time, const StopCheck& check) {
    // Runs at least once so that items starting at the playhead itself (time 0) get going.
    do {
        const double next = NextMoment(playhead, time);
        for (Item& item : items) {
            if (item.tween->IsComplete() || item.start > next + TimeTolerance) {
                continue;
            }
            // An item that ends here is played to its end rather than by the difference of two
            // times, which rounding could leave a hair short of it.
            const double delta = next >= item.end - TimeTolerance
                                     ? std::numeric_limits<double>::infinity()
                                     : std::max(0.0, next - std::max(item.start, playhead));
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
    }
    playhead = 0;
}

}  // namespace brindlemoor::tween::detail
