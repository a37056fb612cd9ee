#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "data/UserData.h"
#include "kit/BaseScenelet.h"
#include "merge/MergeSlot.h"
#include "merge/MergeUnit.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Template.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::di {
class Container;
}

namespace brindlemoor::merge {

// The bottle templates of the merge board, one per level (0 to 15), by level.
struct MergeUnitTemplateList {
    std::vector<engine::Template> templates;
};

// The merge board: sixteen slots on which bottles of levels 0 to 15 stand. A bottle dropped on a
// free slot moves there, dropped on a bottle of its own level the two merge into one of the next
// level (unlocking that skin the first time), otherwise it slides back. The board lives in the
// player's record (mergeSlots, mergeTimes, unlockedSkinIndexes) and is rebuilt from it once the record
// has loaded; before that nothing here touches the record.
//
// A bottle that is moving or merging, and the partner of a running merge, can neither be dragged
// nor be dropped on until that ends, so no bottle ever counts in two merges.
class MergeManager : public kit::BaseScenelet, public di::Injectable {
public:
    using MergeSlotData = data::UserData::MergeSlotData;

    static constexpr int maxSkins = 16;
    static constexpr double MoveSeconds = 0.3;
    static constexpr double SpawnSeconds = 0.3;

    rx::Observable<MergeUnit*> OnMergeUnitSpawned() const { return onMergeUnitSpawned.AsObservable(); }
    rx::Observable<int> OnMergeCounterChanged() const { return onMergeCounterChanged.AsObservable(); }
    rx::Observable<int> OnNewBottleSkinUnlocked() const { return onNewBottleSkinUnlocked.AsObservable(); }

    // Scene settings: where new bottles go, and the positions, by position index. The slots' local
    // positions are in the spawn root's space (their parents are placed alike).
    void SetSpawnRoot(engine::Transform& root) { spawnRoot = engine::HandleOf(root); }
    void SetMergeSlots(const std::vector<MergeSlot*>& slots);

    std::vector<core::Vec3> SlotPositions() const;
    // The slots' bottles in slot order, empty slots skipped.
    std::vector<MergeUnit*> MergeUnits() const;
    // Every position is held by a record entry (false before the record has loaded).
    bool IsFull() const;
    // Adds a level-0 bottle at a random free position; none when the board is full or the record
    // has not loaded.
    MergeUnit* CreateNew(bool animation);
    // Adds `saveData` to the record and places its bottle; none before the record has loaded.
    MergeUnit* CreateNew(MergeSlotData saveData, bool animation);
    // Writes a level-0 bottle at a random free position into the record (saved at once) without
    // showing it yet, so that it persists together with what earned it; ShowRecorded shows it.
    // None when the board is full or the record has not loaded.
    std::optional<int> RecordNew();
    // Shows the recorded bottle at `positionIndex`, unless it already shows; none without an entry.
    MergeUnit* ShowRecorded(int positionIndex, bool animation);
    void ClearAll();
    // Two bottles of one level stand on different positions.
    bool HasMergableUnits() const;
    // A drop's move or merge, or a new bottle's pop, still runs.
    bool IsBusy() const { return runningDrops > 0 || *spawning > 0; }

    void Inject(di::Resolver& resolver) override;
    void Awake() override;
    void Start() override;

private:
    void LoadData();
    MergeUnit* Spawn(MergeSlotData saveData, bool animation);
    void Destroy(MergeUnit& unit);
    int ClosestSlotIndex(core::Vec3 position) const;
    int SlotIndexOf(const MergeUnit& unit) const;
    MergeSlot* Slot(int index) const;
    // The record's merge bottles; none while there is no record.
    std::vector<MergeSlotData>* SaveMergeSlotsData() const;
    MergeSlotData* RecordEntryAt(int positionIndex) const;
    void SaveRecord();
    tasks::Task<> OnDragCompleted(engine::Handle<MergeUnit> dropped);
    tasks::Task<> MoveTo(engine::Handle<MergeUnit> unit, int slotIndex);

    rx::Subject<MergeUnit*> onMergeUnitSpawned;
    rx::Subject<int> onMergeCounterChanged;
    rx::Subject<int> onNewBottleSkinUnlocked;
    engine::Handle<engine::Transform> spawnRoot;
    std::vector<engine::Handle<MergeSlot>> mergeSlots;
    data::UserData* userData = nullptr;
    di::Container* container = nullptr;
    const MergeUnitTemplateList* mergeUnitPrefabs = nullptr;
    rx::CompositeSubscription compositeDisposables;
    int runningDrops = 0;
    std::shared_ptr<int> spawning =
        std::make_shared<int>(0);  // shared with the pops, which may outlive the board
};

}  // namespace brindlemoor::merge
