#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "platform/rx/Subscription.h"

namespace brindlemoor::rx {

// Subscriptions that end together: a component keeps one and disposes it when it is
// destroyed. Thread-safe: one thread may add while another clears (the saver adds delayed-save
// timers on the main thread and clears them from the thread pool). Subscriptions are disposed
// outside the lock, so a disposal may add to or clear the same composite.
class CompositeSubscription {
public:
    CompositeSubscription() = default;
    ~CompositeSubscription();  // disposes
    CompositeSubscription(const CompositeSubscription&) = delete;
    CompositeSubscription& operator=(const CompositeSubscription&) = delete;

    // Keeps `subscription` until Clear or Dispose; after Dispose it is disposed at once.
    void Add(Subscription subscription);

    // Disposes every subscription held; the composite stays usable.
    void Clear();

    // Disposes every subscription held and every one added later.
    void Dispose();

    bool IsDisposed() const;
    std::size_t Count() const;

private:
    std::vector<Subscription> TakeAll();

    mutable std::mutex mutex;
    std::vector<Subscription> subscriptions;
    bool disposed = false;
};

}  // namespace brindlemoor::rx
