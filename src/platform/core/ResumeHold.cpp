#include "platform/core/ResumeHold.h"

#include <algorithm>
#include <deque>

namespace brindlemoor::core {
namespace {

thread_local int depth = 0;
thread_local std::deque<std::coroutine_handle<>> held;

}  // namespace

ResumeHold::ResumeHold() {
    ++depth;
}

ResumeHold::~ResumeHold() {
    if (--depth > 0) {
        return;
    }
    // One at a time: a delivered coroutine may kill waiters further on, or hold again.
    while (depth == 0 && !held.empty()) {
        const std::coroutine_handle<> waiter = held.front();
        held.pop_front();
        waiter.resume();
    }
}

bool ResumeHold::Active() {
    return depth > 0;
}

void ResumeHold::Resume(std::coroutine_handle<> waiter) {
    if (depth > 0) {
        held.push_back(waiter);
    } else {
        waiter.resume();
    }
}

void ResumeHold::Forget(std::coroutine_handle<> waiter) {
    if (const auto found = std::find(held.begin(), held.end(), waiter); found != held.end()) {
        held.erase(found);
    }
}

}  // namespace brindlemoor::core
