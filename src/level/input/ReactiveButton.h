#pragma once

#include "platform/engine/Component.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

namespace brindlemoor::level {

// The base of the game's buttons that speak in streams: Invoke() clicks it, which sends onClick
// while the button is usable (enabled, on an object active in the hierarchy) and onClickDisabled
// otherwise, each between a "before" and an "after" step that subclasses fill in.
class ReactiveButton : public engine::Component {
public:
    rx::Observable<rx::Unit> onClick() const { return clicks.AsObservable(); }
    rx::Observable<rx::Unit> onClickDisabled() const { return disabledClicks.AsObservable(); }

    void Invoke();

protected:
    virtual void OnBeforeClick() {}
    virtual void OnBeforeClickDisabled() {}
    virtual void OnAfterClick() {}
    virtual void OnAfterClickDisabled() {}

private:
    rx::Subject<rx::Unit> clicks;
    rx::Subject<rx::Unit> disabledClicks;
};

}  // namespace brindlemoor::level
