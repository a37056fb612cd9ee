#pragma once

#include <exception>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/tasks/CompletionState.h"
#include "platform/tasks/Joinable.h"
#include "platform/tasks/Task.h"
#include "platform/tasks/WhenAny.h"

namespace brindlemoor::tasks {

namespace detail {

template <typename... Ts>
using AllResult = std::conditional_t<(std::is_void_v<Ts> && ...), void, std::tuple<ValueOf<Ts>...>>;

template <typename T>
ValueOf<T> TakeResult(Task<T>& task) {
    if constexpr (std::is_void_v<T>) {
        task.Result();
        return {};
    } else {
        return std::move(task.Result());
    }
}

template <typename... Ts>
Task<AllResult<Ts...>> AllOf(Task<Ts>... tasks) {
    const std::vector<AnyAwaiter::Watched> watched{Watch(tasks)...};
    for (const AnyAwaiter::Watched& task : watched) {
        AnyAwaiter ended({task});
        co_await ended;
    }
    // Read in order, so the first failure in that order is the one rethrown.
    if constexpr (std::is_void_v<AllResult<Ts...>>) {
        (tasks.Result(), ...);
    } else {
        co_return AllResult<Ts...>{TakeResult(tasks)...};
    }
}

}  // namespace detail

// Ends when every task has ended, with their results in the order given. If some failed or were
// cancelled, it rethrows the error of the first of those in that order once all have ended.
template <typename T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr firstError;
    if constexpr (std::is_void_v<T>) {
        for (auto& task : tasks) {
            try {
                co_await task;
            } catch (...) {
                if (!firstError) {
                    firstError = std::current_exception();
                }
            }
        }
        if (firstError) {
            std::rethrow_exception(firstError);
        }
    } else {
        std::vector<T> results;
        results.reserve(tasks.size());
        for (auto& task : tasks) {
            try {
                results.push_back(co_await task);
            } catch (...) {
                if (!firstError) {
                    firstError = std::current_exception();
                }
            }
        }
        if (firstError) {
            std::rethrow_exception(firstError);
        }
        co_return results;
    }
}

// The same for tasks of any result types, and tweens by their named handles (true when completed):
// nothing when every one gives nothing, else a tuple of their results with std::monostate for those
// that give nothing.
//
//   co_await tasks::WhenAll(fadeOut, slideOut);                     // two TweenHandles
//   auto [chosen, shown] = co_await tasks::WhenAll(NextValue(choices), hide);
template <detail::Joinable... Awaitables>
auto WhenAll(Awaitables&&... awaitables) {
    static_assert(sizeof...(Awaitables) > 0, "WhenAll needs at least one task");
    return detail::AllOf(detail::ToTask(std::forward<Awaitables>(awaitables))...);
}

}  // namespace brindlemoor::tasks
