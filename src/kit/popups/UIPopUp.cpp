#include "kit/popups/UIPopUp.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/TweenAnimation.h"

namespace brindlemoor::kit {

rx::Subject<engine::Handle<UIPopUp>>& UIPopUp::OnOpenAnyObserver() {
    static rx::Subject<engine::Handle<UIPopUp>> subject;
    return subject;
}

rx::Subject<engine::Handle<UIPopUp>>& UIPopUp::OnCloseAnyObserver() {
    static rx::Subject<engine::Handle<UIPopUp>> subject;
    return subject;
}

rx::Observable<engine::Handle<UIPopUp>> UIPopUp::OnOpenAny() {
    return OnOpenAnyObserver().AsObservable();
}

rx::Observable<engine::Handle<UIPopUp>> UIPopUp::OnCloseAny() {
    return OnCloseAnyObserver().AsObservable();
}

void UIPopUp::Awake() {
    // The current value comes at once, so a new pop-up reports itself closed.
    Subscribe(isOpen.AsObservable(), [this](const bool& open) {
        (open ? OnOpenAnyObserver() : OnCloseAnyObserver()).OnNext(engine::HandleOf(*this));
    });
    ui::TweenAnimation* shortest = nullptr;
    for (ui::TweenAnimation* animation : GameObject().GetComponents<ui::TweenAnimation>()) {
        animations.push_back(engine::HandleOf(*animation));
        if (shortest == nullptr || animation->TotalDuration() < shortest->TotalDuration()) {
            shortest = animation;
        }
    }
    if (shortest != nullptr) {
        Subscribe(shortest->OnStepComplete(),
                  [this](rx::Unit) { IsOpen() ? OnShowAnimationCompleted() : OnHideAnimationCompleted(); });
    }
}

void UIPopUp::Start() {
    GameObject().SetActive(IsOpen());
}

void UIPopUp::OnDestroy() {
    onClosed.OnCompleted();
}

bool UIPopUp::Open(bool force) {
    if (IsOpen()) {
        return false;
    }
    GameObject().SetActive(true);
    // The flag first: a forced or instant animation reports its end inside this call.
    isOpen.SetValue(true);
    for (const auto& handle : animations) {
        if (ui::TweenAnimation* animation = handle.Get()) {
            animation->Restart();
            if (force) {
                animation->Complete();
            }
        }
    }
    return true;
}

void UIPopUp::Close(bool force) {
    if (!IsOpen()) {
        return;
    }
    isOpen.SetValue(false);
    for (const auto& handle : animations) {
        if (ui::TweenAnimation* animation = handle.Get()) {
            animation->PlayBackward(ui::TweenAnimation::Delay::Skip);
            if (force) {
                animation->Complete();
            }
        }
    }
    onClosed.OnNext(rx::Unit{});
}

void UIPopUp::OnShowAnimationCompleted() {
    DebugFormat::Log<UIPopUp>(this);
}

void UIPopUp::OnHideAnimationCompleted() {
    DebugFormat::Log<UIPopUp>(this);
    GameObject().SetActive(false);
}

}  // namespace brindlemoor::kit
