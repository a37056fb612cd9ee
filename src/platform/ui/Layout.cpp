#include "platform/ui/Layout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace brindlemoor::ui {

std::vector<RectTransform*> Layout::ActiveChildren(const RectTransform& self) {
    std::vector<RectTransform*> children;
    const engine::Transform& transform = self.Transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        engine::GameObject& child = transform.Child(i).GameObject();
        if (auto* rect = child.GetComponent<RectTransform>(); rect != nullptr && child.ActiveSelf()) {
            children.push_back(rect);
        }
    }
    return children;
}

}  // namespace brindlemoor::ui
