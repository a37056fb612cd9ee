#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "data/saver/EncryptionUtils.h"
#include "data/saver/ExtensionsObject.h"
#include "data/saver/RecordIntegrity.h"
#include "data/saver/SaveFile.h"
#include "data/saver/SaveResult.h"
#include "data/saver/SaverBase.h"
#include "data/saver/SaverInitializer.h"
#include "data/saver/SaverInterfaces.h"
#include "kit/DebugFormat.h"
#include "platform/core/FrameTime.h"
#include "platform/log/Log.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/ThreadPoolTimerScheduler.h"
#include "platform/rx/Timer.h"
#include "platform/serial/Record.h"
#include "platform/services/AtomicFile.h"
#include "platform/tasks/Forget.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskScheduler.h"
#include "platform/tasks/Waits.h"

namespace brindlemoor::data {

// Keeps one record of type T in one encrypted file, `path`/`fileName` below the root folder.
//
// Threads: the record belongs to the main thread. A save encodes it there and hands only the bytes
// to the savers' worker, which encrypts and writes them; a load reads and decodes on the worker
// into a fresh record that the main thread takes over when the load completes. So the worker never
// touches a record the game may be changing. Save, SaveDelayed, LoadAsync and FlushPending are for
// the main thread, with a current tasks::TaskScheduler (their completions run at its Tick).
//
// Nothing is lost: writes replace the file atomically and keep the file they replace as its
// previous generation; a generation that cannot be read, decrypted, decoded or checked is moved
// aside (and the log says where) and the previous one loads instead, the default record only when
// neither can; every save reports how it ended (Save's result, LastSaveResult, OnSaveEnded);
// FlushPending writes a pending save at once, for pause and quit. The saver holds the lock of its
// root folder (services::DataFolderLock) before it touches a file there.
//
// Saves: Save is for progress the player earned and is written at once; the saves asked for within
// one frame are one write, of the record as it is at the frame's task Tick. SaveDelayed batches
// frequent small changes into one write a second later.
template <serial::Record T>
class Saver : public SaverBase, public ISavable, public ILoadable<T> {
public:
    using OnSaved = std::function<void()>;
    using OnLoaded = std::function<void(const std::shared_ptr<T>&)>;

    // The delayed-save timers run on `timers`; the game shares the thread-pool one, tests drive a
    // manual one.
    explicit Saver(rx::TimerScheduler& timers = rx::ThreadPoolTimerScheduler::Shared())
        : timerScheduler(timers), defaultData(std::make_shared<T>()) {
        Init();
    }
    Saver(std::string folder, std::string name,
          rx::TimerScheduler& timers = rx::ThreadPoolTimerScheduler::Shared())
        : Saver(timers) {
        UpdatePath(std::move(folder), std::move(name));
    }
    Saver(std::string folder, std::string name, std::shared_ptr<T> defaultRecord,
          rx::TimerScheduler& timers = rx::ThreadPoolTimerScheduler::Shared())
        : Saver(std::move(folder), std::move(name), timers) {
        defaultData = std::move(defaultRecord);
    }
    // A pending delayed save is written now rather than dropped: a component that owns its saver may
    // be destroyed within the second after a change.
    ~Saver() override {
        if (frameWrite) {
            QueueWrite(frameWrite);
        } else if (burst && !burst->superseded && data) {
            QueueWrite(std::make_shared<WriteJob>());
        }
        life->alive = false;
        disposable.Dispose();
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    // --- files, for any saver of T ---

    static void Init() {
        if (const auto chosen = InitRoot(); chosen && Debug()) {
            LogInfo("Saver.Init " + *chosen);
        }
    }

    static std::string FullPath(const std::string& folder) {
        Init();
        return Root() + "/" + folder;
    }
    static std::string FullPath(const std::string& folder, const std::string& name) {
        return FullPath(folder) + "/" + name;
    }

    static void Save(const std::shared_ptr<T>& record, const std::string& folder, const std::string& name) {
        Save(record, FullPath(folder, name));
    }
    // Writes `record` at once on this thread; a failure is logged and returned, never thrown.
    static SaveResult Save(const std::shared_ptr<T>& record, const std::string& fullPath) {
        try {
            HoldRoot();
            return WriteBytes(Encode(record), fullPath, Debug());
        } catch (const std::exception& error) {
            return Failure(fullPath, error);
        }
    }

    static std::shared_ptr<T> Load(const std::string& folder, const std::string& name) {
        return Load(FullPath(folder, name));
    }
    // A new T when there is no file; none when no generation can be loaded (they are then moved
    // aside).
    static std::shared_ptr<T> Load(const std::string& fullPath) {
        HoldRoot();
        LoadOutcome outcome = ReadOrMiss(fullPath, Debug());
        return outcome.missing ? std::make_shared<T>() : std::move(outcome.record);
    }

    // Deletes both generations, so a later load does not bring back the previous one.
    static void Delete(const std::string& fullPath) {
        std::error_code ignored;
        std::filesystem::remove(fullPath, ignored);
        std::filesystem::remove(SaveFile::PreviousGeneration(fullPath), ignored);
    }

    static void DeleteAllSaves() {
        Init();
        const std::string root = Root();
        if (Debug()) {
            LogInfo("DeleteAllSaves at path: " + root);
        }
        if (std::filesystem::exists(root)) {
            std::filesystem::remove_all(root);
        }
    }

    // --- this saver's record ---

    bool Loaded() const { return loaded; }
    const std::shared_ptr<T>& Data() const { return data; }
    void SetData(std::shared_ptr<T> record) { data = std::move(record); }
    const std::string& Path() const { return path; }
    const std::string& FileName() const { return fileName; }

    // The default record; a fresh clone when the record type can clone itself.
    std::shared_ptr<T> DefaultData() const {
        if constexpr (requires(const T& record) {
                          { record.Clone() } -> std::convertible_to<std::shared_ptr<T>>;
                      }) {
            return defaultData ? defaultData->Clone() : nullptr;
        } else {
            return defaultData;
        }
    }
    void CopyFromDefault() { data = ExtensionsObject::Copy(DefaultData()); }
    void ClearDefaulData() { defaultData.reset(); }
    void ClearData() { data.reset(); }

    void UpdatePath(std::string folder, std::string name) {
        Init();
        path = std::move(folder);
        fileName = std::move(name);
    }
    bool IsFileExists() const {
        std::error_code error;
        return std::filesystem::exists(FullPath(path, fileName), error);
    }
    // The saver a component or asset keeps: made with the folder and file name when there is none,
    // else pointed at them.
    static void MakeOrUpdate(std::unique_ptr<Saver>& saver, std::string folder, std::string name,
                             rx::TimerScheduler& timers) {
        if (saver) {
            saver->UpdatePath(std::move(folder), std::move(name));
        } else {
            saver = std::make_unique<Saver>(std::move(folder), std::move(name), timers);
        }
    }

    // Loads on this thread: the file's record, or a copy of the default record when the file is
    // missing or unreadable.
    std::shared_ptr<T> Load() override {
        Init();
        // The load clears writes a crash left unfinished; a write still running on the worker is not
        // one of them, so let it end first.
        WaitForPendingWork();
        HoldRoot();
        const std::string fullPath = FullPath(path, fileName);
        WarnIfNoDefault(fullPath);
        return TakeOver(ReadOrMiss(fullPath, Debug()), fullPath);
    }

    // Loads on the worker, after the work queued before; the record is taken over and `onComplete`
    // runs on the main thread. Fails (without calling `onComplete`) only on an unexpected error.
    tasks::Task<std::shared_ptr<T>> LoadAsync(OnLoaded onComplete = {}) {
        Init();
        tasks::TaskScheduler& scheduler = tasks::TaskScheduler::RequireCurrent("Saver::LoadAsync");
        HoldRoot();
        const std::string fullPath = FullPath(path, fileName);
        WarnIfNoDefault(fullPath);
        auto job = std::make_shared<LoadJob>();
        Factory().QueueTask([job, fullPath, debug = Debug()] {
            try {
                job->outcome = ReadOrMiss(fullPath, debug);
            } catch (...) {
                job->error = std::current_exception();
            }
            job->done.store(true);
        });
        const auto lifetime = life;
        // Even a load that is over already completes at a Tick, so the completion always runs at
        // the same point of the frame.
        auto loadDone = [job](const core::FrameTime&) { return job->done.load(); };
        co_await scheduler.Until(loadDone);
        if (job->error) {
            std::rethrow_exception(job->error);
        }
        if (!lifetime->alive) {
            throw tasks::OperationCanceled();
        }
        std::shared_ptr<T> record = TakeOver(std::move(job->outcome), fullPath);
        if (onComplete) {
            onComplete(record);
        }
        co_return record;
    }

    // Saves the record at once: cancels a pending delayed save; at the next Tick of the task
    // scheduler the record is encoded on this thread and handed to the worker, which writes it. All
    // the saves asked for until then are that one write. `onComplete` runs on the main thread once
    // the write is over, and the task's result says how it ended (a failure is also logged, and the
    // old file stays as it was).
    tasks::Task<SaveResult> Save(OnSaved onComplete = {}) override {
        Init();
        tasks::TaskScheduler& scheduler = tasks::TaskScheduler::RequireCurrent("Saver::Save");
        CancelPendingDelayed();
        const std::shared_ptr<WriteJob> write = WriteAtNextTick();
        auto writeDone = [write](const core::FrameTime&) { return write->done.load(); };
        co_await scheduler.Until(writeDone);
        if (onComplete) {
            onComplete();
        }
        co_return write->result;
    }

    void SaveDelayed(OnSaved onComplete = {}) { SaveDelayed(std::chrono::seconds(1), std::move(onComplete)); }

    // Saves `delay` after this request, coalesced with the other requests of the burst: the save
    // happens `delay` after the first request since the last save began.
    void SaveDelayed(rx::Duration delay, OnSaved onComplete = {}) {
        tasks::TaskScheduler::RequireCurrent("Saver::SaveDelayed");
        if (!burst) {
            burst = std::make_shared<Burst>();
            burst->onComplete = std::move(onComplete);
            tasks::ForgetUnowned(SaveWhenDue(this, burst, life), LogName());
        }
        disposable.Add(rx::Timer(delay, timerScheduler).Subscribe([fired = burst->fired](const rx::Unit&) {
            fired->store(true);
        }));
    }

    bool HasPendingSave() const { return burst != nullptr; }

    // Every write of this saver that is over, immediate or delayed, with how it ended; on the main
    // thread, at a Tick (a write flushed at quit, with no Tick after it, is not told here).
    rx::Observable<SaveResult> OnSaveEnded() const { return onSaveEnded.AsObservable(); }

    // How the last save of this saver that is over ended; none before the first. After
    // FlushPending and SaverBase::WaitForPendingWork it tells whether the record is on disk.
    std::optional<SaveResult> LastSaveResult() const {
        std::lock_guard lock(lastSave->mutex);
        return lastSave->result;
    }

    // Hands a pending save (delayed, or due at the next Tick) to the worker at once (the game is
    // paused or quits); nothing when none is pending. At exit, follow it with WaitForPendingWork().
    void FlushPending() {
        if (!burst && !frameWrite) {
            return;
        }
        tasks::Task<SaveResult> save = Save(burst ? burst->onComplete : OnSaved());
        const std::shared_ptr<WriteJob> job = std::move(frameWrite);
        QueueWrite(job);
        tasks::ForgetUnowned(std::move(save), LogName());
    }

private:
    struct LoadOutcome {
        std::shared_ptr<T> record;  // none when missing or unreadable
        bool missing = false;
        bool keptAside = true;  // false: an unreadable file could not be moved aside
    };
    struct LoadJob {
        LoadOutcome outcome;
        std::exception_ptr error;
        std::atomic<bool> done = false;
    };
    struct WriteJob {
        SaveResult result;  // set before `done`
        std::atomic<bool> done = false;
    };
    // Shared with the worker, which reports there how each write ended.
    struct LastSave {
        std::mutex mutex;
        std::optional<SaveResult> result;
    };
    // The delayed requests since the last save: their timers all raise `fired`.
    struct Burst {
        std::shared_ptr<std::atomic<bool>> fired = std::make_shared<std::atomic<bool>>(false);
        OnSaved onComplete;
        bool superseded = false;  // a save began; read and written on the main thread only
    };
    struct Lifetime {
        bool alive = true;  // main thread only
    };

    static const std::string& LogName() {
        static const std::string name = kit::TypeName<Saver<T>>();
        return name;
    }
    static void LogInfo(std::string_view message) { log::Info(kit::DebugFormat::Format<Saver<T>>(message)); }
    static void LogError(std::string_view message) {
        log::Error(kit::DebugFormat::FormatError<Saver<T>>(message));
    }
    static bool Debug() { return SaverInitializer::Config()->debug; }

    static serial::Bytes Encode(const std::shared_ptr<T>& record) {
        if (!record) {
            throw std::runtime_error("there is no record to save");
        }
        return RecordIntegrity::Seal(serial::ToJson(*record));
    }

    static SaveResult Failure(const std::string& fullPath, const std::exception& error) {
        LogError("Save failed, the old file is kept. path=" + fullPath + ": " + error.what());
        const auto* systemError = dynamic_cast<const std::system_error*>(&error);
        return {SaveResult::Status::Failed, error.what(),
                systemError ? systemError->code() : std::error_code()};
    }

    // Throws when nothing was written.
    static SaveResult WriteBytes(const serial::Bytes& plain, const std::string& fullPath, bool debug) {
        if (debug) {
            LogInfo("Save:" + fullPath);
        }
        try {
            SaveFile::EncryptAndWrite(plain, fullPath);
        } catch (const services::FolderNotFlushed& error) {
            LogError("Saved, but a power loss may still bring back the previous save. path=" + fullPath +
                     ": " + error.what());
            return {SaveResult::Status::NotFlushed, error.what(), error.code()};
        }
        return {};
    }

    // The newest readable generation; on any thread, when no write of the file runs.
    static LoadOutcome ReadOrMiss(const std::string& fullPath, bool debug) {
        LoadOutcome outcome;
        const SaveFile::Load load = SaveFile::LoadNewestReadable(
            fullPath,
            [&outcome](std::span<const std::uint8_t> plain) {
                outcome.record = std::make_shared<T>(serial::FromJson<T>(RecordIntegrity::Open(plain)));
            },
            [](std::span<const std::uint8_t> plain) { serial::FromJson<T>(RecordIntegrity::Open(plain)); });
        if (debug && !load.missing) {
            LogInfo("Load:" + fullPath);
        }
        for (const std::string& error : load.errors) {
            LogError(error);
        }
        outcome.missing = load.missing;
        outcome.keptAside = load.keptAside;
        return outcome;
    }

    void WarnIfNoDefault(const std::string& fullPath) const {
        if (!defaultData && Debug()) {
            LogError("Default data is null. path=" + fullPath);
        }
    }

    std::shared_ptr<T> TakeOver(LoadOutcome outcome, const std::string& fullPath) {
        loaded = true;
        // Whichever record loaded, a file the log promised to keep must not be written over.
        writeRefused = !outcome.keptAside;
        if (outcome.record) {
            data = std::move(outcome.record);
            return data;
        }
        if (outcome.missing) {
            if (Debug()) {
                LogInfo("Loading default data. path=" + fullPath);
            }
        } else {
            if (Debug()) {
                LogError("Loaded data is null. path=" + fullPath);
            }
        }
        data = ExtensionsObject::Copy(DefaultData());
        return data;
    }

    void CancelPendingDelayed() {
        disposable.Clear();
        if (burst) {
            burst->superseded = true;
            burst.reset();
        }
    }

    // The write of the saves asked for until the next Tick, which encodes and queues it.
    std::shared_ptr<WriteJob> WriteAtNextTick() {
        if (!frameWrite) {
            frameWrite = std::make_shared<WriteJob>();
            tasks::ForgetUnowned(WriteWhenTicked(this, frameWrite, life), LogName());
        }
        return frameWrite;
    }

    // Encodes the record here and queues the write into `job`, done when the write is over.
    void QueueWrite(const std::shared_ptr<WriteJob>& job) {
        const std::string fullPath = FullPath(path, fileName);
        if (writeRefused) {
            const std::string problem = "Save refused: the unreadable file at " + fullPath + " is kept";
            LogError(problem);
            Finish(*job, *lastSave, {SaveResult::Status::Refused, problem, {}});
            return;
        }
        serial::Bytes plain;
        try {
            HoldRoot();
            plain = Encode(data);
        } catch (const std::exception& error) {
            Finish(*job, *lastSave, Failure(fullPath, error));
            return;
        }
        Factory().QueueTask([job, last = lastSave, plain = std::move(plain), fullPath, debug = Debug()] {
            SaveResult result;
            try {
                result = WriteBytes(plain, fullPath, debug);
            } catch (const std::exception& error) {
                result = Failure(fullPath, error);
            }
            Finish(*job, *last, std::move(result));
        });
    }

    // Queues the frame's write at the Tick after the request (unless FlushPending or the saver's end
    // queued it first), then tells OnSaveEnded how it ended.
    static tasks::Task<> WriteWhenTicked(Saver* saver, std::shared_ptr<WriteJob> job,
                                         std::shared_ptr<Lifetime> lifetime) {
        tasks::TaskScheduler& scheduler = tasks::TaskScheduler::RequireCurrent("Saver::Save");
        auto ticked = [](const core::FrameTime&) { return true; };
        co_await scheduler.Until(ticked);
        if (lifetime->alive && saver->frameWrite == job) {
            saver->frameWrite.reset();
            saver->QueueWrite(job);
        }
        auto written = [job](const core::FrameTime&) { return job->done.load(); };
        co_await scheduler.Until(written);
        if (lifetime->alive) {
            saver->onSaveEnded.OnNext(job->result);
        }
    }

    static void Finish(WriteJob& job, LastSave& last, SaveResult result) {
        {
            std::lock_guard lock(last.mutex);
            last.result = result;
        }
        job.result = std::move(result);
        job.done.store(true);
    }

    // Waits on the main thread for the burst's first timer, then saves, unless a save came first.
    static tasks::Task<> SaveWhenDue(Saver* saver, std::shared_ptr<Burst> pending,
                                     std::shared_ptr<Lifetime> lifetime) {
        // Named, not a temporary inside co_await: g++ 12 destroys such temporaries twice.
        auto dueOrMoot = [pending, lifetime] {
            return pending->superseded || !lifetime->alive || pending->fired->load();
        };
        co_await tasks::WaitUntil(dueOrMoot);
        if (!pending->superseded && lifetime->alive) {
            tasks::Task<SaveResult> save = saver->Save(pending->onComplete);
            co_await save;
        }
    }

    rx::TimerScheduler& timerScheduler;
    rx::CompositeSubscription disposable;
    std::string path;
    std::string fileName;
    bool loaded = false;
    std::shared_ptr<T> data;
    std::shared_ptr<T> defaultData;
    std::shared_ptr<Burst> burst;
    std::shared_ptr<WriteJob> frameWrite;  // the write due at the next Tick, shared by its requests
    rx::Subject<SaveResult> onSaveEnded;
    std::shared_ptr<Lifetime> life = std::make_shared<Lifetime>();
    std::shared_ptr<LastSave> lastSave = std::make_shared<LastSave>();
    bool writeRefused = false;  // an unreadable file that could not be moved aside stays untouched
};

}  // namespace brindlemoor::data
