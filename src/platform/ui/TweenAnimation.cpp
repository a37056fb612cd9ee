#include "platform/ui/TweenAnimation.h"

#include <cmath>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {
namespace {

// The index in Value that each kind animates.
std::size_t ValueIndexOf(TweenAnimation::Kind kind) {
    switch (kind) {
        case TweenAnimation::Kind::Fade:
            return 0;
        case TweenAnimation::Kind::Anchor:
            return 1;
        case TweenAnimation::Kind::Color:
            return 3;
        default:
            return 2;
    }
}

TweenAnimation::Value Mix(const TweenAnimation::Value& a, const TweenAnimation::Value& b, float t) {
    return std::visit(
        [&](const auto& start) -> TweenAnimation::Value {
            using T = std::decay_t<decltype(start)>;
            return core::Lerp(start, std::get<T>(b), t);
        },
        a);
}

}  // namespace

TweenAnimation::TweenAnimation(tween::TweenManager& tweenManager, Settings animationSettings)
    : tweens(tweenManager), settings(std::move(animationSettings)) {
    const std::size_t expected = ValueIndexOf(settings.kind);
    if (settings.to.index() != expected || (settings.from && settings.from->index() != expected)) {
        throw std::invalid_argument(
            "TweenAnimation: the from and to values do not suit the animated property");
    }
    if (settings.duration < 0) {
        throw std::invalid_argument("TweenAnimation: negative duration");
    }
}

void TweenAnimation::Awake() {
    CaptureFrom();
}

void TweenAnimation::CaptureFrom() {
    if (!fromCaptured) {
        from = settings.from ? *settings.from : Read();
        fromCaptured = true;
    }
}

void TweenAnimation::PlayForward() {
    Play(true, false, settings.delay);
}

void TweenAnimation::Restart() {
    Play(true, true, settings.delay);
}

void TweenAnimation::PlayBackward(Delay delay) {
    Play(false, false, delay == Delay::Skip ? 0 : settings.delay);
}

void TweenAnimation::Complete() {
    CaptureFrom();
    playing.Kill();
    Apply(forward ? 1 : 0);
    Finish(forward);
}

void TweenAnimation::Play(bool forwards, bool fromStart, double delay) {
    CaptureFrom();  // played before it woke, on an object not yet active
    playing.Kill();
    forward = forwards;
    const double start = fromStart || settings.loops != 1 ? (forwards ? 0 : 1) : progress;
    const double end = forwards ? 1 : 0;
    Apply(start);
    const double length = std::abs(end - start) * settings.duration;
    if (length <= 0 && delay <= 0) {
        Finish(forwards);
        return;
    }
    const engine::Handle<TweenAnimation> self = engine::HandleOf(*this);
    auto step = [self] {
        if (TweenAnimation* animation = self.Get()) {
            animation->onStepComplete.OnNext(rx::Unit{});
        }
    };
    auto done = [self, forwards] {
        if (TweenAnimation* animation = self.Get()) {
            forwards ? animation->onComplete.OnNext(rx::Unit{}) : animation->onRewind.OnNext(rx::Unit{});
        }
    };
    // The tween runs the lap's time linearly; the curve is applied to the value in Apply.
    auto get = [self, start] { return self.IsAlive() ? self->progress : start; };
    auto set = [self](double at) {
        if (TweenAnimation* animation = self.Get()) {
            animation->Apply(at);
        }
    };
    playing =
        tweens.Play(tween::Tween::To<float>([get] { return static_cast<float>(get()); },
                                            [set](float at) { set(at); }, static_cast<float>(end), length,
                                            {.ease = tween::Ease::Linear,
                                             .delay = delay,
                                             .loops = settings.loops,
                                             .unscaledTime = settings.unscaledTime,
                                             .onStepComplete = step,
                                             .onComplete = done}),
                    Scope());  // dies with the animation
}

void TweenAnimation::Finish(bool forwards) {
    onStepComplete.OnNext(rx::Unit{});
    forwards ? onComplete.OnNext(rx::Unit{}) : onRewind.OnNext(rx::Unit{});
}

void TweenAnimation::Apply(double at) {
    progress = at;
    const auto eased = static_cast<float>(tween::Evaluate(settings.ease, at));
    Write(Mix(from, settings.to, eased));
}

TweenAnimation::Value TweenAnimation::Read() const {
    engine::Transform& transform = Transform();
    switch (settings.kind) {
        case Kind::Move:
            return transform.Position();
        case Kind::LocalMove:
            return transform.LocalPosition();
        case Kind::Scale:
            return transform.LocalScale();
        case Kind::Rotate:
            return transform.LocalEulerAngles();
        case Kind::Anchor:
            return RectTransformOf(GameObject()).AnchoredPosition();
        case Kind::Fade:
            if (const auto* group = GetComponent<CanvasGroup>()) {
                return group->Alpha();
            }
            if (const auto* graphic = GetComponent<Graphic>()) {
                return graphic->Color().a;
            }
            if (const auto* sprite = GetComponent<engine::SpriteRenderer>()) {
                return sprite->Color().a;
            }
            return 1.0f;
        case Kind::Color:
            if (const auto* graphic = GetComponent<Graphic>()) {
                return graphic->Color();
            }
            if (const auto* sprite = GetComponent<engine::SpriteRenderer>()) {
                return sprite->Color();
            }
            return core::Color::White();
    }
    return 1.0f;
}

void TweenAnimation::Write(const Value& value) {
    engine::Transform& transform = Transform();
    switch (settings.kind) {
        case Kind::Move:
            transform.SetPosition(std::get<core::Vec3>(value));
            break;
        case Kind::LocalMove:
            transform.SetLocalPosition(std::get<core::Vec3>(value));
            break;
        case Kind::Scale:
            transform.SetLocalScale(std::get<core::Vec3>(value));
            break;
        case Kind::Rotate:
            transform.SetLocalEulerAngles(std::get<core::Vec3>(value));
            break;
        case Kind::Anchor:
            RectTransformOf(GameObject()).SetAnchoredPosition(std::get<core::Vec2>(value));
            break;
        case Kind::Fade: {
            const float alpha = std::get<float>(value);
            if (auto* group = GetComponent<CanvasGroup>()) {
                group->SetAlpha(alpha);
            } else if (auto* graphic = GetComponent<Graphic>()) {
                core::Color color = graphic->Color();
                color.a = alpha;
                graphic->SetColor(color);
            } else if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
                core::Color color = sprite->Color();
                color.a = alpha;
                sprite->SetColor(color);
            }
            break;
        }
        case Kind::Color:
            if (auto* graphic = GetComponent<Graphic>()) {
                graphic->SetColor(std::get<core::Color>(value));
            } else if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
                sprite->SetColor(std::get<core::Color>(value));
            }
            break;
    }
}

}  // namespace brindlemoor::ui
