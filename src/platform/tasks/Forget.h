#pragma once

#include <string>

#include "platform/tasks/Task.h"

namespace brindlemoor::tasks {

// Starts-and-forgets: the task runs on without anyone awaiting it. If it ends with an error, the
// error's message is written with log::Error under `context` (say, the component that started it);
// a cancelled task ends quietly.
template <typename T>
void Forget(Task<T> task, std::string context) {
    task.Detach(std::move(context));
}

}  // namespace brindlemoor::tasks
