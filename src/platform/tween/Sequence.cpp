#include "platform/tween/Sequence.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

namespace brindlemoor::tween {

Sequence::Sequence(TweenSettings settings)
    : Tween(std::make_unique<detail::SequenceTween>(std::move(settings))) {}

detail::SequenceTween& Sequence::Timeline() {
    return static_cast<detail::SequenceTween&>(Node());
}

double Sequence::Duration() const {
    return static_cast<const detail::SequenceTween&>(Node()).Duration();
}

Sequence& Sequence::Append(Tween tween) {
    return Insert(Timeline().Duration(), std::move(tween));
}

Sequence& Sequence::Join(Tween tween) {
    return Insert(Timeline().LastStart(), std::move(tween));
}

Sequence& Sequence::Insert(double at, Tween tween) {
    detail::SequenceTween& timeline = Timeline();
    if (!(at >= 0) || !std::isfinite(at)) {
        throw std::invalid_argument("A sequence item's start must be a finite time, 0 or more");
    }
    if (!tween.Node().HasFixedDuration()) {
        throw std::invalid_argument(
            "A speed-based tween cannot be placed in a sequence: its length is unknown");
    }
    if (tween.Settings().loops == -1) {
        throw std::invalid_argument(
            "An endless loop cannot be placed in a sequence; loop the sequence instead");
    }
    timeline.Insert(at, tween.Take());
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    return Append(Tween(std::make_unique<detail::IntervalTween>(seconds, TweenSettings{})));
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(Timeline().Duration(), std::move(callback));
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    return Insert(
        at, Tween(std::make_unique<detail::IntervalTween>(0, TweenSettings{.onStart = std::move(callback)})));
}

}  // namespace brindlemoor::tween
