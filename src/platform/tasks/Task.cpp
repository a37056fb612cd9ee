#include "platform/tasks/Task.h"

#include "platform/log/Log.h"
#include "platform/tasks/Cancellation.h"

namespace brindlemoor::tasks::detail {

thread_local int KillScope::depth = 0;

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
