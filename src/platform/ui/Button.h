#pragma once

#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/ui/Selectable.h"

namespace brindlemoor::ui {

// A button: a click on it (press and release on it, no drag between) sends OnClick while it is
// interactable.
class Button : public Selectable, public PointerClickHandler {
public:
    rx::Observable<rx::Unit> OnClick() const { return onClick.AsObservable(); }

    // Clicks the button from code, under the same conditions as a tap.
    void Press();

    void OnPointerClick(PointerEventData& event) override;

private:
    rx::Subject<rx::Unit> onClick;
};

}  // namespace brindlemoor::ui
