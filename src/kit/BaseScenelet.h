#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "kit/DebugFormat.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subscription.h"
#include "platform/tasks/Forget.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"

namespace brindlemoor::kit {

// The common base of the game's scene components. Looking up a sibling component walks the
// object's list, so each accessor looks once and then keeps the result for as long as that
// component lives: afterwards a call costs one liveness test. A lookup that finds nothing is not
// kept, so the next call looks again.
//
// It is also where a component starts its asynchronous work: tasks, tweens, subscriptions and
// timers started through it belong to its Scope() and end when the component is destroyed, before
// its memory goes (see "Lifetimes" in docs/engine.md). Failures are logged under its object.
class BaseScenelet : public engine::Component {
public:
    BaseScenelet();

    engine::Transform& transform();
    engine::Animator* animator();
    // The scene's main camera, kept for as long as that camera lives, even if another camera
    // becomes the main one meanwhile.
    engine::Camera* mainCamera();

    // Runs a task as this component's: killed (its frame destroyed, so its locals unwind while this
    // component still exists) when the component is destroyed; an error it ends with is logged.
    template <typename T>
    void Run(tasks::Task<T> task) {
        tasks::RunIn(Scope(), std::move(task), DebugFormat::ContextName(this));
    }

    // Plays a tween on the frame loop's manager as this component's: killed, with its onKill, when
    // the component is destroyed.
    tween::TweenHandle Play(tween::Tween tween);

    // Listens for as long as this component lives; a handler that throws is logged under it.
    template <typename T>
    void Subscribe(const rx::Observable<T>& stream,
                   std::type_identity_t<std::function<void(const T&)>> onNext) {
        AddSubscription(stream.Subscribe(std::move(onNext), {}, DebugFormat::ContextName(this)));
    }
    // Ties a subscription (a timer, say) to this component's lifetime.
    void AddSubscription(rx::Subscription subscription) { disposables.Add(std::move(subscription)); }

private:
    template <class T>
    T* Cached(engine::Handle<T>& cache);

    engine::Handle<engine::Animator> mAnimator;
    engine::Handle<engine::Camera> mCamera;
    rx::CompositeSubscription disposables;
};

}  // namespace brindlemoor::kit
