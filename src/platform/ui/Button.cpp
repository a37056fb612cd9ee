#include "platform/ui/Button.h"

namespace brindlemoor::ui {

void Button::Press() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        onClick.OnNext(rx::Unit{});
    }
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

}  // namespace brindlemoor::ui
