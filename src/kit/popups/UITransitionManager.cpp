#include "kit/popups/UITransitionManager.h"

#include "kit/popups/ITransitionAnimation.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::kit {

void UITransitionManager::Awake() {
    for (engine::Component* component : GameObject().GetComponents<engine::Component>()) {
        if (dynamic_cast<ITransitionAnimation*>(component) != nullptr) {
            transitions.push_back(engine::HandleOf(*component));
        }
    }
}

void UITransitionManager::Animate() {
    for (const auto& handle : transitions) {
        if (auto* transition = dynamic_cast<ITransitionAnimation*>(handle.Get())) {
            transition->Animate();
        }
    }
}

void UITransitionManager::AnimateBack() {
    for (const auto& handle : transitions) {
        if (auto* transition = dynamic_cast<ITransitionAnimation*>(handle.Get())) {
            transition->AnimateBack();
        }
    }
}

}  // namespace brindlemoor::kit
