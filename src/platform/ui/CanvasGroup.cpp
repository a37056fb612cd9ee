#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace brindlemoor::ui {
namespace {

template <class Visit>
void ForEachGroupUp(const engine::GameObject& object, Visit visit) {
    for (const engine::Transform* at = &object.Transform(); at != nullptr; at = at->Parent()) {
        for (const CanvasGroup* group : at->GameObject().GetComponents<CanvasGroup>()) {
            if (group->Enabled()) {
                visit(*group);
            }
        }
    }
}

}  // namespace

float CanvasGroup::CombinedAlpha(const engine::GameObject& object) {
    float combined = 1;
    ForEachGroupUp(object, [&](const CanvasGroup& group) { combined *= group.Alpha(); });
    return combined;
}

bool CanvasGroup::AllowInteraction(const engine::GameObject& object) {
    bool allowed = true;
    ForEachGroupUp(object, [&](const CanvasGroup& group) { allowed = allowed && group.Interactable(); });
    return allowed;
}

bool CanvasGroup::AllowRaycasts(const engine::GameObject& object) {
    bool allowed = true;
    ForEachGroupUp(object, [&](const CanvasGroup& group) { allowed = allowed && group.BlocksRaycasts(); });
    return allowed;
}

}  // namespace brindlemoor::ui
