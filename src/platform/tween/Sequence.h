#pragma once

#include <functional>

#include "platform/tween/SequenceTween.h"
#include "platform/tween/Tween.h"

namespace brindlemoor::tween {

// Tweens on a timeline, played as one tween. Items keep their own ease, delay, counted loops and
// callbacks; their id and clock are the sequence's, and their onKill runs when the sequence goes,
// in the order they were added, before the sequence's own. Each lap of a looping sequence replays every
// item from its start values, firing the items' callbacks again.
//
//   Sequence hint({.loops = -1});
//   hint.Append(AlphaTo(pointer, 1, 0.2))
//       .Join(MoveTo(pointer.Transform(), target, 0.7))
//       .Insert(0.6, AlphaTo(pointer, 0, 0.4));
//   hintTween = tweens.PlayUnowned(std::move(hint));
class Sequence : public Tween {
public:
    explicit Sequence(TweenSettings settings = {});

    Sequence& Append(Tween tween);                             // at the end of what is there
    Sequence& Join(Tween tween);                               // at the start of the last item added
    Sequence& Insert(double at, Tween tween);                  // at `at` seconds into the sequence
    Sequence& AppendInterval(double seconds);                  // a pause at the end
    Sequence& AppendCallback(std::function<void()> callback);  // a call at the end
    Sequence& InsertCallback(double at, std::function<void()> callback);

    // The length of one lap, without the delay.
    double Duration() const;

private:
    detail::SequenceTween& Timeline();
};

}  // namespace brindlemoor::tween
