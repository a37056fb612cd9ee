#pragma once

#include <exception>
#include <type_traits>
#include <vector>

#include "platform/tasks/Task.h"

namespace brindlemoor::tasks {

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

}  // namespace brindlemoor::tasks
