#include "kit/ui/LayoutUtils.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::kit {

void LayoutUtils::ForceRebuilLayout(engine::GameObject* label) {
    if (label == nullptr) {
        return;
    }
    const engine::Transform* parent = label->Transform().Parent();
    if (parent == nullptr) {
        throw std::logic_error("'" + label->Name() + "' has no parent to lay out");
    }
    if (auto* own = label->GetComponent<ui::RectTransform>()) {
        own->RebuildLayout();
    }
    if (auto* parentRect = parent->GameObject().GetComponent<ui::RectTransform>()) {
        parentRect->RebuildLayout();
    }
}

void LayoutUtils::ForceRebuilLayout(ui::RectTransform* label) {
    if (label == nullptr) {
        return;
    }
    ForceRebuilLayout(label, label->ParentRect());
}

void LayoutUtils::ForceRebuilLayout(ui::RectTransform* rectTransform,
                                    ui::RectTransform* parentRectTransform) {
    if (rectTransform == nullptr) {
        return;
    }
    rectTransform->RebuildLayout();
    if (parentRectTransform != nullptr) {
        parentRectTransform->RebuildLayout();
    }
}

}  // namespace brindlemoor::kit
