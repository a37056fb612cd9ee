#include "kit/BaseScenelet.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace brindlemoor::kit {

BaseScenelet::BaseScenelet() {
    Scope().Add([this] { disposables.Dispose(); });
}

tween::TweenHandle BaseScenelet::Play(tween::Tween tween) {
    return tween::TweenManager::RequireCurrent("BaseScenelet::Play").Play(std::move(tween), Scope());
}

engine::Transform& BaseScenelet::transform() {
    // Every object has exactly one transform for its whole life, so there is nothing to look up.
    return Transform();
}

template <class T>
T* BaseScenelet::Cached(engine::Handle<T>& cache) {
    if (T* cached = cache.Get()) {
        return cached;
    }
    T* found = GetComponent<T>();
    cache = found != nullptr ? engine::HandleOf(*found) : engine::Handle<T>();
    return found;
}

engine::Animator* BaseScenelet::animator() {
    return Cached(mAnimator);
}

engine::Camera* BaseScenelet::mainCamera() {
    if (engine::Camera* cached = mCamera.Get()) {
        return cached;
    }
    engine::Camera* found = GameObject().Engine().MainCamera();
    mCamera = found != nullptr ? engine::HandleOf(*found) : engine::Handle<engine::Camera>();
    return found;
}

}  // namespace brindlemoor::kit
