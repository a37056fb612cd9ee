#include "platform/rx/MainThreadTimerScheduler.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace brindlemoor::rx {

namespace {

// One timer's action, which runs at most once, and never after its subscription was disposed.
struct MainThreadAction {
    std::function<void()> action;
    std::atomic<bool> posted = false;
    std::atomic<bool> done = false;
};

}  // namespace

// The timers of the clock that have not fired yet, so that the scheduler can end them.
struct MainThreadTimerScheduler::Pending {
    std::mutex mutex;
    std::map<std::uint64_t, Subscription> timers;
    std::uint64_t lastId = 0;
    bool stopped = false;

    Subscription Take(std::uint64_t id) {
        std::lock_guard lock(mutex);
        auto found = timers.find(id);
        if (found == timers.end()) {
            return {};
        }
        Subscription taken = std::move(found->second);
        timers.erase(found);
        return taken;
    }
};

MainThreadTimerScheduler::MainThreadTimerScheduler(TimerScheduler& clock_, core::MainThreadDoor mainThread_)
    : clock(clock_), mainThread(std::move(mainThread_)), pending(std::make_shared<Pending>()) {}

MainThreadTimerScheduler::~MainThreadTimerScheduler() {
    std::map<std::uint64_t, Subscription> left;
    {
        std::lock_guard lock(pending->mutex);
        pending->stopped = true;
        left.swap(pending->timers);
    }
    left.clear();  // each disposal waits for a timer that is posting right now
}

Subscription MainThreadTimerScheduler::Schedule(Duration delay, std::function<void()> action) {
    auto timer = std::make_shared<MainThreadAction>();
    timer->action = std::move(action);
    std::uint64_t id = 0;
    {
        std::lock_guard lock(pending->mutex);
        id = ++pending->lastId;
    }
    std::weak_ptr<Pending> weakPending = pending;
    Subscription fromClock = clock.Schedule(delay, [this, timer, weakPending, id] {
        if (timer->done) {
            return;
        }
        timer->posted = true;
        mainThread.Post([timer] {
            if (!timer->done.exchange(true)) {
                auto run = std::move(timer->action);  // what it captured goes once it ran
                run();
            }
        });
        if (auto alive = weakPending.lock()) {
            Subscription fired = alive->Take(id);  // disposed from inside its own action: no wait
        }
    });
    {
        std::lock_guard lock(pending->mutex);
        if (!pending->stopped && !timer->posted) {  // one that fired at once is not pending
            pending->timers.emplace(id, std::move(fromClock));
        }
    }
    return Subscription([timer, weakPending, id] {
        timer->done = true;
        if (auto alive = weakPending.lock()) {
            Subscription ended = alive->Take(id);
        }
    });
}

}  // namespace brindlemoor::rx
