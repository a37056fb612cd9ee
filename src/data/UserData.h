#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "data/saver/Saver.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/ThreadPoolTimerScheduler.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::data {

// The player's record and the live view of it that the whole game shares. One per process, made on
// the main thread at start-up; it starts loading the save file at once. The record and the
// properties belong to the main thread.
class UserData {
public:
    // Stored field names are the save file's: never rename one.
    struct MergeSlotData {
        std::int32_t level = 0;          // bottle level on the merge board, also the skin it shows
        std::int32_t positionIndex = 0;  // board position, 0 to 15

        template <class V>
        void Fields(V& v) {
            v("level", level);
            v("positionIndex", positionIndex);
        }
    };

    struct GameplayData {
        std::int32_t levelIndex = 0;  // the level to play, counted from 1
        std::int32_t currentSkinIndex = 0;
        std::int32_t currentBackgroundIndex = 0;
        std::int32_t hintsCount = 0;
        std::int32_t skipsCount = 0;
        std::int32_t stepsBack = 0;  // undos

        template <class V>
        void Fields(V& v) {
            v("levelIndex", levelIndex);
            v("currentSkinIndex", currentSkinIndex);
            v("currentBackgroundIndex", currentBackgroundIndex);
            v("hintsCount", hintsCount);
            v("skipsCount", skipsCount);
            v("stepsBack", stepsBack);
        }
    };

    // How the player solved one level, the last time they did: the pours on the final line (undone
    // and rewound pours not counted, the automatic play's counted), what helped, and whether the
    // pours were no more than the fewest possible from the level's start.
    struct LevelSolveData {
        std::int32_t level = 0;  // the level's number, counted from 1
        std::int32_t pours = 0;
        std::int32_t undos = 0;
        std::int32_t hints = 0;
        std::int32_t extraBottles = 0;
        std::int32_t skips = 0;
        std::int32_t rewinds = 0;
        std::int32_t fewestPours = -1;  // of the level's start; -1 when the search could not tell
        bool atMinimum = false;

        template <class V>
        void Fields(V& v) {
            v("level", level);
            v("pours", pours);
            v("undos", undos);
            v("hints", hints);
            v("extraBottles", extraBottles);
            v("skips", skips);
            v("rewinds", rewinds);
            v("fewestPours", fewestPours);
            v("atMinimum", atMinimum);
        }
    };

    // The puzzle of the day: the one played last and the run of days done. Dates are the player's
    // local dates, "YYYY-MM-DD"; empty in a record that never played one.
    struct DailyData {
        std::string date;               // the daily puzzle played last
        bool done = false;              // that day's puzzle was completed
        std::int32_t pours = 0;         // its fewest pours of the day, once done
        std::int32_t minimumPours = 0;  // the fewest it can take; 0 until known
        std::string lastDoneDate;       // the last day whose puzzle was completed
        std::int32_t streak = 0;        // consecutive days completed, ending at lastDoneDate

        template <class V>
        void Fields(V& v) {
            v("date", date);
            v("done", done);
            v("pours", pours);
            v("minimumPours", minimumPours);
            v("lastDoneDate", lastDoneDate);
            v("streak", streak);
        }
    };

    // One pour of the level in progress: enough to pour it again on the level's start.
    struct PourData {
        std::int32_t from = 0;
        std::int32_t to = 0;
        std::int32_t layers = 0;

        template <class V>
        void Fields(V& v) {
            v("from", from);
            v("to", to);
            v("layers", layers);
        }
    };

    // The board of the level being played, so that a game quit mid-level comes back to it: the
    // empty bottles added, then the pours, on the start of the level. The fingerprint of that start
    // tells a board made by another generator or palette, which is then dropped.
    struct LevelInProgressData {
        std::int32_t levelIndex = 0;  // the level, counted from 1
        std::string startFingerprint;
        std::int32_t extraBottles = 0;
        std::vector<PourData> pours;

        template <class V>
        void Fields(V& v) {
            v("levelIndex", levelIndex);
            v("startFingerprint", startFingerprint);
            v("extraBottles", extraBottles);
            v("pours", pours);
        }
    };

    struct SaveData {
        using IndexList = std::vector<std::int32_t>;
        using SolveList = std::vector<LevelSolveData>;

        std::int32_t coins = 0;
        std::shared_ptr<GameplayData> gameplay = std::make_shared<GameplayData>();
        std::int32_t mergeTimes = 0;  // merges ever made on the merge board
        std::shared_ptr<std::vector<MergeSlotData>> mergeSlots =
            std::make_shared<std::vector<MergeSlotData>>();
        std::shared_ptr<IndexList> unlockedSkinIndexes = std::make_shared<IndexList>();  // in unlocking order
        std::shared_ptr<IndexList> unlockedBackgroundIndexes = std::make_shared<IndexList>();
        std::shared_ptr<SolveList> levelSolves = std::make_shared<SolveList>();  // by level, one per level
        std::shared_ptr<DailyData> daily = std::make_shared<DailyData>();
        std::shared_ptr<LevelInProgressData> levelInProgress;  // none: no level left mid-way

        template <class V>
        void Fields(V& v) {
            v("coins", coins);
            v("gameplay", gameplay);
            v("mergeTimes", mergeTimes);
            v("mergeSlots", mergeSlots);
            v("unlockedSkinIndexes", unlockedSkinIndexes);
            v("unlockedBackgroundIndexes", unlockedBackgroundIndexes);
            v("levelSolves", levelSolves);
            v("daily", daily);
            v("levelInProgress", levelInProgress);
        }
    };

    using LoadedAction = std::function<void(const std::shared_ptr<SaveData>&)>;

    // How many bottle skins, backgrounds and merge-board positions the game has: the record's
    // indexes lie below these.
    static constexpr int SkinCount = 16;
    static constexpr int BackgroundCount = 6;
    static constexpr int BoardPositions = 16;

    static constexpr const char* Folder = "data";
    static constexpr const char* FileName = "data.dat";
    // The record an import replaced, kept in the save folder (encrypted like the save).
    static constexpr const char* BeforeImportFileName = "data.before-import.dat";

    // The record used when there is no readable save: one level-0 bottle at position 0, skin 0 and
    // background 0 unlocked.
    static std::shared_ptr<SaveData> DefaultRecord();

    // Needs a current tasks::TaskScheduler: the load completes at one of its Ticks.
    explicit UserData(rx::TimerScheduler& timers = rx::ThreadPoolTimerScheduler::Shared());
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    // The record in use; none until the load has produced one. Change it in place, never replace it.
    const std::shared_ptr<SaveData>& Data() const { return saver.Data(); }
    bool Loaded() const { return loaded; }

    // Setting one after the load writes the record field and saves it: a counter that grows was
    // earned (a reward, coins won) and is saved at once; one that shrinks was spent, and a chosen
    // skin or background is a choice, both saved about a second later with the changes around them.
    rx::ReactiveProperty<std::int32_t>& Coins() { return coins; }
    rx::ReactiveProperty<std::int32_t>& SkinIndex() { return skinIndex; }
    rx::ReactiveProperty<std::int32_t>& BackgroundIndex() { return backgroundIndex; }
    rx::ReactiveProperty<std::int32_t>& Undos() { return undos; }
    rx::ReactiveProperty<std::int32_t>& Hints() { return hints; }
    rx::ReactiveProperty<std::int32_t>& Skips() { return skips; }

    // For progress the player earned (a level completed, a bottle merged, a purchase): saved at
    // once. The saves asked for within one frame are one write, of the record at the frame's end;
    // the task ends when that write is over and says how it ended.
    tasks::Task<SaveResult> Save() { return saver.Save(); }
    // For frequent small changes: one write about a second later, coalesced with other requests.
    void SaveDelayed() { saver.SaveDelayed(); }

    // How each save ended, on the main thread; the game tells the player when progress cannot be
    // saved.
    rx::Observable<SaveResult> OnSaveEnded() const { return saver.OnSaveEnded(); }
    // How the last save that is over ended; none before the first.
    std::optional<SaveResult> LastSaveResult() const { return saver.LastSaveResult(); }

    // Puts `record` (an imported one, checked) in place of the loaded record: the record it replaces
    // is first written to BeforeImportFileName, then the new one is saved at once, the properties
    // take its values and OnRecordReplaced tells those who show the record. Only after the load.
    tasks::Task<SaveResult> ReplaceRecord(const SaveData& record);
    rx::Observable<rx::Unit> OnRecordReplaced() const { return onRecordReplaced.AsObservable(); }

    // Runs `action(Data())` now when loaded, else when the load completes, in the order of the calls.
    void DoWhenLoaded(LoadedAction action);

    // So that finishing a level and leaving at once loses nothing: pausing writes a pending delayed
    // save at once, and quitting also waits until it is on disk. OnQuit returns whether the last
    // save reached the disk (true when there was nothing to save); when not, the player's latest
    // progress may be lost and the log says why.
    void OnApplicationPause(bool paused);
    bool OnQuit();

    // The load started by the constructor. A failure is logged when it happens (and the record then
    // never reports loaded).
    const tasks::Task<>& Loading() const { return loading; }

private:
    tasks::Task<> Load();
    void OnLoaded(const std::shared_ptr<SaveData>& record);
    bool Repair(SaveData& record) const;
    enum class Change { Choice, Counter };
    void Mirror(rx::ReactiveProperty<std::int32_t>& property, std::int32_t& (*field)(SaveData&), Change kind);

    Saver<SaveData> saver;
    Saver<SaveData> beforeImport;
    rx::Subject<rx::Unit> onRecordReplaced;
    rx::ReactiveProperty<std::int32_t> coins;
    rx::ReactiveProperty<std::int32_t> skinIndex;
    rx::ReactiveProperty<std::int32_t> backgroundIndex;
    rx::ReactiveProperty<std::int32_t> undos;
    rx::ReactiveProperty<std::int32_t> hints;
    rx::ReactiveProperty<std::int32_t> skips;
    bool loaded = false;
    std::list<LoadedAction> executeWhenLoaded;
    rx::CompositeSubscription subscriptions;
    tasks::Task<> loading;
};

}  // namespace brindlemoor::data
