#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <variant>

#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/TaskScheduler.h"

namespace brindlemoor::tasks::detail {

template <typename T>
using ValueOf = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

// A result or an error that some thread delivers once and the main thread picks up. This lock is
// the only thing the main thread and the other threads share.
template <typename T>
class CompletionState {
public:
    bool Complete(ValueOf<T> result) {
        std::lock_guard lock(mutex);
        if (completed) {
            return false;
        }
        value.emplace(std::move(result));
        completed = true;
        return true;
    }

    bool Fail(std::exception_ptr failure) {
        std::lock_guard lock(mutex);
        if (completed) {
            return false;
        }
        error = std::move(failure);
        completed = true;
        return true;
    }

    bool IsCompleted() const {
        std::lock_guard lock(mutex);
        return completed;
    }

    // For a finished state: its value (moved out when `take`), or its error rethrown.
    T Get(bool take) {
        std::lock_guard lock(mutex);
        if (error) {
            std::rethrow_exception(error);
        }
        if constexpr (!std::is_void_v<T>) {
            return take ? std::move(*value) : *value;
        }
    }

private:
    mutable std::mutex mutex;
    bool completed = false;
    std::optional<ValueOf<T>> value;
    std::exception_ptr error;
};

// Waits, on the current scheduler, until `state` is completed, and gives its outcome.
template <typename T>
Task<T> AwaitCompletion(std::shared_ptr<CompletionState<T>> state, CancellationToken token, bool take) {
    TaskScheduler& scheduler = TaskScheduler::RequireCurrent("awaiting a completion");
    token.ThrowIfCancellationRequested();
    if (!state->IsCompleted()) {
        // Named, not written inside the co_await: g++ 12 destroys a lambda temporary of a co_await
        // expression twice, which would release `state` twice.
        auto isDue = [state](const core::FrameTime&) { return state->IsCompleted(); };
        co_await scheduler.Until(isDue, std::move(token));
    }
    co_return state->Get(take);
}

}  // namespace brindlemoor::tasks::detail
