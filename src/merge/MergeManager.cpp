/*
 * Keeps the slots, the bottles on show and the player's record in step. Start waits for the
 * record, then LoadData has Spawn place a bottle for each entry that fits. A spawned bottle's drag
 * subscription leads to OnDragCompleted, which moves it, merges it or sends it back. A position is
 * offered as free only if the record has no entry for it. Inject has to come first, because Awake
 * and Start use what it resolves. Drops hold handles across their waits, since a bottle can be
 * destroyed while it slides.
 */
#include "merge/MergeManager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "kit/DebugFormat.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Platform.h"
#include "platform/tween/TargetTweens.h"

namespace brindlemoor::merge {
namespace {

// With 16 skins this is 15, the last index into the templates; bottles of this level do not merge.
constexpr int HighestLevel = MergeManager::maxSkins - 1;
// The record's repairs at load keep the bottles within these.
static_assert(MergeManager::maxSkins == data::UserData::SkinCount &&
              MergeManager::maxSkins == data::UserData::BoardPositions);

}  // namespace

// The order given here defines the position indexes stored in the record. The pointers must not be
// null, as each is dereferenced.
void MergeManager::SetMergeSlots(const std::vector<MergeSlot*>& slots) {
    mergeSlots.clear();
    for (MergeSlot* slot : slots) {
        mergeSlots.push_back(engine::HandleOf(*slot));
    }
}

void MergeManager::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
    container = &resolver.Resolve<di::Container>();
    mergeUnitPrefabs = &resolver.Resolve<MergeUnitTemplateList>();
}

void MergeManager::Awake() {
    if (mergeSlots.size() < static_cast<size_t>(maxSkins)) {
        throw std::logic_error("MergeManager needs at least 16 slots, has " +
                               std::to_string(mergeSlots.size()));
    }
    if (mergeUnitPrefabs->templates.size() < static_cast<size_t>(maxSkins)) {
        throw std::logic_error("MergeManager needs at least 16 bottle templates, has " +
                               std::to_string(mergeUnitPrefabs->templates.size()));
    }
}

void MergeManager::Start() {
    // The record outlives the board: the board may be gone by the time the record loads.
    userData->DoWhenLoaded([board = engine::HandleOf(*this)](const auto&) {
        if (MergeManager* manager = board.Get()) {
            manager->LoadData();
        }
    });
    // An imported record brings its own board.
    Subscribe(userData->OnRecordReplaced(), [this](const rx::Unit&) {
        // Destroys the objects directly, not through Destroy(), which would erase entries at the
        // same positions from the newly imported record.
        for (MergeUnit* unit : MergeUnits()) {
            unit->GameObject().Destroy();
        }
        LoadData();
    });
}

std::vector<core::Vec3> MergeManager::SlotPositions() const {
    std::vector<core::Vec3> positions;
    for (const engine::Handle<MergeSlot>& slot : mergeSlots) {
        // A destroyed slot is skipped, so later positions shift down and no longer match their
        // position index.
        if (const MergeSlot* alive = slot.Get()) {
            positions.push_back(alive->Transform().Position());
        }
    }
    return positions;
}

// Returns a list of its own, so callers can destroy bottles while they walk through it.
std::vector<MergeUnit*> MergeManager::MergeUnits() const {
    std::vector<MergeUnit*> units;
    for (const engine::Handle<MergeSlot>& slot : mergeSlots) {
        const MergeSlot* alive = slot.Get();
        if (MergeUnit* unit = alive == nullptr ? nullptr : alive->Unit()) {
            units.push_back(unit);
        }
    }
    return units;
}

bool MergeManager::IsFull() const {
    const std::vector<MergeSlotData>* entries = SaveMergeSlotsData();
    if (entries == nullptr) {
        return false;
    }
    // Checks each position from 0 to 15 instead of the number of entries, so two entries for one
    // position cannot make the board look full.
    for (int position = 0; position < maxSkins; ++position) {
        if (RecordEntryAt(position) == nullptr) {
            return false;
        }
    }
    return true;
}

MergeUnit* MergeManager::CreateNew(bool animation) {
    const std::optional<int> position = RecordNew();
    return position ? ShowRecorded(*position, animation) : nullptr;
}

MergeUnit* MergeManager::CreateNew(MergeSlotData saveData, bool animation) {
    std::vector<MergeSlotData>* entries = SaveMergeSlotsData();
    if (entries == nullptr) {
        return nullptr;
    }
    entries->push_back(saveData);
    SaveRecord();
    return Spawn(saveData, animation);
}

std::optional<int> MergeManager::RecordNew() {
    std::vector<MergeSlotData>* entries = SaveMergeSlotsData();
    if (entries == nullptr) {
        return std::nullopt;
    }
    // If only positions 3 and 9 have no entry, this becomes {3, 9} and the random index picks one
    // of the two.
    std::vector<int> free;
    for (int position = 0; position < maxSkins; ++position) {
        if (RecordEntryAt(position) == nullptr) {
            free.push_back(position);
        }
    }
    if (free.empty()) {
        return std::nullopt;
    }
    const int chosen =
        free[static_cast<size_t>(services::Platform::Random().Range(0, static_cast<int>(free.size())))];
    entries->push_back({0, chosen});
    SaveRecord();
    return chosen;
}

MergeUnit* MergeManager::ShowRecorded(int positionIndex, bool animation) {
    const MergeSlotData* entry = RecordEntryAt(positionIndex);
    if (entry == nullptr) {
        return nullptr;
    }
    if (MergeSlot* slot = Slot(positionIndex)) {
        // A bottle already on show is returned as it is, without a second pop.
        if (MergeUnit* shown = slot->Unit()) {
            return shown;
        }
    }
    return Spawn(*entry, animation);
}

void MergeManager::ClearAll() {
    for (MergeUnit* unit : MergeUnits()) {
        Destroy(*unit);
    }
    if (std::vector<MergeSlotData>* entries = SaveMergeSlotsData()) {
        // Destroy has removed the entries of the bottles on show; this also drops entries without
        // one, such as those RecordNew wrote.
        entries->clear();
        SaveRecord();
    }
}

bool MergeManager::HasMergableUnits() const {
    const std::vector<MergeUnit*> units = MergeUnits();
    for (const MergeUnit* unit : units) {
        for (const MergeUnit* other : units) {
            if (other->SaveData().level == unit->SaveData().level &&
                other->SaveData().positionIndex != unit->SaveData().positionIndex) {
                return true;
            }
        }
    }
    return false;
}

// Needs a loaded record, because the list is dereferenced unchecked. Clearing first drops the drag
// subscriptions of the bottles from an earlier load.
void MergeManager::LoadData() {
    compositeDisposables.Clear();
    const std::vector<MergeSlotData> entries = *SaveMergeSlotsData();  // Spawn leaves the list as it is
    for (const MergeSlotData& entry : entries) {
        Spawn(entry, false);
    }
}

MergeUnit* MergeManager::Spawn(MergeSlotData saveData, bool animation) {
    MergeSlot* slot = Slot(saveData.positionIndex);
    // The level indexes the templates, so only 0 to 15 may pass; an occupied slot is refused so
    // that its bottle is not displaced.
    if (saveData.level < 0 || saveData.level > HighestLevel || slot == nullptr || slot->Unit() != nullptr) {
        kit::DebugFormat::LogError<MergeManager>(this, "No place for a bottle of level " +
                                                           std::to_string(saveData.level) + " at position " +
                                                           std::to_string(saveData.positionIndex));
        return nullptr;
    }
    auto& unit = container->Instantiate<MergeUnit>(
        mergeUnitPrefabs->templates[static_cast<size_t>(saveData.level)], spawnRoot.Get());
    slot->SetUnit(&unit);
    // Placed in local terms, which hold also while the board is shrunk to nothing.
    const core::Vec3 at = slot->Transform().LocalPosition();
    unit.transform().SetLocalPosition({at.x, at.y, 0});
    unit.SetSaveData(saveData);
    compositeDisposables.Add(unit.OnDragCompleted().Subscribe(
        [this](MergeUnit* const& dropped) { Run(OnDragCompleted(engine::HandleOf(*dropped))); }, {},
        kit::DebugFormat::ContextName(this)));
    if (animation) {
        unit.transform().SetLocalScale({0, 0, 0});
        // Raised before the pop starts and lowered when its tween is killed, which keeps IsBusy
        // true in between.
        ++*spawning;
        unit.Play(tween::ScaleTo(unit.transform(), 1.0f, SpawnSeconds,
                                 {.ease = tween::Ease::OutBack, .onKill = [count = spawning] { --*count; }}));
    }
    // Listeners run once slot, position and save data are set: MergeTutorial calls
    // HasMergableUnits from here, which reads them.
    onMergeUnitSpawned.OnNext(&unit);
    return &unit;
}

void MergeManager::Destroy(MergeUnit& unit) {
    if (std::vector<MergeSlotData>* entries = SaveMergeSlotsData()) {
        // Entries are matched by position alone, so the bottle's save data must still name the
        // position its entry holds.
        const int position = unit.SaveData().positionIndex;
        std::erase_if(*entries,
                      [position](const MergeSlotData& entry) { return entry.positionIndex == position; });
        SaveRecord();
    }
    unit.GameObject().Destroy();  // its slot reads empty from now on
}

// Compares squared distances, which order the same as real ones. With slots 3.3 apart, a bottle
// 1.6 from one and 1.7 from the next gives 2.56 against 2.89 and takes the first. There is no
// distance limit, a tie goes to the lower index, and -1 means no slot is alive.
int MergeManager::ClosestSlotIndex(core::Vec3 position) const {
    int closest = -1;
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < mergeSlots.size(); ++i) {
        const MergeSlot* slot = mergeSlots[i].Get();
        if (slot == nullptr) {
            continue;
        }
        const core::Vec3 d = slot->Transform().Position() - position;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < best) {
            best = distance;
            closest = static_cast<int>(i);
        }
    }
    return closest;
}

int MergeManager::SlotIndexOf(const MergeUnit& unit) const {
    for (size_t i = 0; i < mergeSlots.size(); ++i) {
        const MergeSlot* slot = mergeSlots[i].Get();
        if (slot != nullptr && slot->Unit() == &unit) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Accepts any index, including the -1 of the two searches above, and gives null for one out of
// range or a destroyed slot.
MergeSlot* MergeManager::Slot(int index) const {
    return index < 0 || static_cast<size_t>(index) >= mergeSlots.size()
               ? nullptr
               : mergeSlots[static_cast<size_t>(index)].Get();
}

std::vector<MergeManager::MergeSlotData>* MergeManager::SaveMergeSlotsData() const {
    if (userData == nullptr || !userData->Loaded() || !userData->Data() || !userData->Data()->mergeSlots) {
        return nullptr;
    }
    return userData->Data()->mergeSlots.get();
}

// The result points into the record's vector, so adding or erasing entries invalidates it; use it
// at once and do not keep it across a wait.
MergeManager::MergeSlotData* MergeManager::RecordEntryAt(int positionIndex) const {
    std::vector<MergeSlotData>* entries = SaveMergeSlotsData();
    if (entries == nullptr) {
        return nullptr;
    }
    const auto found = std::find_if(
        entries->begin(), entries->end(),
        [positionIndex](const MergeSlotData& entry) { return entry.positionIndex == positionIndex; });
    return found == entries->end() ? nullptr : &*found;
}

void MergeManager::SaveRecord() {
    // The save runs as its own task, so callers carry on without waiting for it to finish.
    Run(userData->Save());  // a move or a merge is progress, saved at once
}

tasks::Task<> MergeManager::MoveTo(engine::Handle<MergeUnit> unit, int slotIndex) {
    MergeUnit* moving = unit.Get();
    const MergeSlot* slot = Slot(slotIndex);
    // A source of -1 ends here, so a bottle without a slot stays where it is.
    if (moving == nullptr || slot == nullptr) {
        co_return;
    }
    const core::Vec3 at = slot->Transform().Position();
    auto move = moving->Play(
        tween::MoveTo(moving->transform(), {at.x, at.y, -1}, MoveSeconds, {.ease = tween::Ease::OutSine}));
    co_await move;
}

// Chooses between move, merge and return before its first wait, from the state at the moment of
// the drop. A bottle dropped on its own slot finds itself there, so it is neither a free target
// nor a partner and goes back.
tasks::Task<> MergeManager::OnDragCompleted(engine::Handle<MergeUnit> dropped) {
    MergeUnit* unit = dropped.Get();
    if (unit == nullptr) {
        co_return;
    }
    // Counted down by the guard however the drop ends, the board's destruction included.
    struct Running {
        int& count;
        explicit Running(int& counter) : count(counter) { ++count; }
        ~Running() { --count; }
    } running{runningDrops};

    const int target = ClosestSlotIndex(unit->transform().Position());
    const int source = SlotIndexOf(*unit);
    MergeSlot* targetSlot = Slot(target);
    MergeUnit* there = targetSlot == nullptr ? nullptr : targetSlot->Unit();
    unit->SetDraggable(false);
    // A copy, because the bottle's save data changes in a move and the bottle is gone after a
    // merge.
    const MergeSlotData own = unit->SaveData();

    // A position the record holds without a bottle on show (one just earned) is taken.
    const bool targetEmpty = targetSlot != nullptr && there == nullptr && RecordEntryAt(target) == nullptr;
    // A bottle that moves, merges or is being dragged is no partner.
    const bool mergeable = there != nullptr && there != unit && there->Draggable() && !there->Dragging() &&
                           there->SaveData().level == own.level && own.level < HighestLevel;

    if (targetEmpty) {
        // Slots and record change before the slide starts, so another drop in the meantime sees
        // the target as taken and the source as free.
        if (MergeSlot* sourceSlot = Slot(source)) {
            sourceSlot->SetUnit(nullptr);
        }
        targetSlot->SetUnit(unit);
        // Looked up by the old position: a bottle going from 5 to 6 has its entry at 5 changed to
        // 6, and its level stays.
        if (MergeSlotData* entry = RecordEntryAt(own.positionIndex)) {
            entry->positionIndex = target;
        }
        unit->SetSaveData({own.level, target});
        SaveRecord();
        MergeUnit::Fire(unit->onMovedToNewPosition);
        co_await MoveTo(dropped, target);
        // The bottle may have been destroyed during the slide, so the handle is read again.
        if (MergeUnit* moved = dropped.Get()) {
            moved->SetDraggable(true);
        }
    } else if (mergeable) {
        const engine::Handle<MergeUnit> partner = engine::HandleOf(*there);
        // Locks the partner for the slide, so a third bottle dropped on it fails the Draggable
        // check and goes back.
        there->SetDraggable(false);
        // The record keeps both old bottles until the slide ends, so a merge cut short loses
        // neither.
        co_await MoveTo(dropped, target);
        MergeUnit* merging = dropped.Get();
        MergeUnit* other = partner.Get();
        std::vector<MergeSlotData>* entries = SaveMergeSlotsData();
        if (merging == nullptr || other == nullptr || entries == nullptr) {
            co_return;  // the board was cleared meanwhile
        }
        // Two bottles of level 3 give one of level 4; the check against HighestLevel keeps the
        // result at 15 or below.
        const int level = own.level + 1;
        std::vector<std::int32_t>& unlocked = *userData->Data()->unlockedSkinIndexes;
        const bool firstTime = std::find(unlocked.begin(), unlocked.end(), level) == unlocked.end();
        if (firstTime) {
            unlocked.push_back(level);
            onNewBottleSkinUnlocked.OnNext(level);
        }
        // Both must go before CreateNew, because Spawn refuses a slot that still has a bottle.
        // Their entries go with them.
        Destroy(*merging);
        Destroy(*other);
        if (MergeUnit* merged = CreateNew(MergeSlotData{level, target}, true)) {
            // Fired after Spawn has announced the bottle, so a listener that subscribed on that
            // announcement, as MergeSounds does, hears it.
            MergeUnit::Fire(merged->onMerged);
        }
        ++userData->Data()->mergeTimes;
        SaveRecord();
        // Comes last: during a first merge the count is still 0 while the new bottle spawns, so
        // MergeTutorial may show its pointer again, and this event hides it.
        onMergeCounterChanged.OnNext(userData->Data()->mergeTimes);
    } else {
        // Also reached for a different level, a locked or dragged partner, level 15, or a position
        // recorded but not yet shown. Slots and record stay untouched.
        MergeUnit::Fire(unit->onMovedBack);
        co_await MoveTo(dropped, source);
        if (MergeUnit* back = dropped.Get()) {
            back->SetDraggable(true);
        }
    }
}

}  // namespace brindlemoor::merge
