/*
 * Builds the merge board as a tree of objects in the given scene and connects its components. The
 * slots are made first and handed to the manager as a list, then come the root for bottles, the
 * tutorial pointer and its tutorial, and last the installer, which receives the templates and the
 * manager. The returned manager is the component on the board object.
 */
#include "merge/MergeBoard.h"

#include <string>
#include <vector>

#include "merge/MergeInstaller.h"
#include "merge/MergeManager.h"
#include "merge/MergeSlot.h"
#include "merge/MergeTutorial.h"
#include "merge/MergeUnitTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace brindlemoor::merge {

core::Vec3 MergeSlotPosition(int index) {
    // Dividing by 2.0f keeps the half for an even count: 4 columns give 1.5. Rows use the same
    // middle, so the grid is centred when it has as many rows as columns. With 3 columns, index 5
    // is column 2, row 1: one spacing to the right, at height 0.
    const float middle = (MergeBoardColumns - 1) / 2.0f;
    const float column = static_cast<float>(index % MergeBoardColumns);
    const float row = static_cast<float>(index / MergeBoardColumns);
    return {(column - middle) * MergeSlotSpacing, (middle - row) * MergeSlotSpacing, 0};
}

MergeManager& BuildMergeBoard(engine::Scene& scene) {
    engine::GameObject& board = scene.CreateObject("Merge Board");
    auto& manager = board.AddComponent<MergeManager>();
    auto& slotsRoot = board.AddChild("Slots");
    std::vector<MergeSlot*> slots;
    for (int index = 0; index < MergeManager::maxSkins; ++index) {
        engine::GameObject& slot = slotsRoot.AddChild("Slot " + std::to_string(index));
        slot.Transform().SetLocalPosition(MergeSlotPosition(index));
        slot.AddComponent<render::SpriteRenderer>().SetSpriteName("merge/slot");
        slots.push_back(&slot.AddComponent<MergeSlot>());
    }
    // The list runs in index order, row by row from the top left, matching MergeSlotPosition.
    manager.SetMergeSlots(slots);
    engine::GameObject& bottles = board.AddChild("Bottles");
    manager.SetSpawnRoot(bottles.Transform());
    // Placed under the spawn root, so its local position is in the same space as that root's other
    // children.
    engine::GameObject& pointerObject = bottles.AddChild("Tutorial Pointer");
    auto& pointer = pointerObject.AddComponent<render::SpriteRenderer>();
    pointer.SetSpriteName(MergePointerSprite);
    pointer.SetSize(core::Vec2{MergePointerWidth, MergePointerWidth * 1.25f});
    pointer.SetPivot(MergePointerPivot);
    pointer.SetSortingLayer(render::SortingLayer::Default + 2);  // over the bottles, the dragged one too
    // Starts hidden; it is not drawn until something activates the object.
    pointerObject.SetActive(false);
    board.AddComponent<MergeTutorial>().SetTutorialPointer(pointer);
    auto& installer = board.AddComponent<MergeInstaller>();
    installer.SetMergeUnitPrefabs(MergeUnitTemplates());
    installer.SetMergeManager(manager);
    return manager;
}

}  // namespace brindlemoor::merge
