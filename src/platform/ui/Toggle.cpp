#include "platform/ui/Toggle.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace brindlemoor::ui {

void Toggle::Awake() {
    Selectable::Awake();
    ShowState();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    isOn = value;
    if (ToggleGroup* ownGroup = group.Get(); ownGroup != nullptr && isOn) {
        ownGroup->TurnOffOthers(*this);
    }
    ShowState();
    OnStateChanged();
    onValueChanged.OnNext(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowState();
    OnStateChanged();
}

void Toggle::SetCheckGraphic(Graphic& graphic) {
    checkGraphic = engine::HandleOf(graphic);
    ShowState();
}

ToggleGroup* Toggle::Group() const {
    return group.Get();
}

void Toggle::SetGroup(ToggleGroup* value) {
    if (ToggleGroup* previous = group.Get()) {
        previous->Unregister(*this);
    }
    group = value == nullptr ? engine::Handle<ToggleGroup>() : engine::HandleOf(*value);
    if (value != nullptr) {
        value->Register(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    const ToggleGroup* ownGroup = group.Get();
    if (isOn && ownGroup != nullptr && !ownGroup->AllowSwitchOff()) {
        return;  // the group keeps one on
    }
    SetIsOn(!isOn);
    onClick.OnNext(rx::Unit{});
}

void Toggle::ShowState() {
    if (Graphic* check = checkGraphic.Get()) {
        check->SetEnabled(isOn);
    }
}

}  // namespace brindlemoor::ui
