#pragma once

#include <vector>

#include "kit/BaseScenelet.h"
#include "platform/engine/Handle.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

namespace brindlemoor::ui {
class TweenAnimation;
}

namespace brindlemoor::kit {

// A panel that opens by playing the scene animations on its object forward from their start and
// closes by playing them back, deactivating its object once the shortest of them has played back.
// A pop-up nobody opened before its first frame is hidden. Every pop-up reports itself on
// OnOpenAny when it opens and on OnCloseAny when it closes, and once on OnCloseAny when it wakes.
//
// A screen waits for it with `co_await tasks::NextValue(popUp.OnClosed())`; a pop-up destroyed
// without closing ends that stream, which cancels the wait.
class UIPopUp : public BaseScenelet {
public:
    // Every pop-up whose open flag turns true, for the whole process.
    static rx::Observable<engine::Handle<UIPopUp>> OnOpenAny();
    // Every pop-up whose open flag is false when it wakes or turns false later.
    static rx::Observable<engine::Handle<UIPopUp>> OnCloseAny();
    static rx::Subject<engine::Handle<UIPopUp>>& OnOpenAnyObserver();
    static rx::Subject<engine::Handle<UIPopUp>>& OnCloseAnyObserver();

    // False when already open. Otherwise activates the object and plays the animations from their
    // start (at once to their end with `force`).
    virtual bool Open(bool force = false);
    // Nothing when closed. Otherwise plays the animations back (at once with `force`).
    virtual void Close(bool force = false);

    bool IsOpen() const { return isOpen.Value(); }
    // The changes of the open flag, without the value current at subscription.
    rx::Observable<bool> IsOpenObservable() const { return isOpen.AsObservable().Skip(1); }
    // Each close of an open pop-up; ends when the pop-up is destroyed.
    rx::Observable<rx::Unit> OnClosed() const { return onClosed.AsObservable(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnShowAnimationCompleted();
    virtual void OnHideAnimationCompleted();

private:
    std::vector<engine::Handle<ui::TweenAnimation>> animations;
    rx::ReactiveProperty<bool> isOpen{false};
    rx::Subject<rx::Unit> onClosed;
};

}  // namespace brindlemoor::kit
