#include "platform/tasks/Task.h"

#include <new>
#include <stdexcept>
#include <utility>

#include "platform/log/Log.h"
#include "platform/tasks/Cancellation.h"

namespace brindlemoor::tasks::detail {

thread_local int KillScope::depth = 0;

namespace {
// The frame allocated last on this thread whose promise has not been constructed yet.
thread_local void* newestFrame = nullptr;
}  // namespace

void* AllocateFrame(std::size_t size) {
    newestFrame = ::operator new(size);
    return newestFrame;
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    ::operator delete(frame, size);
}

void RefuseMisplacedFrame(void* frameOfPromise) {
    void* allocated = std::exchange(newestFrame, nullptr);
    if (allocated != nullptr && allocated != frameOfPromise) {
        // Thrown from the promise's constructor: the frame is freed and none of the task runs.
        throw std::logic_error(
            "g++ 12 miscompiled this task: it awaits inside an if, while, for or switch condition and "
            "declares no local variable. Name the result first: `const bool shown = co_await hide; "
            "if (shown)`");
    }
}

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

void ReportUnobservedError(const std::exception_ptr& error, const std::string& context) {
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        // Cancellation is how a task is asked to stop, not a failure.
    } catch (const std::exception& failure) {
        log::Error(failure.what(), context);
    } catch (...) {
        log::Error("A task failed with an error that is not a std::exception", context);
    }
}

}  // namespace brindlemoor::tasks::detail
