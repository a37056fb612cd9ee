#include "kit/ui/ExtensionTweenRectTransform.h"

#include "kit/ui/ExtensionRectTransform.h"
#include "platform/engine/Handle.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::kit {
namespace {

using Rect = ExtensionRectTransform;

template <class Value, class Get, class Set>
tween::TweenHandle Play(tween::TweenManager& tweens, ui::RectTransform& rt, Value to, double duration,
                        tween::TweenSettings settings, Get get, Set set) {
    const engine::Handle<ui::RectTransform> handle = engine::HandleOf(rt);
    return tweens.PlayUnowned(tween::Tween::To<Value>([handle, get] { return get(*handle); },
                                                      [handle, set](Value value) { set(*handle, value); }, to,
                                                      duration, std::move(settings))
                                  .BindTarget([handle] { return handle.IsAlive(); }));
}

}  // namespace

tween::TweenHandle ExtensionTweenRectTransform::TweenResize(tween::TweenManager& tweens,
                                                            ui::RectTransform& rt, core::Vec2 to,
                                                            double duration, tween::TweenSettings settings) {
    return Play(
        tweens, rt, to, duration, std::move(settings), [](ui::RectTransform& r) { return r.SizeDelta(); },
        [](ui::RectTransform& r, core::Vec2 v) { r.SetSizeDelta(v); });
}

tween::TweenHandle ExtensionTweenRectTransform::TweenLocalResizeRight(tween::TweenManager& tweens,
                                                                      ui::RectTransform& rt, float to,
                                                                      double duration,
                                                                      tween::TweenSettings settings) {
    return Play(tweens, rt, to, duration, std::move(settings), &Rect::LocalRightX, &Rect::SetLocalRight);
}

tween::TweenHandle ExtensionTweenRectTransform::TweenLocalResizeTop(tween::TweenManager& tweens,
                                                                    ui::RectTransform& rt, float to,
                                                                    double duration,
                                                                    tween::TweenSettings settings) {
    return Play(tweens, rt, to, duration, std::move(settings), &Rect::LocalTopY, &Rect::SetLocalTop);
}

tween::TweenHandle ExtensionTweenRectTransform::TweenLocalResizeLeft(tween::TweenManager& tweens,
                                                                     ui::RectTransform& rt, float to,
                                                                     double duration,
                                                                     tween::TweenSettings settings) {
    return Play(tweens, rt, to, duration, std::move(settings), &Rect::LocalLeftX, &Rect::SetLocalLeft);
}

tween::TweenHandle ExtensionTweenRectTransform::TweenLocalResizeBottom(tween::TweenManager& tweens,
                                                                       ui::RectTransform& rt, float to,
                                                                       double duration,
                                                                       tween::TweenSettings settings) {
    return Play(tweens, rt, to, duration, std::move(settings), &Rect::LocalBottomY, &Rect::SetLocalBottom);
}

}  // namespace brindlemoor::kit
