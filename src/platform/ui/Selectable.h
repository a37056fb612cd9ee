#pragma once

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/ui/PointerEvents.h"

namespace brindlemoor::ui {

class Graphic;

// How a button or toggle looks. Normal and Spent are the looks the game chooses (Spent: a counter
// that is used up, yet the button still answers); Pressed and Disabled come from the selectable's
// own state and win over the game's choice.
enum class ButtonLook { Normal, Pressed, Disabled, Spent };

// The common part of buttons and toggles: whether they can be used, and the tint they give their
// graphic for the look they show. A selectable that cannot be used still takes presses, so they
// do not reach what lies beneath it; it just does nothing with them.
class Selectable : public engine::Component, public PointerDownHandler, public PointerUpHandler {
public:
    struct Tints {
        core::Color normal = core::Color::White();
        core::Color pressed{0.78f, 0.78f, 0.78f, 1};
        core::Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        core::Color spent{0.8f, 0.8f, 0.86f, 1};
    };

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Interactable itself and not locked by a canvas group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    // The look the game chose, Normal or Spent; it changes nothing about what the selectable does.
    // Throws std::invalid_argument for Pressed or Disabled, which only the state gives.
    ButtonLook Look() const { return look; }
    void SetLook(ButtonLook value);
    // The look shown now: Disabled while not interactable, else Pressed while held, else Look().
    ButtonLook ShownLook() const;

    // The graphic that shows the look; the graphic on the same object unless set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic& graphic);
    const Tints& Colors() const { return tints; }
    void SetColors(Tints value);

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void Awake() override { ApplyTint(); }
    void OnDisable() override;
    // A canvas group above may change at any time, so the tint is checked every frame.
    void LateUpdate() override { ApplyTint(); }

protected:
    void ApplyTint();

private:
    bool interactable = true;
    bool pressed = false;
    ButtonLook look = ButtonLook::Normal;
    Tints tints;
    engine::Handle<Graphic> targetGraphic;
};

}  // namespace brindlemoor::ui
