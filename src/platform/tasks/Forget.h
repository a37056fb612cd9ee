#pragma once

#include <string>

#include "platform/core/AsyncScope.h"
#include "platform/tasks/Task.h"

namespace brindlemoor::tasks {

// Starts-and-forgets with no owner: the task runs on without anyone awaiting it, whoever goes, so it
// must not touch a component (a component runs its tasks with RunIn or BaseScenelet::Run). If it ends
// with an error, the error's message is written with log::Error under `context`; a cancelled task
// ends quietly.
template <typename T>
void ForgetUnowned(Task<T> task, std::string context) {
    task.Detach(std::move(context));
}

// Starts-and-forgets within an owner's scope (a component's Scope()): the task runs on like a
// forgotten one, and is killed when the scope ends first. A killed task runs none of its code after
// the wait it was in; its frame is destroyed, so its locals' destructors run while the owner is
// still alive, and the tasks it awaits are killed with it.
template <typename T>
void RunIn(core::AsyncScope& scope, Task<T> task, std::string context) {
    task.AdoptInto(scope, std::move(context));
}

}  // namespace brindlemoor::tasks
