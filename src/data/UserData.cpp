/*
 * Loads the player's record, keeps it in step with the observable properties the game uses, and
 * decides when changes are saved. The constructor starts Load, whose completion runs OnLoaded: it
 * repairs the record, ties each property to its field through Mirror, then runs the waiting
 * actions. From then on a property change writes its field and asks for a save. ReplaceRecord
 * overwrites the contents of the loaded record, so pointers to it stay valid.
 */
#include "data/UserData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/RecordRepair.h"
#include "kit/DebugFormat.h"
#include "platform/tasks/Forget.h"

namespace brindlemoor::data {

std::shared_ptr<UserData::SaveData> UserData::DefaultRecord() {
    auto record = std::make_shared<SaveData>();
    record->mergeSlots->push_back({0, 0});
    record->unlockedBackgroundIndexes->push_back(0);
    record->unlockedSkinIndexes->push_back(0);
    return record;
}

// The loading member is declared last, so Load() starts when the savers, properties and action
// list it works with already exist.
UserData::UserData(rx::TimerScheduler& timers)
    : saver(Folder, FileName, DefaultRecord(), timers),
      beforeImport(Folder, BeforeImportFileName, nullptr, timers),
      loading(Load()) {}

tasks::Task<> UserData::Load() {
    // Named, not written inside the co_await: g++ 12 destroys such temporaries twice.
    Saver<SaveData>::OnLoaded completion = [this](const std::shared_ptr<SaveData>& record) {
        OnLoaded(record);
    };
    tasks::Task<std::shared_ptr<SaveData>> load = saver.LoadAsync(std::move(completion));
    try {
        co_await load;
    } catch (const tasks::OperationCanceled&) {
        // Cancellation is passed on without a log entry; other failures are logged, then rethrown
        // so that the loading task carries them.
        throw;
    } catch (const std::exception& error) {
        kit::DebugFormat::LogError<UserData>(this, std::string("Load failed: ") + error.what());
        throw;
    }
}

// An empty action is dropped here, since calling an empty std::function throws.
void UserData::DoWhenLoaded(LoadedAction action) {
    if (!action) {
        return;
    }
    if (loaded) {
        action(Data());
    } else {
        executeWhenLoaded.push_back(std::move(action));
    }
}

tasks::Task<SaveResult> UserData::ReplaceRecord(const SaveData& record) {
    if (!loaded) {
        throw std::logic_error("UserData::ReplaceRecord before the record has loaded");
    }
    // Queued first on the savers' worker, so the old record is on disk before the new one replaces it.
    beforeImport.SetData(ExtensionsObject::Copy(Data()));
    tasks::ForgetUnowned(beforeImport.Save(), "UserData");
    // make_shared<SaveData>(record) alone still shares the parts behind its pointers with the
    // caller's record, and Repair writes to those parts.
    const std::shared_ptr<SaveData> copy = ExtensionsObject::Copy(std::make_shared<SaveData>(record));
    Repair(*copy);  // parts the file lacks are empty, never missing
    SaveData& current = *Data();
    // In place, every part: the game's parts hold the record and its lists.
    current.coins = copy->coins;
    *current.gameplay = *copy->gameplay;
    current.mergeTimes = copy->mergeTimes;
    *current.mergeSlots = *copy->mergeSlots;
    *current.unlockedSkinIndexes = *copy->unlockedSkinIndexes;
    *current.unlockedBackgroundIndexes = *copy->unlockedBackgroundIndexes;
    *current.levelSolves = *copy->levelSolves;
    *current.daily = *copy->daily;
    // The pointer itself is assigned, unlike the parts above, because it may be null when no level
    // was left mid-way.
    current.levelInProgress = copy->levelInProgress;
    // The record's fields are set before the properties, so Mirror's handler finds no growth: with
    // coins going from 50 to 200 it compares 200 with a stored 200 and does not take the import
    // for earned coins.
    coins.SetValue(current.coins);
    skinIndex.SetValue(current.gameplay->currentSkinIndex);
    backgroundIndex.SetValue(current.gameplay->currentBackgroundIndex);
    undos.SetValue(current.gameplay->stepsBack);
    hints.SetValue(current.gameplay->hintsCount);
    skips.SetValue(current.gameplay->skipsCount);
    kit::DebugFormat::Log<UserData>(this, "Record replaced by an import: level " +
                                              std::to_string(current.gameplay->levelIndex) + ", " +
                                              std::to_string(current.coins) + " coins");
    // The save is requested before subscribers are told but awaited after, so they do not wait for
    // the disk.
    tasks::Task<SaveResult> save = Save();
    onRecordReplaced.OnNext(rx::Unit{});
    co_return co_await save;
}

void UserData::OnApplicationPause(bool paused) {
    if (paused) {
        saver.FlushPending();
    }
}

// The order matters: the flush starts a pending delayed save, the wait lets it finish, and the
// result read afterwards is then that of the last save.
bool UserData::OnQuit() {
    saver.FlushPending();
    SaverBase::WaitForPendingWork();
    const std::optional<SaveResult> last = saver.LastSaveResult();
    return !last || last->ReachedDisk();
}

void UserData::OnLoaded(const std::shared_ptr<SaveData>& record) {
    kit::DebugFormat::Log<UserData>(this, "Loaded");
    // Comes before the Mirror calls, which read fields through the gameplay pointer that Repair
    // makes sure of.
    if (Repair(*record)) {
        tasks::ForgetUnowned(Save(), "UserData");  // so the damage is mended in the file too
    }

    Mirror(
        coins, [](SaveData& r) -> std::int32_t& { return r.coins; }, Change::Counter);
    Mirror(
        skinIndex, [](SaveData& r) -> std::int32_t& { return r.gameplay->currentSkinIndex; }, Change::Choice);
    Mirror(
        backgroundIndex, [](SaveData& r) -> std::int32_t& { return r.gameplay->currentBackgroundIndex; },
        Change::Choice);
    Mirror(
        undos, [](SaveData& r) -> std::int32_t& { return r.gameplay->stepsBack; }, Change::Counter);
    Mirror(
        hints, [](SaveData& r) -> std::int32_t& { return r.gameplay->hintsCount; }, Change::Counter);
    Mirror(
        skips, [](SaveData& r) -> std::int32_t& { return r.gameplay->skipsCount; }, Change::Counter);

    // Set before the waiting actions run, so an action that calls DoWhenLoaded has the new one run
    // at once, inside it, ahead of those still waiting.
    loaded = true;
    // An action may queue another one; it runs in this pass too, after the earlier ones.
    while (!executeWhenLoaded.empty()) {
        LoadedAction action = std::move(executeWhenLoaded.front());
        executeWhenLoaded.pop_front();
        action(record);
    }
}

// Records written by earlier versions may lack parts; those repairs reach the file with the next
// save. Damaged values are mended too, each one logged; true when there were any.
bool UserData::Repair(SaveData& record) const {
    // Missing parts are created first, because RepairDamagedRecord dereferences three of them.
    if (!record.gameplay) {
        record.gameplay = std::make_shared<GameplayData>();
    }
    if (!record.mergeSlots) {
        record.mergeSlots = std::make_shared<std::vector<MergeSlotData>>();
    }
    if (!record.unlockedSkinIndexes) {
        record.unlockedSkinIndexes = std::make_shared<SaveData::IndexList>();
    }
    if (!record.unlockedBackgroundIndexes) {
        record.unlockedBackgroundIndexes = std::make_shared<SaveData::IndexList>();
    }
    if (!record.levelSolves) {
        record.levelSolves = std::make_shared<SaveData::SolveList>();
    }
    if (!record.daily) {
        record.daily = std::make_shared<DailyData>();
    }
    // Levels count from 1, so 0 or -3 becomes 1. This is neither logged nor reported as damage.
    record.gameplay->levelIndex = std::max(1, record.gameplay->levelIndex);
    const std::vector<std::string> repairs = RepairDamagedRecord(record);
    for (const std::string& repair : repairs) {
        kit::DebugFormat::LogError<UserData>(this, "Damaged record: " + repair);
    }
    *record.unlockedBackgroundIndexes = {0, 1, 2, 3, 4, 5};
    // Follows the damage repair, which can empty a list: unlocked skins {16} become {} there and
    // {0} here. The merge board likewise gets back a level-0 bottle at position 0.
    if (record.unlockedSkinIndexes->empty()) {
        record.unlockedSkinIndexes->push_back(0);
    }
    if (record.mergeSlots->empty()) {
        record.mergeSlots->push_back({0, 0});
    }
    // Parts filled in above do not count, so a record that merely lacked some returns false and
    // OnLoaded asks for no save.
    return !repairs.empty();
}

// Gives the property the record's value, then writes later values back. The field is a plain
// function applied to Data() at each change, so no reference into the record is held between
// changes.
void UserData::Mirror(rx::ReactiveProperty<std::int32_t>& property, std::int32_t& (*field)(SaveData&),
                      Change kind) {
    property.SetValue(field(*Data()));
    subscriptions.Add(
        property.AsObservable().Skip(1).Subscribe([this, field, kind](const std::int32_t& value) {
            std::int32_t& stored = field(*Data());
            // Compared before stored is overwritten. Coins going from 30 to 50 are saved at once,
            // from 50 to 20 with a delay; a skin going from 1 to 5 is a Choice and is delayed too.
            const bool earned = kind == Change::Counter && value > stored;
            stored = value;
            if (earned) {
                tasks::ForgetUnowned(Save(), "UserData");
            } else {
                SaveDelayed();
            }
        }));
}

}  // namespace brindlemoor::data
