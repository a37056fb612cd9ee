#pragma once

#include <coroutine>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/tasks/Joinable.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::tasks {

namespace detail {

// Suspends until the first of several tasks ends, and resumes in the same moment it ends.
class AnyAwaiter {
public:
    struct Watched {
        std::coroutine_handle<> frame;
        PromiseBase* promise;
    };

    explicit AnyAwaiter(std::vector<Watched> watchedTasks) : watched(std::move(watchedTasks)) {}
    AnyAwaiter(const AnyAwaiter&) = delete;
    AnyAwaiter& operator=(const AnyAwaiter&) = delete;
    ~AnyAwaiter() { StopWatching(); }  // the awaiting coroutine was killed

    bool await_ready() const { return FirstDone() < watched.size(); }
    void await_suspend(std::coroutine_handle<> awaiting) {
        suspended = true;
        for (const Watched& task : watched) {
            task.promise->SetContinuation(awaiting);
        }
    }
    std::size_t await_resume() {
        StopWatching();
        return FirstDone();
    }

private:
    std::size_t FirstDone() const {
        std::size_t index = 0;
        while (index < watched.size() && !watched[index].frame.done()) {
            ++index;
        }
        return index;
    }
    void StopWatching() {
        if (!std::exchange(suspended, false)) {
            return;
        }
        for (const Watched& task : watched) {
            if (!task.frame.done()) {
                task.promise->ClearContinuation();
            }
        }
    }

    std::vector<Watched> watched;
    bool suspended = false;
};

template <typename T>
AnyAwaiter::Watched Watch(const Task<T>& task) {
    return {task.Handle(), &task.Promise()};
}

template <typename T>
void KillUnlessDone(Task<T>& task) {
    KillScope killing;
    Task<T> released = std::move(task);  // a task still running is killed as it is released
}

template <typename... Ts>
Task<std::size_t> FirstOf(Task<Ts>... tasks) {
    AnyAwaiter first({Watch(tasks)...});  // named: see the g++ 12 note in Waits.h
    const std::size_t winner = co_await first;
    std::size_t index = 0;
    ((index++ != winner ? KillUnlessDone(tasks) : void()), ...);
    index = 0;
    ((index++ == winner ? static_cast<void>(tasks.Result()) : void()), ...);
    co_return winner;
}

}  // namespace detail

// Ends in the same moment the first of the tasks ends, with its position (0 for the first), and
// kills the others (their frames are destroyed, as when their owner goes). If the first to end
// failed or was cancelled, its error is rethrown once the others are killed. A tween joins by its
// named handle; one that loses stops being awaited but plays on.
//
//   const std::size_t which = co_await tasks::WhenAny(tasks::NextValue(taps), tasks::Delay(3000));
//   const std::size_t first = co_await tasks::WhenAny(hide, tasks::NextValue(closeTaps));
template <detail::Joinable... Awaitables>
Task<std::size_t> WhenAny(Awaitables&&... awaitables) {
    static_assert(sizeof...(Awaitables) > 0, "WhenAny needs at least one task");
    return detail::FirstOf(detail::ToTask(std::forward<Awaitables>(awaitables))...);
}

// The same for a list of tasks of one type; an empty list is an error (std::invalid_argument).
template <typename T>
Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) {
        throw std::invalid_argument("WhenAny needs at least one task");
    }
    std::vector<detail::AnyAwaiter::Watched> watched;
    for (const auto& task : tasks) {
        watched.push_back(detail::Watch(task));
    }
    detail::AnyAwaiter first(std::move(watched));
    const std::size_t winner = co_await first;
    for (std::size_t index = 0; index < tasks.size(); ++index) {
        if (index != winner) {
            detail::KillUnlessDone(tasks[index]);
        }
    }
    static_cast<void>(tasks[winner].Result());
    co_return winner;
}

}  // namespace brindlemoor::tasks
