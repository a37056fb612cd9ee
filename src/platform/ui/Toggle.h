#pragma once

#include "platform/engine/Handle.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/ui/Selectable.h"

namespace brindlemoor::ui {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it while it is interactable, and every change sends
// OnValueChanged with the new state; a click that flips it then sends OnClick. Its check graphic (if set) is
// shown while on. In a group, turning one toggle on turns the others off; a group that does not allow all off
// keeps a toggle that is on from being switched off by a click.
class Toggle : public Selectable, public PointerClickHandler {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    // For setting up: changes the state without sending OnValueChanged or touching the group.
    void SetIsOnWithoutNotify(bool value);
    rx::Observable<bool> OnValueChanged() const { return onValueChanged.AsObservable(); }
    rx::Observable<rx::Unit> OnClick() const { return onClick.AsObservable(); }

    void SetCheckGraphic(Graphic& graphic);
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* value);

    void OnPointerClick(PointerEventData& event) override;
    void Awake() override;

protected:
    // Called after every change of state, before OnValueChanged is sent.
    virtual void OnStateChanged() {}

private:
    void ShowState();

    bool isOn = false;
    rx::Subject<bool> onValueChanged;
    rx::Subject<rx::Unit> onClick;
    engine::Handle<Graphic> checkGraphic;
    engine::Handle<ToggleGroup> group;
};

}  // namespace brindlemoor::ui
