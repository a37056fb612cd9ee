#include "platform/rx/detail/DueQueue.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brindlemoor::rx::detail {

void DueQueue::Gate::Run(const std::function<void()>& action) {
    {
        std::lock_guard lock(mutex);
        if (canceled) {
            return;
        }
        running = true;
        runner = std::this_thread::get_id();
    }
    struct Finished {
        Gate& gate;
        ~Finished() {
            {
                std::lock_guard lock(gate.mutex);
                gate.running = false;
            }
            gate.finished.notify_all();
        }
    } finishing{*this};
    action();
}

void DueQueue::Gate::Cancel() {
    std::unique_lock lock(mutex);
    canceled = true;
    if (runner != std::this_thread::get_id()) {
        finished.wait(lock, [this] { return !running; });
    }
}

bool DueQueue::Gate::IsCanceled() const {
    std::lock_guard lock(mutex);
    return canceled;
}

Subscription DueQueue::Add(double due, std::function<void()> action) {
    auto gate = std::make_shared<Gate>();
    const Key key = Insert(due, std::move(action), gate);
    return Subscription([weak = weak_from_this(), key, gate] {
        gate->Cancel();
        if (auto queue = weak.lock()) {
            queue->Cancel(key);
        }
    });
}

void DueQueue::Post(double due, std::function<void()> action) {
    Insert(due, std::move(action), std::make_shared<Gate>());
}

DueQueue::Key DueQueue::Insert(double due, std::function<void()> action, std::shared_ptr<Gate> gate) {
    if (std::isnan(due)) {
        throw std::invalid_argument("A timer cannot be due at a time that is not a number");
    }
    Key key;
    {
        std::lock_guard lock(mutex);
        key = Key{due, nextOrder++};
        actions.emplace(key, DueAction{due, std::move(action), std::move(gate)});
    }
    changed.notify_all();
    return key;
}

void DueQueue::Cancel(const Key& key) {
    std::optional<DueAction> removed;  // destroyed after the lock is released
    std::lock_guard lock(mutex);
    auto found = actions.find(key);
    if (found != actions.end()) {
        removed = std::move(found->second);
        actions.erase(found);
    }
}

bool DueQueue::IsEmpty() const {
    std::lock_guard lock(mutex);
    return actions.empty();
}

std::optional<DueQueue::DueAction> DueQueue::TakeDue(double now) {
    std::lock_guard lock(mutex);
    if (actions.empty() || actions.begin()->first.first > now) {
        return std::nullopt;
    }
    auto first = actions.extract(actions.begin());
    return std::move(first.mapped());
}

std::optional<DueQueue::DueAction> DueQueue::WaitAndTakeDue(std::chrono::steady_clock::time_point epoch) {
    std::unique_lock lock(mutex);
    while (!stopped) {
        if (actions.empty()) {
            changed.wait(lock);
            continue;
        }
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - epoch;
        const std::chrono::duration<double> remaining{actions.begin()->first.first - elapsed.count()};
        if (remaining.count() > 0) {
            // In steps of at most an hour, so a far-off timer cannot overflow the clock's type.
            const auto step = std::min(remaining, std::chrono::duration<double>(std::chrono::hours(1)));
            changed.wait_for(lock, std::chrono::duration_cast<std::chrono::nanoseconds>(step));
            continue;
        }
        auto first = actions.extract(actions.begin());
        return std::move(first.mapped());
    }
    return std::nullopt;
}

void DueQueue::Stop() {
    std::map<Key, DueAction> dropped;  // destroyed after the lock is released
    {
        std::lock_guard lock(mutex);
        stopped = true;
        dropped.swap(actions);
    }
    changed.notify_all();
}

}  // namespace brindlemoor::rx::detail
