#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/rx/Subscription.h"

namespace brindlemoor::rx::detail {

// One-shot actions ordered by when they are due (seconds or frame numbers), first in first out
// among equal due times. Thread-safe. The schedulers keep it in a shared_ptr so that disposing a
// subscription after its scheduler is gone is harmless.
class DueQueue : public std::enable_shared_from_this<DueQueue> {
public:
    // Whether an action may still run, shared by the action and its subscription. Cancelling
    // waits for a run in progress on another thread, so once Dispose returns the action is not
    // running and never will; cancelling from inside the action itself does not wait.
    class Gate {
    public:
        // Runs `action` unless cancelled.
        void Run(const std::function<void()>& action);
        void Cancel();
        bool IsCanceled() const;

    private:
        mutable std::mutex mutex;
        std::condition_variable finished;
        bool canceled = false;
        bool running = false;
        std::thread::id runner;
    };

    // An action taken out of the queue. Run() skips it if its subscription was disposed after it
    // was taken (another thread may dispose while the action waits to run).
    struct DueAction {
        double due = 0;
        std::function<void()> action;
        std::shared_ptr<Gate> gate;

        bool IsCanceled() const { return gate->IsCanceled(); }
        void Run() const { gate->Run(action); }
    };

    Subscription Add(double due, std::function<void()> action);
    void Post(double due, std::function<void()> action);  // the same without a handle

    bool IsEmpty() const;

    // Takes the earliest action due at or before `now`, or none.
    std::optional<DueAction> TakeDue(double now);

    // Blocks until the earliest action is due by the steady clock (due counted in seconds from
    // `epoch`) and takes it, or returns none once Stop() was called. Actions left are dropped.
    std::optional<DueAction> WaitAndTakeDue(std::chrono::steady_clock::time_point epoch);
    void Stop();

private:
    using Key = std::pair<double, std::uint64_t>;  // due, then order of adding

    Key Insert(double due, std::function<void()> action, std::shared_ptr<Gate> gate);
    void Cancel(const Key& key);

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::map<Key, DueAction> actions;
    std::uint64_t nextOrder = 0;
    bool stopped = false;
};

}  // namespace brindlemoor::rx::detail
