#pragma once

#include <array>

#include "kit/BaseScenelet.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/PointerEvents.h"

namespace brindlemoor::app {

class DemoBoard;

// An item of the demo's board, dragged by the finger from its press and drawn over the others
// while it moves. Dropped, it asks the board where it goes.
class DemoBoardItem : public kit::BaseScenelet,
                      public ui::BeginDragHandler,
                      public ui::DragHandler,
                      public ui::EndDragHandler {
public:
    static constexpr int RestingOrder = 10;
    static constexpr int DraggedOrder = 100;

    DemoBoardItem(engine::Handle<DemoBoard> board, int slot, int kind);

    int Kind() const { return kind; }
    int Slot() const { return slot; }
    // Shows the item as one of `kind`.
    void SetKind(int value);
    // Glides to the middle of `slot`, which it then occupies.
    void MoveTo(int slot);

    void Awake() override { SetKind(kind); }
    void OnBeginDrag(ui::PointerEventData& event) override;
    void OnDrag(ui::PointerEventData& event) override;
    void OnEndDrag(ui::PointerEventData& event) override;

private:
    engine::Handle<DemoBoard> board;
    int slot;
    int kind;
    core::Vec3 grab;  // from the finger to the item's middle, kept through the drag
    tween::TweenHandle glide;
};

// A 4 x 4 board of slots in the world. An item dropped on an empty slot moves there; dropped on an
// item of its own kind, the two merge into one of the next kind; dropped anywhere else (off the
// board, on another kind, on the last kind) it goes back.
class DemoBoard : public engine::Component {
public:
    static constexpr int Columns = 4;
    static constexpr int Rows = 4;
    static constexpr int SlotCount = Columns * Rows;
    static constexpr int Kinds = 4;
    static constexpr float CellSize = 1.1f;
    // The demo's sprites, the board's included, are drawn at this many pixels per world unit.
    static constexpr float PixelsPerUnit = 100;
    // The middle of the board, in the top left of the demo's screen.
    static constexpr core::Vec3 Centre{-2.95f, 7.0f, 0};

    static void RegisterSprites(render::SpriteLibrary& sprites);
    // Builds the board into `scene` with its first items.
    static void Build(engine::Scene& scene);

    // Slots count from the top left, row by row.
    static core::Vec3 SlotCentre(int slot);
    // The slot under a world point, or -1 off the board.
    static int SlotAt(core::Vec3 world);

    // The item in `slot`, or none.
    DemoBoardItem* ItemAt(int slot) const;
    // Puts a new item of `kind` in the empty `slot`.
    DemoBoardItem& AddItem(int slot, int kind);
    // Where `item`, dragged from its slot, goes when released over `point`; a merge destroys it.
    void Drop(DemoBoardItem& item, core::Vec3 point);

private:
    std::array<engine::Handle<DemoBoardItem>, SlotCount> items{};
};

}  // namespace brindlemoor::app
