#pragma once

#include <coroutine>
#include <optional>
#include <utility>

#include "platform/core/ResumeHold.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subscription.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::tasks {

namespace detail {

// Subscribes when the coroutine suspends and resumes it from the handler of the first value.
template <typename T>
class NextValueAwaiter {
public:
    explicit NextValueAwaiter(rx::Observable<T> stream) : source(std::move(stream)) {}
    NextValueAwaiter(const NextValueAwaiter&) = delete;
    NextValueAwaiter& operator=(const NextValueAwaiter&) = delete;

    ~NextValueAwaiter() {
        if (resuming) {
            core::ResumeHold::Forget(resuming);  // killed while its resume was held back
        }
    }

    bool await_ready() const { return false; }
    bool await_suspend(std::coroutine_handle<> awaiting) {
        subscription = source.Subscribe([this](const T& sent) { Arrive(sent); }, [this] { Arrive({}); });
        if (arrived) {
            subscription.Dispose();
            return false;  // it came while subscribing
        }
        waiting = awaiting;
        return true;
    }
    T await_resume() {
        resuming = {};
        if (!value) {
            throw OperationCanceled();
        }
        return std::move(*value);
    }

private:
    void Arrive(std::optional<T> sent) {
        if (arrived) {
            return;
        }
        arrived = true;
        value = std::move(sent);
        if (waiting) {
            subscription.Dispose();  // from inside its own handler, which the stream allows
            resuming = std::exchange(waiting, {});
            core::ResumeHold::Resume(resuming);  // this awaiter may be gone after this line
        }
    }

    rx::Observable<T> source;
    rx::Subscription subscription;
    std::coroutine_handle<> waiting;
    std::coroutine_handle<> resuming;  // resumed, or held back while frames are killed
    std::optional<T> value;
    bool arrived = false;
};

}  // namespace detail

// The first value `stream` sends after this call ("wait for a tap"). The task resumes inside the
// OnNext that sends it, so no frame passes in between. A reactive property sends its current value
// on subscribing, so this gives that value; Skip(1) waits for the next change. A stream that ends
// first ends the task with OperationCanceled. The subscription lasts only while the task waits and
// ends with it when it is killed.
//
//   co_await tasks::NextValue(button.OnClick());
template <typename T>
Task<T> NextValue(rx::Observable<T> stream) {
    detail::NextValueAwaiter<T> next(std::move(stream));
    co_return co_await next;
}

}  // namespace brindlemoor::tasks
