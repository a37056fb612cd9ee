#pragma once

#include "kit/BaseScenelet.h"
#include "platform/engine/Handle.h"
#include "platform/tween/TweenHandle.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::shop {

// One card of the shop. It starts face down and unmarked; its turn over is a clip of the scene's
// animation player, started through the Animator on its object.
class ShopItem : public kit::BaseScenelet {
public:
    static constexpr const char* FlipTrigger = "Flip";
    static constexpr const char* InstaFlipTrigger = "InstaFlip";
    // The stream signal "ShopItem"/"Flip" goes out when a card turns over in sight.
    static constexpr const char* FlipSignalCategory = "ShopItem";
    static constexpr double MarkSeconds = 0.2;

    // The card's selection mark, shown while the card is the chosen one of its tab.
    void SetSelectedMark(engine::GameObject& mark) { selected = mark.Handle(); }

    // Shows the card's face: at once with `force`, else turning it over.
    void Open(bool force);
    // Shows or hides the selection mark, scaling it in or out.
    void SetSelected(bool value);

private:
    engine::Handle<engine::GameObject> selected;
    tween::TweenHandle markTween;
};

}  // namespace brindlemoor::shop
