#pragma once

#include <string>

#include "kit/popups/TransitionAnimation.h"
#include "platform/core/Math.h"

namespace brindlemoor::ui {
class CanvasGroup;
class RectTransform;
}  // namespace brindlemoor::ui

namespace brindlemoor::kit {

// The transitions of an interface rectangle or canvas group, one property each. All but
// TransitionRotate go from where the property is to To() and back to the value it had when the
// transition woke.

// The upper anchor.
class TransitionAnchorMax : public ValueTransition<ui::RectTransform, core::Vec2> {
public:
    TransitionAnchorMax(ui::RectTransform& animated, core::Vec2 toValue, bool isRelative = false,
                        TransitionSettings transitionSettings = {})
        : ValueTransition(animated, toValue, isRelative, transitionSettings) {}

protected:
    core::Vec2 Read(const ui::RectTransform& animated) const override;
    void Write(ui::RectTransform& animated, core::Vec2 value) const override;
    std::string KindName() const override { return "TransitionAnchorMax"; }
};

// The lower anchor.
class TransitionAnchorMin : public ValueTransition<ui::RectTransform, core::Vec2> {
public:
    TransitionAnchorMin(ui::RectTransform& animated, core::Vec2 toValue, bool isRelative = false,
                        TransitionSettings transitionSettings = {})
        : ValueTransition(animated, toValue, isRelative, transitionSettings) {}

protected:
    core::Vec2 Read(const ui::RectTransform& animated) const override;
    void Write(ui::RectTransform& animated, core::Vec2 value) const override;
    std::string KindName() const override { return "TransitionAnchorMin"; }
};

// The anchored position.
class TransitionAnchorMove : public ValueTransition<ui::RectTransform, core::Vec2> {
public:
    TransitionAnchorMove(ui::RectTransform& animated, core::Vec2 toValue, bool isRelative = false,
                         TransitionSettings transitionSettings = {})
        : ValueTransition(animated, toValue, isRelative, transitionSettings) {}

protected:
    core::Vec2 Read(const ui::RectTransform& animated) const override;
    void Write(ui::RectTransform& animated, core::Vec2 value) const override;
    std::string KindName() const override { return "TransitionAnchorMove"; }
};

// The group's alpha.
class TransitionCanvasAlpha : public ValueTransition<ui::CanvasGroup, float> {
public:
    TransitionCanvasAlpha(ui::CanvasGroup& animated, float toValue, bool isRelative = false,
                          TransitionSettings transitionSettings = {})
        : ValueTransition(animated, toValue, isRelative, transitionSettings) {}

protected:
    float Read(const ui::CanvasGroup& animated) const override;
    void Write(ui::CanvasGroup& animated, float value) const override;
    std::string KindName() const override { return "TransitionCanvasAlpha"; }
};

// The local position.
class TransitionMove : public ValueTransition<ui::RectTransform, core::Vec3> {
public:
    TransitionMove(ui::RectTransform& animated, core::Vec3 toValue, bool isRelative = false,
                   TransitionSettings transitionSettings = {})
        : ValueTransition(animated, toValue, isRelative, transitionSettings) {}

protected:
    core::Vec3 Read(const ui::RectTransform& animated) const override;
    void Write(ui::RectTransform& animated, core::Vec3 value) const override;
    std::string KindName() const override { return "TransitionMove"; }
};

// The size delta.
class TransitionResize : public ValueTransition<ui::RectTransform, core::Vec2> {
public:
    TransitionResize(ui::RectTransform& animated, core::Vec2 toValue, bool isRelative = false,
                     TransitionSettings transitionSettings = {})
        : ValueTransition(animated, toValue, isRelative, transitionSettings) {}

protected:
    core::Vec2 Read(const ui::RectTransform& animated) const override;
    void Write(ui::RectTransform& animated, core::Vec2 value) const override;
    std::string KindName() const override { return "TransitionResize"; }
};

// The y of the lower corner offset.
class TransitionResizeBottom : public ValueTransition<ui::RectTransform, float> {
public:
    TransitionResizeBottom(ui::RectTransform& animated, float toValue, bool isRelative = false,
                           TransitionSettings transitionSettings = {})
        : ValueTransition(animated, toValue, isRelative, transitionSettings) {}

protected:
    float Read(const ui::RectTransform& animated) const override;
    void Write(ui::RectTransform& animated, float value) const override;
    std::string KindName() const override { return "TransitionResizeBottom"; }
};

// The x of the lower corner offset.
class TransitionResizeLeft : public ValueTransition<ui::RectTransform, float> {
public:
    TransitionResizeLeft(ui::RectTransform& animated, float toValue, bool isRelative = false,
                         TransitionSettings transitionSettings = {})
        : ValueTransition(animated, toValue, isRelative, transitionSettings) {}

protected:
    float Read(const ui::RectTransform& animated) const override;
    void Write(ui::RectTransform& animated, float value) const override;
    std::string KindName() const override { return "TransitionResizeLeft"; }
};

// The x of the upper corner offset.
class TransitionResizeRight : public ValueTransition<ui::RectTransform, float> {
public:
    TransitionResizeRight(ui::RectTransform& animated, float toValue, bool isRelative = false,
                          TransitionSettings transitionSettings = {})
        : ValueTransition(animated, toValue, isRelative, transitionSettings) {}

protected:
    float Read(const ui::RectTransform& animated) const override;
    void Write(ui::RectTransform& animated, float value) const override;
    std::string KindName() const override { return "TransitionResizeRight"; }
};

// The y of the upper corner offset.
class TransitionResizeTop : public ValueTransition<ui::RectTransform, float> {
public:
    TransitionResizeTop(ui::RectTransform& animated, float toValue, bool isRelative = false,
                        TransitionSettings transitionSettings = {})
        : ValueTransition(animated, toValue, isRelative, transitionSettings) {}

protected:
    float Read(const ui::RectTransform& animated) const override;
    void Write(ui::RectTransform& animated, float value) const override;
    std::string KindName() const override { return "TransitionResizeTop"; }
};

// The local rotation, to `to` (Euler degrees, each axis the short way round) in both directions: it
// keeps no start value, so both tweens end at `to`, the back one with the back curve.
class TransitionRotate : public TransitionAnimation<ui::RectTransform> {
public:
    TransitionRotate(ui::RectTransform& animated, core::Vec3 toDegrees,
                     TransitionSettings transitionSettings = {})
        : TransitionAnimation(animated, transitionSettings), to(toDegrees) {}

protected:
    tween::TweenHandle CreateAnimation() override;
    tween::TweenHandle CreateAnimationBack() override;
    std::string KindName() const override { return "TransitionRotate"; }

private:
    tween::TweenHandle RotateTo(tween::Ease ease);

    core::Vec3 to;
};

}  // namespace brindlemoor::kit
