#pragma once

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/ThreadPool.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/CompletionState.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::tasks {

// Runs `work` on a thread of `pool` and resumes the awaiting task on the main thread at the first Tick
// after the work has finished, with its result or its error. `work` must touch only data of its own:
// it runs while the frames go on.
//
// Cancelling `token` ends the task with OperationCanceled at the next Tick; work that already started
// still runs to its end (it may watch the token itself) and its result is dropped.
//
// Work that captures something owning memory must be named before it is awaited (`auto work =
// [seed] {...}; co_await RunOnThreadPool(work);`), which the compiler enforces: g++ 12 destroys a
// lambda temporary written inside a co_await expression twice.
template <typename Work>
auto RunOnThreadPool(Work&& work, CancellationToken token = {},
                     core::ThreadPool& pool = core::ThreadPool::Shared())
    -> Task<std::invoke_result_t<std::decay_t<Work>&>> {
    static_assert(detail::SafeInsideCoAwait<Work>,
                  "Name this work before awaiting it: g++ 12 destroys such a temporary twice");
    using Result = std::invoke_result_t<std::decay_t<Work>&>;
    TaskScheduler& scheduler = TaskScheduler::RequireCurrent("tasks::RunOnThreadPool");
    token.ThrowIfCancellationRequested();

    auto state = std::make_shared<detail::CompletionState<Result>>();
    // Copied before the first suspension, while the caller's callable is certainly alive.
    pool.Post([state, work = std::decay_t<Work>(work)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                state->Complete({});
            } else {
                state->Complete(work());
            }
        } catch (...) {
            state->Fail(std::current_exception());
        }
    });
    // Work that is over before this line still resumes at the next Tick: how fast the pool was must
    // not change where in the frame the caller goes on.
    auto finished = [state](const core::FrameTime&) { return state->IsCompleted(); };
    co_await scheduler.Until(finished, std::move(token));
    co_return state->Get(true);
}

}  // namespace brindlemoor::tasks
