/*
 * Flips a tree of rectangles left for right whenever the left-handed setting differs from the
 * state it is in. Inject has to run before Awake, which subscribes to the setting; Mirror then
 * changes the layout in place.
 */
#include "screens/LeftHandedMirror.h"

#include "data/prefs/ComfortSettings.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace brindlemoor::screens {
namespace {

ui::Text::Align Opposite(ui::Text::Align align) {
    switch (align) {
        case ui::Text::Align::Start:
            return ui::Text::Align::End;
        case ui::Text::Align::End:
            return ui::Text::Align::Start;
        case ui::Text::Align::Middle:
            return ui::Text::Align::Middle;
    }
    return align;
}

}  // namespace

void LeftHandedMirror::Inject(di::Resolver& resolver) {
    comfortSettings = resolver.TryResolve<data::ComfortSettings>();
}

void LeftHandedMirror::Awake() {
    if (comfortSettings == nullptr) {
        return;
    }
    Subscribe(comfortSettings->LeftHanded().AsObservable(), [this](const bool& leftHanded) {
        // Mirror is a toggle, so running it for a value already applied would turn the layout
        // back.
        if (leftHanded != mirrored) {
            Mirror();
        }
    });
}

void LeftHandedMirror::Mirror() {
    mirrored = !mirrored;
    const ui::RectTransform* own = GetComponent<ui::RectTransform>();
    // Parents first, as the list comes: each child is then placed in its parent's mirrored rectangle.
    for (ui::RectTransform* rect : GameObject().GetComponentsInChildren<ui::RectTransform>(true)) {
        // The object's own rectangle stays put, as it is the frame the rest is mirrored in.
        if (rect == own) {
            continue;
        }
        const core::Vec2 min = rect->AnchorMin();
        const core::Vec2 max = rect->AnchorMax();
        const core::Vec2 pivot = rect->Pivot();
        const core::Vec2 position = rect->AnchoredPosition();
        // The edges trade places: anchors from 0.1 to 0.3 become 0.7 to 0.9. Without the swap the
        // minimum would lie right of the maximum.
        rect->SetAnchors({1 - max.x, min.y}, {1 - min.x, max.y});
        rect->SetPivot({1 - pivot.x, pivot.y});
        rect->SetAnchoredPosition({-position.x, position.y});
    }
    for (ui::Text* text : GameObject().GetComponentsInChildren<ui::Text>(true)) {
        text->SetAlignment(Opposite(text->Horizontal()), text->Vertical());
    }
}

}  // namespace brindlemoor::screens
