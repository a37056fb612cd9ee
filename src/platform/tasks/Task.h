#pragma once

#include <cassert>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/AsyncScope.h"

namespace brindlemoor::tasks {

template <typename T = void>
class Task;

namespace detail {

bool IsCancellation(const std::exception_ptr& error);

// While a killed task's frame is destroyed, the tasks it holds (the one it awaits, others it keeps in
// locals) are killed with it rather than left running without an owner.
class KillScope {
public:
    KillScope() { ++depth; }
    ~KillScope() { --depth; }
    KillScope(const KillScope&) = delete;
    KillScope& operator=(const KillScope&) = delete;
    static bool Active() { return depth > 0; }

private:
    static thread_local int depth;
};

// g++ 12 destroys a lambda (or other braced temporary) written inside a co_await expression twice,
// which frees what it captured twice. Awaitables that take a callable accept a temporary only when
// destroying it does nothing (it captures nothing that owns memory); anything else must be named.
template <typename Callable>
inline constexpr bool SafeInsideCoAwait =
    std::is_lvalue_reference_v<Callable> || std::is_trivially_destructible_v<std::remove_cvref_t<Callable>>;

// Ends a suspended task at once: its frame is destroyed, so its locals' destructors run (and the
// tasks it holds are killed) but none of its code after the wait.
inline void Kill(std::coroutine_handle<> frame) {
    KillScope killing;
    frame.destroy();
}

// Logs a failure nobody will ever read; cancellation is not a failure and is not logged.
void ReportUnobservedError(const std::exception_ptr& error, const std::string& context);

// g++ 12 lays out the frame of a coroutine that declares no local variable and awaits inside the
// condition of an `if`, `while`, `for` or `switch` with that condition's value ahead of the frame's
// header, so the coroutine would resume through garbage. Frames are allocated through these two, and
// a task whose promise is not where its frame's header says refuses to start.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
void RefuseMisplacedFrame(void* frameOfPromise);

// What every task's coroutine frame keeps besides its value: who awaits it, how it ended, and whether
// its Task handle is gone (then the frame frees itself when it ends).
class PromiseBase {
public:
    static void* operator new(std::size_t size) { return AllocateFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreeFrame(frame, size); }

    // Tasks start eagerly: calling a task function runs it up to its first wait.
    std::suspend_never initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> coroutine) const noexcept {
            PromiseBase& promise = coroutine.promise();
            if (promise.continuation) {
                return promise.continuation;  // the awaiting task reads the outcome
            }
            if (promise.detached) {
                if (promise.scope != nullptr) {
                    promise.scope->Remove(promise.scopeKey);
                }
                ReportUnobservedError(promise.error, promise.context);
                coroutine.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept {
        error = std::current_exception();
        canceled = IsCancellation(error);
    }

    bool Faulted() const { return error && !canceled; }
    bool Canceled() const { return canceled; }

    void SetContinuation(std::coroutine_handle<> awaiting) {
        assert(!continuation && "a task is awaited by one coroutine at a time");
        continuation = awaiting;
    }
    // The awaiting coroutine was killed: this task must not resume it when it ends.
    void ClearContinuation() { continuation = {}; }

    // Called when the last handle lets go of a task that has not finished.
    void Detach(std::string logContext) {
        detached = true;
        context = std::move(logContext);
    }
    // Called when a scope takes the task over: it frees itself when it ends, or the scope kills it.
    void Adopt(core::AsyncScope& owner, core::AsyncScope::Key key, std::string logContext) {
        Detach(std::move(logContext));
        scope = &owner;
        scopeKey = key;
    }
    // Called when the last handle lets go of a finished task.
    void ReportIfUnobserved(const std::string& logContext) const {
        if (!errorObserved) {
            ReportUnobservedError(error, logContext);
        }
    }

protected:
    void RethrowIfFailed() {
        if (error) {
            errorObserved = true;
            std::rethrow_exception(error);
        }
    }

private:
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool canceled = false;
    bool errorObserved = false;
    bool detached = false;
    std::string context;
    core::AsyncScope* scope = nullptr;  // the owner's scope, which outlives the frame
    core::AsyncScope::Key scopeKey = 0;
};

template <typename T>
class Promise final : public PromiseBase {
public:
    Promise() { RefuseMisplacedFrame(std::coroutine_handle<Promise>::from_promise(*this).address()); }
    Task<T> get_return_object() noexcept;
    void return_value(T result) { value.emplace(std::move(result)); }

    T& Value() {
        RethrowIfFailed();
        return *value;
    }

private:
    std::optional<T> value;
};

template <>
class Promise<void> final : public PromiseBase {
public:
    Promise() { RefuseMisplacedFrame(std::coroutine_handle<Promise>::from_promise(*this).address()); }
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}

    void Value() { RethrowIfFailed(); }
};

}  // namespace detail

// A coroutine that may wait (for game time, frames, a condition, other tasks, work on the thread
// pool) and ends with a result or an error. It starts when called and runs until its first wait; it
// only ever resumes inside TaskScheduler::Tick, on the main thread.
//
// The handle is move-only. Destroying it while the task still runs detaches the task: it goes on to
// the end and then frees itself, and an error it ends with is logged (see ForgetUnowned). Destroying the
// handle of a task that ended with an error nobody read (by co_await or Result) logs that error too,
// so an error is never lost silently. Cancellation is never logged.
template <typename T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;

    Task(Task&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release({});
            coroutine = std::exchange(other.coroutine, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release({}); }

    bool IsDone() const { return Frame().done(); }
    bool IsFaulted() const { return IsDone() && Frame().promise().Faulted(); }  // failed, not cancelled
    bool IsCanceled() const { return IsDone() && Frame().promise().Canceled(); }

    // The result of a finished task, or its error rethrown (OperationCanceled when cancelled).
    decltype(auto) Result() const {
        if (!IsDone()) {
            throw std::logic_error("Result() of a task that has not finished; co_await it instead");
        }
        return Frame().promise().Value();
    }

    // Awaiting gives the result (moved out: a task is awaited once) or rethrows the error.
    auto operator co_await() const {
        struct Awaiter {
            std::coroutine_handle<promise_type> awaited;
            bool suspended = false;

            // Destroyed while suspended: the awaiting coroutine was killed, so the awaited task
            // must not resume it.
            ~Awaiter() {
                if (suspended && !awaited.done()) {
                    awaited.promise().ClearContinuation();
                }
            }
            bool await_ready() const noexcept { return awaited.done(); }
            void await_suspend(std::coroutine_handle<> awaiting) noexcept {
                suspended = true;
                awaited.promise().SetContinuation(awaiting);
            }
            T await_resume() {
                suspended = false;
                if constexpr (std::is_void_v<T>) {
                    awaited.promise().Value();
                } else {
                    return std::move(awaited.promise().Value());
                }
            }
        };
        return Awaiter{Frame()};
    }

    // Lets go of the task: it keeps running and frees itself when it ends. For ForgetUnowned.
    void Detach(std::string logContext) { Release(std::move(logContext), true); }

    // Hands the task to `scope`: it runs on and frees itself when it ends, logging an error under
    // `logContext`, or is killed when the scope ends first. A finished task is only released.
    void AdoptInto(core::AsyncScope& scope, std::string logContext) {
        if (IsDone()) {
            Release(std::move(logContext));
            return;
        }
        auto frame = std::exchange(coroutine, {});
        const auto key = scope.Add([frame] { detail::Kill(frame); }, core::AsyncScope::Stage::Frames);
        if (key != 0) {
            frame.promise().Adopt(scope, key, std::move(logContext));
        }
    }

    // For combinators that await several tasks at once (WhenAny).
    detail::PromiseBase& Promise() const { return Frame().promise(); }
    std::coroutine_handle<> Handle() const { return Frame(); }

private:
    friend promise_type;
    explicit Task(std::coroutine_handle<promise_type> frame) noexcept : coroutine(frame) {}

    std::coroutine_handle<promise_type> Frame() const {
        if (!coroutine) {
            throw std::logic_error("use of a moved-from Task");
        }
        return coroutine;
    }

    // `forget`: let it run on even inside a kill (a cleanup task started from a destructor).
    void Release(std::string logContext, bool forget = false) {
        if (!coroutine) {
            return;
        }
        auto frame = std::exchange(coroutine, {});
        if (frame.done()) {
            frame.promise().ReportIfUnobserved(logContext);
            frame.destroy();
        } else if (!forget && detail::KillScope::Active()) {
            frame.destroy();  // still inside the kill of the frame that held it
        } else {
            frame.promise().Detach(std::move(logContext));
        }
    }

    std::coroutine_handle<promise_type> coroutine;
};

template <typename T>
Task<T> detail::Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> detail::Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

}  // namespace brindlemoor::tasks
