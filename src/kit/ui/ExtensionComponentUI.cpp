#include "kit/ui/ExtensionComponentUI.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::kit {

ui::RectTransform& ExtensionComponentUI::ParentRectTransform(const engine::Component& component) {
    const engine::Transform* parent = component.Transform().Parent();
    auto* rect = parent == nullptr ? nullptr : parent->GameObject().GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        throw std::logic_error("'" + component.GameObject().Name() + "' has no parent with a rectangle");
    }
    return *rect;
}

}  // namespace brindlemoor::kit
