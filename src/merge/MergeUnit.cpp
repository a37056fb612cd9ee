/*
 * Turns the pointer events of one drag into bottle movement. The begin stores two world points,
 * each later event places the bottle relative to them, and the end restores the resting order and
 * notifies the board. The dragging flag links the three, so a drag refused at the begin has no
 * effect later.
 */
#include "merge/MergeUnit.h"

#include "platform/engine/GameObject.h"
#include "platform/render/SortingGroup.h"
#include "platform/ui/WorldPoints.h"

namespace brindlemoor::merge {

void MergeUnit::OnBeginDrag(ui::PointerEventData& event) {
    if (!draggable) {
        return;
    }
    // The begin comes at the press position, so the bottle keeps its place under the finger.
    startDragObjectPosition = transform().Position();
    startDragPosition = ui::PointerToWorld(GameObject().Engine(), event.position);
    dragging = true;
    SetSortingOrder(DraggedOrder);
}

void MergeUnit::OnDrag(ui::PointerEventData& event) {
    if (dragging) {
        FollowPointer(event);
    }
}

void MergeUnit::OnEndDrag(ui::PointerEventData& event) {
    if (!dragging) {
        return;
    }
    FollowPointer(event);
    dragging = false;
    SetSortingOrder(RestingOrder);
    onDragCompleted.OnNext(this);
}

void MergeUnit::FollowPointer(const ui::PointerEventData& event) {
    const core::Vec3 pointer = ui::PointerToWorld(GameObject().Engine(), event.position);
    // Measured from the start, so errors don't add up: bottle at x 2, press at 2.5, pointer at 4
    // gives 3.5.
    transform().SetPosition(startDragObjectPosition + (pointer - startDragPosition));
}

void MergeUnit::SetSortingOrder(int order) {
    if (auto* group = GetComponent<render::SortingGroup>()) {
        group->SetSortingOrder(order);
    }
}

}  // namespace brindlemoor::merge
