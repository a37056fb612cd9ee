#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/rx/Subscription.h"

namespace brindlemoor::kit {

// The common base of the game's scene components. Looking up a sibling component walks the
// object's list, so each accessor looks once and then keeps the result for as long as that
// component lives: afterwards a call costs one liveness test. A lookup that finds nothing is not
// kept, so the next call looks again.
//
// It also holds the subscriptions a component makes to other streams; they end when the
// component is destroyed.
class BaseScenelet : public engine::Component {
public:
    BaseScenelet();

    engine::Transform& transform();
    engine::Animator* animator();
    // The scene's main camera, kept for as long as that camera lives, even if another camera
    // becomes the main one meanwhile.
    engine::Camera* mainCamera();

    // Ties a subscription to this component's lifetime.
    void AddSubscription(rx::Subscription subscription) { disposables.Add(std::move(subscription)); }
    rx::CompositeSubscription& Disposables() { return disposables; }

private:
    template <class T>
    T* Cached(engine::Handle<T>& cache);

    engine::Handle<engine::Animator> mAnimator;
    engine::Handle<engine::Camera> mCamera;
    rx::CompositeSubscription disposables;
};

}  // namespace brindlemoor::kit
