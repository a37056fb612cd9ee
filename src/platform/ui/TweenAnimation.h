#pragma once

#include <functional>
#include <optional>
#include <variant>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace brindlemoor::tween {
class TweenManager;
}

namespace brindlemoor::ui {

// A scene animation set up on an object: one property of the object, animated between two values
// with a duration, a curve, a delay and a number of laps. It plays forward (towards `to`) and
// backward (towards `from`) on demand, from wherever it is, so a pop-up that closes while still
// opening turns back smoothly. `from` is the property's value when the animation wakes unless it
// is set.
//
// Kinds and the values they take: Move and LocalMove (a 3-vector, world or local position), Scale
// (3-vector), Rotate (3-vector of local Euler degrees), Anchor (2-vector, the anchored position of
// the object's rectangle), Fade (a number: the alpha of the object's canvas group, else of its
// interface graphic, else of its sprite) and Color (a colour, of the graphic or the sprite).
class TweenAnimation : public engine::Component {
public:
    enum class Kind { Move, LocalMove, Scale, Rotate, Fade, Color, Anchor };
    using Value = std::variant<float, core::Vec2, core::Vec3, core::Color>;

    struct Settings {
        Kind kind = Kind::Fade;
        std::optional<Value> from{};  // none: the property's value when the animation wakes
        Value to = 1.0f;
        double duration = 1;
        tween::Ease ease = tween::Ease::OutQuad;
        double delay = 0;
        int loops = 1;              // -1: endless, each lap from the start
        bool unscaledTime = false;  // host time, so it plays while the game's time stands still
    };

    // Throws std::invalid_argument when a value does not suit the kind.
    TweenAnimation(tween::TweenManager& tweens, Settings settings);

    const Settings& Config() const { return settings; }
    // The delay plus one lap: how long a play from the start takes.
    double TotalDuration() const { return settings.delay + settings.duration; }
    bool IsEndless() const { return settings.loops < 0; }
    // Plays on host time rather than game time, from the next play on.
    void SetUnscaledTime(bool value) { settings.unscaledTime = value; }
    // 0 at `from`, 1 at `to`, along the lap.
    double Progress() const { return progress; }
    bool IsPlaying() const { return playing.IsActive(); }

    // Towards `to` from where it is (a finished animation does nothing), or from `from` again.
    void PlayForward();
    void Restart();
    // Towards `from` from where it is, after the delay unless told to skip it.
    enum class Delay { Wait, Skip };
    void PlayBackward(Delay delay = Delay::Wait);
    // Jumps to the end of the way it is going (forward when still), as if it had played.
    void Complete();
    // Stops where it is.
    void Stop() { playing.Kill(); }

    // A forward play reached `to`, a backward play reached `from`, and every lap that ended.
    rx::Observable<rx::Unit> OnComplete() const { return onComplete.AsObservable(); }
    rx::Observable<rx::Unit> OnRewind() const { return onRewind.AsObservable(); }
    rx::Observable<rx::Unit> OnStepComplete() const { return onStepComplete.AsObservable(); }

    void Awake() override;

private:
    void CaptureFrom();
    void Play(bool forward, bool fromStart, double delay);
    void Finish(bool forward);
    void Apply(double at);
    Value Read() const;
    void Write(const Value& value);

    tween::TweenManager& tweens;
    Settings settings;
    Value from;
    bool fromCaptured = false;
    double progress = 0;
    bool forward = true;
    tween::TweenHandle playing;
    rx::Subject<rx::Unit> onComplete;
    rx::Subject<rx::Unit> onRewind;
    rx::Subject<rx::Unit> onStepComplete;
};

}  // namespace brindlemoor::ui
