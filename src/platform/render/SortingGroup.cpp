#include "platform/render/SortingGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/render/RenderList.h"

namespace brindlemoor::render {

const SortingGroup* SortingGroup::Of(const engine::GameObject& object) {
    for (const engine::Transform* at = &object.Transform(); at != nullptr; at = at->Parent()) {
        const auto* group = at->GameObject().GetComponent<SortingGroup>();
        if (group != nullptr && group->IsActiveAndEnabled()) {
            return group;
        }
    }
    return nullptr;
}

void SortingGroup::OnEnable() {
    if (RenderList* list = RenderList::For(GameObject().Engine())) {
        list->JoinGroup(*this);
    }
}

void SortingGroup::OnDisable() {
    if (RenderList* list = RenderList::For(GameObject().Engine())) {
        list->LeaveGroup();
    }
}

}  // namespace brindlemoor::render
