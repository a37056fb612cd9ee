#include "platform/ui/Selectable.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace brindlemoor::ui {

void Selectable::SetInteractable(bool value) {
    interactable = value;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowInteraction(GameObject());
}

void Selectable::SetLook(ButtonLook value) {
    if (value != ButtonLook::Normal && value != ButtonLook::Spent) {
        throw std::invalid_argument(
            "A selectable's chosen look is Normal or Spent; pressed and disabled follow its state");
    }
    look = value;
    ApplyTint();
}

ButtonLook Selectable::ShownLook() const {
    if (!IsInteractable()) {
        return ButtonLook::Disabled;
    }
    return pressed ? ButtonLook::Pressed : look;
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* set = targetGraphic.Get()) {
        return set;
    }
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic& graphic) {
    targetGraphic = engine::HandleOf(graphic);
    ApplyTint();
}

void Selectable::SetColors(Tints value) {
    tints = value;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* graphic = TargetGraphic();
    if (graphic == nullptr) {
        return;
    }
    switch (ShownLook()) {
        case ButtonLook::Normal:
            graphic->SetTint(tints.normal);
            break;
        case ButtonLook::Pressed:
            graphic->SetTint(tints.pressed);
            break;
        case ButtonLook::Disabled:
            graphic->SetTint(tints.disabled);
            break;
        case ButtonLook::Spent:
            graphic->SetTint(tints.spent);
            break;
    }
}

}  // namespace brindlemoor::ui
