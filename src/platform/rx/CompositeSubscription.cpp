#include "platform/rx/CompositeSubscription.h"

#include <utility>

namespace brindlemoor::rx {

CompositeSubscription::~CompositeSubscription() {
    Dispose();
}

void CompositeSubscription::Add(Subscription subscription) {
    if (subscription.IsDisposed()) {
        return;
    }
    {
        std::lock_guard lock(mutex);
        if (!disposed) {
            subscriptions.push_back(std::move(subscription));
            return;
        }
    }
    subscription.Dispose();
}

void CompositeSubscription::Clear() {
    for (auto& subscription : TakeAll()) {
        subscription.Dispose();  // with the lock released
    }
}

void CompositeSubscription::Dispose() {
    {
        std::lock_guard lock(mutex);
        disposed = true;
    }
    Clear();
}

bool CompositeSubscription::IsDisposed() const {
    std::lock_guard lock(mutex);
    return disposed;
}

std::size_t CompositeSubscription::Count() const {
    std::lock_guard lock(mutex);
    return subscriptions.size();
}

std::vector<Subscription> CompositeSubscription::TakeAll() {
    std::lock_guard lock(mutex);
    return std::exchange(subscriptions, {});
}

}  // namespace brindlemoor::rx
