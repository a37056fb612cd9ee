#pragma once

#include "data/UserData.h"
#include "kit/BaseScenelet.h"
#include "merge/SceneEvent.h"
#include "platform/core/Math.h"
#include "platform/rx/Subject.h"
#include "platform/ui/PointerEvents.h"

namespace brindlemoor::merge {

// One bottle of the merge board, dragged by the finger through the event system: it follows the
// pointer from where the drag began, drawn over the other bottles, and when the drag ends it tells
// the board, which decides where it goes. Its record entry is found by its position, which no other
// bottle holds, so the link survives the record's list growing and shrinking.
class MergeUnit : public kit::BaseScenelet,
                  public ui::BeginDragHandler,
                  public ui::DragHandler,
                  public ui::EndDragHandler {
public:
    using MergeSlotData = data::UserData::MergeSlotData;

    // Sorting orders of the bottle's group: at rest, and while the finger holds it.
    static constexpr int RestingOrder = 10;
    static constexpr int DraggedOrder = 100;

    rx::Observable<MergeUnit*> OnDragCompleted() const { return onDragCompleted.AsObservable(); }

    bool Draggable() const { return draggable; }
    void SetDraggable(bool value) { draggable = value; }
    bool Dragging() const { return dragging; }
    // The bottle's level and position, as its record entry holds them.
    const MergeSlotData& SaveData() const { return saveData; }
    void SetSaveData(MergeSlotData value) { saveData = value; }

    // Scene events for sounds and effects, each with any number of listeners: onSpawned at the
    // bottle's first start (so a listener that subscribes as the board places it hears it too),
    // the others fired by the board (onMovedToNewPosition, onMovedBack, onMerged on the bottle a
    // merge made) and by whoever earned a new bottle (onNewAdded).
    SceneEvent onSpawned;
    SceneEvent onMovedToNewPosition;
    SceneEvent onMovedBack;
    SceneEvent onNewAdded;
    SceneEvent onMerged;

    static void Fire(SceneEvent& event) { event.Fire(); }

    void Start() override { Fire(onSpawned); }
    void OnBeginDrag(ui::PointerEventData& event) override;
    void OnDrag(ui::PointerEventData& event) override;
    void OnEndDrag(ui::PointerEventData& event) override;

private:
    void FollowPointer(const ui::PointerEventData& event);
    void SetSortingOrder(int order);

    rx::Subject<MergeUnit*> onDragCompleted;
    bool draggable = true;
    bool dragging = false;
    MergeSlotData saveData;
    core::Vec3 startDragObjectPosition;
    core::Vec3 startDragPosition;
};

}  // namespace brindlemoor::merge
