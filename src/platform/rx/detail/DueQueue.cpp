#include "platform/rx/detail/DueQueue.h"

namespace brindlemoor::rx::detail {

Subscription DueQueue::Add(double due, std::function<void()> action) {
    auto canceled = std::make_shared<std::atomic<bool>>(false);
    const Key key = Insert(due, std::move(action), canceled);
    return Subscription([weak = weak_from_this(), key, canceled] {
        canceled->store(true);
        if (auto queue = weak.lock()) {
            queue->Cancel(key);
        }
    });
}

void DueQueue::Post(double due, std::function<void()> action) {
    Insert(due, std::move(action), std::make_shared<std::atomic<bool>>(false));
}

DueQueue::Key DueQueue::Insert(double due, std::function<void()> action,
                               std::shared_ptr<std::atomic<bool>> canceled) {
    Key key;
    {
        std::lock_guard lock(mutex);
        key = Key{due, nextOrder++};
        actions.emplace(key, DueAction{due, std::move(action), std::move(canceled)});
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
        const auto dueAt = epoch + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(actions.begin()->first.first));
        if (std::chrono::steady_clock::now() < dueAt) {
            changed.wait_until(lock, dueAt);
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
