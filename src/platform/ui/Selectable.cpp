#include "platform/ui/Selectable.h"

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
    if (!IsInteractable()) {
        graphic->SetTint(tints.disabled);
    } else {
        graphic->SetTint(pressed ? tints.pressed : tints.normal);
    }
}

}  // namespace brindlemoor::ui
