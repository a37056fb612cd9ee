#include "kit/popups/Transitions.h"

#include "kit/ui/ExtensionRectTransform.h"
#include "platform/tween/TargetTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::kit {

using Rect = ExtensionRectTransform;

core::Vec2 TransitionAnchorMax::Read(const ui::RectTransform& rt) const {
    return rt.AnchorMax();
}
void TransitionAnchorMax::Write(ui::RectTransform& rt, core::Vec2 value) const {
    rt.SetAnchorMax(value);
}

core::Vec2 TransitionAnchorMin::Read(const ui::RectTransform& rt) const {
    return rt.AnchorMin();
}
void TransitionAnchorMin::Write(ui::RectTransform& rt, core::Vec2 value) const {
    rt.SetAnchorMin(value);
}

core::Vec2 TransitionAnchorMove::Read(const ui::RectTransform& rt) const {
    return rt.AnchoredPosition();
}
void TransitionAnchorMove::Write(ui::RectTransform& rt, core::Vec2 value) const {
    rt.SetAnchoredPosition(value);
}

float TransitionCanvasAlpha::Read(const ui::CanvasGroup& group) const {
    return group.Alpha();
}
void TransitionCanvasAlpha::Write(ui::CanvasGroup& group, float value) const {
    group.SetAlpha(value);
}

core::Vec3 TransitionMove::Read(const ui::RectTransform& rt) const {
    return rt.Transform().LocalPosition();
}
void TransitionMove::Write(ui::RectTransform& rt, core::Vec3 value) const {
    rt.Transform().SetLocalPosition(value);
}

core::Vec2 TransitionResize::Read(const ui::RectTransform& rt) const {
    return rt.SizeDelta();
}
void TransitionResize::Write(ui::RectTransform& rt, core::Vec2 value) const {
    rt.SetSizeDelta(value);
}

float TransitionResizeBottom::Read(const ui::RectTransform& rt) const {
    return Rect::LocalBottomY(rt);
}
void TransitionResizeBottom::Write(ui::RectTransform& rt, float value) const {
    Rect::SetLocalBottom(rt, value);
}

float TransitionResizeLeft::Read(const ui::RectTransform& rt) const {
    return Rect::LocalLeftX(rt);
}
void TransitionResizeLeft::Write(ui::RectTransform& rt, float value) const {
    Rect::SetLocalLeft(rt, value);
}

float TransitionResizeRight::Read(const ui::RectTransform& rt) const {
    return Rect::LocalRightX(rt);
}
void TransitionResizeRight::Write(ui::RectTransform& rt, float value) const {
    Rect::SetLocalRight(rt, value);
}

float TransitionResizeTop::Read(const ui::RectTransform& rt) const {
    return Rect::LocalTopY(rt);
}
void TransitionResizeTop::Write(ui::RectTransform& rt, float value) const {
    Rect::SetLocalTop(rt, value);
}

tween::TweenHandle TransitionRotate::CreateAnimation() {
    return RotateTo(Settings().ease);
}

tween::TweenHandle TransitionRotate::CreateAnimationBack() {
    return RotateTo(Settings().easeBack);
}

tween::TweenHandle TransitionRotate::RotateTo(tween::Ease ease) {
    ui::RectTransform* rt = Target();
    if (rt == nullptr) {
        return {};
    }
    return PlayTween(tween::LocalRotateTo(rt->Transform(), to, Settings().duration, {.ease = ease}));
}

}  // namespace brindlemoor::kit
