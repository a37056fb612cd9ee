#include "kit/ui/UiParts.h"

#include "kit/ui/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::kit {

ui::RectTransform& PlaceAnchored(engine::GameObject& object, core::Vec2 anchor, core::Vec2 offset,
                                 core::Vec2 size) {
    auto& rect = ui::RectTransformOf(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

LocalizedText& AddText(engine::GameObject& object, const std::string& term, int size, core::Color color) {
    auto& text = object.AddComponent<LocalizedText>();
    text.SetTerm(term);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetWraps(true);
    text.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    return text;
}

}  // namespace brindlemoor::kit
