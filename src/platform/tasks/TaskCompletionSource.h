#pragma once

#include <exception>
#include <memory>
#include <type_traits>

#include "platform/tasks/Cancellation.h"
#include "platform/tasks/CompletionState.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::tasks {

// A result that arrives from outside the task world (another thread, a callback of a service) and
// that tasks await. It may be set from any thread; the first Set wins and later ones return false.
// Awaiters resume at the next Tick after it is set (at once if it already was). Copies share the
// same result.
template <typename T = void>
class TaskCompletionSource {
public:
    bool SetResult(detail::ValueOf<T> value) requires(!std::is_void_v<T>) {
        return state->Complete(std::move(value));
    }
    bool SetResult() requires std::is_void_v<T> { return state->Complete({}); }
    bool SetException(std::exception_ptr error) { return state->Fail(std::move(error)); }
    bool SetCanceled() { return state->Fail(std::make_exception_ptr(OperationCanceled())); }

    bool IsCompleted() const { return state->IsCompleted(); }

    // A task that ends with the result (a copy: any number of tasks may await it) or the error, or with
    // OperationCanceled when `token` is cancelled first.
    Task<T> AsTask(CancellationToken token = {}) const {
        return detail::AwaitCompletion<T>(state, std::move(token), false);
    }

private:
    std::shared_ptr<detail::CompletionState<T>> state = std::make_shared<detail::CompletionState<T>>();
};

}  // namespace brindlemoor::tasks
