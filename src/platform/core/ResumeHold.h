#pragma once

#include <coroutine>

namespace brindlemoor::core {

// While coroutine frames are being killed (an owner's scope ends, the sweep ends every doomed owner's
// tasks), a destructor in a dying frame may end something another coroutine awaits: a guard that
// kills a motion, a value sent on a stream. The resume that would follow is held back until the last
// hold ends, and delivered then, in order, only to the waiters that are still alive: a waiter killed
// meanwhile takes its held resume with it. Main thread only.
class ResumeHold {
public:
    ResumeHold();
    ~ResumeHold();  // the last one delivers what was held
    ResumeHold(const ResumeHold&) = delete;
    ResumeHold& operator=(const ResumeHold&) = delete;

    static bool Active();
    // Resumes `waiter` now, or, while a hold is in place, once the last hold ends.
    static void Resume(std::coroutine_handle<> waiter);
    // Drops a held resume of `waiter`: its awaiter calls this when it is destroyed before resuming.
    static void Forget(std::coroutine_handle<> waiter);
};

}  // namespace brindlemoor::core
