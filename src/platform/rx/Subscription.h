#pragma once

#include <functional>

namespace brindlemoor::rx {

// The handle of one subscription. Destroying or disposing it ends the subscription, so a
// subscriber that keeps the handle as a member stops receiving values when it dies.
// Disposing twice, or after the stream is gone, does nothing. A handle is not itself
// thread-safe; CompositeSubscription is the container to share between threads.
class Subscription {
public:
    Subscription() = default;  // an empty handle: disposed from the start
    explicit Subscription(std::function<void()> dispose);
    ~Subscription();

    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;  // disposes what this handle held
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Dispose();
    bool IsDisposed() const { return !dispose; }

private:
    std::function<void()> dispose;
};

}  // namespace brindlemoor::rx
