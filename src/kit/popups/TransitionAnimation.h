#pragma once

#include <string>

#include "kit/popups/ITransitionAnimation.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace brindlemoor::kit {

struct TransitionSettings {
    double duration = 1;  // seconds, each way; must be above 0
    tween::Ease ease = tween::Ease::InOutSine;
    tween::Ease easeBack = tween::Ease::InOutSine;
};

namespace detail {
// Plays a transition's tween as its component's, on the frame loop's manager.
tween::TweenHandle PlayTransitionTween(engine::Component& owner, tween::Tween tween);
// The fault for a duration that is not above 0, naming the object.
void ReportBadDuration(const engine::Component& owner, const std::string& kind, double duration);
}  // namespace detail

// The base of the transitions of a `T` (a rectangle, a canvas group): each direction stops what
// runs and starts a new tween from where the property is; a tween dies with the transition and
// with its target.
template <class T>
class TransitionAnimation : public engine::Component, public ITransitionAnimation {
public:
    TransitionAnimation(T& animated, TransitionSettings transitionSettings)
        : target(engine::HandleOf(animated)), settings(transitionSettings) {}

    void Animate() override {
        StopAllAnimations();
        animation = CreateAnimation();
    }
    void AnimateBack() override {
        StopAllAnimations();
        animationBack = CreateAnimationBack();
    }
    void StopAllAnimations() override {
        if (animation.IsActive()) {
            animation.Kill();
        }
        if (animationBack.IsActive()) {
            animationBack.Kill();
        }
    }

    const TransitionSettings& Settings() const { return settings; }
    T* Target() const { return target.Get(); }

    void Awake() override {
        if (!(settings.duration > 0)) {
            detail::ReportBadDuration(*this, KindName(), settings.duration);
            settings.duration = 0;  // the change then happens at once
        }
    }

protected:
    // Each creates, starts and returns a tween.
    virtual tween::TweenHandle CreateAnimation() = 0;
    virtual tween::TweenHandle CreateAnimationBack() = 0;
    virtual std::string KindName() const = 0;

    tween::TweenHandle PlayTween(tween::Tween tween) {
        return detail::PlayTransitionTween(*this, std::move(tween));
    }

private:
    engine::Handle<T> target;
    TransitionSettings settings;
    tween::TweenHandle animation;
    tween::TweenHandle animationBack;
};

// A transition between a start value, read from the target when the transition wakes, and `To()`:
// `to`, or `to` plus the start value when relative.
template <class T, class Value>
class ValueTransition : public TransitionAnimation<T> {
public:
    ValueTransition(T& animated, Value toValue, bool isRelative, TransitionSettings transitionSettings)
        : TransitionAnimation<T>(animated, transitionSettings), to(toValue), relative(isRelative) {}

    Value To() const { return relative ? to + start : to; }
    Value StartValue() const { return start; }

    void Awake() override {
        TransitionAnimation<T>::Awake();
        if (T* animated = this->Target()) {
            start = Read(*animated);
        }
    }

protected:
    virtual Value Read(const T& animated) const = 0;
    virtual void Write(T& animated, Value value) const = 0;

    tween::TweenHandle CreateAnimation() override { return TweenTo(To(), this->Settings().ease); }
    tween::TweenHandle CreateAnimationBack() override { return TweenTo(start, this->Settings().easeBack); }

private:
    tween::TweenHandle TweenTo(Value end, tween::Ease ease) {
        T* animated = this->Target();
        if (animated == nullptr) {
            return {};
        }
        const engine::Handle<T> handle = engine::HandleOf(*animated);
        auto get = [this, handle] { return handle.IsAlive() ? Read(*handle.Get()) : Value{}; };
        auto set = [this, handle](Value value) {
            if (T* alive = handle.Get()) {
                Write(*alive, value);
            }
        };
        return this->PlayTween(
            tween::Tween::To<Value>(get, set, end, this->Settings().duration, {.ease = ease})
                .BindTarget([handle] { return handle.IsAlive(); }));
    }

    Value to;
    bool relative;
    Value start{};
};

}  // namespace brindlemoor::kit
