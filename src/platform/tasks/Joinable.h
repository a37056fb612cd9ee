#pragma once

#include <type_traits>
#include <utility>

#include "platform/tasks/Task.h"

namespace brindlemoor::tasks::detail {

template <typename T>
inline constexpr bool IsTask = false;
template <typename T>
inline constexpr bool IsTask<Task<T>> = true;

// What WhenAll and WhenAny take: tasks, and handles awaited by name (a tween's TweenHandle).
template <typename Awaitable>
concept Joinable = IsTask<std::remove_cvref_t<Awaitable>> || requires(const Awaitable& handle) {
    handle.operator co_await();
};

// A copy of a handle, awaited in a task of its own so that it can join the others.
template <typename Handle>
auto AwaitCopy(Handle handle) -> Task<decltype(handle.operator co_await().await_resume())> {
    co_return co_await handle;
}

template <typename T>
Task<T> ToTask(Task<T>&& task) {
    return std::move(task);
}

template <typename Handle>
auto ToTask(Handle&& handle) {
    static_assert(std::is_lvalue_reference_v<Handle>,
                  "Name this handle before passing it: g++ 12 destroys a temporary written inside a co_await "
                  "expression twice");
    return AwaitCopy(handle);
}

}  // namespace brindlemoor::tasks::detail
