#pragma once

#include "platform/engine/Component.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::ui {

// Fades, locks or lets pointer presses through a whole panel at once: its settings apply to every
// interface element on its object and below it, combined with the groups further up.
class CanvasGroup : public engine::Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    // Buttons and toggles below a group that is not interactable take presses but do nothing.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Elements below a group that does not block raycasts are invisible to presses, which reach
    // whatever lies under them.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    // The product of the alphas of the enabled groups on `object` and its ancestors.
    static float CombinedAlpha(const engine::GameObject& object);
    // False when an enabled group on `object` or an ancestor is not interactable.
    static bool AllowInteraction(const engine::GameObject& object);
    // False when an enabled group on `object` or an ancestor lets presses through.
    static bool AllowRaycasts(const engine::GameObject& object);

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace brindlemoor::ui
